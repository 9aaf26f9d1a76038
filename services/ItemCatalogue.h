#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace services {

// Today's item catalogue: the community's JSON lists of the game's items (weapons, skins,
// stickers, cases, agents...), one file per kind of item. The cache file holds every file's
// array under its file name in one JSON object, so that one parse reads the whole catalogue.
// Texts stay views into the parsed document, which the catalogue keeps: tens of thousands of
// items are listed without a string made for each until its row is drawn.
class ItemCatalogue
{
public:
    // The catalogue's files, in the order they are fetched and listed.
    enum class Kind { Weapon, Skin, Sticker, Case, Agent, Charm, Collectible, MusicKit, Key, Patch, Graffiti, Tool };

    struct FileKind
    {
        const char *file; // "skins.json"
        Kind kind;
        const char *label; // shown as the item's kind
    };
    static const std::vector<FileKind> &files();
    static QString kindLabel(Kind kind);

    // A collection or a case the item comes from.
    struct Ref
    {
        std::string_view name;
        std::string_view image;
    };

    struct Item
    {
        Kind kind = Kind::Weapon;
        std::string_view id;
        std::string_view name;
        std::string_view description;
        std::string_view image;
        std::string_view rarity;
        std::string_view rarityColor; // "#rrggbb", or empty when the catalogue gives none or a malformed one
        std::string_view weapon;
        std::string_view category;
        std::string_view pattern;
        std::string_view team;
        double minFloat = -1; // negative when absent
        double maxFloat = -1;
        bool stattrak = false;
        bool souvenir = false;
        // Indices into refs(): collections first, then cases.
        quint32 firstRef = 0;
        quint16 collectionCount = 0;
        quint16 caseCount = 0;
    };

    // Texts longer than this are cut (at a character's start): a name or a description of
    // megabytes would only stall the list's drawing.
    static constexpr size_t longestName = 512;
    static constexpr size_t longestText = 16 * 1024;
    // A whole catalogue larger than this is refused unread (the real one is a few tens of MB).
    static constexpr qsizetype largestCatalogue = 64 * 1024 * 1024;

    // The cache file's form; null when `bytes` is no JSON object or holds no item at all.
    // Runs off the UI thread.
    static std::shared_ptr<const ItemCatalogue> read(QByteArray bytes);
    // One downloaded file: a JSON array holding at least one item with a name. A refusal page,
    // a cut body, `null` or an empty array is not.
    static bool isCatalogueFile(const QByteArray &body);
    // The cache file's bytes from the files' bodies, each taken as it came.
    static QByteArray combine(const QList<std::pair<QByteArray, QByteArray>> &fileBodies);

    qsizetype size() const { return qsizetype(m_items.size()); }
    const Item &item(qsizetype index) const { return m_items[size_t(index)]; }
    QList<Ref> collections(const Item &item) const;
    QList<Ref> cases(const Item &item) const;

    // Rows whose name holds `term` at any position, ASCII letters compared without case, in
    // catalogue order. The empty term keeps every item.
    QList<qsizetype> matching(const QString &term) const;

    static QString text(std::string_view view) { return QString::fromUtf8(view.data(), qsizetype(view.size())); }

    ~ItemCatalogue();

private:
    struct Parsed;
    ItemCatalogue();
    void readFile(Kind kind, const void *array);
    void readItem(Kind kind, const void *object);

    std::unique_ptr<Parsed> m_parsed;
    std::vector<Item> m_items;
    std::vector<Ref> m_refs;
    // Every name with its ASCII letters in lower case, one after another, for the search.
    std::string m_foldedNames;
    std::vector<quint32> m_nameEnds;
};

// A row record of the catalogue: one item, with the catalogue that holds it kept alive.
struct CatalogueEntry
{
    std::shared_ptr<const ItemCatalogue> catalogue;
    qsizetype index = -1;

    bool isValid() const { return catalogue && index >= 0 && index < catalogue->size(); }
    const ItemCatalogue::Item &item() const { return catalogue->item(index); }
};

} // namespace services

Q_DECLARE_METATYPE(services::CatalogueEntry)
