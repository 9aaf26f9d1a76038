// vorandel-artgen <outdir>: writes every picture the app packages. Run offscreen:
//   QT_QPA_PLATFORM=offscreen vorandel-artgen build/assets/art

#include "AppIcon.h"
#include "ArtKit.h"
#include "Icons.h"
#include "Lists.h"
#include "Maps.h"
#include "MenuTiles.h"
#include "Qualities.h"
#include "Weapons.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

namespace {

using namespace artgen;

class Writer
{
public:
    explicit Writer(const QString &root) : m_root(root) {}

    void image(const QString &relative, const QImage &picture)
    {
        if (picture.isNull()) {
            fail(relative, QStringLiteral("nothing drawn"));
            return;
        }
        if (!savePng(picture, m_root.filePath(relative)))
            fail(relative, QStringLiteral("cannot write"));
    }

    void text(const QString &relative, const QByteArray &content)
    {
        QFile file(m_root.filePath(relative));
        if (!QDir().mkpath(QFileInfo(file).absolutePath()) || !file.open(QIODevice::WriteOnly)
            || file.write(content) != content.size())
            fail(relative, QStringLiteral("cannot write"));
    }

    void fail(const QString &relative, const QString &why)
    {
        QTextStream(stderr) << "vorandel-artgen: " << relative << ": " << why << '\n';
        m_ok = false;
    }

    bool ok() const { return m_ok; }

private:
    QDir m_root;
    bool m_ok = true;
};

void writeIcons(Writer &out)
{
    for (const IconSpec &icon : titleBarIcons()) {
        for (int density : iconDensities())
            out.image(QStringLiteral("icons/%1-%2.png").arg(icon.name).arg(density), drawIcon(icon, iconPixels(density)));
    }
}

void writeMenu(Writer &out)
{
    for (const MenuTile &tile : menuTiles()) {
        out.image(QStringLiteral("menu/%1.png").arg(tile.file), drawMenuTile(tile));
        for (int density : iconDensities())
            out.image(QStringLiteral("menu/%1-%2.png").arg(tile.file).arg(density),
                      drawMenuTile(tile, menuTileSize(density)));
    }
}

void writeWeapons(Writer &out, const QString &folder)
{
    const QList<ListEntry> weapons = readList(folder);
    if (weapons.isEmpty())
        out.fail(folder, QStringLiteral("empty weapon list"));
    for (const ListEntry &weapon : weapons)
        out.image(QStringLiteral("%1/%2.png").arg(folder, weapon.id), drawWeapon(weapon.shape));
    out.text(folder + QStringLiteral("/weapons.txt"), weaponsText(weapons));
}

void writeMaps(Writer &out, const QString &folder)
{
    const QList<ListEntry> maps = readList(folder);
    if (maps.isEmpty())
        out.fail(folder, QStringLiteral("empty map list"));
    for (const ListEntry &map : maps)
        out.image(QStringLiteral("%1/%2.png").arg(folder, map.id), drawMap(map.id, map.label));
}

void writeQualities(Writer &out)
{
    for (int quality = 0; quality <= kHighestQuality; ++quality)
        out.image(QStringLiteral("qualities/%1.png").arg(quality), drawQuality(quality));
}

void writeAppIcons(Writer &out)
{
    out.image(QStringLiteral("app/vorandel.png"), drawAppIcon(512));
    // The sizes desktops and software centres look for (hicolor), each drawn at its own size.
    for (int size : {256, 128, 64, 48})
        out.image(QStringLiteral("app/vorandel-%1.png").arg(size), drawAppIcon(size));
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: vorandel-artgen <outdir>\n";
        return 2;
    }
    Faces loaded;
    QString missing;
    if (!loadFaces(loaded, &missing)) {
        QTextStream(stderr) << "vorandel-artgen: missing font " << missing << '\n';
        return 1;
    }

    Writer out(args.at(1));
    writeIcons(out);
    writeMenu(out);
    writeWeapons(out, QStringLiteral("goweapons"));
    writeWeapons(out, QStringLiteral("cssweapons"));
    writeMaps(out, QStringLiteral("gomaps"));
    writeMaps(out, QStringLiteral("cssmaps"));
    writeQualities(out);
    writeAppIcons(out);
    return out.ok() ? 0 : 1;
}
