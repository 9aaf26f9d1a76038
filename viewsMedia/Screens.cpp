#include "viewsMedia/Screens.h"

#include "ui/ScreenRegistry.h"
#include "viewsMedia/ChannelDetails.h"
#include "viewsMedia/MediaView.h"
#include "viewsMedia/OfficialVideos.h"
#include "viewsMedia/PlaylistDetails.h"
#include "viewsMedia/SearchVideos.h"
#include "viewsMedia/VideoDetails.h"
#include "viewsMedia/YoutubeChannelPlaylist.h"
#include "viewsMedia/YoutubePlaylist.h"

namespace viewsMedia {

void registerScreens(ui::ScreenRegistry &registry)
{
    registry.add<MediaView>(QStringLiteral("viewsMedia.MediaView"), pageUrl("MediaView.qml"));
    registry.add<OfficialVideos>(QStringLiteral("viewsMedia.OfficialVideos"), pageUrl("OfficialVideos.qml"));
    registry.add<ChannelDetails>(QStringLiteral("viewsMedia.ChannelDetails"), pageUrl("ChannelDetails.qml"));
    registry.add<YoutubeChannelPlaylist>(QStringLiteral("viewsMedia.YoutubeChannelPlaylist"),
                                         pageUrl("YoutubeChannelPlaylist.qml"));
    registry.add<YoutubePlaylist>(QStringLiteral("viewsMedia.YoutubePlaylist"), pageUrl("YoutubePlaylist.qml"));
    registry.add<PlaylistDetails>(QStringLiteral("viewsMedia.PlaylistDetails"), pageUrl("PlaylistDetails.qml"));
    registry.add<SearchVideos>(QStringLiteral("viewsMedia.SearchVideos"), pageUrl("SearchVideos.qml"));
    registry.add<VideoDetails>(QStringLiteral("viewsMedia.VideoDetails"), pageUrl("VideoDetails.qml"));
}

QUrl pageUrl(const char *file)
{
    return ui::ScreenRegistry::pageUrl(QStringLiteral("viewsMedia"), QString::fromUtf8(file));
}

} // namespace viewsMedia
