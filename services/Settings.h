#pragma once

#include <QString>

namespace services {

// Which request and reply forms the app speaks where services have changed since the app's design:
// Seed keeps the original forms throughout; Today swaps in today's services for the inventory,
// the item schema (today's item catalogue), YouTube, the blog feed address, the updates news
// source and BBCode news bodies, and asks for every address over HTTPS. Everything else is the
// same in both.
enum class ServiceForms { Seed, Today };

// The outside world the app talks to. The real app takes these from the build; tests and the
// demo point every host at a local stand-in server. Hosts are bare "name" or "name:port".
// Never log steamApiKey or youtubeApiKey (there is deliberately no QDebug operator for this struct).
struct Settings
{
    ServiceForms forms = ServiceForms::Seed;

    QString steamApiKey;
    QString adUnitId;
    QString blogFeedUrl;
    QString steamWebApiHost;
    QString steamCommunityHost;
    QString youtubeGDataHost;
    QString youtubeThumbnailHost;
    QString youtubeEmbedHost;

    // Today's forms only. An empty YouTube key means the public feeds, without search.
    QString youtubeApiKey;
    QString youtubeFeedHost;        // public Atom feeds and oEmbed
    QString youtubeDataApiHost;     // Data API v3
    QString youtubeChannelPageHost; // channel pages, read for the channel id of a handle
    QString inventoryPictureHost;   // community inventory pictures
    QString newsImageHost;          // {STEAM_CLAN_IMAGE} in BBCode news bodies
    QString itemCatalogueUrl;       // the item catalogue's folder, its files' base address
    QString itemPictureHost;        // the catalogue's pictures

    // Empty in the real app. When set (tests and the demo use "http"), it replaces the scheme
    // of every request so that all of them reach a plain-HTTP stand-in.
    QString schemeOverride;

    bool today() const { return forms == ServiceForms::Today; }
    // Whether the YouTube operations that today's forms have in the Data API only (search, a
    // channel's playlists) can run: always in the seed's forms, with a key in today's.
    bool youtubeSearchAvailable() const { return !today() || !youtubeApiKey.isEmpty(); }

    // The values compiled in from the CMake cache (VORANDEL_STEAM_API_KEY and friends). Defined
    // in the library vorandel_buildkeys, which the demo does not link.
    static Settings fromBuild();
    // The same without the keys (both empty): all that the demo may know of the build.
    static Settings fromBuildWithoutKeys();
    // Whether the build was configured with a YouTube Data API key, without the key itself.
    static bool buildHasYouTubeApiKey();

    // The forms the build was configured with (VORANDEL_SERVICE_FORMS).
    static ServiceForms buildForms();

    // Every host at `hostAndPort`, plain HTTP, a fixed test key, the blog feed on the stand-in
    // ("/blog/feed" for the seed's forms, "/games/CSGO/rss/" for today's). A YouTube key is set
    // only when `youtubeApiKey` is given.
    static Settings pointingAt(const QString &hostAndPort, ServiceForms forms = ServiceForms::Seed,
                               const QString &youtubeApiKey = {});
};

} // namespace services
