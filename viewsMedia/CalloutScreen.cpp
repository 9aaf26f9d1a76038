#include "viewsMedia/CalloutScreen.h"

#include "services/Settings.h"

namespace viewsMedia {

void CalloutScreen::openCallout()
{
    m_calloutOpen = !m_calloutOpen;
    emit calloutOpenChanged();
}

void CalloutScreen::closeCallout()
{
    if (!m_calloutOpen)
        return;
    m_calloutOpen = false;
    emit calloutOpenChanged();
}

void CalloutScreen::searchVideos()
{
    closeCallout();
    if (offersSearch())
        push(QStringLiteral("viewsMedia.SearchVideos"));
}

bool CalloutScreen::offersSearch() const
{
    return context().settings.youtubeSearchAvailable();
}

} // namespace viewsMedia
