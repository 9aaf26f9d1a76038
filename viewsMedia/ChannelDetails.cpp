#include "viewsMedia/ChannelDetails.h"

#include "platform/AsyncConnection.h"
#include "services/YouTubeRequests.h"
#include "components/YouTubeStates.h"
#include "ui/UndoBar.h"

namespace viewsMedia {

namespace {

QString playlistsText(services::YouTubeProblem problem)
{
    return components::listStateText(problem, QStringLiteral("playlists"), QStringLiteral("This channel has no playlists"));
}

} // namespace

QString ChannelDetailsInnerClass0::myIconFunction(const QVariant &entry) const
{
    return services::videoThumbnail(*m_settings, recordText(entry, QStringLiteral("videoID"))).toString();
}

QString ChannelDetailsInnerClass0::myLabelFunction(const QVariant &entry)
{
    return recordText(entry, QStringLiteral("title"));
}

QString ChannelDetailsInnerClass0::myMessageFunction(const QVariant &entry) const
{
    return longDate(recordText(entry, QStringLiteral("published")), *m_months);
}

ui::RowFunctions ChannelDetailsInnerClass0::functions() const
{
    return {[row = *this](const QVariant &entry) { return row.myIconFunction(entry); }, &myLabelFunction,
            [row = *this](const QVariant &entry) { return row.myMessageFunction(entry); }};
}

QString ChannelDetailsInnerClass1::myIconFunction(const QVariant &entry)
{
    return recordText(entry, QStringLiteral("thumbnail"));
}

QString ChannelDetailsInnerClass1::myLabelFunction(const QVariant &)
{
    return {};
}

QString ChannelDetailsInnerClass1::myMessageFunction(const QVariant &entry)
{
    return recordText(entry, QStringLiteral("title"));
}

ui::RowFunctions ChannelDetailsInnerClass1::functions()
{
    return {&myIconFunction, &myLabelFunction, &myMessageFunction};
}

ChannelDetails::ChannelDetails(ui::AppContext &context, const QVariant &record)
    : ui::Screen(context, record),
      m_videosList(ChannelDetailsInnerClass0(context.settings, m_months).functions()),
      m_playlistList(ChannelDetailsInnerClass1::functions()),
      m_uploads(context.http, context.settings, services::VideoList::Kind::ChannelUploads, m_videosList,
                [this] { return channelID(); }, this),
      m_channelPlaylists(context.http, context.settings)
{
    setTitle(record.toMap().value(QStringLiteral("label")).toString());
    connect(&m_uploads, &PagedFeed::stateChanged, this, &ChannelDetails::pagingChanged);
    connect(&m_channelPlaylists, &services::ChannelPlaylists::playlists, this,
            &ChannelDetails::channelPlaylists_resultHandler);
    // A failed request leaves the rows as they were; the line says why when there are none.
    connect(&m_channelPlaylists, &services::ChannelPlaylists::failed, this, [this](services::YouTubeProblem problem) {
        setPlaylistStateText(m_playlistList.count() == 0 ? playlistsText(problem) : QString());
    });
}

ChannelDetails::~ChannelDetails() = default;

QVariantList ChannelDetails::tabs() const
{
    QVariantList tabs{
        QVariantMap{{QStringLiteral("label"), QStringLiteral("Uploads")}, {QStringLiteral("state"), uploadsState}}};
    // A channel's playlists come with the search: a build that cannot search offers no tab
    // that could only fail.
    if (context().settings.youtubeSearchAvailable())
        tabs.append(QVariantMap{{QStringLiteral("label"), QStringLiteral("Playlists")},
                                {QStringLiteral("state"), playlistState}});
    return tabs;
}

bool ChannelDetails::deletable() const
{
    return record().toMap().contains(QStringLiteral("id"));
}

void ChannelDetails::init()
{
    m_months = fillMonths();
    // Held open for the delete; nothing is read.
    m_connection = std::make_unique<platform::AsyncConnection>();
    context().openDatabase(*m_connection);
    m_uploads.firstPage();
}

void ChannelDetails::buttonBarHandler(int tabIndex)
{
    if (!moveToTab(m_state, tabs(), tabIndex))
        return;
    emit stateChanged();
    // Entering the playlists tab always asks for them again.
    if (m_state == playlistState)
        loadPlaylists();
}

void ChannelDetails::loadMore()
{
    m_uploads.loadMore();
}

void ChannelDetails::propertyChangeHandler(qreal position, qreal contentHeight, qreal visibleHeight)
{
    m_uploads.scrolled(position, contentHeight, visibleHeight);
}

void ChannelDetails::playVideo(int row)
{
    const QVariant entry = m_videosList.recordAt(row);
    if (!entry.isValid())
        return;
    push(QStringLiteral("viewsMedia.VideoDetails"),
         videoRecord(recordText(entry, QStringLiteral("title")), recordText(entry, QStringLiteral("videoID"))));
}

void ChannelDetails::playlistList_changeHandler(int row)
{
    const QVariant entry = m_playlistList.recordAt(row);
    if (!entry.isValid())
        return;
    push(QStringLiteral("viewsMedia.YoutubeChannelPlaylist"),
         QVariantMap{{QStringLiteral("id"), recordText(entry, QStringLiteral("playlistId"))},
                     {QStringLiteral("title"), recordText(entry, QStringLiteral("title"))}});
}

void ChannelDetails::deleteChannel()
{
    // The built-in channel has no row: nothing to delete, the screen stays.
    if (!deletable() || !m_connection)
        return;
    ui::deleteWithUndo(*m_connection, context().navigator, context().databasePath(), QStringLiteral("users_ytchannels"),
                       QStringLiteral("id"), record().toMap().value(QStringLiteral("id")),
                       QStringLiteral("Channel deleted"), [this] { pop(); });
}

QString ChannelDetails::channelID() const
{
    return record().toMap().value(QStringLiteral("channelID")).toString();
}

void ChannelDetails::loadPlaylists()
{
    m_channelPlaylists.load(channelID());
}

void ChannelDetails::channelPlaylists_resultHandler(const QVariantList &playlists)
{
    m_playlistList.setRecords(playlists);
    setPlaylistStateText(playlists.isEmpty() ? playlistsText(services::YouTubeProblem::None) : QString());
}

QString ChannelDetails::uploadsStateText() const
{
    if (!m_uploads.settled() || m_videosList.count() > 0)
        return {};
    return components::listStateText(m_uploads.problem(), QStringLiteral("uploads"), QStringLiteral("This channel has no uploads"));
}

QString ChannelDetails::uploadsNote() const
{
    if (!m_uploads.fromPublicFeed() || m_videosList.count() == 0)
        return {};
    return QStringLiteral("The latest %1 uploads, as the public feed lists them").arg(m_videosList.count());
}

void ChannelDetails::setPlaylistStateText(const QString &text)
{
    if (m_playlistStateText == text)
        return;
    m_playlistStateText = text;
    emit playlistStateTextChanged();
}

} // namespace viewsMedia
