#include "viewsMedia/YoutubeChannelPlaylist.h"

#include "services/YouTubeRequests.h"

namespace viewsMedia {

QString YoutubeChannelPlaylistInnerClass0::myIconFunction(const QVariant &entry)
{
    return firstThumbnailUrl(entryOf(entry));
}

QString YoutubeChannelPlaylistInnerClass0::myLabelFunction(const QVariant &entry)
{
    return entryText(entry, u"title");
}

QString YoutubeChannelPlaylistInnerClass0::myMessageFunction(const QVariant &entry) const
{
    return longDate(entryText(entry, u"published"), *m_months);
}

ui::RowFunctions YoutubeChannelPlaylistInnerClass0::functions() const
{
    return {&myIconFunction, &myLabelFunction,
            [row = *this](const QVariant &entry) { return row.myMessageFunction(entry); }};
}

YoutubeChannelPlaylist::YoutubeChannelPlaylist(ui::AppContext &context, const QVariant &record)
    : ui::Screen(context, record),
      m_videosList(YoutubeChannelPlaylistInnerClass0(m_months).functions()),
      m_playlistService(context.http, m_videosList, [this](int startIndex) {
          const QString id = this->record().toMap().value(QStringLiteral("id")).toString();
          return services::channelPlaylistPage(this->context().settings, id, startIndex);
      }, this)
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
    // A playlist entry's ID is read from its thumbnail's address.
    const QString videoId = videoIdFromThumbnailUrl(firstThumbnailUrl(entryOf(entry)));
    push(QStringLiteral("viewsMedia.VideoDetails"), videoRecord(entryText(entry, u"title"), videoId));
}

} // namespace viewsMedia
