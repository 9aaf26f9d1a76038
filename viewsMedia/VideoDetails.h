#pragma once

#include "ui/WebViewScreen.h"

namespace viewsMedia {

// The one player of the app: YouTube's embedded player in a web view laid over `myRect`.
// The device stays awake while it shows; leaving disposes the view, which stops playback.
// Out of view the video pauses and the device may sleep; back in view it stands where it was.
class VideoDetails : public ui::WebViewScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")

public:
    VideoDetails(ui::AppContext &context, const QVariant &record);

    QUrl playerUrl() const;

protected:
    void init() override;
    void deactivate() override;
    void enterBackground() override;
    void enterForeground() override;
    void loadContent(platform::WebView &view) override;
    bool showsOwnPageStates() const override { return true; }
};

} // namespace viewsMedia
