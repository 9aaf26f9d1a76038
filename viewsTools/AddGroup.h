#pragma once

#include "platform/HttpClient.h"
#include "ui/Screen.h"

namespace viewsTools {

// Finds a public Steam profile by its custom URL name and lists its groups to pick from.
class AddGroup : public ui::Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(QString customURLTxt READ customURLTxt WRITE setCustomURLTxt NOTIFY customURLTxtChanged)
    Q_PROPERTY(bool myBusy READ myBusy NOTIFY myBusyChanged)
    Q_PROPERTY(bool popupOpen READ popupOpen NOTIFY popupOpenChanged)

public:
    AddGroup(ui::AppContext &context, const QVariant &record);

    QString customURLTxt() const { return m_customURL; }
    void setCustomURLTxt(const QString &name);
    bool myBusy() const { return m_busy; }
    bool popupOpen() const { return m_popupOpen; }

    Q_INVOKABLE void loadProfileInfo();
    Q_INVOKABLE void openPopUp();
    Q_INVOKABLE void closePopUp();

signals:
    void customURLTxtChanged();
    void myBusyChanged();
    void popupOpenChanged();

protected:
    void deactivate() override;

private:
    void loadProfileInfoService_resultHandler(const platform::xml::Node &root);
    void faultHandler();
    void setBusy(bool busy);
    void setPopupOpen(bool open);

    platform::XmlService m_loadProfileInfoService;
    QString m_customURL;
    bool m_busy = false;
    bool m_popupOpen = false;
};

} // namespace viewsTools
