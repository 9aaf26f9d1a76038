/*
 * Turns a weapon's shape name into a shaded side view on a small transparent-style tile.
 * drawWeapon finds a builder function in a table, the builder assembles a Silhouette from simple
 * parts, and render fits that silhouette to the tile and paints it. Many guns are described by a
 * LongGun or Pistol record that a shared builder turns into parts, while unusual shapes are laid
 * out point by point. Parts use free units with y pointing down, and scaling happens once at the
 * end, so builders need not agree on a size. The table stores builders rather than pictures, so
 * each call draws afresh.
 */
#include "Weapons.h"

#include "ArtKit.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include <QTransform>

#include <cmath>
#include <functional>

namespace artgen {

namespace {

// Output size in pixels; the builders do not depend on it.
constexpr int kWidth = 200;
constexpr int kHeight = 80;

// Metal is the base colour and has no layer of its own. Polymer and wood are painted over it.
enum class Material { Metal, Polymer, Wood };

// A weapon drawn as parts in its own units (muzzle to the right, y down); the parts
// are united into one outline, then coloured by material.
class Silhouette
{
public:
    // Puts the part into the common outline and, unless it is metal, also into the layer of its
    // material. A metal part laid over a polymer one therefore still shows polymer where they
    // overlap, whichever was added first.
    void add(const QPainterPath &part, Material material = Material::Metal)
    {
        // A true union rather than a list of shapes: inner edges disappear, so the highlight in
        // render follows the weapon's contour and not the seams between parts.
        m_outline = m_outline.united(part);
        if (material != Material::Metal) {
            QPainterPath &layer = material == Material::Wood ? m_wood : m_polymer;
            layer = layer.united(part);
        }
    }
    void rect(qreal x, qreal y, qreal w, qreal h, Material material = Material::Metal, qreal radius = 0)
    {
        QPainterPath path;
        path.addRoundedRect(QRectF(x, y, w, h), radius, radius);
        add(path, material);
    }
    // Closes the shape itself, so callers list each corner once without repeating the first.
    void polygon(const QList<QPointF> &points, Material material = Material::Metal)
    {
        QPainterPath path;
        path.addPolygon(QPolygonF(points));
        path.closeSubpath();
        add(path, material);
    }
    // Converts an open line into a filled band. The round caps reach half the width beyond the end
    // points, which helps the ends sink into neighbouring parts.
    void stroke(const QList<QPointF> &points, qreal width, Material material = Material::Metal)
    {
        QPainterPath line;
        line.addPolygon(QPolygonF(points));
        QPainterPathStroker stroker;
        stroker.setWidth(width);
        stroker.setCapStyle(Qt::RoundCap);
        stroker.setJoinStyle(Qt::RoundJoin);
        add(stroker.createStroke(line), material);
    }
    void circle(QPointF centre, qreal radius, Material material = Material::Metal)
    {
        QPainterPath path;
        path.addEllipse(centre, radius, radius);
        add(path, material);
    }
    // Strokes the circle without filling it, so the centre stays open. The band extends half the
    // width to either side of the radius.
    void ring(QPointF centre, qreal radius, qreal width)
    {
        QPainterPath circle;
        circle.addEllipse(centre, radius, radius);
        QPainterPathStroker stroker;
        stroker.setWidth(width);
        add(stroker.createStroke(circle));
    }
    // Holes are kept apart and subtracted when the outline is read, so a hole also goes through
    // parts added after it. The order of cut and add calls makes no difference.
    void cut(const QPainterPath &hole) { m_holes = m_holes.united(hole); }
    void cutRect(qreal x, qreal y, qreal w, qreal h, qreal radius)
    {
        QPainterPath hole;
        hole.addRoundedRect(QRectF(x, y, w, h), radius, radius);
        cut(hole);
    }
    // A recessed mark (port, slot, seam) drawn dark inside the outline.
    void groove(qreal x, qreal y, qreal w, qreal h, qreal radius = 0.3)
    {
        // Grooves are colour only and leave the outline alone. One that runs past the edge is
        // trimmed by the clip in render.
        m_grooves.addRoundedRect(QRectF(x, y, w, h), radius, radius);
    }
    void grooveLine(QPointF from, QPointF to, qreal width)
    {
        QPainterPath line(from);
        line.lineTo(to);
        QPainterPathStroker stroker;
        stroker.setWidth(width);
        stroker.setCapStyle(Qt::RoundCap);
        m_grooves.addPath(stroker.createStroke(line));
    }

    // Computed anew on every call, so keep the result when it is needed more than once.
    QPainterPath outline() const { return m_outline.subtracted(m_holes); }
    // Loses the same holes as the outline, so no coloured fill remains inside an opening.
    QPainterPath polymer() const { return m_polymer.subtracted(m_holes); }
    QPainterPath wood() const { return m_wood.subtracted(m_holes); }
    QPainterPath grooves() const { return m_grooves; }

