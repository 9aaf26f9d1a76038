#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "platform/HttpClient.h"

namespace ui { struct AppContext; }
namespace platform { class AsyncConnection; }

namespace components {

// Saves a YouTube playlist by its ID: the playlist feed gives its title, then one row of
// users_ytplaylists is stored. A failed lookup, or a reply without a title, saves nothing.
class AddYoutubePlaylistPopUp : public QObject
{
    Q_OBJECT
    // The pop-up's page has the class's name; QML knows the controller only as a property type.
    QML_ANONYMOUS
    Q_PROPERTY(QString videoIDTxt READ videoIDTxt WRITE setVideoIDTxt NOTIFY videoIDTxtChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit AddYoutubePlaylistPopUp(ui::AppContext &context, QObject *parent = nullptr);
    ~AddYoutubePlaylistPopUp() override;

    // The typed ID without its first two characters, at most 18 kept (characters 3 to 20).
    static QString cutPlaylistId(const QString &typed);

    QString videoIDTxt() const { return m_videoIDTxt; }
    void setVideoIDTxt(const QString &text);
    bool busy() const { return m_busy; }

    Q_INVOKABLE void addVideo();
    // The pop-up was closed: a lookup or save still on its way is dropped.
    void abandon();

signals:
    void videoIDTxtChanged();
    void busyChanged();
    void committed();

private:
    void loadVideoInfo_resultHandler(const platform::xml::Node &root);
    void insert(const QString &playlistId, const QString &title);
    void setBusy(bool busy);

    ui::AppContext &m_context;
    QString m_videoIDTxt;
    QString m_cutId;
    bool m_busy = false;
    platform::XmlService m_loadVideoInfo;
    std::unique_ptr<platform::AsyncConnection> m_connection;
};

} // namespace components
