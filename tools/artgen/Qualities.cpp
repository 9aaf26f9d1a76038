/*
 * Paints inventory cell backgrounds tinted by item quality. qualityColour looks the colour up, and
 * drawQuality layers a dark slot, a glow, a colour bar and a frame from it, with a separate plain
 * look for quality 0.
 */
#include "Qualities.h"

#include "ArtKit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace artgen {

namespace {

constexpr int kWidth = 128;
constexpr int kHeight = 86;
const QColor kSlotTop(0x2A, 0x32, 0x37);
const QColor kSlotBottom(0x14, 0x19, 0x1C);
const QColor kNeutralTint(0x7C, 0x86, 0x8C);

// An invalid tint leaves the glow out, which is how the empty slot stays colourless. The glow's
// centre lies just below the cell, so the colour rises from the bottom edge.
void paintSlot(QPainter &painter, const QColor &tint, int glowAlpha)
{
    QLinearGradient base(0, 0, 0, kHeight);
    base.setColorAt(0, kSlotTop);
    base.setColorAt(1, kSlotBottom);
    painter.fillRect(QRect(0, 0, kWidth, kHeight), base);
    if (tint.isValid()) {
        QRadialGradient glow(QPointF(kWidth / 2.0, kHeight * 1.05), kWidth * 0.7);
        glow.setColorAt(0, withAlpha(tint, glowAlpha));
        glow.setColorAt(1, withAlpha(tint, 0));
        painter.fillRect(QRect(0, 0, kWidth, kHeight), glow);
    }
    // A soft light from above, the way a shelf is lit.
    QLinearGradient sheen(0, 0, 0, kHeight * 0.5);
    sheen.setColorAt(0, withAlpha(Qt::white, 22));
    sheen.setColorAt(1, withAlpha(Qt::white, 0));
    painter.fillRect(QRectF(0, 0, kWidth, kHeight * 0.5), sheen);
}

void paintFrame(QPainter &painter, const QColor &edge)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(edge, 1));
    painter.drawRect(QRectF(0.5, 0.5, kWidth - 1, kHeight - 1));
}

} // namespace

QColor qualityColour(int quality)
{
    // 24-bit colours of the inventory's quality table, indexed by quality.
    static constexpr QRgb table[] = {0xFFFFFF, 0x4D7455, 0x476291, 0x8650AC, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                     0xFFFFFF, 0xFFFFFF, 0xCF6A32, 0xFFFFFF, 0xFFFFFF, 0x8650AC, 0xFFFFFF};
    // Numbers outside the 14 entries give an invalid colour, which callers must test with
    // isValid().
    if (quality < 0 || quality >= int(std::size(table)))
        return {};
    // The table has no alpha byte; this constructor ignores alpha and gives an opaque colour.
    return QColor(table[quality]);
}

QImage drawQuality(int quality)
{
    QImage image = blankImage(kWidth, kHeight);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // Handled before the lookup, because entry 0 of the table is white and would otherwise give
    // the cell a glow and a bar.
    if (quality == 0) {
        // The empty slot: a recessed cell with no colour of its own.
        paintSlot(painter, QColor(), 0);
        painter.setPen(QPen(withAlpha(Qt::black, 140), 2));
        painter.drawLine(QPointF(1, 1), QPointF(kWidth - 1, 1));
        paintFrame(painter, QColor(0x33, 0x3D, 0x43));
        return image;
    }

    const QColor colour = qualityColour(quality);
    const bool white = colour == QColor(Qt::white);
    // Qualities without a colour are still drawn, in neutral grey and with the same faint glow as
    // white ones.
    const QColor tint = colour.isValid() ? colour : kNeutralTint;
    // White glows wash the item picture out, so they stay faint.
    paintSlot(painter, tint, white || !colour.isValid() ? 55 : 120);
    // White qualities get a slightly greyed bar instead of pure white.
    painter.fillRect(QRectF(0, kHeight - 5, kWidth, 5), white ? QColor(0xD8, 0xDD, 0xE0) : tint);
    paintFrame(painter, withAlpha(tint, 110));
    return image;
}

} // namespace artgen
