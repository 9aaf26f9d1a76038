#include "viewsMedia/VideoDetails.h"

#include "platform/KeepAwake.h"
#include "platform/WebViewLayer.h"
#include "services/YouTubeRequests.h"

namespace viewsMedia {

VideoDetails::VideoDetails(ui::AppContext &context, const QVariant &record)
    : ui::WebViewScreen(context, record)
{
    setTitle(record.toMap().value(QStringLiteral("title")).toString());
}

QUrl VideoDetails::playerUrl() const
{
    return services::embeddedPlayer(context().settings, record().toMap().value(QStringLiteral("url")).toString());
}

void VideoDetails::init()
{
    context().keepAwake.acquire();
    ui::WebViewScreen::init();
}

void VideoDetails::deactivate()
{
    // The view goes first, so the sound stops before the device may sleep again.
    ui::WebViewScreen::deactivate();
    context().keepAwake.release();
}

void VideoDetails::enterBackground()
{
    ui::WebViewScreen::enterBackground();
    context().keepAwake.release();
}

void VideoDetails::enterForeground()
{
    context().keepAwake.acquire();
    ui::WebViewScreen::enterForeground();
}

void VideoDetails::loadContent(platform::WebView &view)
{
    // The seed's player takes any page; today's refuses to play for one that does not say who embeds it.
    const services::Settings &settings = context().settings;
    view.loadUrl(playerUrl(), settings.today() ? services::embeddedPlayerReferrer(settings) : QUrl());
}

} // namespace viewsMedia
