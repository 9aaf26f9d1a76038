#pragma once

#include <QList>
#include <QString>

namespace GOViews {

// A weapon of the CS:GO weapon list: `name` is the id of its stats ("total_kills_" + name)
// and of its picture ("qrc:/assets/goweapons/" + name + ".png").
struct WeaponEntry
{
    QString label;
    QString name;
    QString kind;
};

// Every CS:GO weapon with shots and hits stats, grouped by kind.
const QList<WeaponEntry> &weaponEntries();

// The weapon whose item definition index the last match's favourite weapon stat holds: its
// shown name and the weapon id whose picture stands for it. An unknown index gives none.
struct FavouriteWeapon
{
    QString label;
    QString pictureId;
};
FavouriteWeapon weaponForDefinitionIndex(int defindex);

} // namespace GOViews
