#include "platform/Display.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {

Display::Display(QObject *parent) : QObject(parent)
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            const qreal ratio = screen->devicePixelRatio();
            if (ratio > 0 && std::isfinite(ratio))
                m_density = designDensity * ratio;
            followScreenTextSize(screen);
        }
    }
}

void Display::followScreenTextSize(const QScreen *screen)
{
    m_fontScale = fontScaleForLogicalDpi(screen->logicalDotsPerInch());
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this](qreal dpi) {
        if (!m_fontScaleFixed)
            applyFontScale(fontScaleForLogicalDpi(dpi));
    });
}

void Display::setFontScale(qreal fontScale)
{
    if (!(fontScale > 0))
        return;
    m_fontScaleFixed = true;
    applyFontScale(std::clamp(fontScale, minimumFontScale, maximumFontScale));
}

void Display::applyFontScale(qreal fontScale)
{
    if (qFuzzyCompare(fontScale, m_fontScale))
        return;
    m_fontScale = fontScale;
    emit fontScaleChanged();
}

void Display::setDensityClass(int densityClass)
{
    if (densityClass <= 0 || qFuzzyCompare(qreal(densityClass), m_density))
        return;
    m_density = densityClass;
    emit densityClassChanged();
}

QRect Display::toDevicePixels(const QRectF &layoutUnits) const
{
    // Edges are rounded, not sizes, so neighbouring rectangles still meet.
    const qreal f = scalingFactor();
    const int left = int(std::lround(layoutUnits.left() * f));
    const int top = int(std::lround(layoutUnits.top() * f));
    const int right = int(std::lround(layoutUnits.right() * f));
    const int bottom = int(std::lround(layoutUnits.bottom() * f));
    return QRect(left, top, right - left, bottom - top);
}

qreal Display::fontScaleForLogicalDpi(qreal logicalDpi)
{
    if (!(logicalDpi > 0) || !std::isfinite(logicalDpi))
        return minimumFontScale;
    return std::clamp(logicalDpi / designTextDpi, minimumFontScale, maximumFontScale);
}

int Display::densityClassForPixelRatio(qreal devicePixelRatio)
{
    if (!(devicePixelRatio > 0) || !std::isfinite(devicePixelRatio))
        return designDensity;
    return int(std::lround(designDensity * devicePixelRatio));
}

} // namespace platform
