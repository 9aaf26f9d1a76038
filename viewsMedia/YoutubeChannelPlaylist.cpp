#include "viewsMedia/YoutubeChannelPlaylist.h"

#include "components/YouTubeStates.h"

namespace viewsMedia {

QString YoutubeChannelPlaylistInnerClass0::myIconFunction(const QVariant &entry)
{
    return recordText(entry, QStringLiteral("thumbnail"));
}

QString YoutubeChannelPlaylistInnerClass0::myLabelFunction(const QVariant &entry)
{
    return recordText(entry, QStringLiteral("title"));
}

QString YoutubeChannelPlaylistInnerClass0::myMessageFunction(const QVariant &entry) const
{
    return longDate(recordText(entry, QStringLiteral("published")), *m_months);
}

ui::RowFunctions YoutubeChannelPlaylistInnerClass0::functions() const
{
    return {&myIconFunction, &myLabelFunction,
            [row = *this](const QVariant &entry) { return row.myMessageFunction(entry); }};
}

YoutubeChannelPlaylist::YoutubeChannelPlaylist(ui::AppContext &context, const QVariant &record)
    : ui::Screen(context, record),
      m_videosList(YoutubeChannelPlaylistInnerClass0(m_months).functions()),
      m_playlistService(context.http, context.settings, services::VideoList::Kind::ChannelPlaylist, m_videosList,
                        [this] { return this->record().toMap().value(QStringLiteral("id")).toString(); }, this)
{
    setTitle(record.toMap().value(QStringLiteral("title")).toString());
    connect(&m_playlistService, &PagedFeed::stateChanged, this, &YoutubeChannelPlaylist::pagingChanged);
}

void YoutubeChannelPlaylist::init()
{
    m_months = fillMonths();
    m_playlistService.firstPage();
}

void YoutubeChannelPlaylist::loadMore()
{
    m_playlistService.loadMore();
}

void YoutubeChannelPlaylist::propertyChangeHandler(qreal position, qreal contentHeight, qreal visibleHeight)
{
    m_playlistService.scrolled(position, contentHeight, visibleHeight);
}

void YoutubeChannelPlaylist::videosList_changeHandler(int row)
{
    const QVariant entry = m_videosList.recordAt(row);
    if (!entry.isValid())
        return;
    push(QStringLiteral("viewsMedia.VideoDetails"),
         videoRecord(recordText(entry, QStringLiteral("title")), recordText(entry, QStringLiteral("videoID"))));
}

QString YoutubeChannelPlaylist::stateText() const
{
    if (!m_playlistService.settled() || m_videosList.count() > 0)
        return {};
    return components::listStateText(m_playlistService.problem(), QStringLiteral("videos"),
                         QStringLiteral("This playlist has no videos"));
}

} // namespace viewsMedia
