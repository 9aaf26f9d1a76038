#include "services/ItemCatalogue.h"

#include <simdjson.h>

#include <algorithm>

namespace services {

namespace dom = simdjson::dom;

// The parsed document alone: the parser's own buffers (as large again) go once it has parsed.
struct ItemCatalogue::Parsed
{
    dom::document document;
};

namespace {

// At most `longest` bytes, ending before a character rather than inside one.
std::string_view cut(std::string_view text, size_t longest)
{
    if (text.size() <= longest)
        return text;
    size_t end = longest;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

std::string_view stringOf(dom::element value, size_t longest = ItemCatalogue::longestName)
{
    std::string_view text;
    if (value.get_string().get(text) != simdjson::SUCCESS)
        return {};
    return cut(text, longest);
}

// The `name` of an object value ({id, name, ...}); empty for anything else.
std::string_view nameOf(dom::element value)
{
    dom::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS)
        return {};
    dom::element name;
    if (object.at_key("name").get(name) != simdjson::SUCCESS)
        return {};
    return stringOf(name);
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string_view colourOf(std::string_view text)
{
    if (text.size() != 7 || text[0] != '#' || !std::all_of(text.begin() + 1, text.end(), isHexDigit))
        return {};
    return text;
}

// A float of the wear range: a number from 0 to 1, else absent.
double floatOf(dom::element value)
{
    double number = -1;
    if (value.get_double().get(number) != simdjson::SUCCESS || !(number >= 0 && number <= 1))
        return -1;
    return number;
}

bool boolOf(dom::element value)
{
    bool flag = false;
    return value.get_bool().get(flag) == simdjson::SUCCESS && flag;
}

char foldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool hasLoneSurrogate(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}

// simdjson reads up to its padding past the end of the input: give it room rather than have
// it copy the whole input into a buffer of its own.
std::string_view padded(QByteArray &bytes)
{
    if (bytes.capacity() - bytes.size() < qsizetype(simdjson::SIMDJSON_PADDING))
        bytes.reserve(bytes.size() + qsizetype(simdjson::SIMDJSON_PADDING));
    return {bytes.constData(), size_t(bytes.size())};
}

} // namespace

const std::vector<ItemCatalogue::FileKind> &ItemCatalogue::files()
{
    static const std::vector<FileKind> all = {
        {"base_weapons.json", Kind::Weapon, "Weapon"},    {"skins.json", Kind::Skin, "Skin"},
        {"stickers.json", Kind::Sticker, "Sticker"},      {"crates.json", Kind::Case, "Case"},
        {"agents.json", Kind::Agent, "Agent"},            {"keychains.json", Kind::Charm, "Charm"},
        {"collectibles.json", Kind::Collectible, "Collectible"}, {"music_kits.json", Kind::MusicKit, "Music Kit"},
        {"keys.json", Kind::Key, "Key"},                  {"patches.json", Kind::Patch, "Patch"},
        {"graffiti.json", Kind::Graffiti, "Graffiti"},    {"tools.json", Kind::Tool, "Tool"},
    };
    return all;
}

QString ItemCatalogue::kindLabel(Kind kind)
{
    for (const FileKind &file : files()) {
        if (file.kind == kind)
            return QLatin1String(file.label);
    }
    return {};
}

ItemCatalogue::ItemCatalogue() : m_parsed(std::make_unique<Parsed>()) {}
ItemCatalogue::~ItemCatalogue() = default;

std::shared_ptr<const ItemCatalogue> ItemCatalogue::read(QByteArray bytes)
{
    if (bytes.isEmpty() || bytes.size() > largestCatalogue)
        return nullptr;
    std::shared_ptr<ItemCatalogue> catalogue(new ItemCatalogue);
    const std::string_view input = padded(bytes);
    dom::object root;
    {
        dom::parser parser;
        if (parser.parse_into_document(catalogue->m_parsed->document, input.data(), input.size(), false).get_object().get(root)
            != simdjson::SUCCESS)
            return nullptr;
    }
    for (const dom::key_value_pair field : root) {
        const auto file = std::find_if(files().begin(), files().end(),
                                       [&](const FileKind &known) { return field.key == known.file; });
        if (file == files().end())
            continue;
        dom::array array;
        if (field.value.get_array().get(array) == simdjson::SUCCESS)
            catalogue->readFile(file->kind, &array);
    }
    if (catalogue->m_items.empty())
        return nullptr;
    return catalogue;
}

void ItemCatalogue::readFile(Kind kind, const void *array)
{
    const dom::array &items = *static_cast<const dom::array *>(array);
    m_items.reserve(m_items.size() + items.size());
    for (const dom::element value : items) {
        dom::object object;
        if (value.get_object().get(object) == simdjson::SUCCESS)
            readItem(kind, &object);
    }
}

// One pass over the item's fields: a look-up by key per field would scan them all each time.
void ItemCatalogue::readItem(Kind kind, const void *object)
{
    Item item;
    item.kind = kind;
    item.firstRef = quint32(m_refs.size());
    std::vector<Ref> cases;
    for (const dom::key_value_pair field : *static_cast<const dom::object *>(object)) {
        const std::string_view key = field.key;
        const dom::element value = field.value;
        if (key == "name") {
            // A key given twice: its first text counts, so that a file the download took reads back.
            if (item.name.empty())
                item.name = stringOf(value);
        } else if (key == "id") {
            item.id = stringOf(value);
        } else if (key == "description") {
            item.description = stringOf(value, longestText);
        } else if (key == "image") {
            item.image = stringOf(value, longestText);
        } else if (key == "rarity") {
            item.rarity = nameOf(value);
            dom::element colour;
            if (value.is_object() && value.get_object().at_key("color").get(colour) == simdjson::SUCCESS)
                item.rarityColor = colourOf(stringOf(colour));
        } else if (key == "weapon") {
            item.weapon = nameOf(value);
        } else if (key == "category") {
            item.category = nameOf(value);
        } else if (key == "pattern") {
            item.pattern = nameOf(value);
        } else if (key == "team") {
            item.team = nameOf(value);
        } else if (key == "min_float") {
            item.minFloat = floatOf(value);
        } else if (key == "max_float") {
            item.maxFloat = floatOf(value);
        } else if (key == "stattrak") {
            item.stattrak = boolOf(value);
        } else if (key == "souvenir") {
            item.souvenir = boolOf(value);
        } else if (key == "collections" || key == "crates") {
            dom::array refs;
            if (value.get_array().get(refs) != simdjson::SUCCESS)
                continue;
            std::vector<Ref> &into = key == "crates" ? cases : m_refs;
            for (const dom::element ref : refs) {
                const std::string_view name = nameOf(ref);
                if (name.empty())
                    continue;
                dom::element image;
                const bool hasImage = ref.is_object() && ref.get_object().at_key("image").get(image) == simdjson::SUCCESS;
                into.push_back({name, hasImage ? stringOf(image, longestText) : std::string_view()});
            }
        }
    }
    if (item.name.empty()) {
        m_refs.resize(item.firstRef); // a nameless entry lists nothing
        return;
    }
    constexpr size_t mostRefs = 0xFFFF;
    const size_t collections = std::min(m_refs.size() - item.firstRef, mostRefs);
    m_refs.resize(item.firstRef + collections);
    item.collectionCount = quint16(collections);
    item.caseCount = quint16(std::min(cases.size(), mostRefs));
    m_refs.insert(m_refs.end(), cases.begin(), cases.begin() + item.caseCount);
    for (const char c : item.name)
        m_foldedNames.push_back(foldAscii(c));
    m_nameEnds.push_back(quint32(m_foldedNames.size()));
    m_items.push_back(item);
}

QList<ItemCatalogue::Ref> ItemCatalogue::collections(const Item &item) const
{
    const auto first = m_refs.begin() + item.firstRef;
    return QList<Ref>(first, first + item.collectionCount);
}

QList<ItemCatalogue::Ref> ItemCatalogue::cases(const Item &item) const
{
    const auto first = m_refs.begin() + item.firstRef + item.collectionCount;
    return QList<Ref>(first, first + item.caseCount);
}

bool ItemCatalogue::isCatalogueFile(const QByteArray &body)
{
    if (body.isEmpty() || body.size() > largestCatalogue)
        return false;
    QByteArray bytes = body;
    const std::string_view input = padded(bytes);
    dom::parser parser;
    dom::array items;
    if (parser.parse(input.data(), input.size(), false).get_array().get(items) != simdjson::SUCCESS)
        return false;
    for (const dom::element value : items) {
        if (!nameOf(value).empty())
            return true;
    }
    return false;
}

QByteArray ItemCatalogue::combine(const QList<std::pair<QByteArray, QByteArray>> &fileBodies)
{
    qsizetype size = 2;
    for (const auto &[file, body] : fileBodies)
        size += file.size() + body.size() + 4;
    QByteArray all;
    all.reserve(size);
    all += '{';
    for (const auto &[file, body] : fileBodies) {
        if (all.size() > 1)
            all += ',';
        all += '"' + file + "\":";
        all += body;
    }
    all += '}';
    return all;
}

// One pass of find() over all names; a hit counts when it lies inside one name (the names are
// not separated), and the next look starts after the name it found.
QList<qsizetype> ItemCatalogue::matching(const QString &term) const
{
    QList<qsizetype> rows;
    if (hasLoneSurrogate(term))
        return rows;
    std::string wanted = term.toStdString();
    std::transform(wanted.begin(), wanted.end(), wanted.begin(), foldAscii);
    rows.reserve(size());
    if (wanted.empty()) {
        for (qsizetype row = 0; row < size(); ++row)
            rows.push_back(row);
        return rows;
    }
    const std::string_view names(m_foldedNames);
    size_t item = 0;
    for (size_t at = names.find(wanted); at != std::string_view::npos; at = names.find(wanted, at)) {
        while (m_nameEnds[item] <= at)
            ++item;
        if (at + wanted.size() <= m_nameEnds[item]) {
            rows.push_back(qsizetype(item));
            at = m_nameEnds[item];
            ++item;
            if (item == m_nameEnds.size())
                break;
        } else {
            ++at;
        }
    }
    return rows;
}

} // namespace services
