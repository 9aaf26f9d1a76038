/*
 * Paints the main-menu banners on a fixed 640 by 200 canvas and scales that canvas to whatever
 * size is asked for. A banner is built in layers, with the backdrop first, then the icon, the
 * title and a final shading pass, and it takes its colour from the tile's accent. The built-in
 * list supplies the tiles, and menuTileSize turns a screen density into the pixel size to draw
 * them at.
 */
#include "MenuTiles.h"

#include "ArtKit.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace artgen {

namespace {

// Design units rather than output pixels: the paint functions below work in this space, and the
// painter's scale maps it to the image.
constexpr int kWidth = 640;
constexpr int kHeight = 200;
const QColor kNight(0x0D, 0x12, 0x15);

// Starts with a fill over the whole canvas, so it has to run before the other layers.
void paintBackdrop(QPainter &painter, const QColor &accent)
{
    QLinearGradient base(0, 0, kWidth, kHeight);
    base.setColorAt(0, mixed(kNight, accent, 0.06));
    base.setColorAt(0.55, mixed(kNight, accent, 0.14));
    base.setColorAt(1, mixed(kNight, accent, 0.32));
    painter.fillRect(QRect(0, 0, kWidth, kHeight), base);

    // A glow behind the glyph, so the right side reads as lit by the accent.
    QRadialGradient glow(QPointF(kWidth - 130, kHeight * 0.55), 260);
    glow.setColorAt(0, withAlpha(accent, 90));
    glow.setColorAt(1, withAlpha(accent, 0));
    painter.fillRect(QRect(0, 0, kWidth, kHeight), glow);

    // Diagonal bands: motion without noise.
    painter.setPen(Qt::NoPen);
    // Each entry is the band's left edge at the bottom, its width and its alpha. The top is
    // shifted 70 to the right, so the first band spans 370 to 416 at the top and 300 to 346 at the
    // bottom.
    const struct { qreal x; qreal width; int alpha; } bands[] = {
        {300, 46, 16}, {370, 14, 26}, {400, 90, 12}, {520, 22, 22}};
    for (const auto &band : bands) {
        QPainterPath path;
        path.moveTo(band.x + 70, 0);
        path.lineTo(band.x + 70 + band.width, 0);
        path.lineTo(band.x + band.width, kHeight);
        path.lineTo(band.x, kHeight);
        path.closeSubpath();
        painter.fillPath(path, withAlpha(accent, band.alpha));
    }
}

void paintGlyph(QPainter &painter, const MenuTile &tile)
{
    // It fades towards the title, so long titles stay readable where they run over it.
    const qreal size = 216;
    QPainterPath glyph = glyphPath(tile.glyph, size);
    const QRectF box = glyph.boundingRect();
    // Places the ink of the glyph, not its origin: the right edge lands at 612, and subtracting
    // box.top() centres it vertically whatever its baseline offset.
    glyph.translate(kWidth - 28 - box.right(), (kHeight - box.height()) / 2 - box.top());

    const QRectF placed = glyph.boundingRect();
    QLinearGradient fill(placed.left(), placed.top(), placed.right(), placed.bottom());
    fill.setColorAt(0, withAlpha(tile.accent.lighter(130), 70));
    fill.setColorAt(0.5, withAlpha(tile.accent.lighter(115), 200));
    fill.setColorAt(1, withAlpha(tile.accent, 245));
    painter.fillPath(glyph, fill);
}

void paintTitle(QPainter &painter, const MenuTile &tile)
{
    // Accent rule on the left edge, like a tab marker.
    painter.fillRect(QRectF(0, 0, 10, kHeight), tile.accent);

    QFont title(faces().display);
    title.setPixelSize(92);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    title.setHintingPreference(QFont::PreferNoHinting);
    // Long titles shrink a little so they end before the glyph's bright side.
    const qreal widest = 430;
    const qreal width = QFontMetricsF(title).horizontalAdvance(tile.title);
    // The width is measured at 92 pixels and the size is reduced in proportion. A title 500 wide
    // gets int(79.12) = 79; shorter titles keep the full size.
    if (width > widest)
        title.setPixelSize(int(92 * widest / width));
    QPainterPath titlePath;
    titlePath.addText(QPointF(44, 118), title, tile.title);
    QPainterPath shadow = titlePath;
    shadow.translate(3, 4);
    painter.fillPath(shadow, withAlpha(Qt::black, 120));
    painter.fillPath(titlePath, Qt::white);

    painter.fillRect(QRectF(46, 134, 64, 4), tile.accent);
    // The line under the rule is the app's text, drawn by the menu so that it grows with
    // the reader's text size.
}

// Lightens the top 16 units and darkens the canvas from 160 downwards. Both inner stops have zero
// alpha, so the middle keeps its colours.
void paintFrame(QPainter &painter)
{
    QLinearGradient shade(0, 0, 0, kHeight);
    shade.setColorAt(0, withAlpha(Qt::white, 18));
    shade.setColorAt(0.08, withAlpha(Qt::white, 0));
    shade.setColorAt(0.8, withAlpha(Qt::black, 0));
    shade.setColorAt(1, withAlpha(Qt::black, 90));
    painter.fillRect(QRect(0, 0, kWidth, kHeight), shade);
}

} // namespace

// Returns a reference to a static list built on first use, so it stays valid for the rest of the
// program.
const QList<MenuTile> &menuTiles()
{
    static const QList<MenuTile> tiles = {
        {QStringLiteral("news"), QStringLiteral("NEWS"),
         QColor(0xFF, 0x8A, 0x2B), 0xF395},  // newspaper
        {QStringLiteral("statistics"), QStringLiteral("STATISTICS"),
         QColor(0x2E, 0xB8, 0xFF), 0xF128},  // chart-bar
        {QStringLiteral("groups"), QStringLiteral("GROUPS & CLANS"),
         QColor(0x3F, 0xD9, 0x7F), 0xF00E},  // account-multiple
        {QStringLiteral("itemschema"), QStringLiteral("ITEM SCHEMA"),
         QColor(0xB0, 0x7C, 0xFF), 0xF3D7},  // package-variant-closed
        {QStringLiteral("media"), QStringLiteral("MEDIA"),
         QColor(0xFF, 0x4D, 0x5E), 0xF40C},  // play-circle
    };
    return tiles;
}

QImage drawMenuTile(const MenuTile &tile)
{
    return drawMenuTile(tile, QSize(kWidth, kHeight));
}

QSize menuTileSize(int density)
{
    // Multiplying before dividing matters in integer arithmetic: density 240 gives 516 x 162,
    // while 240 / 160 on its own would already be cut to 1.
    return QSize(344 * density / 160, 108 * density / 160);
}

QImage drawMenuTile(const MenuTile &tile, QSize size)
{
    QImage image = blankImage(size.width(), size.height());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The axes scale separately, so the canvas always fills the image. At 344 x 108 the factors
    // are 0.5375 and 0.54, too close to show; a very different shape would stretch the text.
    painter.scale(qreal(size.width()) / kWidth, qreal(size.height()) / kHeight);
    paintBackdrop(painter, tile.accent);
    paintGlyph(painter, tile);
    paintTitle(painter, tile);
    paintFrame(painter);
    return image;
}

} // namespace artgen
