#include "platform/Display.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace platform {

Display::Display(QObject *parent) : QObject(parent)
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            m_densityClass = densityClassForPixelRatio(screen->devicePixelRatio());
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
    if (densityClass <= 0 || densityClass == m_densityClass)
        return;
    m_densityClass = densityClass;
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
    static constexpr std::array classes{120, 160, 240, 320, 480, 640};
    if (!(devicePixelRatio > 0))
        return designDensity;
    const qreal dots = designDensity * devicePixelRatio;
    int nearest = classes.front();
    for (const int candidate : classes) {
        if (std::abs(candidate - dots) < std::abs(nearest - dots))
            nearest = candidate;
    }
    return nearest;
}

} // namespace platform
