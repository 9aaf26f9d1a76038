#pragma once

#include <QUrl>

#include "viewsNews/ArticleScreen.h"

namespace viewsTools {

// One event of a group's feed: its `description` as the article page. Every navigation the
// page starts is stopped and its address handed to the system browser; the page stays. Today's
// event bodies are Steam's rendering of BBCode, with brackets read plain as in the blog.
class EventDetails : public viewsNews::ArticleScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")

public:
    EventDetails(ui::AppContext &context, const QVariant &record);

    void openLink(const QUrl &url);

protected:
    QString body() const override;
    void loadContent(platform::WebView &view) override;
    void pageLeaves(const QUrl &url) override;
};

} // namespace viewsTools
