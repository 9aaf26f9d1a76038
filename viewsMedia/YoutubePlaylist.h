#pragma once

#include <memory>

#include "platform/HttpClient.h"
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

public:
    YoutubePlaylist(ui::AppContext &context, const QVariant &record);
    ~YoutubePlaylist() override;

    ui::RowListModel *myList() { return &m_myList; }
    bool myBusy() const { return m_myBusy; }

    Q_INVOKABLE void playVideo(int row);
    Q_INVOKABLE void deletePlaylist();

signals:
    void myBusyChanged();

protected:
    void init() override;

private:
    QString playlistID() const;
    void loadPlaylistService_resultHandler(const platform::xml::Node &root);
    void setBusy(bool busy);

    ui::RowListModel m_myList;
    bool m_myBusy = false;
    platform::XmlService m_loadPlaylistService;
    std::unique_ptr<platform::AsyncConnection> m_connection;
};

} // namespace viewsMedia
