#pragma once

#include "ui/RowListModel.h"
#include "ui/Screen.h"
#include "viewsMedia/PagedFeed.h"
#include "viewsMedia/VideoFeeds.h"

namespace viewsMedia {

// Rows of a channel playlist: title, long date and the entry's first thumbnail.
class YoutubeChannelPlaylistInnerClass0
{
public:
    explicit YoutubeChannelPlaylistInnerClass0(const Months &months) : m_months(&months) {}
    static QString myIconFunction(const QVariant &entry);
    static QString myLabelFunction(const QVariant &entry);
    QString myMessageFunction(const QVariant &entry) const;
    ui::RowFunctions functions() const;

private:
    const Months *m_months;
};

// The videos of one of a channel's playlists, paged as the list is scrolled. Not saved, so
// nothing to delete.
class YoutubeChannelPlaylist : public ui::Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(ui::RowListModel *videosList READ videosList CONSTANT)
    Q_PROPERTY(bool myBusy READ myBusy NOTIFY pagingChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY pagingChanged)
    Q_PROPERTY(int startIndex READ startIndex NOTIFY pagingChanged)
    Q_PROPERTY(QString stateText READ stateText NOTIFY pagingChanged)

public:
    YoutubeChannelPlaylist(ui::AppContext &context, const QVariant &record);

    ui::RowListModel *videosList() { return &m_videosList; }
    bool myBusy() const { return m_playlistService.busy(); }
    bool loading() const { return m_playlistService.loading(); }
    int startIndex() const { return m_playlistService.startIndex(); }
    // One line instead of an empty list.
    QString stateText() const;

    Q_INVOKABLE void loadMore();
    // The list's scroll position, content height and visible height.
    Q_INVOKABLE void propertyChangeHandler(qreal position, qreal contentHeight, qreal visibleHeight);
    Q_INVOKABLE void videosList_changeHandler(int row);

signals:
    void pagingChanged();

protected:
    void init() override;

private:
    Months m_months;
    ui::RowListModel m_videosList;
    PagedFeed m_playlistService;
};

} // namespace viewsMedia
