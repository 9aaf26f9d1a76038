#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QString>

// Shared tools of the picture generator: the faces it draws with, glyph outlines,
// a seeded random source and the one way pictures are made and saved.
namespace artgen {

struct Faces
{
    QString display; // Bebas Neue: titles and labels on pictures
    QString caption; // League Spartan: small lines under titles
    QString iconFile; // Material Design Icons, read as outlines
};

// Registers the bundled faces; false (with the missing file in error) when one is absent.
bool loadFaces(Faces &faces, QString *error);
const Faces &faces();

// The outline of an icon font glyph, its em square mapped onto (0,0)-(size,size).
QPainterPath glyphPath(char32_t codepoint, qreal size);

// A transparent, premultiplied ARGB picture ready for painting.
QImage blankImage(int width, int height);

// Writes the picture as PNG, creating the folder; false on failure.
bool savePng(const QImage &image, const QString &path);

// splitmix64: the same sequence for the same seed on every machine, unlike std's distributions.
class Random
{
public:
    explicit Random(quint64 seed) : m_state(seed) {}
    static Random fromText(const QString &text);

    quint64 next();
    qreal uniform(); // [0, 1)
    qreal range(qreal low, qreal high);
    int below(int bound); // [0, bound)
    bool chance(qreal probability) { return uniform() < probability; }

private:
    quint64 m_state;
};

QColor mixed(const QColor &a, const QColor &b, qreal amountOfB);
QColor withAlpha(QColor colour, int alpha);

} // namespace artgen
