#pragma once

#include <QObject>
#include <QRect>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

namespace platform {

// The screen's density class and the factor from layout units (1/160 inch) to device pixels.
class Display : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int densityClass READ densityClass WRITE setDensityClass NOTIFY densityClassChanged)
    Q_PROPERTY(qreal scalingFactor READ scalingFactor NOTIFY densityClassChanged)
    QML_ELEMENT
    QML_UNCREATABLE("The app provides the display")
public:
    static constexpr int designDensity = 160;

    // Reads the primary screen when there is one; 160 otherwise.
    explicit Display(QObject *parent = nullptr);

    int densityClass() const { return m_densityClass; }
    // Values of zero or below are ignored.
    void setDensityClass(int densityClass);
    qreal scalingFactor() const { return m_densityClass / qreal(designDensity); }

    Q_INVOKABLE QRect toDevicePixels(const QRectF &layoutUnits) const;

    // 160 dpi times the ratio, rounded to the nearest of 120, 160, 240, 320, 480 and 640.
    static int densityClassForPixelRatio(qreal devicePixelRatio);

signals:
    void densityClassChanged();

private:
    int m_densityClass = designDensity;
};

} // namespace platform
