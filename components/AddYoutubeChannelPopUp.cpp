#include "components/AddYoutubeChannelPopUp.h"

#include "store/PercentEscape.h"
#include "ui/AppContext.h"

namespace components {

namespace {

QString promptFor(const services::Settings &settings)
{
    if (!settings.today())
        return QStringLiteral("YouTube user name");
    return QStringLiteral("@handle, channel address, channel ID or user name");
}

} // namespace

AddYoutubeChannelPopUp::AddYoutubeChannelPopUp(ui::AppContext &context, QObject *parent)
    : LookupPopUp(context, services::YouTubeLookup::Kind::Channel, parent), m_prompt(promptFor(context.settings))
{
}

void AddYoutubeChannelPopUp::found(const QString &, const QVariantMap &values)
{
    // The stored id is the one the reply gives (a user name, or today a "UC…" channel id),
    // not the typed text.
    insertRow(QStringLiteral("INSERT INTO users_ytchannels (channelID, channelName, thumbnail) VALUES (?, ?, ?)"),
              {values.value(QStringLiteral("channelID")).toString(),
               store::escape(values.value(QStringLiteral("channelName")).toString()),
               values.value(QStringLiteral("thumbnail")).toString()});
}

} // namespace components
