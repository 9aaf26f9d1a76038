#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace ui { struct AppContext; }
namespace platform { class AsyncConnection; }

namespace components {

// Creates an own playlist from the typed name (stored percent-escaped). No request is sent.
class AddPlaylistPopUp : public QObject
{
    Q_OBJECT
    // The pop-up's page has the class's name; QML knows the controller only as a property type.
    QML_ANONYMOUS
    Q_PROPERTY(QString playlistTxt READ playlistTxt WRITE setPlaylistTxt NOTIFY playlistTxtChanged)

public:
    explicit AddPlaylistPopUp(ui::AppContext &context, QObject *parent = nullptr);
    ~AddPlaylistPopUp() override;

    QString playlistTxt() const { return m_playlistTxt; }
    void setPlaylistTxt(const QString &text);

    Q_INVOKABLE void addPlaylist();
    // The pop-up was closed: a save still on its way is dropped.
    void abandon();

signals:
    void playlistTxtChanged();
    // The row is stored; the pop-up closes with a commit.
    void committed();

private:
    ui::AppContext &m_context;
    QString m_playlistTxt;
    std::unique_ptr<platform::AsyncConnection> m_connection;
};

} // namespace components
