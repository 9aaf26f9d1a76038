#include "components/AddYoutubeChannelPopUp.h"

#include "services/YouTubeRequests.h"
#include "store/PercentEscape.h"
#include "ui/AppContext.h"

namespace components {

AddYoutubeChannelPopUp::AddYoutubeChannelPopUp(ui::AppContext &context, QObject *parent)
    : LookupPopUp(context, parent)
{
}

QUrl AddYoutubeChannelPopUp::lookupAddress(const QString &typed)
{
    return services::userProfile(context().settings, typed);
}

void AddYoutubeChannelPopUp::replyArrived(const platform::xml::Node &root)
{
    const platform::xml::Node userName = root.child(u"username");
    const platform::xml::Node authorName = root.child(u"author").child(u"name");
    // The picture is the thumbnail directly under the entry.
    const platform::xml::Node thumbnail = root.child(u"thumbnail");
    if (root.name() != QLatin1String("entry") || userName.isNull() || authorName.isNull()
        || !thumbnail.hasAttribute(u"url"))
        return;
    // The stored user name is the one the reply gives, not the typed text.
    insertRow(QStringLiteral("INSERT INTO users_ytchannels (channelID, channelName, thumbnail) VALUES (?, ?, ?)"),
              {userName.text(), store::escape(authorName.text()), thumbnail.attribute(u"url")});
}

} // namespace components
