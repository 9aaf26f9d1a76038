#pragma once

#include <QString>

namespace services {

// The outside world the app talks to. The real app takes these from the build; tests and the
// demo point every host at a local stand-in server. Hosts are bare "name" or "name:port".
// Never log steamApiKey (there is deliberately no QDebug operator for this struct).
struct Settings
{
    QString steamApiKey;
    QString adUnitId;
    QString blogFeedUrl;
    QString steamWebApiHost;
    QString steamCommunityHost;
    QString youtubeGDataHost;
    QString youtubeThumbnailHost;
    QString youtubeEmbedHost;

    // Empty in the real app. When set (tests and the demo use "http"), it replaces the scheme
    // of every request so that all of them reach a plain-HTTP stand-in.
    QString schemeOverride;

    // The values compiled in from the CMake cache (VORANDEL_STEAM_API_KEY and friends).
    static Settings fromBuild();

    // Every host at `hostAndPort`, plain HTTP, a fixed test key, the blog feed at
    // "http://<hostAndPort>/blog/feed".
    static Settings pointingAt(const QString &hostAndPort);
};

} // namespace services
