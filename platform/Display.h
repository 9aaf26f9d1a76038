#pragma once

#include <QObject>
#include <QRect>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

#include <cmath>

class QScreen;

namespace platform {

// The screen's density class, the factor from layout units (1/160 inch) to device pixels, and
// how much larger than designed the reader wants text (fontScale).
class Display : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int densityClass READ densityClass WRITE setDensityClass NOTIFY densityClassChanged)
    Q_PROPERTY(qreal scalingFactor READ scalingFactor NOTIFY densityClassChanged)
    Q_PROPERTY(qreal fontScale READ fontScale WRITE setFontScale NOTIFY fontScaleChanged)
    QML_ELEMENT
    QML_UNCREATABLE("The app provides the display")
public:
    static constexpr int designDensity = 160;
    static constexpr qreal designTextDpi = 96;
    static constexpr qreal minimumFontScale = 1.0;
    static constexpr qreal maximumFontScale = 2.0;

    // Reads the primary screen when there is one; 160 and a font scale of 1 otherwise.
    explicit Display(QObject *parent = nullptr);

    int densityClass() const { return int(std::lround(m_density)); }
    // Values of zero or below are ignored.
    void setDensityClass(int densityClass);
    // The factor the toolkit scales the layout by, so a web view placed by it in device pixels
    // covers exactly what the layout drew, at fractional ratios too.
    qreal scalingFactor() const { return m_density / designDensity; }

    Q_INVOKABLE QRect toDevicePixels(const QRectF &layoutUnits) const;

    qreal fontScale() const { return m_fontScale; }
    // Fixes the scale (clamped to [1, 2]); the screen's text size is no longer followed.
    // Values of zero or below are ignored.
    void setFontScale(qreal fontScale);

    // The screen's density as the toolkit reports it: 160 dpi times its device pixel ratio
    // (420 at 2.625), not rounded to a bucket; 160 for a ratio that makes no sense.
    static int densityClassForPixelRatio(qreal devicePixelRatio);
    // The desktop's larger-text setting reaches Qt as the screen's logical DPI: the part of
    // it Qt has not already turned into a device pixel ratio. 96 dpi is the designed size.
    static qreal fontScaleForLogicalDpi(qreal logicalDpi);

signals:
    void densityClassChanged();
    void fontScaleChanged();

private:
    void followScreenTextSize(const QScreen *screen);
    void applyFontScale(qreal fontScale);

    qreal m_density = designDensity; // dots per inch, fractional when the ratio is
    qreal m_fontScale = minimumFontScale;
    bool m_fontScaleFixed = false;
};

} // namespace platform
