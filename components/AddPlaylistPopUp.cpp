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
        connection->execute(QStringLiteral("INSERT INTO users_playlists (name) VALUES (?)"), {name},
                            [this](const QVariantList &) { emit committed(); });
    });
    connection->openAsync(m_context.databasePath());
}

void AddPlaylistPopUp::abandon()
{
    m_connection.reset();
}

} // namespace components
