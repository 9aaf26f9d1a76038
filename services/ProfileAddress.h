#pragma once

#include <QString>
#include <QUrl>
#include <optional>

#include "services/Settings.h"

namespace services {

// A Steam profile as the user may name it on the add screens: by its custom URL name or by its
// SteamID64.
struct ProfileName
{
    enum class Kind { CustomUrl, SteamId64 };
    Kind kind = Kind::CustomUrl;
    QString value;
};

// 17 digits starting 7656119: an individual account's 64-bit Steam ID.
bool isSteamId64(const QString &text);

// Reads typed text as a SteamID64, a pasted profile address (".../id/NAME" or ".../profiles/ID"
// on the community site, with or without a scheme, a trailing slash or a query), or else a
// custom URL name. Surrounding spaces are dropped. Nothing when it names no profile: no text,
// an address of another site or another page.
std::optional<ProfileName> readProfileName(const QString &typed);

// The profile look-up for typed text. The seed's forms take the text, trimmed, as a custom URL
// name; today's read it with readProfileName. Empty when it names no profile.
QUrl profileLookup(const Settings &settings, const QString &typed);

} // namespace services
