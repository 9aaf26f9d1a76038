#include "viewsTools/AddGroup.h"

#include "services/ProfileAddress.h"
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
    // A name copied with a space around it names no profile; text naming none gets the instructions.
    lookUp(services::profileLookup(context().settings, customURLTxt()));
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

bool AddGroup::takesIdsAndAddresses() const
{
    return context().settings.today();
}

} // namespace viewsTools
