#include "viewsStats/AddProfileView.h"

#include "platform/AsyncConnection.h"
#include "services/Replies.h"
#include "services/SteamRequests.h"

namespace viewsStats {

AddProfileView::AddProfileView(ui::AppContext &context, const QVariant &record)
    : ui::Screen(context, record), loadProfileInfoService(context.http)
{
    setTitle(QStringLiteral("Add New Profile"));
    connect(&loadProfileInfoService, &platform::XmlService::result, this, &AddProfileView::UserProfileService_resultHandler);
    connect(&loadProfileInfoService, &platform::XmlService::fault, this, &AddProfileView::faultHandler);
}

AddProfileView::~AddProfileView() = default;

void AddProfileView::setCustomURLTxt(const QString &text)
{
    if (m_customURL == text)
        return;
    m_customURL = text;
    emit customURLTxtChanged();
}

void AddProfileView::checkUserProfile()
{
    // The profile is being saved: the screen pops as soon as the row is in.
    if (m_saving)
        return;
    setBusy(true);
    loadProfileInfoService.setUrl(services::communityProfile(context().settings, m_customURL));
    loadProfileInfoService.send();
}

void AddProfileView::UserProfileService_resultHandler(const platform::xml::Node &root)
{
    if (!isActive())
        return;
    if (!services::isPublicProfile(root)) {
        setBusy(false);
        setPopupOpen(true);
        return;
    }
    m_profile = {root.childText(u"avatarFull"), root.childText(u"steamID"), root.childText(u"steamID64")};
    m_saving = true;
    conn = std::make_unique<platform::AsyncConnection>();
    connect(conn.get(), &platform::AsyncConnection::opened, this, &AddProfileView::openDatabaseHandler);
    conn->openAsync(context().databasePath());
}

// No connection, an HTTP error or a reply that is not XML: the same help as for a refused
// profile.
void AddProfileView::faultHandler()
{
    if (!isActive())
        return;
    setBusy(false);
    setPopupOpen(true);
}

void AddProfileView::openDatabaseHandler()
{
    conn->execute(QStringLiteral("INSERT INTO users_profile (avatarURL, customURL, steamID) VALUES (?, ?, ?)"),
                  {m_profile.avatarURL, m_profile.customURL, m_profile.steamID},
                  [this](const QVariantList &) {
                      setBusy(false);
                      pop();
                  });
}

void AddProfileView::openPopUp()
{
    setPopupOpen(!m_popupOpen);
}

void AddProfileView::closePopUp()
{
    if (m_popupOpen)
        setPopupOpen(false);
}

void AddProfileView::deactivate()
{
    loadProfileInfoService.abort();
    setCustomURLTxt(QString());
    closePopUp();
}

void AddProfileView::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit myBusyChanged();
}

void AddProfileView::setPopupOpen(bool open)
{
    if (m_popupOpen == open)
        return;
    m_popupOpen = open;
    emit popupOpenChanged();
}

} // namespace viewsStats
