#include "viewsStats/AddProfileView.h"

#include "services/Replies.h"
#include "services/SteamRequests.h"

namespace viewsStats {

AddProfileView::AddProfileView(ui::AppContext &context, const QVariant &record)
    : ui::AddScreen(context, record)
{
    setTitle(QStringLiteral("Add New Profile"));
    connect(&lookupService(), &platform::XmlService::result, this, &AddProfileView::UserProfileService_resultHandler);
}

void AddProfileView::checkUserProfile()
{
    lookUp(services::communityProfile(context().settings, customURLTxt()));
}

// A refused profile, like a failed request (no connection, an HTTP error, a reply that is not
// XML), gets the instructions.
void AddProfileView::UserProfileService_resultHandler(const platform::xml::Node &root)
{
    if (!services::isPublicProfile(root)) {
        faultHandler();
        return;
    }
    save(QStringLiteral("INSERT INTO users_profile (avatarURL, customURL, steamID) VALUES (?, ?, ?)"),
         {services::pictureAddress(root.childText(u"avatarFull")), root.childText(u"steamID"), root.childText(u"steamID64")});
}

} // namespace viewsStats
