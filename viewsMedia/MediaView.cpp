/*
 * Feeds the channel tab and the media tab from three tables and keeps track of which of three
 * pop-ups is open. Activation and the closing of a pop-up both lead to init, which opens a fresh
 * connection; its opened signal starts the queries, and their results are turned into records for
 * the two list models. Those records carry a className, from which openMedia builds the name of
 * the screen to push. Pop-up changes go through m_openPopUp, which holds a single value, so two
 * pop-ups can't be marked open at once. Leaving the screen resets it without the reload that an
 * ordinary close brings.
 */
#include "viewsMedia/MediaView.h"

#include "components/YouTubeStates.h"
#include "platform/AsyncConnection.h"
#include "platform/Display.h"
#include "services/YouTubeRequests.h"
#include "store/PercentEscape.h"
#include "viewsMedia/VideoFeeds.h"

namespace viewsMedia {

namespace {

const QString labelKey = QStringLiteral("label");
const QString idKey = QStringLiteral("id");
const QString classNameKey = QStringLiteral("className");

QVariantMap builtInChannel(const services::Settings &settings)
{
    // This record has no id, unlike the one savedChannel builds, and that is how the channel
    // screen tells that there is no saved row to delete.
    return {{labelKey, QStringLiteral("Valve")},
            {QStringLiteral("channelID"), QStringLiteral("valve")},
            {QStringLiteral("thumbnail"), services::builtInChannelPicture(settings).toString()},
            {classNameKey, QStringLiteral("ChannelDetails")}};
}

QVariantMap savedChannel(const QVariantMap &row)
{
    // The name is stored escaped and has to be unescaped for display; channelID, thumbnail and id
    // are handed on as they are stored.
    return {{labelKey, store::unescape(row.value(QStringLiteral("channelName")).toString())},
            {QStringLiteral("channelID"), row.value(QStringLiteral("channelID"))},
            {QStringLiteral("thumbnail"), row.value(QStringLiteral("thumbnail"))},
            {idKey, row.value(idKey)},
            {classNameKey, QStringLiteral("ChannelDetails")}};
}

QVariantMap officialVideosEntry()
{
    return {{labelKey, QStringLiteral("Official Videos")}, {classNameKey, QStringLiteral("OfficialVideos")}};
}

QVariantMap youtubePlaylistEntry(const QVariantMap &row)
{
    // Here id is the playlistID column, not the row's own id as in ownPlaylistEntry. The className
    // decides which screen receives the record and so how the id is read.
    return {{labelKey, store::unescape(row.value(QStringLiteral("name")).toString())},
            {idKey, row.value(QStringLiteral("playlistID"))},
            {classNameKey, QStringLiteral("YoutubePlaylist")}};
}

QVariantMap ownPlaylistEntry(const QVariantMap &row)
{
    return {{labelKey, store::unescape(row.value(QStringLiteral("name")).toString())},
            {idKey, row.value(idKey)},
            {classNameKey, QStringLiteral("PlaylistDetails")}};
}

} // namespace

QString MediaViewInnerClass0::myIconFunction(const QVariant &channel)
{
    return recordText(channel, QStringLiteral("thumbnail"));
}

QString MediaViewInnerClass0::myLabelFunction(const QVariant &channel)
{
    return recordText(channel, labelKey);
}

ui::RowFunctions MediaViewInnerClass0::functions()
{
    // The empty third function leaves these rows without a message line.
    return {&MediaViewInnerClass0::myIconFunction, &MediaViewInnerClass0::myLabelFunction, {}};
}

// Picks one of three icon sizes by threshold: 280 and above gives 320, 200 to 279 gives 240,
// anything lower gives 160. A density class of 213, for example, yields play-240.png.
QString MediaViewInnerClass1::myIconFunction(const QVariant &) const
{
    // Every entry opens a list of videos to play.
    const int density = m_densityClass >= 280 ? 320 : m_densityClass >= 200 ? 240 : 160;
    return QStringLiteral("qrc:/assets/icons/play-%1.png").arg(density);
}

QString MediaViewInnerClass1::myLabelFunction(const QVariant &media)
{
    return recordText(media, labelKey);
}

// Own playlists are the fallback, so a new className needs its own branch here or it will be
// labelled as the user's playlist.
QString MediaViewInnerClass1::myMessageFunction(const QVariant &media)
{
    const QString className = recordText(media, classNameKey);
    if (className == QLatin1String("OfficialVideos"))
        return QStringLiteral("Trailers and updates of the game");
    if (className == QLatin1String("YoutubePlaylist"))
        return QStringLiteral("YouTube playlist");
    return QStringLiteral("Your playlist");
}

ui::RowFunctions MediaViewInnerClass1::functions() const
{
    // The lambda holds its own copy of this object, because the constructor calls functions() on a
    // temporary that is gone once the list model has been built.
    return {[row = *this](const QVariant &media) { return row.myIconFunction(media); }, &myLabelFunction,
            &myMessageFunction};
}

MediaView::MediaView(ui::AppContext &context, const QVariant &record)
    : CalloutScreen(context, record),
      m_channelList(MediaViewInnerClass0::functions()),
      m_mediaList(MediaViewInnerClass1(context.display.densityClass()).functions()),
      m_playlistPopUp(context),
      m_ytPlaylistPopUp(context),
      m_channelPopUp(context)
{
    setTitle(QStringLiteral("Media"));
    // A committed pop-up has finished its work, so these handlers go straight to closeIfOpen and
    // skip the abandon step that cancel takes. A commit from a pop-up that is no longer the open
    // one changes nothing.
    connect(&m_playlistPopUp, &components::AddPlaylistPopUp::committed, this,
            [this] { closeIfOpen(PopUp::Playlist); });
    connect(&m_ytPlaylistPopUp, &components::AddYoutubePlaylistPopUp::committed, this,
            [this] { closeIfOpen(PopUp::YoutubePlaylist); });
    connect(&m_channelPopUp, &components::AddYoutubeChannelPopUp::committed, this,
            [this] { closeIfOpen(PopUp::Channel); });
}

// Defined here, where AsyncConnection is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
MediaView::~MediaView() = default;

QVariantList MediaView::tabs() const
{
    return {QVariantMap{{labelKey, QStringLiteral("Channels")}, {QStringLiteral("state"), channelState}},
            QVariantMap{{labelKey, QStringLiteral("Playlists")}, {QStringLiteral("state"), mediaState}}};
}

QStringList MediaView::menuEntries() const
{
    QStringList entries{QStringLiteral("New playlist"), QStringLiteral("Add YouTube playlist"),
                        QStringLiteral("Add YouTube channel")};
    // The order of the entries must match the cases in triggerMenuEntry, which counts the search
    // entry as 0 whether or not it is listed.
    if (offersSearch())
        entries.prepend(QStringLiteral("Search videos"));
    return entries;
}

QString MediaView::menuNote() const
{
    return offersSearch() ? QString() : components::cannotSearchText();
}

// Turns the index of the visible entry into a fixed case number. Without search, "New playlist" is
// entry 0 and becomes case 1; with search it is already entry 1. An index outside the menu falls
// to the default and does nothing.
void MediaView::triggerMenuEntry(int index)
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
        openPopUpYT();
        break;
    case 3:
        openChannelPopup();
        break;
    default:
        break;
    }
}

