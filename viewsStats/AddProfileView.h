#pragma once

#include "ui/AddScreen.h"

namespace viewsStats {

// Looks a Steam profile up by its custom URL name (today's forms: or its SteamID64 or address) and saves it when it is public; otherwise
// opens the instructions pop-up. A failed lookup says why.
class AddProfileView : public ui::AddScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(QString customURLTxt READ customURLTxt WRITE setCustomURLTxt NOTIFY typedTextChanged)
    // Whether a SteamID64 or a pasted profile address is taken as well as a custom URL name.
    Q_PROPERTY(bool takesIdsAndAddresses READ takesIdsAndAddresses CONSTANT)

public:
    AddProfileView(ui::AppContext &context, const QVariant &record);

    QString customURLTxt() const { return typedText(); }
    void setCustomURLTxt(const QString &text) { setTypedText(text); }
    bool takesIdsAndAddresses() const;

    Q_INVOKABLE void checkUserProfile();

private:
    void UserProfileService_resultHandler(const platform::xml::Node &root);
};

} // namespace viewsStats
