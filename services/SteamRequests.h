#pragma once

#include <QString>
#include <QUrl>

#include "services/Settings.h"

// The requests of the Steam Web API and the Steam Community site. Values go into paths as
// single encoded segments and into queries as encoded values, so typed text cannot change the
// request; an empty QUrl means the value cannot be sent at all (a name of "." or "..").
namespace services {

// Requests that carry the Web API key go over HTTPS so the key never travels in the clear; in
// today's forms every request does.
QUrl playerStats(const Settings &settings, const QString &steamId);
QUrl itemSchema(const Settings &settings);
// The player's items in the build's forms: GetPlayerItems (seed), or today's community inventory
// (HTTPS, "l=english", "count=2000" unless `withCount` is false, then "start_assetid" when
// `startAssetId` is given). The seed's form takes neither extra.
QUrl playerItems(const Settings &settings, const QString &steamId, const QString &startAssetId = {},
                 bool withCount = true);
// A community inventory picture: `iconToken` on the inventory picture host, at `size` ("96fx96f").
QUrl inventoryPicture(const Settings &settings, const QString &iconToken, const char *size);

// GetNewsForApp for app 730, all feeds or only the game's updates: the updates feed (seed), or
// the announcements tagged as patch notes (today). No key; plain HTTP in the seed's forms,
// HTTPS in today's.
QUrl news(const Settings &settings, bool updatesOnly);

// Steam Community, no key: plain HTTP in the seed's forms, HTTPS in today's.
QUrl communityProfile(const Settings &settings, const QString &customUrlName);
QUrl cssStats(const Settings &settings, const QString &steamId);
// The same page with a "/" before the query: the form whose reply is kept as the cache file.
QUrl cssStatsBackup(const Settings &settings, const QString &steamId);
// Empty for an empty group URL name: "/groups//rss" names no group.
QUrl groupEvents(const Settings &settings, const QString &groupUrlName);

// Today's community look-ups by number, HTTPS, no key: a profile by its SteamID64, and a group's
// details (name, URL name, headline, pictures) by its groupID64.
QUrl communityProfileById(const Settings &settings, const QString &steamId64);
QUrl groupDetails(const Settings &settings, const QString &groupId64);

} // namespace services