void MediaView::buttonBarHandler(int tabIndex)
{
    if (moveToTab(m_state, tabs(), tabIndex))
        emit stateChanged();
}

void MediaView::openPopUp()
{
    togglePopUp(PopUp::Playlist);
}

void MediaView::openPopUpYT()
{
    togglePopUp(PopUp::YoutubePlaylist);
}

void MediaView::openChannelPopup()
{
    togglePopUp(PopUp::Channel);
}

void MediaView::closePopUp()
{
    cancel(PopUp::Playlist);
}

void MediaView::closeYTPopUp()
{
    cancel(PopUp::YoutubePlaylist);
}

void MediaView::closeChannelPopUp()
{
    cancel(PopUp::Channel);
}

void MediaView::openChannel(int row)
{
    const QVariant channel = m_channelList.recordAt(row);
    if (channel.isValid())
        push(QStringLiteral("viewsMedia.ChannelDetails"), channel);
}

void MediaView::openMedia(int row)
{
    const QVariant media = m_mediaList.recordAt(row);
    // The className completes the screen's name, for example viewsMedia.YoutubePlaylist, so the
    // names given in the entry builders must match the names the navigator knows.
    if (media.isValid())
        push(QStringLiteral("viewsMedia.") + recordText(media, classNameKey), media);
}

