#pragma once

#include "ui/AddScreen.h"

namespace viewsNews {

// Adds an RSS feed: the typed address is fetched, accepted only as RSS version 2, and saved
// with its channel's title and description; otherwise (or when the request fails) opens the
// instructions pop-up.
class AddFeedView : public ui::AddScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(QString feedURL READ feedURL WRITE setFeedURL NOTIFY typedTextChanged)

public:
    AddFeedView(ui::AppContext &context, const QVariant &record);

    QString feedURL() const { return typedText(); }
    void setFeedURL(const QString &url) { setTypedText(url); }
    QString myTitle() const { return m_myTitle; }
    QString myDescription() const { return m_myDescription; }

    Q_INVOKABLE void loadRSS();

    // The root is `rss` and its version, read as a number, is 2.
    static bool isRss2(const platform::xml::Node &root);

protected:
    void init() override;

private:
    void rssService_resultHandler(const platform::xml::Node &root);

    QString m_myTitle;
    QString m_myDescription;
};

} // namespace viewsNews
