#pragma once

#include "components/LookupPopUp.h"

namespace components {

// Saves a YouTube channel by its user name: the user's profile entry gives the stored user name,
// display name and picture. A failed lookup, or an entry lacking one of them, saves nothing.
class AddYoutubeChannelPopUp : public LookupPopUp
{
    Q_OBJECT
    // The pop-up's page has the class's name; QML knows the controller only as a property type.
    QML_ANONYMOUS

public:
    explicit AddYoutubeChannelPopUp(ui::AppContext &context, QObject *parent = nullptr);

private:
    void found(const QString &typed, const QVariantMap &values) override;
};

} // namespace components
