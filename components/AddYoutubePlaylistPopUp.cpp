#include "components/AddYoutubePlaylistPopUp.h"

#include "services/YouTubeRequests.h"
#include "store/PercentEscape.h"
#include "ui/AppContext.h"

namespace components {

AddYoutubePlaylistPopUp::AddYoutubePlaylistPopUp(ui::AppContext &context, QObject *parent)
    : LookupPopUp(context, parent)
{
}

QString AddYoutubePlaylistPopUp::cutPlaylistId(const QString &typed)
{
    return typed.mid(2, 18);
}

QUrl AddYoutubePlaylistPopUp::lookupAddress(const QString &typed)
{
    m_cutId = cutPlaylistId(typed);
    return services::playlistById(context().settings, m_cutId);
}

void AddYoutubePlaylistPopUp::replyArrived(const platform::xml::Node &root)
{
    const platform::xml::Node title = root.child(u"title");
    if (root.name() != QLatin1String("feed") || title.isNull())
        return;
    insertRow(QStringLiteral("INSERT INTO users_ytplaylists (playlistID, name) VALUES (?, ?)"),
              {m_cutId, store::escape(title.text())});
}

} // namespace components
