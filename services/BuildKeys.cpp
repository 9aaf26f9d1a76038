#include "services/BuildKeys.h"
#include "services/Settings.h"

namespace services {

Settings Settings::fromBuild()
{
    Settings settings = fromBuildWithoutKeys();
    settings.steamApiKey = QStringLiteral(VORANDEL_BUILD_STEAM_API_KEY);
    settings.youtubeApiKey = QStringLiteral(VORANDEL_BUILD_YOUTUBE_API_KEY);
    return settings;
}

} // namespace services