void MediaView::init()
{
    // Resetting to the single fixed entry comes first because the playlist results are appended;
    // without it a reload would list the playlists twice.
    m_mediaList.setRecords({officialVideosEntry()});
    // The channel list on screen keeps its rows until the new ones arrive.
    m_connection = std::make_unique<platform::AsyncConnection>();
    // Connected before the open is requested, so the signal that starts the queries can't be
    // missed.
    connect(m_connection.get(), &platform::AsyncConnection::opened, this, &MediaView::openDatabaseHandler);
    context().openDatabase(*m_connection);
}

void MediaView::deactivate()
{
    closeCallout();
    // Leaving closes the pop-up; there is nothing to reload on a screen that is going away.
    abandon(m_openPopUp);
    setOpenPopUp(PopUp::None);
}

void MediaView::openDatabaseHandler()
{
    // One connection runs these in order, which fixes the order of the media list.
    m_connection->execute(QStringLiteral("SELECT * FROM users_ytchannels"), {},
                          [this](const QVariantList &rows) { channelsResult(rows); });
    m_connection->execute(QStringLiteral("SELECT * FROM users_ytplaylists"), {},
                          [this](const QVariantList &rows) { youtubePlaylistsResult(rows); });
    m_connection->execute(QStringLiteral("SELECT * FROM users_playlists"), {},
                          [this](const QVariantList &rows) { ownPlaylistsResult(rows); });
}

void MediaView::channelsResult(const QVariantList &rows)
{
    // The list is built whole and then swapped in, with the built-in channel at row 0 even if the
    // table is empty.
    QVariantList channels{builtInChannel(context().settings)};
    for (const QVariant &row : rows)
        channels.append(savedChannel(row.toMap()));
    m_channelList.setRecords(channels);
}

void MediaView::youtubePlaylistsResult(const QVariantList &rows)
{
    QVariantList entries;
    for (const QVariant &row : rows)
        entries.append(youtubePlaylistEntry(row.toMap()));
    // Appends behind "Official Videos". With two YouTube playlists and one own playlist, the
    // YouTube ones take rows 1 and 2 and the own one row 3.
    m_mediaList.append(entries);
}

void MediaView::ownPlaylistsResult(const QVariantList &rows)
{
    QVariantList entries;
    for (const QVariant &row : rows)
        entries.append(ownPlaylistEntry(row.toMap()));
    m_mediaList.append(entries);
}

// Opening the pop-up that is already open closes it as a cancel, which also reloads the lists.
void MediaView::togglePopUp(PopUp popUp)
{
    closeCallout();
    if (m_openPopUp == popUp) {
        cancel(popUp);
        return;
    }
    // The pop-ups are modal, so another one cannot be open here; close it all the same.
    cancel(m_openPopUp);
    setOpenPopUp(popUp);
}

void MediaView::cancel(PopUp popUp)
{
    // Makes a close request for a pop-up that isn't open harmless. With None on both sides the
    // call passes this check, but abandon and closeIfOpen then do nothing.
    if (m_openPopUp != popUp)
        return;
    abandon(popUp);
    closeIfOpen(popUp);
}

void MediaView::abandon(PopUp popUp)
{
    switch (popUp) {
    case PopUp::Playlist:
        m_playlistPopUp.abandon();
        break;
    case PopUp::YoutubePlaylist:
        m_ytPlaylistPopUp.abandon();
        break;
    case PopUp::Channel:
        m_channelPopUp.abandon();
        break;
    case PopUp::None:
        break;
    }
}

void MediaView::closeIfOpen(PopUp popUp)
{
    if (popUp == PopUp::None || m_openPopUp != popUp)
        return;
    // The state is cleared before the reload, so bindings already see the pop-up as closed when
    // init runs.
    setOpenPopUp(PopUp::None);
    popup_closeHandler();
}

void MediaView::popup_closeHandler()
{
    // Saved or cancelled, the lists are read again.
    init();
}

void MediaView::setOpenPopUp(PopUp popUp)
{
    // Signals only real changes; the three open properties share popUpsChanged.
    if (m_openPopUp == popUp)
        return;
    m_openPopUp = popUp;
    emit popUpsChanged();
}

} // namespace viewsMedia
