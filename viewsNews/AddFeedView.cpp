#include "viewsNews/AddFeedView.h"

#include "store/PercentEscape.h"

namespace viewsNews {

AddFeedView::AddFeedView(ui::AppContext &context, const QVariant &record)
    : ui::AddScreen(context, record)
{
    setTitle(QStringLiteral("Add New RSS Feed"));
    connect(&lookupService(), &platform::XmlService::result, this, &AddFeedView::rssService_resultHandler);
}

void AddFeedView::init()
{
    setFeedURL(QStringLiteral("http://"));
}

bool AddFeedView::isRss2(const platform::xml::Node &root)
{
    if (root.name() != QLatin1String("rss") || !root.hasAttribute(u"version"))
        return false;
    bool isNumber = false;
    const double version = root.attribute(u"version").toDouble(&isNumber);
    return isNumber && version == 2.0;
}

void AddFeedView::loadRSS()
{
    const QUrl address(feedURL());
    // Feeds live on the web; the request object would also read local and packaged files.
    const QString scheme = address.scheme().toLower();
    const bool onTheWeb = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    lookUp(onTheWeb ? address : QUrl());
}

void AddFeedView::rssService_resultHandler(const platform::xml::Node &root)
{
    if (!isRss2(root)) {
        faultHandler();
        return;
    }
    const platform::xml::Node channel = root.child(u"channel");
    m_myTitle = channel.childText(u"title");
    m_myDescription = channel.childText(u"description");
    // The address that was checked is the one saved.
    save(QStringLiteral("INSERT INTO users_rss (name, description, url) VALUES (?, ?, ?)"),
         {store::escape(m_myTitle), store::escape(m_myDescription), lookedUpText()});
}

} // namespace viewsNews
