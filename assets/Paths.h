#pragma once

#include <QList>
#include <QString>
#include <QUrl>

namespace assets {

// A row of a fixed weapon list: `name` is the weapon id (the suffix of its stat names and
// the base name of its picture), `label` the name shown.
struct WeaponEntry
{
    QString name;
    QString label;

    friend bool operator==(const WeaponEntry &, const WeaponEntry &) = default;
};

// Where the packaged files live. Everything is under qrc:/assets/, e.g.
// url("goweapons/ak47.png") or filePath("mySchema.xml").
class Paths
{
public:
    static QUrl url(const QString &relative);       // qrc:/assets/<relative>, for pictures and loaders
    static QString filePath(const QString &relative); // :/assets/<relative>, for QFile

    // The weapon lists, in display order (rifles, snipers, SMGs, heavy, pistols).
    static QList<WeaponEntry> goWeapons();
    static QList<WeaponEntry> cssWeapons();
};

} // namespace assets
