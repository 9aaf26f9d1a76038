/*
 * Renders title-bar glyphs from the icon font as white images; loadFaces() has to succeed first,
 * since glyphPath() reads the font path it stores.
 */
#include "Icons.h"

#include "ArtKit.h"

#include <QPainter>

namespace artgen {

const QList<IconSpec> &titleBarIcons()
{
    static const QList<IconSpec> icons = {
        {QStringLiteral("back"), 0xF04D},   // arrow-left
        {QStringLiteral("info"), 0xF2FD},   // information-outline
        {QStringLiteral("add"), 0xF415},    // plus
        {QStringLiteral("delete"), 0xF1C0}, // delete
        {QStringLiteral("menu"), 0xF1D9},   // dots-vertical
        {QStringLiteral("search"), 0xF349}, // magnify
        {QStringLiteral("open"), 0xF3CC},   // open-in-new
        {QStringLiteral("play"), 0xF40A},   // play
    };
    return icons;
}

const QList<int> &iconDensities()
{
    static const QList<int> densities = {160, 240, 320};
    return densities;
}

int iconPixels(int density)
{
    // Multiplying first keeps the fraction: 24 * 240 / 160 is 36, while 240 / 160 on its own would
    // truncate to 1 and give 24.
    return 24 * density / 160;
}

QImage drawIcon(const IconSpec &icon, int pixels)
{
    QImage image = blankImage(pixels, pixels);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Passing pixels as the glyph size makes the em square fill the image.
    painter.fillPath(glyphPath(icon.codepoint, pixels), Qt::white);
    return image;
}

} // namespace artgen
