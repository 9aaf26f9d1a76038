#pragma once

#include "ui/AddScreen.h"

namespace viewsTools {

// Finds a public Steam profile by its custom URL name (today's forms: or its SteamID64 or
// address) and lists its groups to pick from;
// otherwise opens the instructions pop-up. A failed lookup says why.
class AddGroup : public ui::AddScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(QString customURLTxt READ customURLTxt WRITE setCustomURLTxt NOTIFY typedTextChanged)
    // Whether a SteamID64 or a pasted profile address is taken as well as a custom URL name.
    Q_PROPERTY(bool takesIdsAndAddresses READ takesIdsAndAddresses CONSTANT)

public:
    AddGroup(ui::AppContext &context, const QVariant &record);

    QString customURLTxt() const { return typedText(); }
    void setCustomURLTxt(const QString &name) { setTypedText(name); }
    bool takesIdsAndAddresses() const;

    Q_INVOKABLE void loadProfileInfo();

private:
    void loadProfileInfoService_resultHandler(const platform::xml::Node &root);
};

} // namespace viewsTools
