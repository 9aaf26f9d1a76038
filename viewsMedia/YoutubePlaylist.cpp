#include "viewsMedia/YoutubePlaylist.h"

#include "platform/AsyncConnection.h"
#include "services/YouTubeRequests.h"
#include "viewsMedia/VideoFeeds.h"
#include "components/YouTubeStates.h"
#include "ui/UndoBar.h"

namespace viewsMedia {

namespace {

QString videoIdOf(const QVariant &entry)
{
    return recordText(entry, QStringLiteral("videoID"));
}

QString stateFor(services::YouTubeProblem problem)
{
    return components::listStateText(problem, QStringLiteral("videos"), QStringLiteral("This playlist has no videos"));
}

} // namespace

QString YoutubePlaylistInnerClass0::myIconFunction(const QVariant &entry) const
{
    return services::videoThumbnail(*m_settings, videoIdOf(entry)).toString();
}

QString YoutubePlaylistInnerClass0::myLabelFunction(const QVariant &entry)
{
    return recordText(entry, QStringLiteral("title"));
}

ui::RowFunctions YoutubePlaylistInnerClass0::functions() const
{
    return {[row = *this](const QVariant &entry) { return row.myIconFunction(entry); }, &myLabelFunction, {}};
}

YoutubePlaylist::YoutubePlaylist(ui::AppContext &context, const QVariant &record)
    : ui::Screen(context, record),
      m_myList(YoutubePlaylistInnerClass0(context.settings).functions()),
      m_loadPlaylistService(context.http, context.settings, services::VideoList::Kind::SavedPlaylist)
{
    setTitle(record.toMap().value(QStringLiteral("label")).toString());
    connect(&m_loadPlaylistService, &services::VideoList::page, this,
            &YoutubePlaylist::loadPlaylistService_resultHandler);
    connect(&m_loadPlaylistService, &services::VideoList::failed, this, [this](services::YouTubeProblem problem) {
        setBusy(false);
        setStateText(m_myList.count() == 0 ? stateFor(problem) : QString());
    });
}

YoutubePlaylist::~YoutubePlaylist() = default;

void YoutubePlaylist::init()
{
    setBusy(true);
    setStateText({});
    m_loadPlaylistService.load(playlistID());
}

void YoutubePlaylist::loadPlaylistService_resultHandler(const QVariantList &videos)
{
    setBusy(false);
    m_myList.setRecords(videos);
    setStateText(videos.isEmpty() ? stateFor(services::YouTubeProblem::None) : QString());
}

void YoutubePlaylist::setStateText(const QString &text)
{
    if (m_stateText == text)
        return;
    m_stateText = text;
    emit stateTextChanged();
}

void YoutubePlaylist::playVideo(int row)
{
    const QVariant entry = m_myList.recordAt(row);
    if (entry.isValid())
        push(QStringLiteral("viewsMedia.VideoDetails"),
             videoRecord(recordText(entry, QStringLiteral("title")), videoIdOf(entry)));
}

void YoutubePlaylist::deletePlaylist()
{
    // Saved twice, it has two rows: both go.
    m_connection = std::make_unique<platform::AsyncConnection>();
    platform::AsyncConnection *connection = m_connection.get();
    connect(connection, &platform::AsyncConnection::opened, this, [this, connection] {
        ui::deleteWithUndo(*connection, context().navigator, context().databasePath(), QStringLiteral("users_ytplaylists"),
                           QStringLiteral("playlistID"), playlistID(), QStringLiteral("Playlist deleted"),
                           [this] { pop(); });
    });
    context().openDatabase(*connection);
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
