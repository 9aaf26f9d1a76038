#pragma once

#include "viewsNews/ArticleScreen.h"

namespace viewsNews {

// One RSS item: its `description` as the article page; the action button opens its `link` in
// the system browser. Links inside the page open in the web view.
class RSSDetails : public ArticleScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")

public:
    RSSDetails(ui::AppContext &context, const QVariant &record);

    Q_INVOKABLE void openInBrowser();

protected:
    // Today's blog is Steam's own rendering of BBCode, which keeps the editor's "\[".
    QString body() const override;
};

} // namespace viewsNews
