#pragma once

#include "components/LookupPopUp.h"

namespace components {

// Saves a YouTube channel: by its user name in the old forms (the user's profile entry gives the
// stored user name, display name and picture), by its handle, channel id, legacy user name or
// pasted address today, when the channel id is stored. A failed lookup, or a reply lacking
// what the row needs, saves nothing.
class AddYoutubeChannelPopUp : public LookupPopUp
{
    Q_OBJECT
    // The pop-up's page has the class's name; QML knows the controller only as a property type.
    QML_ANONYMOUS
    // What the input asks for, in the forms the build speaks.
    Q_PROPERTY(QString prompt READ prompt CONSTANT)

public:
    explicit AddYoutubeChannelPopUp(ui::AppContext &context, QObject *parent = nullptr);
    QString prompt() const { return m_prompt; }

private:
    void found(const QString &typed, const QVariantMap &values) override;

    QString m_prompt;
};

} // namespace components
