#include "GOViews/Weapons.h"

#include <QHash>

namespace GOViews {

const QList<WeaponEntry> &weaponEntries()
{
    static const QList<WeaponEntry> entries = [] {
        struct Row
        {
            const char *label;
            const char *name;
            const char *kind;
        };
        static constexpr Row rows[] = {
            {"AK-47", "ak47", "Rifles"},
            {"M4A4", "m4a1", "Rifles"},
            {"AUG", "aug", "Rifles"},
            {"SG 553", "sg556", "Rifles"},
            {"FAMAS", "famas", "Rifles"},
            {"Galil AR", "galilar", "Rifles"},
            {"AWP", "awp", "Sniper Rifles"},
            {"SSG 08", "ssg08", "Sniper Rifles"},
            {"G3SG1", "g3sg1", "Sniper Rifles"},
            {"SCAR-20", "scar20", "Sniper Rifles"},
            {"P90", "p90", "SMGs"},
            {"PP-Bizon", "bizon", "SMGs"},
            {"MP7", "mp7", "SMGs"},
            {"MP9", "mp9", "SMGs"},
            {"MAC-10", "mac10", "SMGs"},
            {"UMP-45", "ump45", "SMGs"},
            {"Nova", "nova", "Shotguns"},
            {"XM1014", "xm1014", "Shotguns"},
            {"MAG-7", "mag7", "Shotguns"},
            {"Sawed-Off", "sawedoff", "Shotguns"},
            {"M249", "m249", "Machine Guns"},
            {"Negev", "negev", "Machine Guns"},
            {"Desert Eagle", "deagle", "Pistols"},
            {"Glock-18", "glock", "Pistols"},
            {"P2000", "hkp2000", "Pistols"},
            {"P250", "p250", "Pistols"},
            {"Five-SeveN", "fiveseven", "Pistols"},
            {"Tec-9", "tec9", "Pistols"},
            {"Dual Berettas", "elite", "Pistols"},
            {"Zeus x27", "taser", "Equipment"},
        };
        QList<WeaponEntry> result;
        for (const Row &row : rows)
            result.append({QString::fromLatin1(row.label), QString::fromLatin1(row.name), QString::fromLatin1(row.kind)});
        return result;
    }();
    return entries;
}

FavouriteWeapon weaponForDefinitionIndex(int defindex)
{
    struct Definition
    {
        const char *label;
        const char *pictureId;
    };
    // Item definition indexes of the game's guns. Variants without a list entry of their own
    // (M4A1-S, USP-S, CZ75-Auto, R8 Revolver) show the picture of the gun they replace.
    static const QHash<int, Definition> definitions{
        {1, {"Desert Eagle", "deagle"}},  {2, {"Dual Berettas", "elite"}}, {3, {"Five-SeveN", "fiveseven"}},
        {4, {"Glock-18", "glock"}},       {7, {"AK-47", "ak47"}},          {8, {"AUG", "aug"}},
        {9, {"AWP", "awp"}},              {10, {"FAMAS", "famas"}},        {11, {"G3SG1", "g3sg1"}},
        {13, {"Galil AR", "galilar"}},    {14, {"M249", "m249"}},          {16, {"M4A4", "m4a1"}},
        {17, {"MAC-10", "mac10"}},        {19, {"P90", "p90"}},            {24, {"UMP-45", "ump45"}},
        {25, {"XM1014", "xm1014"}},       {26, {"PP-Bizon", "bizon"}},     {27, {"MAG-7", "mag7"}},
        {28, {"Negev", "negev"}},         {29, {"Sawed-Off", "sawedoff"}}, {30, {"Tec-9", "tec9"}},
        {31, {"Zeus x27", "taser"}},      {32, {"P2000", "hkp2000"}},      {33, {"MP7", "mp7"}},
        {34, {"MP9", "mp9"}},             {35, {"Nova", "nova"}},          {36, {"P250", "p250"}},
        {38, {"SCAR-20", "scar20"}},      {39, {"SG 553", "sg556"}},       {40, {"SSG 08", "ssg08"}},
        {60, {"M4A1-S", "m4a1"}},         {61, {"USP-S", "hkp2000"}},      {63, {"CZ75-Auto", "fiveseven"}},
        {64, {"R8 Revolver", "deagle"}},
    };
    const auto it = definitions.constFind(defindex);
    if (it == definitions.constEnd())
        return {};
    return {QString::fromLatin1(it->label), QString::fromLatin1(it->pictureId)};
}

} // namespace GOViews
