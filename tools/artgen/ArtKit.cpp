/*
 * Provides the font, image and random-number helpers that the drawing code builds on. loadFaces()
 * must succeed before glyphPath() is used, because only then is the icon font's path stored in the
 * shared g_faces. Images start premultiplied in blankImage() and are converted to straight alpha
 * when savePng() writes them. Draws from Random all go through next(), so adding or reordering a
 * call shifts the values that follow.
 */
#include "ArtKit.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImageWriter>
#include <QRawFont>

namespace artgen {

namespace {

Faces g_faces;

QString fontFile(const char *relative)
{
    return QStringLiteral(VORANDEL_FONT_DIR "/") + QString::fromUtf8(relative);
}

QString registerFace(const QString &path, QString *error)
{
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    // The empty string returned here is what loadFaces() tests for.
    if (id < 0 || families.isEmpty()) {
        *error = path;
        return {};
    }
    return families.first();
}

} // namespace

// Each failure overwrites error, so with several faces missing it names the last one checked. On
// failure the caller's struct may be partly filled, while g_faces stays untouched.
bool loadFaces(Faces &faces, QString *error)
{
    faces.display = registerFace(fontFile("opentype/bebas-neue/BebasNeue-Regular.otf"), error);
    faces.caption = registerFace(fontFile("opentype/league-spartan/LeagueSpartan-Regular.otf"), error);
    faces.iconFile = fontFile("truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf");
    if (!QFileInfo::exists(faces.iconFile))
        *error = faces.iconFile;
    if (faces.display.isEmpty() || faces.caption.isEmpty() || !QFileInfo::exists(faces.iconFile))
        return false;
    g_faces = faces;
    return true;
}

const Faces &faces()
{
    return g_faces;
}

QPainterPath glyphPath(char32_t codepoint, qreal size)
{
    // The icon font draws its 24-unit grid over the em square, whose top sits 7/8 em
    // above the baseline.
    const QRawFont font(g_faces.iconFile, size, QFont::PreferNoHinting);
    const char32_t text[] = {codepoint};
    const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(text, 1));
    if (glyphs.isEmpty())
        return {};
    QPainterPath path = font.pathForGlyph(glyphs.first());
    // Glyph outlines have their baseline at y 0 and rise into negative y; at size 24 this moves
    // them down by 21.
    path.translate(0, size * 7 / 8);
    return path;
}

QImage blankImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

bool savePng(const QImage &image, const QString &path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QImageWriter writer(path, "png");
    writer.setQuality(0); // Qt's PNG writer reads quality as inverse zlib level: 0 packs tightest
    return writer.write(image.convertToFormat(QImage::Format_ARGB32));
}

Random Random::fromText(const QString &text)
{
    // FNV-1a over the UTF-8 bytes: stable across runs, unlike qHash's per-process seed.
    quint64 hash = 1469598103934665603ULL;
    for (const char byte : text.toUtf8()) {
        // Without the cast, a signed char holding 0x80 or above would sign-extend and flip the
        // upper hash bits too.
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ULL;
    }
    return Random(hash);
}

quint64 Random::next()
{
    quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

qreal Random::uniform()
{
    // The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53 and 1 is never
    // reached.
    return static_cast<qreal>(next() >> 11) / static_cast<qreal>(1ULL << 53);
}

qreal Random::range(qreal low, qreal high)
{
    return low + (high - low) * uniform();
}

int Random::below(int bound)
{
    // A bound of 0 or less skips next(), so the sequence does not advance.
    return bound <= 0 ? 0 : static_cast<int>(next() % static_cast<quint64>(bound));
}

QColor mixed(const QColor &a, const QColor &b, qreal amountOfB)
{
    // An amount of 0 gives a and 1 gives b; with 0.25, reds of 0.2 and 0.6 mix to 0.3.
    const qreal keep = 1 - amountOfB;
    return QColor::fromRgbF(a.redF() * keep + b.redF() * amountOfB,
                            a.greenF() * keep + b.greenF() * amountOfB,
                            a.blueF() * keep + b.blueF() * amountOfB,
                            a.alphaF() * keep + b.alphaF() * amountOfB);
}

QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

} // namespace artgen
