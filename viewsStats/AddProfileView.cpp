#include "viewsStats/AddProfileView.h"

#include "services/ProfileAddress.h"
#include "services/Replies.h"
#include "services/SteamRequests.h"

namespace viewsStats {

AddProfileView::AddProfileView(ui::AppContext &context, const QVariant &record)
    : ui::AddScreen(context, record)
{
    setTitle(QStringLiteral("Add New Profile"));
    reportRequestFailures(QStringLiteral("Could not look up the profile"));
    connect(&lookupService(), &platform::XmlService::result, this, &AddProfileView::UserProfileService_resultHandler);
}

void AddProfileView::checkUserProfile()
{
    // A name copied with a space around it names no profile; text naming none gets the instructions.
    lookUp(services::profileLookup(context().settings, customURLTxt()));
}

// A refused profile gets the instructions; a failed request says why instead.
void AddProfileView::UserProfileService_resultHandler(const platform::xml::Node &root)
{
    if (!services::isSteamProfileAnswer(root)) {
        replyFailed(ui::failureCauseOfWrongReply(root));
        return;
    }
    if (!services::isPublicProfile(root)) {
        faultHandler();
        return;
    }
    save(QStringLiteral("INSERT INTO users_profile (avatarURL, customURL, steamID) VALUES (?, ?, ?)"),
         {services::pictureAddress(root.childText(u"avatarFull")), root.childText(u"steamID"), root.childText(u"steamID64")});
}

bool AddProfileView::takesIdsAndAddresses() const
{
    return context().settings.today();
}

} // namespace viewsStats
