#pragma once

#include <memory>

#include "services/YouTubeServices.h"
#include "ui/RowListModel.h"
#include "ui/Screen.h"

namespace services { struct Settings; }
namespace platform { class AsyncConnection; }

namespace viewsMedia {

// Rows of a saved YouTube playlist: the video's thumbnail and its title.
class YoutubePlaylistInnerClass0
{
public:
    explicit YoutubePlaylistInnerClass0(const services::Settings &settings) : m_settings(&settings) {}
    QString myIconFunction(const QVariant &entry) const;
    static QString myLabelFunction(const QVariant &entry);
    ui::RowFunctions functions() const;

private:
    const services::Settings *m_settings;
};

// A saved YouTube playlist: its feed, fetched in one reply each time, and the delete of the
// saved rows.
class YoutubePlaylist : public ui::Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(ui::RowListModel *myList READ myList CONSTANT)
    Q_PROPERTY(bool myBusy READ myBusy NOTIFY myBusyChanged)
    Q_PROPERTY(QString stateText READ stateText NOTIFY stateTextChanged)

public:
    YoutubePlaylist(ui::AppContext &context, const QVariant &record);
    ~YoutubePlaylist() override;

    ui::RowListModel *myList() { return &m_myList; }
    bool myBusy() const { return m_myBusy; }
    // One line instead of an empty list.
    QString stateText() const { return m_stateText; }

    Q_INVOKABLE void playVideo(int row);
    Q_INVOKABLE void deletePlaylist();

signals:
    void myBusyChanged();
    void stateTextChanged();

protected:
    void init() override;

private:
    QString playlistID() const;
    void loadPlaylistService_resultHandler(const QVariantList &videos);
    void setStateText(const QString &text);
    void setBusy(bool busy);

    ui::RowListModel m_myList;
    bool m_myBusy = false;
    services::VideoList m_loadPlaylistService;
    QString m_stateText;
    std::unique_ptr<platform::AsyncConnection> m_connection;
};

} // namespace viewsMedia
