/*
 * Paints the app icon in layers on a fixed 512-unit grid, which the painter scales to the
 * requested size. One shield outline serves for the shadow, the metal rim and, shrunk, the dark
 * face. Order matters, since later layers cover earlier ones and the final clip confines the
 * highlight to the rim.
 */
#include "AppIcon.h"

#include "ArtKit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace artgen {

namespace {

const QColor kAmber(0xF2, 0xA3, 0x3A);
const QColor kAmberLight(0xFF, 0xC8, 0x6B);
const QColor kAmberDark(0xB8, 0x74, 0x1C);
const QColor kNight(0x11, 0x17, 0x1A);

QPainterPath shield()
{
    // Drawn on a 512 grid.
    QPainterPath path;
    path.moveTo(256, 64);
    path.cubicTo(316, 100, 372, 112, 420, 112);
    path.cubicTo(424, 260, 372, 384, 256, 456);
    path.cubicTo(140, 384, 88, 260, 92, 112);
    path.cubicTo(140, 112, 196, 100, 256, 64);
    path.closeSubpath();
    return path;
}

QPainterPath crosshair()
{
    const QPointF centre(256, 262);
    QPainterPath ring;
    ring.addEllipse(centre, 92, 92);
    QPainterPath inner;
    inner.addEllipse(centre, 68, 68);
    QPainterPath path = ring.subtracted(inner);
    // Four ticks crossing the ring, with a gap at the centre.
    const qreal w = 14;
    QPainterPath ticks;
    // Each tick runs from 42 to 126 units off the centre, so it crosses the ring (radius 68 to 92)
    // and stays clear of the dot (radius 14).
    ticks.addRoundedRect(QRectF(centre.x() - w / 2, centre.y() - 126, w, 84), 6, 6);
    ticks.addRoundedRect(QRectF(centre.x() - w / 2, centre.y() + 42, w, 84), 6, 6);
    ticks.addRoundedRect(QRectF(centre.x() - 126, centre.y() - w / 2, 84, w), 6, 6);
    ticks.addRoundedRect(QRectF(centre.x() + 42, centre.y() - w / 2, 84, w), 6, 6);
    // The default odd-even fill would turn overlaps into holes, so the pieces are merged with
    // united() rather than just added.
    path = path.united(ticks);
    QPainterPath dot;
    dot.addEllipse(centre, 14, 14);
    return path.united(dot);
}

} // namespace

QImage drawAppIcon(int size)
{
    QImage image = blankImage(size, size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // 512.0 keeps the division in floating point; with integers, a size under 512 would scale to
    // 0.
    painter.scale(size / 512.0, size / 512.0);

    QPainterPath tile;
    tile.addRoundedRect(QRectF(16, 16, 480, 480), 108, 108);
    QLinearGradient ground(0, 16, 0, 496);
    ground.setColorAt(0, QColor(0x24, 0x31, 0x37));
    ground.setColorAt(1, QColor(0x0A, 0x0E, 0x10));
    painter.fillPath(tile, ground);
    QRadialGradient glow(QPointF(256, 250), 250);
    glow.setColorAt(0, withAlpha(kAmber, 70));
    glow.setColorAt(1, withAlpha(kAmber, 0));
    painter.fillPath(tile, glow);

    const QPainterPath outer = shield();
    painter.fillPath(outer.translated(0, 12), withAlpha(Qt::black, 110));
    QLinearGradient metal(0, 64, 0, 456);
    metal.setColorAt(0, kAmberLight);
    metal.setColorAt(0.5, kAmber);
    metal.setColorAt(1, kAmberDark);
    painter.fillPath(outer, metal);

    // The shield's face, a step inside its rim.
    QTransform inset;
    // A point goes through these last to first: centred on the origin, shrunk, then moved back 6
    // units lower. The top at y 64 lands at (64 - 256) * 0.86 + 262 = 96.88 and the bottom tip at
    // 434, so the rim is thicker above than below.
    inset.translate(256, 262);
    inset.scale(0.86, 0.86);
    inset.translate(-256, -256);
    const QPainterPath face = inset.map(outer);
    QLinearGradient faceFill(0, 80, 0, 440);
    faceFill.setColorAt(0, QColor(0x1C, 0x26, 0x2B));
    faceFill.setColorAt(1, kNight);
    painter.fillPath(face, faceFill);

    painter.fillPath(crosshair(), metal);

    // A highlight over the upper half of the rim.
    painter.setClipPath(outer.subtracted(face));
    QLinearGradient sheen(0, 64, 0, 260);
    sheen.setColorAt(0, withAlpha(Qt::white, 110));
    sheen.setColorAt(1, withAlpha(Qt::white, 0));
    painter.fillRect(QRectF(0, 0, 512, 260), sheen);
    return image;
}

} // namespace artgen
