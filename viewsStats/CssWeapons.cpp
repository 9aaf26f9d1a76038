#include "viewsStats/CssWeapons.h"

#include <iterator>

namespace viewsStats {

const QList<CssWeaponEntry> &cssWeaponEntries()
{
    static const QList<CssWeaponEntry> entries = [] {
        struct Row
        {
            const char *label;
            const char *name;
        };
        static constexpr Row rows[] = {
            {"AK-47", "ak47"},     {"M4A1", "m4a1"},        {"FAMAS", "famas"},        {"Galil", "galil"},
            {"AUG", "aug"},        {"SG 552", "sg552"},     {"AWP", "awp"},            {"Scout", "scout"},
            {"SG 550", "sg550"},   {"G3SG1", "g3sg1"},      {"MP5 Navy", "mp5navy"},   {"P90", "p90"},
            {"TMP", "tmp"},        {"MAC-10", "mac10"},     {"UMP-45", "ump45"},       {"M3", "m3"},
            {"XM1014", "xm1014"},  {"M249", "m249"},        {"Desert Eagle", "deagle"}, {"USP", "usp"},
            {"Glock", "glock"},    {"P228", "p228"},        {"Dual Elites", "elite"},  {"Five-SeveN", "fiveseven"},
            {"Knife", "knife"},    {"HE Grenade", "hegrenade"},
        };
        QList<CssWeaponEntry> result;
        for (const Row &row : rows)
            result.append({QString::fromLatin1(row.label), QString::fromLatin1(row.name)});
        return result;
    }();
    return entries;
}

QString cssWeaponLabel(const QString &weaponId)
{
    for (const CssWeaponEntry &entry : cssWeaponEntries()) {
        if (entry.name == weaponId)
            return entry.label;
    }
    return {};
}

QString cssWeaponIdForNumber(int number)
{
    // The game's own weapon numbering; 6 (C4), 9 (smoke grenade) and 24 (flashbang) have no
    // picture of their own.
    static constexpr const char *byNumber[] = {
        "",      "p228",  "glock", "scout",   "hegrenade", "xm1014", "",      "mac10",
        "aug",   "",      "elite", "fiveseven", "ump45",   "sg550",  "galil", "famas",
        "usp",   "awp",   "mp5navy", "m249",  "m3",        "m4a1",   "tmp",   "g3sg1",
        "",      "deagle", "sg552", "ak47",   "knife",     "p90",
    };
    if (number < 0 || number >= int(std::size(byNumber)))
        return {};
    return QString::fromLatin1(byNumber[number]);
}

} // namespace viewsStats
