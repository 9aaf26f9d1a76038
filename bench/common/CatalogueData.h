#pragma once
// A synthetic item catalogue of today's size: 25,000 items in the twelve files' form, about
// 19 MB as the app caches it (one JSON object holding each file's array). The items follow the
// shapes of the hand-written fixtures: skins with wears, collections and cases, stickers with
// capsules, the other kinds plainer; every text differs, as the real ones do.
#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

#include "services/ItemCatalogue.h"

namespace bench {

namespace catalogue_detail {

inline QByteArray image(const char *folder, int i)
{
    return "\"https://raw.githubusercontent.com/ByMykel/counter-strike-image-tracker/main/static/panorama/images/econ/"
        + QByteArray(folder) + "/item_" + QByteArray::number(i) + "_light_png.png\"";
}

inline QByteArray ref(const char *prefix, const char *folder, int i)
{
    return "{\"id\":\"" + QByteArray(prefix) + "-" + QByteArray::number(i) + "\",\"name\":\"The " + QByteArray(prefix)
        + " Number " + QByteArray::number(i) + "\",\"image\":" + image(folder, i) + "}";
}

inline QByteArray rarity(int i)
{
    static const char *const rarities[][3] = {
        {"rarity_common_weapon", "Consumer Grade", "#b0c3d9"}, {"rarity_uncommon_weapon", "Industrial Grade", "#5e98d9"},
        {"rarity_rare_weapon", "Mil-Spec Grade", "#4b69ff"},   {"rarity_mythical_weapon", "Restricted", "#8847ff"},
        {"rarity_legendary_weapon", "Classified", "#d32ce6"},  {"rarity_ancient_weapon", "Covert", "#eb4b4b"},
    };
    const auto &r = rarities[i % 6];
    return "{\"id\":\"" + QByteArray(r[0]) + "\",\"name\":\"" + r[1] + "\",\"color\":\"" + r[2] + "\"}";
}

inline QByteArray description(int i)
{
    return "\"Item " + QByteArray::number(i)
        + " is painted in two tones of swirling lines.\\\\n\\\\n<i>Line " + QByteArray::number(i * 7) + " of its flavour text</i>\"";
}

inline QByteArray skin(int i)
{
    QByteArray wears = "[";
    static const char *const names[] = {"Factory New", "Minimal Wear", "Field-Tested", "Well-Worn", "Battle-Scarred"};
    for (int w = 0; w < 5; ++w)
        wears += (w ? "," : "") + QByteArray("{\"id\":\"SFUI_InvTooltip_Wear_Amount_") + QByteArray::number(w)
            + "\",\"name\":\"" + names[w] + "\"}";
    wears += "]";
    const QByteArray n = QByteArray::number(i);
    return "{\"id\":\"skin-" + n + "\",\"name\":\"AK-47 | Pattern " + n + "\",\"description\":" + description(i)
        + ",\"weapon\":{\"id\":\"weapon_ak47\",\"weapon_id\":7,\"name\":\"AK-47\"},"
          "\"category\":{\"id\":\"csgo_inventory_weapon_category_rifles\",\"name\":\"Rifles\"},"
          "\"pattern\":{\"id\":\"cu_pattern_" + n + "\",\"name\":\"Pattern " + n + "\"},"
        + "\"min_float\":0.06,\"max_float\":0.8,\"rarity\":" + rarity(i) + ",\"stattrak\":" + (i % 2 ? "true" : "false")
        + ",\"souvenir\":" + (i % 5 ? "false" : "true") + ",\"paint_index\":\"" + n + "\",\"wears\":" + wears
        + ",\"collections\":[" + ref("collection", "set_icons", i % 90) + "],\"crates\":["
        + ref("crate", "weapon_cases", i % 40) + "],\"team\":{\"id\":\"both\",\"name\":\"Both Teams\"},\"legacy_model\":false,\"image\":"
        + image("default_generated", i) + "}";
}

inline QByteArray sticker(int i)
{
    const QByteArray n = QByteArray::number(i);
    return "{\"id\":\"sticker-" + n + "\",\"name\":\"Sticker | Team " + n + " | Major 20" + QByteArray::number(14 + i % 12)
        + "\",\"description\":" + description(i) + ",\"rarity\":" + rarity(i) + ",\"crates\":["
        + ref("capsule", "weapon_cases", i % 60) + "],\"tournament_event\":\"Major\",\"tournament_team\":\"Team " + n
        + "\",\"type\":\"Team\",\"effect\":\"Other\",\"image\":"
        + image("stickers", i) + "}";
}

inline QByteArray plain(const char *kind, int i)
{
    const QByteArray n = QByteArray::number(i);
    return "{\"id\":\"" + QByteArray(kind) + "-" + n + "\",\"name\":\"" + kind + " " + n + "\",\"description\":"
        + description(i) + ",\"rarity\":" + rarity(i) + ",\"market_hash_name\":\"" + kind + " " + n + "\",\"image\":"
        + image(kind, i) + "}";
}

} // namespace catalogue_detail

// `items` in all, a fifth of them skins, half stickers (the largest file, as in the real one),
// the rest spread over the other files.
inline QByteArray syntheticCatalogue(int items = 25000)
{
    using namespace catalogue_detail;
    const int skins = items / 5;
    const int stickers = items / 2;
    const int others = (items - skins - stickers) / 10;
    QList<std::pair<QByteArray, QByteArray>> files;
    int next = 0;
    for (const services::ItemCatalogue::FileKind &file : services::ItemCatalogue::files()) {
        const QByteArray name(file.file);
        int count = others;
        if (name == "skins.json")
            count = skins;
        else if (name == "stickers.json")
            count = stickers;
        else if (name == "tools.json")
            count = items - skins - stickers - others * 9;
        QByteArray array = "[";
        for (int k = 0; k < count; ++k, ++next) {
            if (k)
                array += ",\n";
            array += name == "skins.json" ? skin(next) : name == "stickers.json" ? sticker(next) : plain(file.label, next);
        }
        array += "]";
        files.append({name, array});
    }
    return services::ItemCatalogue::combine(files);
}

} // namespace bench
