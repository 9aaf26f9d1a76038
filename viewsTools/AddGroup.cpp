#include "viewsTools/AddGroup.h"

#include "services/Replies.h"
#include "services/SteamRequests.h"

namespace viewsTools {

AddGroup::AddGroup(ui::AppContext &context, const QVariant &record)
    : ui::AddScreen(context, record)
{
    setTitle(QStringLiteral("Add Group"));
    connect(&lookupService(), &platform::XmlService::result, this, &AddGroup::loadProfileInfoService_resultHandler);
}

void AddGroup::loadProfileInfo()
{
    lookUp(services::communityProfile(context().settings, customURLTxt()));
}

// Nothing is saved here: the groups are listed, and the one tapped there is saved. A failed
// request tells the user no more than a missing profile would.
void AddGroup::loadProfileInfoService_resultHandler(const platform::xml::Node &root)
{
    if (!services::isPublicProfile(root)) {
        faultHandler();
        return;
    }
    push(QStringLiteral("viewsTools.GroupsList"), QVariant::fromValue(root));
}

} // namespace viewsTools
