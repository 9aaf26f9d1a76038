#include "viewsNews/AddFeedView.h"

#include "platform/AsyncConnection.h"
#include "store/PercentEscape.h"

namespace viewsNews {

AddFeedView::AddFeedView(ui::AppContext &context, const QVariant &record)
    : ui::Screen(context, record), m_rssService(context.http)
{
    setTitle(QStringLiteral("Add New RSS Feed"));
    connect(&m_rssService, &platform::XmlService::result, this, &AddFeedView::rssService_resultHandler);
    connect(&m_rssService, &platform::XmlService::fault, this, &AddFeedView::faultHandler);
}

AddFeedView::~AddFeedView() = default;

void AddFeedView::setFeedURL(const QString &url)
{
    if (m_feedURL == url)
        return;
    m_feedURL = url;
    emit feedURLChanged();
}

void AddFeedView::init()
{
    setFeedURL(QStringLiteral("http://"));
}

void AddFeedView::deactivate()
{
    closePopUp();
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
    // One check at a time: a second press while one runs would save the feed twice.
    if (m_busy)
        return;
    setBusy(true);
    m_checkedURL = m_feedURL;
    const QUrl address(m_checkedURL);
    // Feeds live on the web; the request object would also read local and packaged files.
    const QString scheme = address.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        faultHandler();
        return;
    }
    m_rssService.setUrl(address);
    m_rssService.send();
}

void AddFeedView::rssService_resultHandler(const platform::xml::Node &root)
{
    if (!isRss2(root)) {
        setBusy(false);
        openPopUp();
        return;
    }
    const platform::xml::Node channel = root.child(u"channel");
    m_myTitle = channel.childText(u"title");
    m_myDescription = channel.childText(u"description");
    m_connection = std::make_unique<platform::AsyncConnection>();
    connect(m_connection.get(), &platform::AsyncConnection::opened, this, &AddFeedView::openDatabaseHandler);
    m_connection->openAsync(context().databasePath());
}

void AddFeedView::faultHandler()
{
    setBusy(false);
    openPopUp();
}

void AddFeedView::openDatabaseHandler()
{
    m_connection->execute(QStringLiteral("INSERT INTO users_rss (name, description, url) VALUES (?, ?, ?)"),
                          {store::escape(m_myTitle), store::escape(m_myDescription), m_checkedURL},
                          [this](const QVariantList &) { openDatabaseResult(); });
}

void AddFeedView::openDatabaseResult()
{
    setBusy(false);
    pop();
}

void AddFeedView::openPopUp()
{
    setPopupOpen(!m_popupOpen);
}

void AddFeedView::closePopUp()
{
    if (m_popupOpen)
        setPopupOpen(false);
}

void AddFeedView::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit myBusyChanged();
}

void AddFeedView::setPopupOpen(bool open)
{
    if (m_popupOpen == open)
        return;
    m_popupOpen = open;
    emit popupOpenChanged();
}

} // namespace viewsNews
