#include "viewsMedia/CalloutScreen.h"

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
    push(QStringLiteral("viewsMedia.SearchVideos"));
}

} // namespace viewsMedia