    // A copy moved and drawn behind (the second pistol of a pair).
    void addShadowCopy(const Silhouette &other, QPointF offset)
    {
        // Takes the other outline as it is now, with its holes but without materials or grooves.
        // Later changes to the other silhouette have no effect, and a second call replaces the
        // first copy.
        m_behind = other.outline().translated(offset);
    }
    QPainterPath behind() const { return m_behind; }

private:
    // Union of the parts in all materials, before holes are taken out.
    QPainterPath m_outline;
    QPainterPath m_polymer;
    QPainterPath m_wood;
    QPainterPath m_holes;
    QPainterPath m_grooves;
    // Empty for single weapons; render checks this to decide whether to paint a second shape.
    QPainterPath m_behind;
};

// ---------------------------------------------------------------------------
// Long guns: one parametric builder for rifles, SMGs, shotguns, snipers and MGs.

enum class Stock { None, Solid, Adjustable, Skeleton, Thumbhole, Wire, Stub };
// InGrip is drawn by addGrip instead of addMagazine. Tube takes its length from the barrel, not
// from magLength.
enum class Mag { None, Curved, Straight, Box, InGrip, Helical, Tube };
enum class Sight { Iron, Rail, CarryHandle, Scope, BigScope, None };

// Measurements run along x from the butt at 0 through stock, receiver, handguard and barrel; y 0
// is the top of the receiver. The defaults describe a plain rifle 22 + 28 + 20 + 16 = 86 units
// long, so a builder sets just what differs.
struct LongGun
{
    qreal stock = 22;          // length from the butt to the receiver
    Stock stockKind = Stock::Solid;
    Material stockMaterial = Material::Polymer;
    qreal receiver = 28;
    qreal height = 8;          // receiver height
    qreal guard = 20;          // handguard length
    Material guardMaterial = Material::Polymer;
    qreal barrel = 16;         // bare barrel length
    qreal barrelHeight = 2;
    qreal grip = 6;            // grip position from the receiver's rear
    Mag mag = Mag::Straight;
    // Also limits how far the trigger guard reaches forward, even for guns whose magazine is drawn
    // elsewhere.
    qreal magAt = 15;          // magazine position from the receiver's rear
    // Vertical for curved and straight magazines, but horizontal for Box and Helical, which lie
    // along the gun. For InGrip it counts from the receiver's underside and includes the part
    // hidden in the grip.
    qreal magLength = 13;
    qreal magWidth = 5.6;
    Sight sight = Sight::Iron;
    bool frontPost = true;
    bool gasTube = false;
    bool muzzleBrake = false;
    bool suppressor = false;
    bool bipod = false;
    bool foregrip = false;
    bool bolt = false;
    // Adds the sliding fore-end and turns off the handguard grooves in longGun.
    bool pump = false;
    bool cheekRest = false;
    // When false, addGrip returns at once, so the trigger guard is left out as well.
    bool pistolGrip = true;
};

// These helpers add up the lengths from the butt, so changing one length moves everything in front
// of it. With the defaults they give 22, 50, 70 and 86.
qreal receiverStart(const LongGun &g) { return g.stock; }
qreal receiverEnd(const LongGun &g) { return g.stock + g.receiver; }
qreal guardEnd(const LongGun &g) { return receiverEnd(g) + g.guard; }
qreal muzzle(const LongGun &g) { return guardEnd(g) + g.barrel; }
// Top edge of the barrel, at 30 percent of the receiver height: 2.4 for a height of 8.
qreal boreY(const LongGun &g) { return g.height * 0.3; }

// Points along the stock are fractions of its length S, and the lower edge follows the receiver
// height H, so one drawing suits long and short stocks.
void addStock(Silhouette &s, const LongGun &g)
{
    const qreal x = receiverStart(g) + 0.6; // overlap so the union has no seam
    const qreal S = g.stock;
    const qreal H = g.height;
    const Material m = g.stockMaterial;
    switch (g.stockKind) {
    case Stock::None:
        return;
    case Stock::Solid:
        // With S 22 and H 8, the butt runs from y 2 to 13.2 at x 0 and narrows to 0.6 to 7.4 where
        // it enters the receiver.
        s.polygon({{x, 0.6}, {S * 0.12, 1.8}, {0, 2.0}, {0, H + 5.2}, {S * 0.1, H + 5.4}, {x, H - 0.6}}, m);
        s.rect(-0.6, 1.8, 1.6, H + 3.6, Material::Polymer, 0.5); // butt pad
        if (g.cheekRest)
            s.polygon({{S * 0.15, 1.9}, {S * 0.2, -1.4}, {S * 0.7, -1.2}, {S * 0.85, 1.0}}, m);
        return;
    case Stock::Adjustable:
        // The tube begins at 30 percent of the stock while the butt piece below reaches 58
        // percent, so the two overlap and unite.
        s.rect(S * 0.3, 1.0, x - S * 0.3, 3.8, Material::Metal, 1.0); // buffer tube
        s.polygon({{0, 0.2}, {S * 0.58, 0.6}, {S * 0.58, 5.4}, {S * 0.32, H + 2.2}, {0, H + 3.6}}, m);
        s.groove(S * 0.08, 2.2, S * 0.3, 1.2);
        return;
    case Stock::Skeleton: {
        s.polygon({{x, 0.6}, {S * 0.1, 1.4}, {0, 1.4}, {0, H + 4.2}, {S * 0.12, H + 4.4}, {x, H - 0.8}}, m);
        // Opens the frame between 18 and 86 percent of the length. As holes cut through the whole
        // outline, it has to end before the receiver.
        QPainterPath hole;
        hole.moveTo(S * 0.18, 3.0);
        hole.lineTo(S * 0.86, 2.2);
        hole.lineTo(S * 0.86, H - 2.6);
        hole.lineTo(S * 0.18, H + 1.8);
        hole.closeSubpath();
        s.cut(hole);
        return;
    }
    case Stock::Thumbhole: {
        // The stock goes on past the receiver's rear edge at the bottom, so the grip area behind
        // the trigger joins the body.
        s.polygon({{x, -0.4}, {S * 0.1, -0.8}, {0, -0.6}, {0, H + 7.0}, {S * 0.12, H + 7.2},
                   {S * 0.62, H + 4.6}, {S * 0.8, H + 8.5}, {x + 1.4, H + 8.5}, {x + 3.6, H - 0.4}},
                  m);
        if (g.cheekRest)
            s.polygon({{S * 0.12, -0.5}, {S * 0.2, -2.6}, {S * 0.64, -2.4}, {S * 0.74, -0.4}}, m);
        QPainterPath hole;
        // Ends at 91 percent of the stock length, which keeps the opening clear of the receiver.
        hole.addRoundedRect(QRectF(S * 0.58, H * 0.3, S * 0.33, H * 0.85), 2.2, 2.2);
        s.cut(hole);
        return;
    }
    case Stock::Wire:
        // An open line out to the butt and back again; the space between the two wires stays
        // transparent.
        s.stroke({{x, 1.2}, {S * 0.05, 1.2}, {S * 0.05, H + 2.6}, {x, H - 1.4}}, 1.3);
        s.rect(-0.4, 0.2, 1.8, H + 3.4, Material::Polymer, 0.6);
        return;
    case Stock::Stub:
        s.rect(S * 0.1, 0.4, x - S * 0.1, H - 1.6, m, 1.0);
        s.rect(0, 0.0, S * 0.3, H - 0.6, Material::Polymer, 0.8);
        return;
    }
}

// Draws the pistol grip, a magazine housed in it if there is one, and the trigger guard, measured
// from the receiver's rear.
void addGrip(Silhouette &s, const LongGun &g)
{
    const qreal gx = receiverStart(g) + g.grip;
    const qreal H = g.height;
    if (!g.pistolGrip)
        return;
    // The visible part of the magazine is magLength - 10, so an InGrip gun needs more than 10. A
    // length of 17 shows 7 units below the grip.
    if (g.mag == Mag::InGrip) {
        // The magazine runs through the grip and shows below it.
        s.polygon({{gx, H - 0.5}, {gx + 5.4, H - 0.5}, {gx + 4.4, H + 10}, {gx - 1.0, H + 10}}, Material::Polymer);
        s.polygon({{gx - 0.6, H + 9.6}, {gx + 4.6, H + 9.6}, {gx + 4.0, H + 9.6 + g.magLength - 10},
                   {gx - 1.3, H + 9.6 + g.magLength - 10}});
        // Starts slightly above the magazine's lower end, so the base plate overlaps it and leaves
        // no gap.
        s.rect(gx - 2.0, H + g.magLength - 0.8, 7.0, 1.4, Material::Polymer, 0.5);
    } else {
        s.polygon({{gx, H - 0.5}, {gx + 4.8, H - 0.5}, {gx + 2.6, H + 8.6}, {gx - 2.2, H + 8.2}}, Material::Polymer);
    }
    // Trigger guard from the grip to the magazine well (or the frame).
    const qreal front = gx + (g.mag == Mag::InGrip ? 11 : std::min<qreal>(11, g.magAt - g.grip + 0.5));
    // With 6 units or less there is no room for the bow, so none is drawn; grip 6 and magAt 10
    // leave 4.5.
    if (front > gx + 6)
        s.stroke({{gx + 4.6, H + 0.2}, {gx + 5.2, H + 3.4}, {front - 1.0, H + 3.4}, {front, H}}, 1.1);
}

// The upper edges start above the receiver's underside at H, so the magazine unites with the body.
void addMagazine(Silhouette &s, const LongGun &g)
{
    const qreal mx = receiverStart(g) + g.magAt;
    const qreal H = g.height;
    const qreal L = g.magLength;
    const qreal w = g.magWidth;
    switch (g.mag) {
    // The magazine in the grip has already been drawn by addGrip.
    case Mag::None:
    case Mag::InGrip:
        return;
    case Mag::Curved: {
        // Rear edge bends forward; the floor plate stands square to the curve's end.
        const QPointF rearEnd(mx + L * 0.38, H + L);
        // Direction of the rear curve at its end, which for a quadratic curve is end point minus
        // control point: (0.38 - 0.05, 1 - 0.55) times L. If the control point below changes, this
        // has to follow.
        const QPointF tangent(L * 0.33, L * 0.45);
        const qreal len = std::hypot(tangent.x(), tangent.y());
        // The same direction turned by a quarter and scaled to the magazine width. For L 17 and w
        // 5.6 it is about (4.5, -3.3), so the front corner lies forward and higher than the rear
        // one.
        const QPointF normal(tangent.y() / len * w, -tangent.x() / len * w);
        QPainterPath path;
        path.moveTo(mx, H - 0.6);
        path.quadTo(mx + L * 0.05, H + L * 0.55, rearEnd.x(), rearEnd.y());
        path.lineTo(rearEnd + normal);
        path.quadTo(mx + w + L * 0.12, H + L * 0.45, mx + w, H - 0.6);
        path.closeSubpath();
        s.add(path, Material::Polymer);
        return;
    }
    case Mag::Straight: {
        // The foot leans forward by 14 percent of the length, 1.82 units for a length of 13.
        const qreal rake = L * 0.14;
        s.polygon({{mx, H - 0.6}, {mx + w, H - 0.6}, {mx + w + rake, H + L}, {mx + rake, H + L}});
        s.rect(mx + rake - 0.6, H + L - 0.8, w + 1.2, 1.4, Material::Polymer, 0.4);
        return;
    }
    case Mag::Box:
        // L is the width here, and the height is the magazine width plus 3.
        s.rect(mx, H - 0.8, L, w + 3.0, Material::Polymer, 1.2);
        s.groove(mx + 1.4, H + 1.0, L - 2.8, 0.5);
        s.groove(mx + 1.4, H + 3.0, L - 2.8, 0.5);
        return;
    case Mag::Helical:
        // The corner radius is half the height of 6, which makes both ends fully round. The
        // slanted grooves suggest the spiral.
        s.rect(mx, H - 1.6, L, 6.0, Material::Polymer, 3.0);
        for (qreal x = mx + 3; x < mx + L - 2; x += 2.6)
            s.grooveLine({x, H - 0.6}, {x + 1.2, H + 3.6}, 0.45);
        return;
    case Mag::Tube: {
        // Begins 0.6 inside the receiver and stops 2.5 short of the muzzle. With receiver end 46
        // and muzzle 90, the tube runs from 45.4 to 87.5.
        const qreal start = receiverEnd(g) - 0.6;
        const qreal end = muzzle(g) - 2.5;
        s.rect(start, boreY(g) + g.barrelHeight + 0.1, end - start, 2.6, Material::Metal, 1.0);
        return;
    }
    }
}

// Sights rise above the receiver, so their y values are negative. Their feet reach just below 0 to
// unite with the body.
void addSight(Silhouette &s, const LongGun &g)
{
    const qreal r0 = receiverStart(g);
    switch (g.sight) {
    case Sight::None:
        return;
    case Sight::Iron:
        s.polygon({{r0 + 2.0, 0.4}, {r0 + 2.8, -1.2}, {r0 + 5.0, -1.2}, {r0 + 5.6, 0.4}});
        return;
    case Sight::Rail:
        // The rail covers the receiver and 85 percent of the handguard. The slots stop at 80
        // percent, so the front end stays solid.
        s.rect(r0 - 0.2, -1.3, g.receiver + g.guard * 0.85, 1.8);
        for (qreal x = r0 + 1.2; x < receiverEnd(g) + g.guard * 0.8; x += 2.2)
            s.groove(x, -1.1, 0.8, 0.7, 0.1);
        s.polygon({{r0 + 1.0, -1.0}, {r0 + 1.6, -3.0}, {r0 + 4.2, -3.0}, {r0 + 4.8, -1.0}});
        return;
    case Sight::CarryHandle: {
        const qreal a = r0 + 1.0;
        const qreal b = r0 + g.receiver * 0.9;
        // Stroked as an open line, which keeps the space under the handle see-through.
        s.stroke({{a, 0.2}, {a + 1.2, -4.0}, {b - 1.2, -4.0}, {b, 0.2}}, 1.6);
        return;
    }
    case Sight::Scope:
    case Sight::BigScope: {
        const bool big = g.sight == Sight::BigScope;
        const qreal len = big ? g.receiver * 1.15 : g.receiver * 0.8;
        const qreal x = r0 + (big ? -1.0 : 2.0);
        const qreal tube = big ? 3.0 : 2.4;
        const qreal top = big ? -7.6 : -6.0;
        // Axis of the scope, from which the other parts are placed: -5.2 for the big scope and
        // -4.2 for the small one.
        const qreal mid = top + tube / 2 + (big ? 0.9 : 0.6);
        // The height -mid + 0.6 carries the mount from the axis down to y 0.6, just inside the
        // receiver; without the mounts the scope would float.
        s.rect(x + len * 0.25, mid, 2.4, -mid + 0.6);              // rear mount
        s.rect(x + len * 0.68, mid, 2.4, -mid + 0.6);              // front mount
        s.rect(x, mid - tube / 2, len, tube, Material::Metal, tube / 2);
        // The front bell mirrors its top edge about the axis. For the big scope the lower edge is
        // -5.2 + 2.4 = -2.8, so a gap remains above the receiver.
        s.polygon({{x + len * 0.78, mid - tube / 2}, {x + len, top}, {x + len + 4.0, top},
                   {x + len + 4.0, mid + (mid - top)}, {x + len, mid + (mid - top)}, {x + len * 0.78, mid + tube / 2}},
                  Material::Polymer);
        s.rect(x - 4.0, top + 0.5, 5.0, 2 * (mid - top) - 1.0, Material::Polymer, 0.8); // eyepiece
        s.rect(x + len * 0.45, top - 0.8, 2.6, 1.8, Material::Polymer, 0.3);            // turret
        return;
    }
    }
}

// The barrel starts 0.6 inside the handguard, or inside the receiver when the handguard length is
// 0.
void addBarrelEnd(Silhouette &s, const LongGun &g)
{
    const qreal y = boreY(g);
    const qreal end = muzzle(g);
    s.rect(guardEnd(g) - 0.6, y, g.barrel + 0.6, g.barrelHeight);
    if (g.frontPost)
        s.polygon({{end - 5.0, y + 0.2}, {end - 4.3, -2.6}, {end - 3.3, -2.6}, {end - 2.6, y + 0.2}});
    // Sits within the barrel length, whereas the suppressor below extends 10 units beyond it.
    // muzzle() does not count that extra length, but the fitting step measures the real outline.
    if (g.muzzleBrake)
        s.rect(end - 3.2, y - 0.7, 3.2, g.barrelHeight + 1.4, Material::Metal, 0.4);
    if (g.suppressor)
        s.rect(end - 1.0, y - 1.4, 11.0, g.barrelHeight + 2.8, Material::Polymer, 1.4);
}

// Small optional parts, each controlled by its own flag and independent of the others.
void addExtras(Silhouette &s, const LongGun &g)
{
    const qreal H = g.height;
    if (g.gasTube)
        s.rect(receiverEnd(g) - 1.0, -1.5, g.guard * 0.85, 1.9, Material::Metal, 0.8);
    if (g.foregrip) {
        const qreal fx = receiverEnd(g) + g.guard * 0.45;
        s.rect(fx, H - 2.0, 3.2, 8.0, Material::Polymer, 1.2);
    }
    // Both legs start from one point inside the handguard and spread forward and back.
    if (g.bipod) {
        const qreal bx = guardEnd(g) - 1.5;
        s.stroke({{bx, H - 1.0}, {bx + 4.5, H + 9.5}}, 1.1);
        s.stroke({{bx, H - 1.0}, {bx - 2.5, H + 9.5}}, 1.1);
    }
    if (g.bolt) {
        const qreal bx = receiverStart(g) + g.receiver * 0.28;
        s.stroke({{bx, H * 0.45}, {bx - 2.2, H + 1.6}}, 1.1);
        // The knob overlaps the end of the handle stroke, so the two join.
        s.circle({bx - 2.4, H + 2.0}, 1.3);
    }
    if (g.pump) {
        const qreal px = receiverEnd(g) + 2.0;
        const qreal y = boreY(g) + g.barrelHeight - 1.2;
        // Half the barrel length but at most 16 units: a barrel of 44 gives 16 and one of 22 gives
        // 11. The groove loop below repeats this expression, so change both together.
        s.rect(px, y, std::min<qreal>(16, g.barrel * 0.5), 5.4, Material::Polymer, 1.4);
        for (qreal x = px + 1.6; x < px + std::min<qreal>(16, g.barrel * 0.5) - 1.2; x += 1.8)
            s.groove(x, y + 1.0, 0.7, 3.4, 0.2);
    }
}

// Combines the body with the parts from the add functions. Their order is not critical, because
// outlines are united and the material layers have a fixed painting order.
Silhouette longGun(const LongGun &g)
{
    Silhouette s;
    const qreal r0 = receiverStart(g);
    const qreal H = g.height;
    s.rect(r0, 0, g.receiver, H, Material::Metal, 0.8);
    // Without this test a handguard length of 0 would still leave a strip 0.6 wide.
    if (g.guard > 0)
        s.rect(receiverEnd(g) - 0.6, 0.7, g.guard + 0.6, H - 1.5, g.guardMaterial, 1.2);
    addStock(s, g);
    addGrip(s, g);
    addMagazine(s, g);
    addBarrelEnd(s, g);
    addSight(s, g);
    addExtras(s, g);

    // Ejection port and the seam between upper and lower receiver.
    s.groove(r0 + g.receiver * 0.42, H * 0.22, g.receiver * 0.26, H * 0.26);
    s.grooveLine({r0 + 1.0, H * 0.62}, {receiverEnd(g) - 1.0, H * 0.62}, 0.45);
    // Short handguards have no room for the vents, and a pump fore-end has its own grooves.
    if (g.guard > 8 && !g.pump) {
        for (qreal x = receiverEnd(g) + 2.0; x < guardEnd(g) - 3.0; x += 3.2)
            s.groove(x, H * 0.3, 1.6, H * 0.32, 0.6);
    }
    return s;
}

// Bullpups: the action sits in the stock, behind the grip.
Silhouette aug()
{
    Silhouette s;
    // Fixed coordinates instead of a LongGun record, with the butt at x 0 and the flash hider
    // ending at 62. Moving the shell means moving every part below with it.
    QPainterPath shell;
    shell.moveTo(0, 1.6);
    shell.quadTo(0, 0, 2.0, 0);
    shell.lineTo(40, 0);
    shell.lineTo(45, 1.6);
    shell.lineTo(45, 7.6);
    shell.lineTo(34, 9.0);
    shell.lineTo(8, 9.0);
    shell.quadTo(3, 9.4, 1.2, 12.4);
    shell.lineTo(0, 12.4);
    shell.closeSubpath();
    s.add(shell, Material::Polymer);
    s.rect(44.4, 2.4, 16.0, 2.2);                               // barrel
    s.rect(58.0, 1.7, 4.0, 3.6, Material::Metal, 0.5);         // flash hider
    // Carry handle with its built-in scope.
    s.polygon({{22, 0.4}, {25, -3.4}, {44, -3.4}, {46, 0.4}});
    s.rect(23, -7.0, 22, 3.8, Material::Metal, 1.8);
    s.rect(43, -7.6, 3.6, 5.0, Material::Polymer, 0.8);
    s.rect(21, -6.8, 3.0, 3.4, Material::Polymer, 0.8);
    // Opens the window under the handle. It ends at y -0.4, just above the shell's top edge at 0,
    // so it does not cut into the body.
    s.cutRect(28, -3.0, 12, 2.6, 1.0);
    // Grip inside a full-hand trigger guard, magazine behind it.
    s.polygon({{33, 8.5}, {37.5, 8.5}, {36.0, 17.5}, {31.6, 17.2}}, Material::Polymer);
    s.stroke({{30.4, 9.0}, {30.0, 18.6}, {41.0, 18.6}, {44.5, 8.0}}, 1.2, Material::Polymer);
    // Lies behind the grip, at x 16 to 25 against 31 and more for the grip. Both long edges are
    // curves, so the magazine bends forward.
    QPainterPath mag;
    mag.moveTo(16.0, 8.6);
    mag.quadTo(16.6, 14.0, 20.0, 18.0);
    mag.lineTo(25.0, 16.0);
    mag.quadTo(22.4, 12.6, 22.0, 8.6);
    mag.closeSubpath();
    s.add(mag, Material::Polymer);
    // Folding foregrip under the barrel.
    s.polygon({{48, 4.0}, {51, 4.0}, {53.4, 12.6}, {50.2, 12.6}}, Material::Polymer);
    s.groove(6, 3.0, 10, 2.0, 0.8);
    s.grooveLine({2, 6.6}, {33, 6.6}, 0.45);
    return s;
}

Silhouette famas()
{
    Silhouette s;
    // Also laid out in fixed units from the butt at 0, with the lower rear corner drawn down to
    // 12.6 for the shoulder piece.
    QPainterPath shell;
    shell.moveTo(0, 0.8);
    shell.lineTo(44, 0.8);
    shell.lineTo(50, 3.4);
    shell.lineTo(50, 7.2);
    shell.lineTo(38, 8.6);
    shell.lineTo(10, 8.6);
    shell.lineTo(2.4, 12.6);
    shell.lineTo(0, 12.6);
    shell.closeSubpath();
    s.add(shell, Material::Polymer);
    s.rect(49.4, 3.6, 12.0, 2.0);                               // barrel
    s.rect(59.6, 3.0, 3.0, 3.2, Material::Metal, 0.4);
    // The long carry handle that runs over the whole body.
    QPainterPath handle;
    handle.moveTo(4, 1.0);
    // The path is left open and stroked rather than filled, so daylight shows between handle and
    // shell. Its ends lie where the shell and the barrel are, which ties it to the body.
    handle.quadTo(6, -4.4, 14, -4.4);
    handle.lineTo(44, -4.4);
    handle.quadTo(48, -4.4, 51, 3.6);
    QPainterPathStroker stroker;
    stroker.setWidth(2.2);
    stroker.setCapStyle(Qt::RoundCap);
    s.add(stroker.createStroke(handle), Material::Polymer);
    s.rect(40.0, -6.6, 1.6, 2.4);                               // front sight
    s.rect(12.0, -6.2, 3.0, 2.0);                               // rear sight
    s.polygon({{33, 8.0}, {37.4, 8.0}, {35.8, 17.0}, {31.4, 16.6}}, Material::Polymer);
    s.stroke({{37.2, 9.0}, {37.8, 11.8}, {42.0, 11.8}, {43.4, 8.4}}, 1.1);
    s.polygon({{17.0, 8.0}, {22.0, 8.0}, {23.2, 17.4}, {18.2, 17.4}});  // magazine
    s.stroke({{44.0, 7.6}, {56.0, 7.6}}, 1.0);                 // folded bipod
    s.grooveLine({3, 4.6}, {46, 4.6}, 0.45);
    s.groove(25, 2.4, 6, 1.8, 0.6);
    return s;
}

// ---------------------------------------------------------------------------
// Pistols

struct Pistol
{
    // Length of the slide. The frame, the trigger guard, the front sight and the ejection port are
    // placed from it. The weapon table sets this record by position, so the field order must stay
    // as it is.
    qreal slide = 28;
    qreal height = 6;
    qreal gripLength = 14;
    qreal gripSlant = 3.2;   // how far the grip's foot leans back
    bool hammer = true;
    bool taperedNose = false;
    bool squareGuard = false;
    bool frameRail = false;
};

// The slide's top rear corner is the origin and the muzzle is at x L. Parts held by the hand use
// fixed offsets from the rear, so a longer slide does not move the grip.
Silhouette pistol(const Pistol &p)
{
    Silhouette s;
    const qreal L = p.slide;
    const qreal H = p.height;
    // Cuts off the upper front corner: with L 34 and H 7.6 the slope runs from (30, 0) to (34,
    // 3.42).
    if (p.taperedNose)
        s.polygon({{0, 0}, {L - 4.0, 0}, {L, H * 0.45}, {L, H}, {0, H}});
    else
        s.rect(0, 0, L, H, Material::Metal, 0.9);
    s.rect(L * 0.3, H - 0.4, L * 0.68, 2.8, Material::Polymer, 0.6); // frame
    if (p.frameRail)
        s.rect(L * 0.62, H + 2.0, L * 0.34, 1.2, Material::Polymer, 0.3);
    // Grip leaning back, with a beavertail over the hand.
    s.polygon({{1.2, H - 0.4}, {8.6, H - 0.4}, {8.6 - p.gripSlant + 0.4, H + p.gripLength},
               {1.2 - p.gripSlant, H + p.gripLength}},
              Material::Polymer);
    // The base plate is shifted by the same slant as the grip's foot; otherwise it would slide off
    // a strongly leaning grip.
    s.rect(1.2 - p.gripSlant - 0.4, H + p.gripLength - 1.2, 8.2, 1.6, Material::Polymer, 0.6);
    s.polygon({{0.4, H - 0.4}, {-1.8, H + 1.2}, {1.6, H + 2.2}});
    if (p.hammer)
        s.rect(-1.6, 0.6, 2.6, 2.2, Material::Metal, 0.7);
    // Trigger guard.
    const qreal front = L * 0.56;
    // The two forms differ in the front leg, which is upright for the square guard and slopes
    // forward for the rounded one.
    if (p.squareGuard)
        s.stroke({{8.4, H + 2.2}, {8.8, H + 5.6}, {front, H + 5.6}, {front, H + 2.2}}, 1.1);
    else
        s.stroke({{8.4, H + 2.2}, {9.0, H + 5.6}, {front - 1.6, H + 5.6}, {front + 0.4, H + 2.2}}, 1.1);
    // Sights.
    s.rect(L - 3.2, -1.0, 1.6, 1.4);
    s.rect(1.0, -1.0, 2.6, 1.4);
    // Slide serrations and the ejection port.
    for (qreal x = 2.2; x < 8.4; x += 1.2)
        s.grooveLine({x, H * 0.22}, {x, H * 0.78}, 0.45);
    // The port covers 42 to 62 percent of the slide, ahead of the serrations, which end before x
    // 8.4.
    s.groove(L * 0.42, H * 0.2, L * 0.2, H * 0.34);
    s.grooveLine({1.8, H + 4.0}, {1.0, H + p.gripLength - 2.4}, 0.5);
    return s;
}

Silhouette tec9()
{
    // The magazine stands in front of the trigger guard instead of inside the grip, which the
    // shared pistol builder cannot express.
    Silhouette s;
    s.rect(0, 0, 30, 6.4, Material::Metal, 0.8);              // receiver
    s.rect(29.4, 1.4, 10, 3.4, Material::Metal, 1.2);          // shroud
    s.rect(39, 2.2, 3.0, 1.8);                                 // muzzle
    // Starts and ends inside the shroud, which spans 29.4 to 39.4, so the vents keep a solid
    // border.
    for (qreal x = 30.6; x < 38.5; x += 2.0)
        s.groove(x, 2.4, 1.2, 1.4, 0.6);
    s.polygon({{1.2, 6.0}, {7.6, 6.0}, {5.4, 18.0}, {-0.6, 17.6}}, Material::Polymer);
    s.polygon({{16.0, 6.0}, {21.0, 6.0}, {22.0, 20.0}, {17.0, 20.0}});  // magazine before the guard
    s.stroke({{7.4, 7.6}, {8.0, 10.6}, {14.4, 10.6}, {16.2, 7.0}}, 1.1);
    s.rect(1.0, -1.0, 3.0, 1.4);
    s.rect(25.0, -1.2, 1.6, 1.6);
    s.grooveLine({2.0, 3.2}, {28.0, 3.2}, 0.45);
    return s;
}

Silhouette taser()
{
    // The body is polymer and the cartridge metal, so the front end stands out as the brighter
    // part.
    Silhouette s;
    s.rect(0, 0, 22, 7.2, Material::Polymer, 2.0);
    s.polygon({{22, 0.4}, {28, 1.6}, {28, 6.4}, {22, 7.2}}, Material::Metal);   // cartridge
    s.polygon({{1.6, 6.2}, {8.2, 6.2}, {6.8, 17}, {0.4, 16.6}}, Material::Polymer);
    s.stroke({{8.0, 7.6}, {8.6, 10.6}, {13.4, 10.6}, {14.6, 7.0}}, 1.1);
    s.groove(23.4, 2.6, 3.4, 0.7);
    s.groove(23.4, 4.4, 3.4, 0.7);
    s.grooveLine({3.0, 3.6}, {19.0, 3.6}, 0.5);
    return s;
}

Silhouette p90()
{
    Silhouette s;
    // The shell includes stock and grip in one contour; its lower edge rises to y 13 between the
    // two.
    QPainterPath body;
    body.moveTo(0, 2.0);
    body.quadTo(0, 0, 3, 0);
    body.lineTo(40, 0);
    body.lineTo(44, 3.0);
    body.lineTo(44, 9.0);
    body.lineTo(38, 16.0);
    body.lineTo(24, 16.0);
    body.quadTo(18, 16.0, 16, 13.0);
    body.lineTo(10, 13.0);
    body.lineTo(3, 16.0);
    body.lineTo(0, 16.0);
    body.closeSubpath();
    s.add(body, Material::Polymer);
    // Overlaps the body by 0.4 so that the magazine joins it.
    s.rect(6, -3.4, 34, 3.8, Material::Metal, 1.0);          // magazine on top
    s.rect(43.4, 3.6, 7.0, 2.4);                             // barrel
    // This opening and the trigger opening end at y 13.2 and 13, above the body's lower edge
    // there, so they become closed windows instead of notches.
    QPainterPath thumbhole;
    thumbhole.addRoundedRect(QRectF(20.0, 7.0, 6.0, 6.2), 2.6, 2.6);
    s.cut(thumbhole);
    QPainterPath trigger;
    trigger.addRoundedRect(QRectF(29.0, 8.0, 7.4, 5.0), 2.2, 2.2);
    s.cut(trigger);
    for (qreal x = 9; x < 38; x += 3.0)
        s.groove(x, -2.4, 1.6, 1.8, 0.4);
    return s;
}

Silhouette knife()
{
    Silhouette s;
    // Handle with finger grooves, a guard, then a clip-point blade.
    s.rect(0, 2.0, 15, 5.0, Material::Polymer, 2.2);
    // Lines across the handle, spaced 2.6 apart and kept inside its height of 2 to 7.
    for (qreal x = 3; x < 13; x += 2.6)
        s.grooveLine({x, 2.6}, {x, 6.4}, 0.5);
    // Covers x 14.4 to 16.2 and so bridges the handle, which ends at 15, and the blade, which
    // starts at 16.
    s.rect(14.4, 0.2, 1.8, 8.6, Material::Metal, 0.7);
    QPainterPath blade;
    blade.moveTo(16, 1.8);
    blade.lineTo(36, 1.8);
    // The back of the blade curves down to the tip at (46, 5.2), and the next curve returns along
    // the cutting edge.
    blade.quadTo(41, 2.4, 46, 5.2);
    blade.quadTo(38, 8.0, 30, 8.0);
    blade.lineTo(16, 7.4);
    blade.closeSubpath();
    s.add(blade);
    s.grooveLine({18, 3.8}, {34, 3.8}, 0.55);
    return s;
}

Silhouette grenade()
{
    Silhouette s;
    QPainterPath body;
    // Centre (10, 13) with radii 8 and 9, so the body spans x 2 to 18 and y 4 to 22. The fuze
    // reaches down to 5.4 and overlaps its top.
    body.addEllipse(QPointF(10, 13), 8.0, 9.0);
    s.add(body, Material::Polymer);
    s.rect(7.0, 1.2, 6.0, 4.2, Material::Metal, 0.8);        // fuze
    s.stroke({{12.6, 2.6}, {17.6, 4.0}, {18.6, 11.0}}, 1.6); // spoon
    // Its outer right edge is 4.6 + 2.4 + 0.45 = 7.45, just past the fuze's left side at 7, so the
    // ring is attached.
    s.ring({4.6, 2.2}, 2.4, 0.9);                             // pin ring
    // The lines have one length although the body is narrower near its ends. At y 8 it spans about
    // 3.35 to 16.65, and the clip in render trims the rest.
    for (qreal y = 8; y < 21; y += 3.2)
        s.grooveLine({3, y}, {17, y}, 0.5);
    for (qreal x = 6; x < 15; x += 3.5)
        s.grooveLine({x, 5.5}, {x, 21}, 0.5);
    return s;
}

// ---------------------------------------------------------------------------
// The weapons, by shape name.

LongGun rifle()
{
    // The unchanged defaults, returned by value so that each builder can modify its own copy.
    return LongGun{};
}

using Builder = std::function<Silhouette()>;

// Maps exact lower-case shape names to functions that build the silhouette. Nothing is drawn until
// an entry is called.
const QHash<QString, Builder> &builders()
{
    // The lambda is called on the spot, so the table can be filled step by step and still be
    // const. This runs once, on first use.
    static const QHash<QString, Builder> table = [] {
        QHash<QString, Builder> t;
        t.insert(QStringLiteral("ak47"), [] {
            LongGun g = rifle();
            g.stock = 24; g.stockMaterial = Material::Wood; g.guardMaterial = Material::Wood;
            g.receiver = 30; g.guard = 18; g.barrel = 18; g.mag = Mag::Curved; g.magAt = 16; g.magLength = 17;
            g.gasTube = true; g.muzzleBrake = true;
            return longGun(g);
        });
        t.insert(QStringLiteral("galil"), [] {
            LongGun g = rifle();
            g.stockKind = Stock::Skeleton; g.guardMaterial = Material::Wood;
            g.receiver = 28; g.guard = 18; g.barrel = 14; g.mag = Mag::Curved; g.magAt = 15; g.magLength = 15;
            g.gasTube = true; g.muzzleBrake = true;
            return longGun(g);
        });
        // One helper for two guns that differ only in their sight.
        const auto m4 = [](bool carry) {
            LongGun g = rifle();
            g.stockKind = Stock::Adjustable; g.receiver = 28; g.guard = 22; g.barrel = 15;
            g.mag = Mag::Straight; g.magAt = 15; g.magLength = 13;
            g.sight = carry ? Sight::CarryHandle : Sight::Rail; g.muzzleBrake = true;
            return longGun(g);
        };
        // The helper is captured by copy, because the local variable no longer exists when the
        // stored builder is called.
        t.insert(QStringLiteral("m4a4"), [m4] { return m4(false); });
        t.insert(QStringLiteral("m4a1"), [m4] { return m4(true); });
        const auto sg = [](bool scoped) {
            LongGun g = rifle();
            g.stockKind = Stock::Skeleton; g.receiver = 28; g.guard = 16; g.barrel = 11;
            g.mag = Mag::Curved; g.magAt = 15; g.magLength = 14;
            g.sight = scoped ? Sight::Scope : Sight::Iron; g.muzzleBrake = true;
            return longGun(g);
        };
        t.insert(QStringLiteral("sg553"), [sg] { return sg(true); });
        t.insert(QStringLiteral("sg552"), [sg] { return sg(true); });
        t.insert(QStringLiteral("aug"), [] { return aug(); });
        t.insert(QStringLiteral("famas"), [] { return famas(); });
        t.insert(QStringLiteral("awp"), [] {
            LongGun g = rifle();
            // The lower receiver makes the rifle look slimmer, and the height also moves the bore,
            // stock and grip, which are measured from it.
            g.stock = 28; g.stockKind = Stock::Thumbhole; g.cheekRest = true; g.receiver = 26; g.height = 7.5;
            g.guard = 24; g.barrel = 30; g.mag = Mag::Straight; g.magAt = 15; g.magLength = 6; g.magWidth = 6.5;
            g.sight = Sight::BigScope; g.frontPost = false; g.muzzleBrake = true; g.bolt = true;
            return longGun(g);
        });
        const auto boltGun = [] {
            LongGun g = rifle();
            g.stock = 24; g.stockKind = Stock::Skeleton; g.receiver = 22; g.height = 6.5; g.guard = 20;
            g.barrel = 28; g.barrelHeight = 1.7; g.mag = Mag::Straight; g.magAt = 12; g.magLength = 5;
            g.sight = Sight::Scope; g.frontPost = false; g.bolt = true;
            return longGun(g);
        };
        // Both names share the same recipe, so they give identical pictures.
        t.insert(QStringLiteral("ssg08"), boltGun);
        t.insert(QStringLiteral("scout"), boltGun);
        t.insert(QStringLiteral("g3sg1"), [] {
            LongGun g = rifle();
            g.stock = 24; g.cheekRest = true; g.receiver = 30; g.guard = 22; g.barrel = 16;
            g.mag = Mag::Straight; g.magAt = 16; g.magLength = 11; g.sight = Sight::Scope; g.frontPost = false;
            g.muzzleBrake = true;
            return longGun(g);
        });
        t.insert(QStringLiteral("scar20"), [] {
            LongGun g = rifle();
            g.stockKind = Stock::Adjustable; g.receiver = 30; g.guard = 22; g.barrel = 16;
            g.mag = Mag::Straight; g.magAt = 16; g.magLength = 11; g.sight = Sight::Scope; g.frontPost = false;
            g.muzzleBrake = true; g.bipod = true;
            return longGun(g);
        });
        t.insert(QStringLiteral("sg550"), [] {
            LongGun g = rifle();
            g.stockKind = Stock::Skeleton; g.cheekRest = true; g.receiver = 30; g.guard = 22; g.barrel = 16;
            g.mag = Mag::Curved; g.magAt = 16; g.magLength = 13; g.sight = Sight::Scope; g.frontPost = false;
            g.bipod = true;
            return longGun(g);
        });
        t.insert(QStringLiteral("p90"), [] { return p90(); });
        t.insert(QStringLiteral("bizon"), [] {
            LongGun g = rifle();
            g.stockKind = Stock::Wire; g.stock = 18; g.receiver = 24; g.guard = 12; g.barrel = 8;
            // The magazine runs from 18 + 14 = 32 to 54, which is exactly where the handguard
            // ends.
            g.mag = Mag::Helical; g.magAt = 14; g.magLength = 22; g.muzzleBrake = true;
            return longGun(g);
        });
        t.insert(QStringLiteral("mp7"), [] {
            LongGun g = rifle();
            g.stockKind = Stock::Stub; g.stock = 7; g.receiver = 22; g.height = 8.5; g.guard = 7; g.barrel = 4;
            g.grip = 8; g.mag = Mag::InGrip; g.magLength = 17; g.sight = Sight::Rail; g.frontPost = false;
            g.foregrip = true;
            return longGun(g);
        });
        const auto compact = [](bool stockFolded, bool suppressed) {
            LongGun g = rifle();
            // Without a stock its length must be 0, since the receiver starts at that distance
            // from the origin.
            g.stockKind = stockFolded ? Stock::Stub : Stock::None; g.stock = stockFolded ? 6 : 0;
            g.receiver = 22; g.height = 7.5; g.guard = 6; g.barrel = suppressed ? 2 : 4; g.grip = 8;
            g.mag = Mag::InGrip; g.magLength = 16; g.sight = Sight::Rail; g.frontPost = false;
            g.foregrip = true; g.suppressor = suppressed;
            return longGun(g);
        };
        t.insert(QStringLiteral("mp9"), [compact] { return compact(true, false); });
        t.insert(QStringLiteral("tmp"), [compact] { return compact(false, true); });
        t.insert(QStringLiteral("mac10"), [] {
            LongGun g = rifle();
            // The handguard length of 0 lets the barrel leave the receiver directly.
            g.stockKind = Stock::Wire; g.stock = 10; g.receiver = 20; g.height = 9; g.guard = 0; g.barrel = 5;
            g.barrelHeight = 2.4; g.grip = 9; g.mag = Mag::InGrip; g.magLength = 18; g.sight = Sight::None;
            g.frontPost = false;
            return longGun(g);
        });
        t.insert(QStringLiteral("ump45"), [] {
            LongGun g = rifle();
            g.stockKind = Stock::Skeleton; g.stock = 20; g.receiver = 26; g.guard = 12; g.barrel = 5;
            g.mag = Mag::Straight; g.magAt = 15; g.magLength = 14; g.magWidth = 6.0;
            return longGun(g);
        });
        t.insert(QStringLiteral("mp5"), [] {
            LongGun g = rifle();
            g.stock = 20; g.receiver = 26; g.height = 7.5; g.guard = 12; g.barrel = 5;
            g.mag = Mag::Curved; g.magAt = 15; g.magLength = 12; g.magWidth = 4.8;
            return longGun(g);
        });
        const auto pumpGun = [](Stock stock, Material material, qreal barrel, bool pump) {
            LongGun g = rifle();
            // With no handguard, the barrel and the tube below it both start at the receiver.
            g.stockKind = stock; g.stockMaterial = material; g.stock = 24; g.receiver = 22; g.guard = 0;
            g.barrel = barrel; g.barrelHeight = 2.2; g.mag = Mag::Tube; g.frontPost = false; g.pump = pump;
            // The tube does not use this position, but addGrip does: 10 - 6 + 0.5 = 4.5 is too
            // short for a trigger guard, so none appears.
            g.magAt = 10;
            return longGun(g);
        };
        t.insert(QStringLiteral("nova"), [pumpGun] { return pumpGun(Stock::Solid, Material::Polymer, 44, true); });
        t.insert(QStringLiteral("m3"), [pumpGun] { return pumpGun(Stock::Solid, Material::Polymer, 40, true); });
        t.insert(QStringLiteral("xm1014"), [pumpGun] { return pumpGun(Stock::Skeleton, Material::Polymer, 36, false); });
        t.insert(QStringLiteral("mag7"), [] {
            LongGun g = rifle();
            g.stockKind = Stock::Stub; g.stock = 8; g.receiver = 22; g.height = 9; g.guard = 0; g.barrel = 22;
            g.barrelHeight = 2.6; g.grip = 6; g.mag = Mag::InGrip; g.magLength = 15; g.frontPost = false;
            g.pump = true; g.sight = Sight::Rail;
            return longGun(g);
        });
        t.insert(QStringLiteral("sawedoff"), [] {
            LongGun g = rifle();
            g.stockKind = Stock::None; g.stock = 0; g.receiver = 22; g.guard = 0; g.barrel = 18;
            // Turning the pistol grip off keeps addGrip from drawing a polymer one; the wooden
            // grip is added to the finished gun below.
            g.barrelHeight = 2.4; g.pistolGrip = false; g.mag = Mag::Tube; g.frontPost = false; g.pump = true; g.magAt = 10;
            Silhouette s = longGun(g);
            // Wooden pistol grip where the stock was cut off.
            QPainterPath grip;
            grip.moveTo(1.0, 0.6);
            grip.quadTo(-5.0, 4.0, -7.4, 14.6);
            grip.lineTo(-2.6, 15.6);
            grip.quadTo(-1.4, 10.0, 3.2, 8.4);
            grip.closeSubpath();
            // The grip extends to x -7.4, left of the origin. That is allowed, because fitting
            // works from the actual bounds.
            s.add(grip, Material::Wood);
            return s;
        });
        const auto machineGun = [](Stock stock, bool carry, qreal guard) {
            LongGun g = rifle();
            g.stockKind = stock; g.receiver = 32; g.height = 9; g.guard = guard; g.barrel = 14;
            // For this box magazine the length of 13 is its width along the gun.
            g.mag = Mag::Box; g.magAt = 13; g.magLength = 13; g.grip = 5; g.bipod = true; g.frontPost = true;
            g.sight = carry ? Sight::CarryHandle : Sight::Rail; g.muzzleBrake = true;
            return longGun(g);
        };
        t.insert(QStringLiteral("m249"), [machineGun] { return machineGun(Stock::Skeleton, true, 16); });
        t.insert(QStringLiteral("negev"), [machineGun] { return machineGun(Stock::Solid, false, 22); });

        // Returns a function that owns a copy of the record. A reference would dangle, as the
        // argument is a temporary.
        const auto handgun = [](const Pistol &p) { return [p] { return pistol(p); }; };
        // Values in order: slide, height, grip length, grip slant, then hammer, tapered nose,
        // square guard and frame rail.
        t.insert(QStringLiteral("deagle"), handgun({34, 7.6, 13, 4.2, true, true, false, false}));
        t.insert(QStringLiteral("glock"), handgun({27, 6.2, 13, 3.0, false, false, true, true}));
        t.insert(QStringLiteral("p2000"), handgun({28, 6.2, 13.5, 3.2, true, false, false, true}));
        t.insert(QStringLiteral("usp"), handgun({30, 6.4, 13.5, 3.2, true, false, false, true}));
        t.insert(QStringLiteral("p250"), handgun({27, 6.0, 13, 3.0, true, false, true, false}));
        t.insert(QStringLiteral("p228"), handgun({27, 6.0, 13.5, 3.6, true, false, false, false}));
        t.insert(QStringLiteral("fiveseven"), handgun({30, 5.6, 14, 3.4, false, false, true, true}));
        t.insert(QStringLiteral("elite"), [] {
            const Pistol beretta{31, 6.0, 13.5, 3.4, true, false, false, false};
            Silhouette front = pistol(beretta);
            // The second pistol is shifted 9 units right and 5 up, measured in weapon units before
            // scaling.
            front.addShadowCopy(pistol(beretta), QPointF(9, -5));
            return front;
        });
        t.insert(QStringLiteral("tec9"), [] { return tec9(); });
        t.insert(QStringLiteral("taser"), [] { return taser(); });
        t.insert(QStringLiteral("knife"), [] { return knife(); });
        t.insert(QStringLiteral("hegrenade"), [] { return grenade(); });
        return t;
    }();
    return table;
}

// ---------------------------------------------------------------------------
// Rendering

QLinearGradient verticalGradient(const QRectF &box, const QColor &top, const QColor &bottom)
{
    // Runs straight down the given box. Passing the same box for several materials gives them one
    // common light from top to bottom.
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(0.45, mixed(top, bottom, 0.35));
    gradient.setColorAt(1, bottom);
    return gradient;
}

// Uses one scale for both axes, so proportions are kept. A gun 86 x 22 is limited by its width,
// 184 / 86 = 2.14, and a pistol 30 x 21 by its height, 68 / 21 = 3.24. The shape needs a width and
// height above zero, since both are divisors.
QTransform fitting(const QRectF &shape)
{
    // Long guns fill the width; short ones stop at the height so pistols stay pistol-sized.
    const QRectF target(8, 6, kWidth - 16, kHeight - 12);
    const qreal scale = std::min(target.width() / shape.width(), target.height() / shape.height());
    const QPointF centre = target.center();
    QTransform transform;
    // Qt applies these in reverse to the points: the shape's centre goes to the origin, is scaled
    // there, and then moves to the middle of the target.
    transform.translate(centre.x(), centre.y());
    transform.scale(scale, scale);
    transform.translate(-shape.center().x(), -shape.center().y());
    return transform;
}

// Paints from back to front: the rear copy, the metal base, polymer, wood, grooves and last the
// highlight.
QImage render(const Silhouette &s)
{
    const QPainterPath outline = s.outline();
    // Includes the rear copy, so a pair is scaled to fit together instead of the second pistol
    // being cut off.
    const QRectF bounds = outline.boundingRect().united(s.behind().boundingRect());
    const QTransform transform = fitting(bounds);
    // The path is transformed, not the painter, so the gap and highlight widths below are real
    // pixels and look alike on large and small weapons.
    const QPainterPath shape = transform.map(outline);
    const QRectF box = shape.boundingRect();

    QImage image = blankImage(kWidth, kHeight);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    if (!s.behind().isEmpty()) {
        const QPainterPath back = transform.map(s.behind());
        painter.fillPath(back, verticalGradient(back.boundingRect(), QColor(0x9A, 0xA4, 0xAA), QColor(0x5A, 0x63, 0x68)));
        QPainterPathStroker gap;
        gap.setWidth(3.0);
        // This mode erases what the stroke covers. The band reaches 1.5 pixels beyond the front
        // outline, leaving a transparent gap between the two pistols; its inner half is covered by
        // the front shape afterwards.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        painter.fillPath(gap.createStroke(shape), Qt::black);
        // Must be restored, or the following fills would erase instead of paint.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    painter.fillPath(shape, verticalGradient(box, QColor(0xF4, 0xF6, 0xF7), QColor(0xA3, 0xAD, 0xB3)));
    // Keeps the material layers and grooves within the silhouette, including around its holes.
    painter.setClipPath(shape);
    // Uses the box of the whole weapon, not that of the polymer parts, so their shading matches
    // the metal beside them.
    painter.fillPath(transform.map(s.polymer()), verticalGradient(box, QColor(0x93, 0x9D, 0xA3), QColor(0x55, 0x5E, 0x63)));
    painter.fillPath(transform.map(s.wood()), verticalGradient(box, QColor(0xE0, 0xA2, 0x62), QColor(0x8C, 0x57, 0x2C)));
    painter.fillPath(transform.map(s.grooves()), QColor(0x1E, 0x24, 0x27, 190));

    // A thin light edge on top of every part gives the flat shape some volume.
    painter.setClipping(false);
    // Subtracting a copy moved one pixel down leaves a strip one pixel high along edges that face
    // upwards, including the lower rim of each hole. The clip is switched off first so that it
    // does not affect this strip.
    QPainterPath lit = shape.translated(0, 1.0);
    painter.fillPath(shape.subtracted(lit), QColor(255, 255, 255, 120));
    return image;
}

} // namespace

QImage drawWeapon(const QString &shape)
{
    const auto builder = builders().constFind(shape);
    // An unknown name gives a null image rather than a placeholder, so callers should check
    // isNull(). Both calls return the same static table, which makes the two iterators comparable.
    if (builder == builders().constEnd())
        return {};
    return render((*builder)());
}

} // namespace artgen
