#include "services/SteamRequests.h"

#include "services/RequestSupport_p.h"

namespace services {

using detail::PathBuilder;

namespace {

QueryItems keyedQuery(const Settings &settings)
{
    return {{"key", settings.steamApiKey}, {"language", QStringLiteral("en")}, {"format", QStringLiteral("xml")}};
}

QUrl webApi(const Settings &settings, const char *scheme, const PathBuilder &path, const QueryItems &query)
{
    return detail::build(detail::schemeFor(settings, scheme), settings.steamWebApiHost, path, query);
}

QUrl community(const Settings &settings, const PathBuilder &path, const QueryItems &query = {},
               const char *scheme = "http")
{
    return detail::build(detail::schemeFor(settings, scheme), settings.steamCommunityHost, path, query);
}

} // namespace

QUrl playerStats(const Settings &settings, const QString &steamId)
{
    QueryItems query = keyedQuery(settings);
    query.append({"appid", QStringLiteral("730")});
    query.append({"SteamID", steamId});
    return webApi(settings, "https", PathBuilder().fixed("/ISteamUserStats/GetUserStatsForGame/v2"), query);
}

QUrl itemSchema(const Settings &settings)
{
    return webApi(settings, "https", PathBuilder().fixed("/IEconItems_730/GetSchema/v0002/"), keyedQuery(settings));
}

QUrl playerItems(const Settings &settings, const QString &steamId, const QString &startAssetId, bool withCount)
{
    if (settings.today()) {
        QueryItems query{{"l", QStringLiteral("english")}};
        if (withCount)
            query.append({"count", QStringLiteral("2000")});
        if (!startAssetId.isEmpty())
            query.append({"start_assetid", startAssetId});
        return community(settings, PathBuilder().fixed("/inventory/").segment(steamId).fixed("/730/2"), query, "https");
    }
    QueryItems query = keyedQuery(settings);
    query.append({"SteamID", steamId});
    return webApi(settings, "https", PathBuilder().fixed("/IEconItems_730/GetPlayerItems/v0001/"), query);
}

QUrl inventoryPicture(const Settings &settings, const QString &iconToken, const char *size)
{
    if (iconToken.isEmpty())
        return {};
    return detail::build(detail::schemeFor(settings, "https"), settings.inventoryPictureHost,
                         PathBuilder().fixed("/economy/image/").segment(iconToken).fixed("/").fixed(size));
}

QUrl news(const Settings &settings, bool updatesOnly)
{
    QueryItems query{{"format", QStringLiteral("XML")}, {"appid", QStringLiteral("730")}};
    if (updatesOnly && settings.today()) {
        // The updates feed stopped with the move to the new engine; its patch notes are tagged
        // announcements now.
        query.append({"feeds", QStringLiteral("steam_community_announcements")});
        query.append({"tags", QStringLiteral("patchnotes")});
    } else if (updatesOnly) {
        query.append({"feeds", QStringLiteral("steam_updates")});
    }
    return webApi(settings, "http", PathBuilder().fixed("/ISteamNews/GetNewsForApp/v0002"), query);
}

QUrl communityProfile(const Settings &settings, const QString &customUrlName)
{
    return community(settings, PathBuilder().fixed("/id/").segment(customUrlName), {{"xml", QStringLiteral("1")}});
}

QUrl cssStats(const Settings &settings, const QString &steamId)
{
    return community(settings, PathBuilder().fixed("/profiles/").segment(steamId).fixed("/stats/CS:S"),
                     {{"xml", QStringLiteral("1")}});
}

QUrl cssStatsBackup(const Settings &settings, const QString &steamId)
{
    return community(settings, PathBuilder().fixed("/profiles/").segment(steamId).fixed("/stats/CS:S/"),
                     {{"xml", QStringLiteral("1")}});
}

QUrl groupEvents(const Settings &settings, const QString &groupUrlName)
{
    if (groupUrlName.isEmpty())
        return {};
    return community(settings, PathBuilder().fixed("/groups/").segment(groupUrlName).fixed("/rss"));
}

QUrl communityProfileById(const Settings &settings, const QString &steamId64)
{
    if (steamId64.isEmpty())
        return {};
    return community(settings, PathBuilder().fixed("/profiles/").segment(steamId64).fixed("/"),
                     {{"xml", QStringLiteral("1")}}, "https");
}

QUrl groupDetails(const Settings &settings, const QString &groupId64)
{
    if (groupId64.isEmpty())
        return {};
    return community(settings, PathBuilder().fixed("/gid/").segment(groupId64).fixed("/memberslistxml/"),
                     {{"xml", QStringLiteral("1")}}, "https");
}

} // namespace services
