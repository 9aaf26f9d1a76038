#pragma once

#include <memory>

#include "platform/HttpClient.h"
#include "platform/Xml.h"
#include "ui/Screen.h"

namespace platform { class AsyncConnection; }

namespace viewsStats {

// Looks a Steam profile up by its custom URL name and saves it when it is public; otherwise
// (or when the lookup fails) opens the instructions pop-up.
class AddProfileView : public ui::Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(QString customURLTxt READ customURLTxt WRITE setCustomURLTxt NOTIFY customURLTxtChanged)
    Q_PROPERTY(bool myBusy READ myBusy NOTIFY myBusyChanged)
    Q_PROPERTY(bool popupOpen READ popupOpen NOTIFY popupOpenChanged)

public:
    AddProfileView(ui::AppContext &context, const QVariant &record);
    ~AddProfileView() override;

    QString customURLTxt() const { return m_customURL; }
    void setCustomURLTxt(const QString &text);
    bool myBusy() const { return m_busy; }
    bool popupOpen() const { return m_popupOpen; }

    Q_INVOKABLE void checkUserProfile();
    Q_INVOKABLE void openPopUp();
    Q_INVOKABLE void closePopUp();

signals:
    void customURLTxtChanged();
    void myBusyChanged();
    void popupOpenChanged();

protected:
    void deactivate() override;

private:
    void UserProfileService_resultHandler(const platform::xml::Node &root);
    void faultHandler();
    void openDatabaseHandler();
    void setBusy(bool busy);
    void setPopupOpen(bool open);

    struct Profile
    {
        QString avatarURL;
        QString customURL;
        QString steamID;
    };

    platform::XmlService loadProfileInfoService;
    std::unique_ptr<platform::AsyncConnection> conn;
    Profile m_profile;
    QString m_customURL;
    bool m_busy = false;
    bool m_popupOpen = false;
    bool m_saving = false;
};

} // namespace viewsStats
