#pragma once

#include <QList>
#include <QString>

namespace viewsStats {

// A weapon of the CS:S weapon list: `name` prefixes its figures on the stats page
// (name + "_shots", ...) and names its picture ("qrc:/assets/cssweapons/" + name + ".png").
struct CssWeaponEntry
{
    QString label;
    QString name;
};

const QList<CssWeaponEntry> &cssWeaponEntries();

// The shown name of a weapon id; empty for an id that is not in the list.
QString cssWeaponLabel(const QString &weaponId);

// The weapon id of the game's weapon number (the favourite weapon of the last match); empty
// when the number names no weapon with a picture.
QString cssWeaponIdForNumber(int number);

} // namespace viewsStats
