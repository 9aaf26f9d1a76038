#pragma once

#include <memory>

#include "services/YouTubeServices.h"
#include "ui/RowListModel.h"
#include "ui/Screen.h"
#include "viewsMedia/PagedFeed.h"
#include "viewsMedia/VideoFeeds.h"

namespace services { struct Settings; }
namespace platform { class AsyncConnection; }

namespace viewsMedia {

// Rows of the uploads: title, long date and the video's thumbnail.
class ChannelDetailsInnerClass0
{
public:
    ChannelDetailsInnerClass0(const services::Settings &settings, const Months &months)
        : m_settings(&settings), m_months(&months) {}
    QString myIconFunction(const QVariant &entry) const;
    static QString myLabelFunction(const QVariant &entry);
    QString myMessageFunction(const QVariant &entry) const;
    ui::RowFunctions functions() const;

private:
    const services::Settings *m_settings;
    const Months *m_months;
};

// Rows of the channel's playlists: the playlist's first thumbnail and its title.
class ChannelDetailsInnerClass1
{
public:
    static QString myIconFunction(const QVariant &entry);
    static QString myLabelFunction(const QVariant &entry);
    static QString myMessageFunction(const QVariant &entry);
    static ui::RowFunctions functions();
};

// A YouTube channel: its uploads, paged as the list is scrolled, and its playlists. A saved
// channel is deleted from the action button; the built-in one has no row to delete.
class ChannelDetails : public ui::Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
    Q_PROPERTY(ui::RowListModel *videosList READ videosList CONSTANT)
    Q_PROPERTY(ui::RowListModel *playlistList READ playlistList CONSTANT)
    Q_PROPERTY(bool myBusy READ myBusy NOTIFY pagingChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY pagingChanged)
    Q_PROPERTY(int startIndex READ startIndex NOTIFY pagingChanged)
    Q_PROPERTY(bool deletable READ deletable CONSTANT)
    // One line instead of an empty list, and the public feed's note on the uploads it lists.
    Q_PROPERTY(QString uploadsStateText READ uploadsStateText NOTIFY pagingChanged)
    Q_PROPERTY(QString uploadsNote READ uploadsNote NOTIFY pagingChanged)
    Q_PROPERTY(QString playlistStateText READ playlistStateText NOTIFY playlistStateTextChanged)

public:
    static inline const QString uploadsState = QStringLiteral("State1");
    static inline const QString playlistState = QStringLiteral("playlistState");

    ChannelDetails(ui::AppContext &context, const QVariant &record);
    ~ChannelDetails() override;

    QString state() const { return m_state; }
    QVariantList tabs() const;
    ui::RowListModel *videosList() { return &m_videosList; }
    ui::RowListModel *playlistList() { return &m_playlistList; }
    bool myBusy() const { return m_uploads.busy(); }
    bool loading() const { return m_uploads.loading(); }
    int startIndex() const { return m_uploads.startIndex(); }
    // Only a saved channel (a record with an `id`) can be deleted.
    bool deletable() const;
    QString uploadsStateText() const;
    QString uploadsNote() const;
    QString playlistStateText() const { return m_playlistStateText; }

    Q_INVOKABLE void buttonBarHandler(int tabIndex);
    Q_INVOKABLE void loadMore();
    // The uploads list's scroll position, content height and visible height.
    Q_INVOKABLE void propertyChangeHandler(qreal position, qreal contentHeight, qreal visibleHeight);
    Q_INVOKABLE void playVideo(int row);
    Q_INVOKABLE void playlistList_changeHandler(int row);
    Q_INVOKABLE void deleteChannel();

signals:
    void stateChanged();
    void pagingChanged();
    void playlistStateTextChanged();

protected:
    void init() override;

private:
    QString channelID() const;
    void loadPlaylists();
    void channelPlaylists_resultHandler(const QVariantList &playlists);
    void setPlaylistStateText(const QString &text);

    Months m_months;
    QString m_state = uploadsState;
    ui::RowListModel m_videosList;
    ui::RowListModel m_playlistList;
    PagedFeed m_uploads;
    services::ChannelPlaylists m_channelPlaylists;
    QString m_playlistStateText;
    std::unique_ptr<platform::AsyncConnection> m_connection;
};

} // namespace viewsMedia
