#include "components/AddYoutubePlaylistPopUp.h"

#include "store/PercentEscape.h"
#include "ui/AppContext.h"

namespace components {

AddYoutubePlaylistPopUp::AddYoutubePlaylistPopUp(ui::AppContext &context, QObject *parent)
    : LookupPopUp(context, services::YouTubeLookup::Kind::Playlist, parent)
{
}

QString AddYoutubePlaylistPopUp::cutPlaylistId(const QString &typed)
{
    return services::YouTubeLookup::cutPlaylistId(typed);
}

void AddYoutubePlaylistPopUp::found(const QString &, const QVariantMap &values)
{
    insertRow(QStringLiteral("INSERT INTO users_ytplaylists (playlistID, name) VALUES (?, ?)"),
              {values.value(QStringLiteral("playlistID")).toString(),
               store::escape(values.value(QStringLiteral("name")).toString())});
}

} // namespace components
