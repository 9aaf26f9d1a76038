/*
 * Shows the saved videos of one playlist, whose id comes from the record the screen was opened
 * with. On init the list is emptied and filled again from a query on a new connection, and tapping
 * a row pushes the video's detail screen. The add-video pop-up reloads the list when it is saved
 * or cancelled, but not when the screen is being left. Deleting the playlist uses the connection
 * that init made.
 */
#include "viewsMedia/PlaylistDetails.h"

#include "platform/AsyncConnection.h"
#include "services/YouTubeRequests.h"
#include "store/PercentEscape.h"
#include "viewsMedia/VideoFeeds.h"
#include "ui/UndoBar.h"

namespace viewsMedia {

namespace {

const QString nameKey = QStringLiteral("name");
const QString authorKey = QStringLiteral("author");
const QString videoIdKey = QStringLiteral("videoID");

// A value that is not a map, or a map without the key, gives an empty string.
QString field(const QVariant &video, const QString &key)
{
    return video.toMap().value(key).toString();
}

// One saved video row of the list, from its users_videos row.
QVariantMap savedVideo(const QVariantMap &row)
{
    // The name is stored escaped; author and videoID are taken as they are.
    return {{nameKey, store::unescape(row.value(nameKey).toString())},
            {authorKey, row.value(authorKey)},
            {videoIdKey, row.value(videoIdKey)}};
}

} // namespace

QString PlaylistDetailsInnerClass0::myIconFunction(const QVariant &video) const
{
    return services::videoThumbnail(*m_settings, field(video, videoIdKey)).toString();
}

QString PlaylistDetailsInnerClass0::myLabelFunction(const QVariant &video)
{
    return field(video, nameKey);
}

QString PlaylistDetailsInnerClass0::myMessageFunction(const QVariant &video)
{
    return QStringLiteral("by ") + field(video, authorKey);
}

ui::RowFunctions PlaylistDetailsInnerClass0::functions() const
{
    // The copy in the lambda outlives the temporary made in the constructor, but it still points
    // to the context's settings, which must live as long as the list.
    return {[row = *this](const QVariant &video) { return row.myIconFunction(video); }, &myLabelFunction,
            &myMessageFunction};
}

PlaylistDetails::PlaylistDetails(ui::AppContext &context, const QVariant &record)
    : CalloutScreen(context, record),
      m_videosList(PlaylistDetailsInnerClass0(context.settings).functions()),
      m_popup(context)
{
    setTitle(record.toMap().value(QStringLiteral("label")).toString());
    // After a save there is nothing to abandon, so this takes the steps of closePopUp without that
    // call.
    connect(&m_popup, &components::AddVideoPopUp::committed, this, [this] {
        closeWithoutReload();
        popup_closeHandler();
    });
}

// Defined here because deleting the connection needs the complete AsyncConnection type.
PlaylistDetails::~PlaylistDetails() = default;

QStringList PlaylistDetails::menuEntries() const
{
    QStringList entries{QStringLiteral("Add video by ID"), QStringLiteral("Delete playlist")};
    if (offersSearch())
        entries.prepend(QStringLiteral("Search videos"));
    return entries;
}

// With no search entry, "Delete playlist" is entry 1 and becomes case 2; with search it is entry 2
// already.
void PlaylistDetails::triggerMenuEntry(int index)
{
    // Without the search entry the others move up one.
    switch (offersSearch() ? index : index + 1) {
    case 0:
        searchVideos();
        break;
    case 1:
        openPopUp();
        break;
    case 2:
        deletePlaylist();
        break;
    default:
        break;
    }
}

void PlaylistDetails::init()
{
    // Rows from the previous visit disappear at once, so the list stays empty until the query
    // answers.
    m_videosList.clear();
    m_connection = std::make_unique<platform::AsyncConnection>();
    platform::AsyncConnection *connection = m_connection.get();
    connect(connection, &platform::AsyncConnection::opened, this, [this, connection] {
        // The column holds the playlist's id as decimal text.
        connection->execute(QStringLiteral("SELECT * FROM users_videos WHERE playlistID = ?"),
                            {QString::number(playlistId())},
                            [this](const QVariantList &rows) { videosResult(rows); });
    });
    context().openDatabase(*connection);
}

void PlaylistDetails::deactivate()
{
    closeCallout();
    // Closes the pop-up without popup_closeHandler, which would start a new read for a screen that
    // is going away.
    if (m_popupOpen) {
        m_popup.abandon();
        closeWithoutReload();
    }
}

void PlaylistDetails::videosResult(const QVariantList &rows)
{
    QVariantList videos;
    for (const QVariant &row : rows)
        videos.append(savedVideo(row.toMap()));
    m_videosList.setRecords(videos);
}

void PlaylistDetails::openPopUp()
{
    closeCallout();
    if (m_popupOpen) {
        closePopUp();
        return;
    }
    // The pop-up is told its playlist before it is announced as open, so it doesn't appear with an
    // earlier id.
    m_popup.setPlaylistID(playlistId());
    m_popupOpen = true;
    emit popupOpenChanged();
}

void PlaylistDetails::closePopUp()
{
    // Without this check, a close request with no pop-up open would still reload the list.
    if (!m_popupOpen)
        return;
    m_popup.abandon();
    closeWithoutReload();
    popup_closeHandler();
}

void PlaylistDetails::deletePlaylist()
{
    closeCallout();
    // The connection doesn't exist until init has run once.
    if (!m_connection)
        return;
    // Its videos' rows stay in users_videos.
    ui::deleteWithUndo(*m_connection, context().navigator, context().databasePath(), QStringLiteral("users_playlists"),
                       QStringLiteral("id"), playlistId(), QStringLiteral("Playlist deleted"), [this] { pop(); });
}

void PlaylistDetails::changeHandler(int row)
{
    const QVariant video = m_videosList.recordAt(row);
    if (video.isValid())
        push(QStringLiteral("viewsMedia.VideoDetails"), videoRecord(field(video, nameKey), field(video, videoIdKey)));
}

qint64 PlaylistDetails::playlistId() const
{
    // A missing or non-numeric id becomes 0.
    return record().toMap().value(QStringLiteral("id")).toLongLong();
}

// Clears the flag and notifies, leaving the reload to the caller; deactivate relies on that split.
void PlaylistDetails::closeWithoutReload()
{
    if (!m_popupOpen)
        return;
    m_popupOpen = false;
    emit popupOpenChanged();
}

void PlaylistDetails::popup_closeHandler()
{
    // Saved or cancelled, the list is read again.
    init();
}

} // namespace viewsMedia
