#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "platform/HttpClient.h"

namespace ui { struct AppContext; }
namespace platform { class AsyncConnection; }

namespace components {

// Adds a video to an own playlist by its YouTube ID: the video's entry gives its title and
// author, then one row of users_videos is stored with the ID as typed.
class AddVideoPopUp : public QObject
{
    Q_OBJECT
    // The pop-up's page has the class's name; QML knows the controller only as a property type.
    QML_ANONYMOUS
    Q_PROPERTY(QString videoIDTxt READ videoIDTxt WRITE setVideoIDTxt NOTIFY videoIDTxtChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit AddVideoPopUp(ui::AppContext &context, QObject *parent = nullptr);
    ~AddVideoPopUp() override;

    // The own playlist's `id`, given before each opening.
    qint64 playlistID() const { return m_playlistID; }
    void setPlaylistID(qint64 id) { m_playlistID = id; }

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
    void insert(const QVariantList &values);
    void setBusy(bool busy);

    ui::AppContext &m_context;
    qint64 m_playlistID = 0;
    QString m_videoIDTxt;
    QString m_lookedUpId;
    bool m_busy = false;
    platform::XmlService m_loadVideoInfo;
    std::unique_ptr<platform::AsyncConnection> m_connection;
};

} // namespace components
