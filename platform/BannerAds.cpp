#include "platform/BannerAds.h"

namespace platform {

BannerAds::BannerAds(QObject *parent) : QObject(parent) {}

void BannerAds::setAdUnitId(const QString &adUnitId)
{
    if (adUnitId == m_adUnitId)
        return;
    m_adUnitId = adUnitId;
    emit adUnitIdChanged();
}

void BannerAds::showBanner()
{
    if (m_visible)
        return;
    m_visible = true;
    ++m_showCount;
    emit visibleChanged();
}

void BannerAds::hideBanner()
{
    if (!m_visible)
        return;
    m_visible = false;
    emit visibleChanged();
}

int BannerAds::smartBannerHeight(int screenHeightInLayoutUnits)
{
    if (screenHeightInLayoutUnits < 400)
        return 32;
    if (screenHeightInLayoutUnits <= 720)
        return 50;
    return 90;
}

} // namespace platform
