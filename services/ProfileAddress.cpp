#include "services/ProfileAddress.h"

#include <QRegularExpression>
#include <QStringList>

#include "services/SteamRequests.h"

namespace services {

namespace {

bool isCommunityHost(const QString &host)
{
    return host.compare(QLatin1String("steamcommunity.com"), Qt::CaseInsensitive) == 0
        || host.compare(QLatin1String("www.steamcommunity.com"), Qt::CaseInsensitive) == 0;
}

QString withoutScheme(const QString &text, bool *hadScheme)
{
    for (const QLatin1String scheme : {QLatin1String("https://"), QLatin1String("http://")}) {
        if (text.startsWith(scheme, Qt::CaseInsensitive)) {
            *hadScheme = true;
            return text.mid(scheme.size());
        }
    }
    *hadScheme = false;
    return text;
}

// "id/NAME" or "profiles/ID", as the path of a profile's address.
std::optional<ProfileName> readProfilePath(const QString &kind, const QString &value)
{
    if (value.isEmpty())
        return std::nullopt;
    if (kind == QLatin1String("id"))
        return ProfileName{ProfileName::Kind::CustomUrl, value};
    if (kind == QLatin1String("profiles") && isSteamId64(value))
        return ProfileName{ProfileName::Kind::SteamId64, value};
    return std::nullopt;
}

std::optional<ProfileName> readAddress(const QString &address)
{
    // The query and fragment say nothing about which profile it is.
    static const QRegularExpression queryOrFragment(QStringLiteral("[?#]"));
    const qsizetype end = address.indexOf(queryOrFragment);
    QStringList parts = (end < 0 ? address : address.left(end)).split(QLatin1Char('/'));
    if (parts.size() > 1 && parts.constLast().isEmpty())
        parts.removeLast();
    if (parts.size() == 3 && (parts.constFirst().isEmpty() || isCommunityHost(parts.constFirst())))
        parts.removeFirst(); // "/id/NAME", "steamcommunity.com/id/NAME"
    if (parts.size() != 2)
        return std::nullopt;
    // Browsers copy a non-ASCII name percent-encoded.
    return readProfilePath(parts.at(0), QUrl::fromPercentEncoding(parts.at(1).toUtf8()));
}

} // namespace

bool isSteamId64(const QString &text)
{
    if (text.size() != 17 || !text.startsWith(QLatin1String("7656119")))
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

std::optional<ProfileName> readProfileName(const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (isSteamId64(text))
        return ProfileName{ProfileName::Kind::SteamId64, text};
    bool hadScheme = false;
    const QString rest = withoutScheme(text, &hadScheme);
    if (hadScheme || rest.contains(QLatin1Char('/')))
        return readAddress(rest);
    return ProfileName{ProfileName::Kind::CustomUrl, text};
}

QUrl profileLookup(const Settings &settings, const QString &typed)
{
    if (!settings.today()) {
        const QString name = typed.trimmed();
        return name.isEmpty() ? QUrl() : communityProfile(settings, name);
    }
    const std::optional<ProfileName> profile = readProfileName(typed);
    if (!profile)
        return {};
    return profile->kind == ProfileName::Kind::SteamId64 ? communityProfileById(settings, profile->value)
                                                         : communityProfile(settings, profile->value);
}

} // namespace services
