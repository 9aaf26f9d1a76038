#pragma once

#include <QVariantList>
#include <memory>

#include "components/AddPlaylistPopUp.h"
#include "components/AddYoutubeChannelPopUp.h"
#include "components/AddYoutubePlaylistPopUp.h"
#include "ui/RowListModel.h"
#include "ui/Screen.h"
#include "viewsMedia/CalloutScreen.h"

namespace platform { class AsyncConnection; }

namespace viewsMedia {

// Rows of the channel list: the channel's picture and its name.
class MediaViewInnerClass0
{
public:
    static QString myIconFunction(const QVariant &channel);
    static QString myLabelFunction(const QVariant &channel);
    static ui::RowFunctions functions();
};

// Rows of the media list: an icon and the entry's name over what kind of list it opens.
class MediaViewInnerClass1
{
public:
    // The icons come in the density class of the screen.
    explicit MediaViewInnerClass1(int densityClass) : m_densityClass(densityClass) {}
    QString myIconFunction(const QVariant &media) const;
    static QString myLabelFunction(const QVariant &media);
    static QString myMessageFunction(const QVariant &media);
    ui::RowFunctions functions() const;

private:
    int m_densityClass;
};

// The media hub: a channel tab (the built-in channel, then the saved ones) and a media tab
// ("Official Videos", the saved YouTube playlists, then the own playlists). Both lists are read
// again from the database each time the screen becomes active and each time a pop-up closes.
class MediaView : public CalloutScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
    Q_PROPERTY(ui::RowListModel *channelList READ channelList CONSTANT)
    Q_PROPERTY(ui::RowListModel *mediaList READ mediaList CONSTANT)
    Q_PROPERTY(components::AddPlaylistPopUp *playlistPopUp READ playlistPopUp CONSTANT)
    Q_PROPERTY(components::AddYoutubePlaylistPopUp *ytPlaylistPopUp READ ytPlaylistPopUp CONSTANT)
    Q_PROPERTY(components::AddYoutubeChannelPopUp *channelPopUp READ channelPopUp CONSTANT)
    Q_PROPERTY(bool playlistPopUpOpen READ playlistPopUpOpen NOTIFY popUpsChanged)
    Q_PROPERTY(bool ytPlaylistPopUpOpen READ ytPlaylistPopUpOpen NOTIFY popUpsChanged)
    Q_PROPERTY(bool channelPopUpOpen READ channelPopUpOpen NOTIFY popUpsChanged)

public:
    static inline const QString channelState = QStringLiteral("State1");
    static inline const QString mediaState = QStringLiteral("playlistState");

    MediaView(ui::AppContext &context, const QVariant &record);
    ~MediaView() override;

    QString state() const { return m_state; }
    QVariantList tabs() const;
    ui::RowListModel *channelList() { return &m_channelList; }
    ui::RowListModel *mediaList() { return &m_mediaList; }
    components::AddPlaylistPopUp *playlistPopUp() { return &m_playlistPopUp; }
    components::AddYoutubePlaylistPopUp *ytPlaylistPopUp() { return &m_ytPlaylistPopUp; }
    components::AddYoutubeChannelPopUp *channelPopUp() { return &m_channelPopUp; }
    bool playlistPopUpOpen() const { return m_openPopUp == PopUp::Playlist; }
    bool ytPlaylistPopUpOpen() const { return m_openPopUp == PopUp::YoutubePlaylist; }
    bool channelPopUpOpen() const { return m_openPopUp == PopUp::Channel; }

    QStringList menuEntries() const override;
    QString menuNote() const override;
    Q_INVOKABLE void triggerMenuEntry(int index) override;

    // The tab bar: switches to the state named by the tab.
    Q_INVOKABLE void buttonBarHandler(int tabIndex);

    Q_INVOKABLE void openPopUp();
    Q_INVOKABLE void openPopUpYT();
    Q_INVOKABLE void openChannelPopup();
    Q_INVOKABLE void closePopUp();
    Q_INVOKABLE void closeYTPopUp();
    Q_INVOKABLE void closeChannelPopUp();

    Q_INVOKABLE void openChannel(int row);
    Q_INVOKABLE void openMedia(int row);

signals:
    void stateChanged();
    void popUpsChanged();

protected:
    void init() override;
    void deactivate() override;

private:
    enum class PopUp { None, Playlist, YoutubePlaylist, Channel };

    void openDatabaseHandler();
    void channelsResult(const QVariantList &rows);
    void youtubePlaylistsResult(const QVariantList &rows);
    void ownPlaylistsResult(const QVariantList &rows);
    void togglePopUp(PopUp popUp);
    // Closed without a save: a lookup or insert still on its way is dropped.
    void cancel(PopUp popUp);
    void abandon(PopUp popUp);
    void closeIfOpen(PopUp popUp);
    void popup_closeHandler();
    void setOpenPopUp(PopUp popUp);

    QString m_state = channelState;
    ui::RowListModel m_channelList;
    ui::RowListModel m_mediaList;
    components::AddPlaylistPopUp m_playlistPopUp;
    components::AddYoutubePlaylistPopUp m_ytPlaylistPopUp;
    components::AddYoutubeChannelPopUp m_channelPopUp;
    PopUp m_openPopUp = PopUp::None;
    std::unique_ptr<platform::AsyncConnection> m_connection;
};

} // namespace viewsMedia
