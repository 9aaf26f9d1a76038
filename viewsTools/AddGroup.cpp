#include "viewsTools/AddGroup.h"

#include "services/SteamRequests.h"

namespace viewsTools {

AddGroup::AddGroup(ui::AppContext &context, const QVariant &record)
    : ui::Screen(context, record), m_loadProfileInfoService(context.http)
{
    setTitle(QStringLiteral("Add Group"));
    connect(&m_loadProfileInfoService, &platform::XmlService::result, this,
            &AddGroup::loadProfileInfoService_resultHandler);
    connect(&m_loadProfileInfoService, &platform::XmlService::fault, this, &AddGroup::faultHandler);
}

void AddGroup::setCustomURLTxt(const QString &name)
{
    if (m_customURL == name)
        return;
    m_customURL = name;
    emit customURLTxtChanged();
}

void AddGroup::deactivate()
{
    m_loadProfileInfoService.abort();
    setCustomURLTxt(QString());
    setBusy(false);
    closePopUp();
}

void AddGroup::loadProfileInfo()
{
    setBusy(true);
    m_loadProfileInfoService.setUrl(services::communityProfile(context().settings, m_customURL));
    m_loadProfileInfoService.send();
}

void AddGroup::loadProfileInfoService_resultHandler(const platform::xml::Node &root)
{
    if (root.childText(u"privacyState") == QLatin1String("public")) {
        push(QStringLiteral("viewsTools.GroupsList"), QVariant::fromValue(root));
        return;
    }
    setBusy(false);
    openPopUp();
}

void AddGroup::faultHandler()
{
    // A failed request tells the user no more than a missing profile would.
    setBusy(false);
    openPopUp();
}

void AddGroup::openPopUp()
{
    setPopupOpen(!m_popupOpen);
}

void AddGroup::closePopUp()
{
    if (m_popupOpen)
        setPopupOpen(false);
}

void AddGroup::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit myBusyChanged();
}

void AddGroup::setPopupOpen(bool open)
{
    if (m_popupOpen == open)
        return;
    m_popupOpen = open;
    emit popupOpenChanged();
}

} // namespace viewsTools
