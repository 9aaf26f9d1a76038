#pragma once

#include <QObject>
#include <QRect>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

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

    int densityClass() const { return m_densityClass; }
    // Values of zero or below are ignored.
    void setDensityClass(int densityClass);
    qreal scalingFactor() const { return m_densityClass / qreal(designDensity); }

    Q_INVOKABLE QRect toDevicePixels(const QRectF &layoutUnits) const;

    qreal fontScale() const { return m_fontScale; }
    // Fixes the scale (clamped to [1, 2]); the screen's text size is no longer followed.
    // Values of zero or below are ignored.
    void setFontScale(qreal fontScale);

    // 160 dpi times the ratio, rounded to the nearest of 120, 160, 240, 320, 480 and 640.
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

    int m_densityClass = designDensity;
    qreal m_fontScale = minimumFontScale;
    bool m_fontScaleFixed = false;
};

} // namespace platform
