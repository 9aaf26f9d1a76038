#include "viewsTools/AddGroup.h"

#include "services/Replies.h"
#include "services/SteamRequests.h"

namespace viewsTools {

AddGroup::AddGroup(ui::AppContext &context, const QVariant &record)
    : ui::AddScreen(context, record)
{
    setTitle(QStringLiteral("Add Group"));
    reportRequestFailures(QStringLiteral("Could not look up the profile"));
    connect(&lookupService(), &platform::XmlService::result, this, &AddGroup::loadProfileInfoService_resultHandler);
}

void AddGroup::loadProfileInfo()
{
    // A name copied with a space around it names no profile; no name gets the instructions.
    const QString name = customURLTxt().trimmed();
    lookUp(name.isEmpty() ? QUrl() : services::communityProfile(context().settings, name));
}

// Nothing is saved here: the groups are listed, and the one tapped there is saved.
void AddGroup::loadProfileInfoService_resultHandler(const platform::xml::Node &root)
{
    if (!services::isSteamProfileAnswer(root)) {
        replyFailed(ui::failureCauseOfWrongReply(root));
        return;
    }
    if (!services::isPublicProfile(root)) {
        faultHandler();
        return;
    }
    push(QStringLiteral("viewsTools.GroupsList"), QVariant::fromValue(root));
}

} // namespace viewsTools
