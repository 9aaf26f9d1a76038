#include "components/AddPlaylistPopUp.h"

#include "platform/AsyncConnection.h"
#include "store/PercentEscape.h"
#include "ui/AppContext.h"

namespace components {

AddPlaylistPopUp::AddPlaylistPopUp(ui::AppContext &context, QObject *parent)
    : QObject(parent), m_context(context)
{
}

AddPlaylistPopUp::~AddPlaylistPopUp() = default;

void AddPlaylistPopUp::setPlaylistTxt(const QString &text)
{
    if (m_playlistTxt == text)
        return;
    m_playlistTxt = text;
    emit playlistTxtChanged();
}

void AddPlaylistPopUp::addPlaylist()
{
    const QString name = store::escape(m_playlistTxt);
    m_connection = std::make_unique<platform::AsyncConnection>();
    platform::AsyncConnection *connection = m_connection.get();
    connect(connection, &platform::AsyncConnection::opened, this, [this, connection, name] {
        // A deleted playlist's videos stay in users_videos under its id, so a new playlist must
        // not take that id again (as a plain rowid would, when the deleted one was the last).
        connection->execute(QStringLiteral(
                                "INSERT INTO users_playlists (id, name) VALUES ((SELECT MAX(used) + 1 FROM ("
                                "SELECT IFNULL(MAX(id), 0) AS used FROM users_playlists UNION ALL "
                                "SELECT IFNULL(MAX(CAST(playlistID AS INTEGER)), 0) FROM users_videos)), ?)"),
                            {name}, [this](const QVariantList &) { emit committed(); });
    });
    m_context.openDatabase(*connection);
}

void AddPlaylistPopUp::abandon()
{
    m_connection.reset();
}

} // namespace components
