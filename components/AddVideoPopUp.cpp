#include "components/AddVideoPopUp.h"

#include "store/PercentEscape.h"
#include "ui/AppContext.h"

namespace components {

AddVideoPopUp::AddVideoPopUp(ui::AppContext &context, QObject *parent)
    : LookupPopUp(context, services::YouTubeLookup::Kind::Video, parent)
{
}

void AddVideoPopUp::found(const QString &typed, const QVariantMap &values)
{
    // The stored ID is the typed one, or today the id read from a pasted address.
    const QString videoID = values.value(QStringLiteral("videoID"), typed).toString();
    insertRow(QStringLiteral("INSERT INTO users_videos (videoID, playlistID, name, author) VALUES (?, ?, ?, ?)"),
              {videoID, QString::number(m_playlistID), store::escape(values.value(QStringLiteral("name")).toString()),
               values.value(QStringLiteral("author")).toString()});
}

} // namespace components
