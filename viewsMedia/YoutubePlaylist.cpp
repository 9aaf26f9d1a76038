#include "viewsMedia/YoutubePlaylist.h"

#include "platform/AsyncConnection.h"
#include "services/YouTubeRequests.h"
#include "viewsMedia/VideoFeeds.h"

namespace viewsMedia {

namespace {

QString videoIdOf(const QVariant &entry)
{
    return entryOf(entry).child(u"group").childText(u"videoid");
}

} // namespace

QString YoutubePlaylistInnerClass0::myIconFunction(const QVariant &entry) const
{
    return services::videoThumbnail(*m_settings, videoIdOf(entry)).toString();
}

QString YoutubePlaylistInnerClass0::myLabelFunction(const QVariant &entry)
{
    return entryText(entry, u"title");
}

ui::RowFunctions YoutubePlaylistInnerClass0::functions() const
{
    return {[row = *this](const QVariant &entry) { return row.myIconFunction(entry); }, &myLabelFunction, {}};
}

YoutubePlaylist::YoutubePlaylist(ui::AppContext &context, const QVariant &record)
    : ui::Screen(context, record),
      m_myList(YoutubePlaylistInnerClass0(context.settings).functions()),
      m_loadPlaylistService(context.http)
{
    setTitle(record.toMap().value(QStringLiteral("label")).toString());
    connect(&m_loadPlaylistService, &platform::XmlService::result, this,
            &YoutubePlaylist::loadPlaylistService_resultHandler);
    connect(&m_loadPlaylistService, &platform::XmlService::fault, this, [this] { setBusy(false); });
}

YoutubePlaylist::~YoutubePlaylist() = default;

void YoutubePlaylist::init()
{
    setBusy(true);
    m_loadPlaylistService.setUrl(services::playlistById(context().settings, playlistID()));
    m_loadPlaylistService.send();
}

void YoutubePlaylist::loadPlaylistService_resultHandler(const platform::xml::Node &root)
{
    setBusy(false);
    m_myList.setRecords(entryRecords(root));
}

void YoutubePlaylist::playVideo(int row)
{
    const QVariant entry = m_myList.recordAt(row);
    if (entry.isValid())
        push(QStringLiteral("viewsMedia.VideoDetails"), videoRecord(entryText(entry, u"title"), videoIdOf(entry)));
}

void YoutubePlaylist::deletePlaylist()
{
    // Saved twice, it has two rows: both go.
    m_connection = std::make_unique<platform::AsyncConnection>();
    platform::AsyncConnection *connection = m_connection.get();
    connect(connection, &platform::AsyncConnection::opened, this, [this, connection] {
        connection->execute(QStringLiteral("DELETE FROM users_ytplaylists WHERE playlistID = ?"), {playlistID()},
                            [this](const QVariantList &) { pop(); });
    });
    connection->openAsync(context().databasePath());
}

QString YoutubePlaylist::playlistID() const
{
    return record().toMap().value(QStringLiteral("id")).toString();
}

void YoutubePlaylist::setBusy(bool busy)
{
    if (m_myBusy == busy)
        return;
    m_myBusy = busy;
    emit myBusyChanged();
}

} // namespace viewsMedia
