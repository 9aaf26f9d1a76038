#include "components/AddVideoPopUp.h"

#include "services/YouTubeRequests.h"
#include "store/PercentEscape.h"
#include "ui/AppContext.h"

namespace components {

AddVideoPopUp::AddVideoPopUp(ui::AppContext &context, QObject *parent)
    : LookupPopUp(context, parent)
{
}

QUrl AddVideoPopUp::lookupAddress(const QString &typed)
{
    m_lookedUpId = typed;
    return services::videoById(context().settings, m_lookedUpId);
}

void AddVideoPopUp::replyArrived(const platform::xml::Node &root)
{
    const platform::xml::Node title = root.child(u"title");
    const platform::xml::Node author = root.child(u"author").child(u"name");
    if (root.name() != QLatin1String("entry") || title.isNull() || author.isNull())
        return;
    // The stored ID is the typed one; nothing of it is read back from the reply.
    insertRow(QStringLiteral("INSERT INTO users_videos (videoID, playlistID, name, author) VALUES (?, ?, ?, ?)"),
              {m_lookedUpId, QString::number(m_playlistID), store::escape(title.text()), author.text()});
}

} // namespace components
