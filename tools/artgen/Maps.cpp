/*
 * Paints a small stylised aerial view of a map, with scenery that comes from a random generator
 * seeded by the map id. The ground, streets, water or rails, buildings and trees go onto a rotated
 * sheet, and the objective marks and label are then drawn upright on top. A Layout carries street
 * positions, footprints and blocked areas from step to step, so the order counts: water and rails
 * must block their ground before buildings are placed, and buildings must be recorded before
 * trees. One Random object runs through the steps, so adding, removing or moving a random draw
 * changes the values that later steps receive.
 */
#include "Maps.h"

#include "ArtKit.h"

#include <QFont>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace artgen {

namespace {

// Tile size in pixels. The sheet and the street ranges follow from these two values, but many
// offsets further down are plain pixel counts that were fitted to this size, so changing it means
// checking those too.
constexpr int kWidth = 200;
constexpr int kHeight = 86;
// The landscape is drawn on a larger sheet and turned a little, so it reads as an aerial photo.
const QRectF kSheet(-60, -60, kWidth + 120, kHeight + 120);
// Shared by the objective circles and the bar beside the label, so the two stay the same colour.
const QColor kMarker(0xF2, 0xA3, 0x3A);

// Selects the optional scenery step in drawMap. A palette holds a single value, so a tile never
// combines water, rails and trees.
enum class Feature { None, Trees, Water, Rails };

// palette() fills this struct by position, so a field inserted in the middle would shift the
// colours of each theme without a compile error as long as the types still match.
struct Palette
{
    QColor ground;
    QColor groundAlt;
    QColor building;
    QColor roof;
    QColor road;
    QColor feature; // trees or water
    Feature kind;
};

// themeOf turns a random number into one of these values by a cast, so the values must stay
// consecutive from zero and their count must match the bound used there.
enum class Theme { Desert, Terracotta, Urban, Industrial, Forest, Jungle, Snow, Harbour, Stone };

// Each theme returns one complete set, in field order: ground, second ground tone, building, roof,
// road, feature colour, feature kind.
Palette palette(Theme theme)
{
    switch (theme) {
    case Theme::Desert:
        return {QColor(0xC4, 0x9E, 0x66), QColor(0xAE, 0x86, 0x50), QColor(0xD8, 0xC2, 0x94), QColor(0xEC, 0xDC, 0xB6),
                QColor(0xB2, 0x93, 0x64), QColor(0x7E, 0x86, 0x4E), Feature::None};
    case Theme::Terracotta:
        return {QColor(0x9C, 0x6E, 0x4E), QColor(0x86, 0x5B, 0x3E), QColor(0xB8, 0x5E, 0x3C), QColor(0xD9, 0x7B, 0x52),
                QColor(0xC4, 0xAE, 0x90), QColor(0x5E, 0x76, 0x3E), Feature::Trees};
    case Theme::Urban:
        return {QColor(0x58, 0x61, 0x68), QColor(0x4C, 0x54, 0x5A), QColor(0x82, 0x8E, 0x96), QColor(0xA8, 0xB4, 0xBA),
                QColor(0x3C, 0x42, 0x47), QColor(0x4A, 0x6A, 0x4A), Feature::None};
    case Theme::Industrial:
        return {QColor(0x66, 0x65, 0x5A), QColor(0x57, 0x56, 0x4C), QColor(0x8A, 0x86, 0x74), QColor(0xA8, 0xA2, 0x8C),
                QColor(0x49, 0x48, 0x42), QColor(0x4E, 0x5E, 0x3E), Feature::Rails};
    case Theme::Forest:
        return {QColor(0x4E, 0x68, 0x3A), QColor(0x42, 0x5A, 0x30), QColor(0x8E, 0x80, 0x6A), QColor(0xAE, 0x9F, 0x86),
                QColor(0x86, 0x78, 0x5E), QColor(0x2C, 0x45, 0x24), Feature::Trees};
    case Theme::Jungle:
        return {QColor(0x3F, 0x5C, 0x33), QColor(0x35, 0x4E, 0x2B), QColor(0x9A, 0x93, 0x7C), QColor(0xB7, 0xAF, 0x96),
                QColor(0x7D, 0x74, 0x5C), QColor(0x24, 0x3D, 0x1F), Feature::Trees};
    case Theme::Snow:
        return {QColor(0xD5, 0xDD, 0xE2), QColor(0xC4, 0xCE, 0xD4), QColor(0x6E, 0x7D, 0x88), QColor(0x92, 0xA1, 0xAA),
                QColor(0xA7, 0xB3, 0xBA), QColor(0x3E, 0x57, 0x4A), Feature::Trees};
    case Theme::Harbour:
        return {QColor(0x74, 0x7C, 0x6A), QColor(0x66, 0x6E, 0x5C), QColor(0xB9, 0xB2, 0xA0), QColor(0xD4, 0xCD, 0xBA),
                QColor(0x5C, 0x5E, 0x58), QColor(0x2B, 0x64, 0x84), Feature::Water};
    case Theme::Stone:
        return {QColor(0x7A, 0x78, 0x68), QColor(0x6B, 0x69, 0x5A), QColor(0xA2, 0x9C, 0x86), QColor(0xBE, 0xB8, 0xA2),
                QColor(0x8E, 0x88, 0x74), QColor(0x3C, 0x56, 0x30), Feature::Trees};
    }
    // Reached only by a value outside the enumeration. Urban has its own case, so the recursion
    // ends after one step.
    return palette(Theme::Urban);
}

// Known ids get a hand-picked theme through an exact, case-sensitive match. Other ids still get a
// stable theme, because the fallback depends on nothing but the id text.
Theme themeOf(const QString &id)
{
    // Static, so the table is built on the first call and reused for later tiles.
    static const QHash<QString, Theme> themes = {
        {QStringLiteral("cs_assault"), Theme::Industrial}, {QStringLiteral("cs_italy"), Theme::Terracotta},
        {QStringLiteral("cs_office"), Theme::Snow},        {QStringLiteral("cs_militia"), Theme::Forest},
        {QStringLiteral("cs_compound"), Theme::Forest},    {QStringLiteral("cs_havana"), Theme::Terracotta},
        {QStringLiteral("de_aztec"), Theme::Jungle},       {QStringLiteral("de_dust2"), Theme::Desert},
        {QStringLiteral("de_dust"), Theme::Desert},        {QStringLiteral("de_inferno"), Theme::Terracotta},
        {QStringLiteral("de_nuke"), Theme::Industrial},    {QStringLiteral("de_train"), Theme::Industrial},
        {QStringLiteral("de_vertigo"), Theme::Urban},      {QStringLiteral("de_safehouse"), Theme::Forest},
        {QStringLiteral("de_sugarcane"), Theme::Jungle},   {QStringLiteral("de_stmarc"), Theme::Forest},
        {QStringLiteral("de_lake"), Theme::Harbour},       {QStringLiteral("de_bank"), Theme::Urban},
        {QStringLiteral("de_shorttrain"), Theme::Industrial}, {QStringLiteral("ar_monastery"), Theme::Stone},
        {QStringLiteral("ar_shoots"), Theme::Desert},      {QStringLiteral("ar_baggage"), Theme::Urban},
        {QStringLiteral("de_cbble"), Theme::Stone},        {QStringLiteral("de_chateau"), Theme::Forest},
        {QStringLiteral("de_piranesi"), Theme::Terracotta}, {QStringLiteral("de_port"), Theme::Harbour},
        {QStringLiteral("de_prodigy"), Theme::Industrial}, {QStringLiteral("de_tides"), Theme::Harbour},
    };
    const auto found = themes.constFind(id);
    if (found != themes.constEnd())
        return *found;
    // The bound 9 is the number of Theme values and must grow with the enumeration, or a new theme
    // is never picked here. This generator is separate from the one in drawMap, so the lookup does
    // not disturb the scene's random sequence.
    return static_cast<Theme>(Random::fromText(id).below(9));
}

// Filled in stages: planStreets sets the streets, paintWater or paintRails adds to the reserved
// area, and paintBuildings appends footprints.
struct Layout
{
    // Centre lines of the vertical streets, in rising order. blocksOf pairs neighbours and depends
    // on that order here and in streetsY.
    QList<qreal> streetsX;
    QList<qreal> streetsY;
    // Holds just the footprints that were really painted; candidates that were skipped leave no
    // entry, so trees may grow in those gaps.
    QList<QRectF> buildings;
    QPainterPath reserved; // water and tracks: nothing is built there
};

// Lays an opaque base over the whole sheet, then 70 translucent blotches in a darker or lighter
// ground tone to break up the flat colour.
void paintGround(QPainter &painter, const Palette &colours, Random &random)
{
    painter.fillRect(kSheet, colours.ground);
    for (int i = 0; i < 70; ++i) {
        const QPointF centre(random.range(kSheet.left(), kSheet.right()), random.range(kSheet.top(), kSheet.bottom()));
        const qreal rx = random.range(4, 26);
        // The height is 40 to 100 percent of the width, so a blotch is round or lies flat but
        // never stands upright.
        const qreal ry = rx * random.range(0.4, 1.0);
        const QColor tone = random.chance(0.5) ? colours.groundAlt : colours.ground.lighter(112);
        painter.setBrush(withAlpha(tone, 40 + random.below(60)));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(centre, rx, ry);
    }
}

// Runs after the streets so that the water covers the roads that would otherwise cross it, and
// before the buildings so that they see the reserved area.
void paintWater(QPainter &painter, const Palette &colours, Layout &layout, Random &random)
{
    // A shoreline across the lower part of the sheet.
    QPainterPath water;
    // Mean shoreline height, between 25.8 and 43 on a tile 86 high.
    const qreal base = random.range(kHeight * 0.3, kHeight * 0.5);
    water.moveTo(kSheet.left(), base);
    // The sheet is 320 wide, so eight curves of 40 units end exactly on its right edge. Another
    // step length that does not divide 320 would overshoot that edge.
    for (qreal x = kSheet.left(); x < kSheet.right(); x += 40) {
        water.quadTo(x + 20, base + random.range(-14, 14), x + 40, base + random.range(-8, 8));
    }
    // Going down to the bottom corners turns the shoreline into a closed area, so the fill covers
    // everything below it.
    water.lineTo(kSheet.bottomRight());
    water.lineTo(kSheet.bottomLeft());
    water.closeSubpath();
    painter.fillPath(water, colours.feature);
    // The blocked area starts 4 units above the drawn shore, which keeps buildings a little back
    // from the edge.
    layout.reserved.addPath(water.translated(0, -4));
    // This strokes the closed outline, sides and bottom included, but those edges lie outside the
    // visible tile even when the sheet is turned.
    painter.strokePath(water, QPen(withAlpha(colours.ground.lighter(135), 160), 2.5));
    for (int i = 0; i < 14; ++i) {
        const qreal x = random.range(0, kWidth);
        const qreal y = base + random.range(10, 60);
        painter.fillRect(QRectF(x, y, random.range(6, 18), 0.9), withAlpha(Qt::white, 50));
    }
    // Piers reaching out from the shore, a boat or two beside them.
    for (qreal x = random.range(-10, 30); x < kWidth + 20; x += random.range(40, 70)) {
        // Begins 6 units above the mean shoreline so the pier overlaps the bank instead of
        // starting right at the water.
        const QRectF pier(x, base - 6, random.range(3, 5), random.range(22, 34));
        painter.fillRect(pier.translated(1.5, 1.5), withAlpha(Qt::black, 70));
        painter.fillRect(pier, colours.road.lighter(125));
        if (random.chance(0.7)) {
            const QRectF boat(pier.right() + 2.5, pier.top() + random.range(10, 20), 5, 12);
            painter.setPen(Qt::NoPen);
            painter.setBrush(withAlpha(Qt::black, 70));
            painter.drawRoundedRect(boat.translated(1.5, 1.5), 2.5, 2.5);
            painter.setBrush(QColor(0xE8, 0xEC, 0xEE));
            painter.drawRoundedRect(boat, 2.5, 2.5);
        }
    }
}

// Returns a layout with nothing but streets in it. They continue beyond the tile's edges because
// the rotation brings outside parts of the sheet into view.
Layout planStreets(Random &random)
{
    Layout layout;
    qreal x = random.range(10, 40);
    // With a first street at 10 to 40 and gaps of 52 to 84, this gives three to five vertical
    // streets.
    while (x < kWidth + 40) {
        layout.streetsX.append(x);
        x += random.range(52, 84);
    }
    qreal y = random.range(-6, 20);
    // With a start at -6 to 20 and gaps of 34 to 52, this gives two to four horizontal streets.
    while (y < kHeight + 30) {
        layout.streetsY.append(y);
        y += random.range(34, 52);
    }
    return layout;
}

void paintStreets(QPainter &painter, const Palette &colours, const Layout &layout, Random &random)
{
    // One width serves the whole tile. Half of it is at most 4.5, which is less than the 7 units
    // blocksOf keeps free on each side of a centre line, so buildings leave a verge.
    const qreal width = random.range(6, 9);
    painter.setPen(Qt::NoPen);
    for (qreal x : layout.streetsX)
        painter.fillRect(QRectF(x - width / 2, kSheet.top(), width, kSheet.height()), colours.road);
    for (qreal y : layout.streetsY)
        painter.fillRect(QRectF(kSheet.left(), y - width / 2, kSheet.width(), width), colours.road);
    // Qt measures dash lengths in pen widths, so a thicker pen would also stretch the dashes. The
    // lines come after both sets of road fills, or a crossing street would paint over them.
    QPen centreLine(withAlpha(colours.road.lighter(150), 110), 0.8, Qt::DashLine);
    painter.setPen(centreLine);
    for (qreal x : layout.streetsX)
        painter.drawLine(QPointF(x, kSheet.top()), QPointF(x, kSheet.bottom()));
    for (qreal y : layout.streetsY)
        painter.drawLine(QPointF(kSheet.left(), y), QPointF(kSheet.right(), y));
}

void paintRails(QPainter &painter, Layout &layout, Random &random)
{
    // The first track lies between 21.5 and 47.3, which keeps it inside the tile.
    const qreal y0 = random.range(kHeight * 0.25, kHeight * 0.55);
    // The two track beds cover y0 - 3.5 to y0 + 14.5. The reserved strip runs from y0 - 8 to y0 +
    // 19, so 4.5 units stay free on either side.
    layout.reserved.addRect(QRectF(kSheet.left(), y0 - 8, kSheet.width(), 27));
    for (int track = 0; track < 2; ++track) {
        const qreal y = y0 + track * 11;
        painter.fillRect(QRectF(kSheet.left(), y - 3.5, kSheet.width(), 7), QColor(0x5A, 0x52, 0x46));
        for (qreal x = kSheet.left(); x < kSheet.right(); x += 3.2)
            painter.fillRect(QRectF(x, y - 3.2, 1.4, 6.4), QColor(0x3C, 0x33, 0x2A));
        // The rails are painted after the sleepers so that they run unbroken over them.
        painter.fillRect(QRectF(kSheet.left(), y - 2.0, kSheet.width(), 0.8), QColor(0xC8, 0xCC, 0xCE));
        painter.fillRect(QRectF(kSheet.left(), y + 1.2, kSheet.width(), 0.8), QColor(0xC8, 0xCC, 0xCE));
    }
    // A couple of freight cars standing on the tracks.
    for (int car = 0; car < 3; ++car) {
        const qreal x = random.range(-20, kWidth);
        // The 11 repeats the track spacing used above; if one changes without the other, cars end
        // up beside the second track.
        const qreal y = y0 + (random.chance(0.5) ? 0 : 11);
        const QRectF body(x, y - 3.6, random.range(22, 34), 7.2);
        painter.fillRect(body.translated(2, 2), withAlpha(Qt::black, 80));
        // The hue stays below 40 degrees, so cars range from red to orange-brown, muted by the
        // moderate saturation and value.
        const QColor paint = QColor::fromHsv(random.below(40), 110, 130);
        painter.fillRect(body, paint);
        painter.fillRect(body.adjusted(1, 1, -1, -4.6), paint.lighter(125));
    }
}

// Uses the sheet edges and the street lines as borders, so n vertical and m horizontal streets
// give (n + 1) * (m + 1) blocks. Each block is pulled in by 7 on every side: borders at 30 and 90
// give a block from 37 to 83. Borders less than 14 apart give a negative size, which the caller
// must filter out.
QList<QRectF> blocksOf(const Layout &layout)
{
    QList<qreal> xs = {kSheet.left()};
    xs.append(layout.streetsX);
    xs.append(kSheet.right());
    QList<qreal> ys = {kSheet.top()};
    ys.append(layout.streetsY);
    ys.append(kSheet.bottom());
    QList<QRectF> blocks;
    for (int i = 0; i + 1 < xs.size(); ++i) {
        for (int j = 0; j + 1 < ys.size(); ++j)
            blocks.append(QRectF(QPointF(xs[i] + 7, ys[j] + 7), QPointF(xs[i + 1] - 7, ys[j + 1] - 7)));
    }
    return blocks;
}

// Builds the look from layers: shadow, walls, then a smaller roof, so the order of the fills
// matters.
void paintBuilding(QPainter &painter, const Palette &colours, const QRectF &footprint, Random &random)
{
    painter.fillRect(footprint.translated(3.2, 2.6), withAlpha(Qt::black, 85));
    painter.fillRect(footprint, colours.building);
    // The inset leaves a rim of wall colour 1.5 units wide around the roof.
    const QRectF roof = footprint.adjusted(1.5, 1.5, -1.5, -1.5);
    QLinearGradient light(roof.topLeft(), roof.bottomRight());
    light.setColorAt(0, colours.roof.lighter(108));
    light.setColorAt(1, colours.roof.darker(108));
    painter.fillRect(roof, light);
    // Ridge or rooftop units.
    if (random.chance(0.5)) {
        painter.setPen(QPen(withAlpha(colours.building.darker(130), 160), 0.9));
        // The ridge follows the longer side of the roof.
        if (roof.width() > roof.height())
            painter.drawLine(QPointF(roof.left(), roof.center().y()), QPointF(roof.right(), roof.center().y()));
        else
            painter.drawLine(QPointF(roof.center().x(), roof.top()), QPointF(roof.center().x(), roof.bottom()));
        painter.setPen(Qt::NoPen);
    } else {
        const int units = 1 + random.below(3);
        for (int i = 0; i < units; ++i) {
            const QRectF unit(random.range(roof.left(), roof.right() - 4), random.range(roof.top(), roof.bottom() - 4), 3.2, 3.2);
            painter.fillRect(unit.translated(1, 1), withAlpha(Qt::black, 60));
            painter.fillRect(unit, colours.roof.lighter(125));
        }
    }
}

// Walks through each block from left to right, placing up to three buildings side by side and
// recording the ones it paints.
void paintBuildings(QPainter &painter, const Palette &colours, Layout &layout, Random &random)
{
    for (const QRectF &block : blocksOf(layout)) {
        // Removes slivers at the sheet edge and blocks with negative size. A last street at 239
        // leaves 21 units to the edge at 260, so that block is 7 wide and is skipped.
        if (block.width() < 8 || block.height() < 8)
            continue;
        const int count = 1 + random.below(3);
        qreal x = block.left();
        // Stopping when 8 units or less remain guarantees that the width computed below is more
        // than 8.
        for (int i = 0; i < count && x < block.right() - 8; ++i) {
            // Cut off at the block's right edge. In a block from 37 to 83, a building starting at
            // 62 may be at most 21 wide, even if 28 was drawn.
            const qreal w = std::min(random.range(10, 28), block.right() - x);
            const qreal h = std::min(random.range(block.height() * 0.45, block.height()), block.height());
            // Buildings line up with the street above or the street below, which leaves yards in
            // the middle of the block.
            const qreal y = random.chance(0.5) ? block.top() : block.bottom() - h;
            const QRectF footprint(x, y, w, h);
            // About 15 percent of the plots stay empty by chance, and plots that touch water or
            // tracks are dropped.
            if (random.chance(0.85) && !layout.reserved.intersects(footprint)) {
                paintBuilding(painter, colours, footprint, random);
                layout.buildings.append(footprint);
            }
            // Moves on even when nothing was built, so a skipped plot shows as a gap.
            x += w + random.range(3, 8);
        }
    }
}

// Tries random spots and keeps those that are free, up to 55 trees. The limit of 400 attempts ends
// the search on a crowded sheet, which then simply gets fewer trees.
void paintTrees(QPainter &painter, const Palette &colours, const Layout &layout, Random &random)
{
    int planted = 0;
    for (int attempt = 0; attempt < 400 && planted < 55; ++attempt) {
        const QPointF centre(random.range(-40, kWidth + 40), random.range(-40, kHeight + 40));
        const qreal radius = random.range(2.6, 5.2);
        const QRectF crown(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
        bool onRoof = false;
        // Tests the square around the crown rather than the circle, so trees keep slightly more
        // distance at building corners. Streets are not tested, so crowns may hang over a road.
        for (const QRectF &building : layout.buildings)
            onRoof = onRoof || building.intersects(crown);
        if (onRoof || layout.reserved.intersects(crown))
            continue;
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(Qt::black, 70));
        painter.drawEllipse(centre + QPointF(2, 1.6), radius, radius);
        // The bright centre sits up and to the left, opposite the shadow, so the light seems to
        // come from one direction.
        QRadialGradient leaf(centre - QPointF(radius * 0.35, radius * 0.35), radius * 1.3);
        leaf.setColorAt(0, colours.feature.lighter(150));
        leaf.setColorAt(1, colours.feature);
        painter.setBrush(leaf);
        painter.drawEllipse(centre, radius, radius);
        ++planted;
    }
}

// Expects an unrotated painter so that the letters stand upright. The prefix of the id decides the
// marks: A and B for de_, H for cs_, and none otherwise.
void paintObjectives(QPainter &painter, const QString &id, const Layout &layout, Random &random)
{
    QStringList marks;
    if (id.startsWith(QLatin1String("de_")))
        marks = {QStringLiteral("A"), QStringLiteral("B")};
    else if (id.startsWith(QLatin1String("cs_")))
        marks = {QStringLiteral("H")};
    if (marks.isEmpty() || layout.buildings.isEmpty())
        return;
    QFont font(faces().display);
    font.setPixelSize(13);
    font.setHintingPreference(QFont::PreferNoHinting);
    // One mark in the left half, one in the right, kept clear of the label band.
    for (int i = 0; i < marks.size(); ++i) {
        // With two marks this is 100, so the second centre falls between x 124 and 176. A single
        // mark may use 24 to 176. The lowest centre is y 42, so the circle ends near 52, above the
        // label's bar at 55.
        const qreal half = kWidth / qreal(marks.size());
        const QPointF centre(random.range(half * i + 24, half * (i + 1) - 24), random.range(18, kHeight - 44));
        painter.setPen(QPen(withAlpha(kMarker, 230), 1.6));
        painter.setBrush(withAlpha(kMarker, 70));
        painter.drawEllipse(centre, 9, 9);
        QPainterPath letter;
        letter.addText(QPointF(0, 0), font, marks.at(i));
        // Centres by the ink of the letter rather than its baseline or advance width, so it sits
        // in the middle of the circle.
        const QRectF box = letter.boundingRect();
        letter.translate(centre - box.center());
        painter.setPen(Qt::NoPen);
        painter.fillPath(letter, Qt::white);
    }
}

// Goes last, because the vignette and the dark band have to cover the scenery and marks to keep
// the name readable.
void paintLabel(QPainter &painter, const QString &label)
{
    QRadialGradient vignette(QPointF(kWidth / 2.0, kHeight / 2.0), kWidth * 0.62);
    // Fully clear up to 55 percent of the radius, about 68 pixels from the centre, so the
    // darkening is confined to the ends of the tile.
    vignette.setColorAt(0.55, withAlpha(Qt::black, 0));
    vignette.setColorAt(1, withAlpha(Qt::black, 120));
    painter.fillRect(QRect(0, 0, kWidth, kHeight), vignette);

    QLinearGradient band(0, kHeight * 0.42, 0, kHeight);
    band.setColorAt(0, withAlpha(Qt::black, 0));
    band.setColorAt(0.55, withAlpha(Qt::black, 150));
    band.setColorAt(1, withAlpha(Qt::black, 215));
    painter.fillRect(QRectF(0, kHeight * 0.42, kWidth, kHeight * 0.58), band);

    painter.fillRect(QRectF(10, kHeight - 31, 3, 23), kMarker);
    QFont font(faces().display);
    font.setPixelSize(30);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    font.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath text;
    text.addText(QPointF(19, kHeight - 9), font, label.toUpper());
    painter.fillPath(text.translated(1.5, 1.5), withAlpha(Qt::black, 160));
    painter.fillPath(text, Qt::white);

    painter.setPen(QPen(withAlpha(Qt::white, 40), 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset centres the one-pixel pen on whole pixels; without it, antialiasing
    // would blur the border over two rows.
    painter.drawRect(QRectF(0.5, 0.5, kWidth - 1, kHeight - 1));
}

} // namespace

QImage drawMap(const QString &id, const QString &label)
{
    // The label plays no part in the seed, so renaming a map leaves its scenery unchanged.
    Random random = Random::fromText(id);
    const Palette colours = palette(themeOf(id));

    QImage image = blankImage(kWidth, kHeight);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    painter.save();
    // Moves the tile centre to the origin, turns, and moves back, so the sheet rotates about the
    // middle of the tile. At 12 degrees the corners reach about 107 units sideways and 63 up or
    // down, while the sheet offers 160 and 103, so no bare corner shows.
    painter.translate(kWidth / 2.0, kHeight / 2.0);
    painter.rotate(random.range(-12, 12));
    painter.translate(-kWidth / 2.0, -kHeight / 2.0);
    paintGround(painter, colours, random);
    Layout layout = planStreets(random);
    paintStreets(painter, colours, layout, random);
    if (colours.kind == Feature::Water)
        paintWater(painter, colours, layout, random);
    if (colours.kind == Feature::Rails)
        paintRails(painter, layout, random);
    paintBuildings(painter, colours, layout, random);
    if (colours.kind == Feature::Trees)
        paintTrees(painter, colours, layout, random);
    // Drops the rotation; the marks and the label below rely on plain tile coordinates.
    painter.restore();

    paintObjectives(painter, id, layout, random);
    paintLabel(painter, label);
    return image;
}

} // namespace artgen
