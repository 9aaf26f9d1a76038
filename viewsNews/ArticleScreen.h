#pragma once

#include <QUrl>

#include "platform/Xml.h"
#include "ui/WebViewScreen.h"

namespace viewsNews {

// A screen that shows one item's HTML body as the article page in a web view over its content
// area. The data record is the item (a parsed XML element); the title is the item's title.
class ArticleScreen : public ui::WebViewScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(int fontPercent READ fontPercent CONSTANT)

public:
    // At the designed text size 100 keeps the web view's default; larger text grows it.
    static constexpr int defaultFontPercent = 100;

    // bodyElement: the child of the item whose text is the page's body.
    ArticleScreen(ui::AppContext &context, const QVariant &record, const QString &bodyElement);

    platform::xml::Node item() const;
    // The article's text follows the reader's text size as every other text does.
    int fontPercent() const;
    QString page() const;

protected:
    // The page's body: the text of the item's body element, unless a screen reads it otherwise.
    virtual QString body() const;
    void loadContent(platform::WebView &view) override;
    // The page leads to an address the web view does not show itself.
    virtual void pageLeaves(const QUrl &url);
    // Hands an address to the system (the browser or its scheme's handler), unless refused.
    void openOutside(const QUrl &url);

private:
    QString m_bodyElement;
};

} // namespace viewsNews
