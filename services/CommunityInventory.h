#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

#include "services/Settings.h"

namespace platform {
class AppStorage;
class HttpClient;
class HttpGet;
class OrderedWork;
}

namespace services {

// One item of a player's inventory in today's community form: an asset joined to its
// description. Texts are as the reply gives them; colours are "#rrggbb" or empty.
struct InventoryItem
{
    QString assetId;
    QString name;
    QString nameColor;
    QString type;
    QString iconUrl;     // the picture token (see inventoryPicture)
    QString quality;     // internal_name of the `Quality` tag: "normal", "strange", ...
    QString rarity;      // the `Rarity` tag's name ("Consumer Grade")
    QString rarityColor;
    QString exterior;    // the `Exterior` tag's name ("Minimal Wear")
    QString wear;        // the wear value, when the reply carries it
    friend bool operator==(const InventoryItem &, const InventoryItem &) = default;
};

// One page of the community inventory, read from its HTTP status and body.
struct InventoryPage
{
    enum class Outcome {
        Items,        // a well-formed reply (with no `assets`: an empty inventory)
        Private,      // 403 `null`: a private inventory or profile
        NotOwned,     // 500 with an `error`: the player does not own the game
        Busy,         // 429: too many requests
        CountRefused, // 400 `null`: `count` above the cap
        Failed,       // anything else
    };
    Outcome outcome = Outcome::Failed;
    QList<InventoryItem> items;
    bool moreItems = false;
    QString lastAssetId;
    int totalCount = 0;
};

InventoryPage readInventoryPage(int httpStatus, const QByteArray &body);

// The pages of one load as one reply of the same form (all assets and descriptions, no paging
// keys), which is what the cache file holds. A single page is kept byte for byte.
QByteArray mergedInventoryReply(const QList<QByteArray> &pages);

// Loads a player's whole community inventory: pages by `start_assetid` while `more_items` says
// so (a repeated `last_assetid` ends it), once more without `count` when `count` is refused,
// and saves the reply as "backpacks/<steamid>.json". When the request fails the saved reply is
// read instead. Pages are read, and the reply merged and saved, on the app's ordered work: each
// outcome still comes back as a later event on this object's thread, in order.
class CommunityInventory : public QObject
{
    Q_OBJECT
public:
    // More pages than any inventory needs at 2000 items a page.
    static constexpr int maximumPages = 50;

    CommunityInventory(const Settings &settings, platform::HttpClient &http, platform::AppStorage &storage,
                       QObject *parent = nullptr);
    ~CommunityInventory() override;

    // "backpacks/<steamid>.json"; empty unless the Steam ID is all decimal digits.
    static QString cacheFile(const QString &steamId);

    void load(const QString &steamId);
    void abort();

signals:
    // `outcome` is the server's (Items on success); `fromCache` says the items are the saved
    // reply's, shown because the server's failed.
    void finished(const QList<services::InventoryItem> &items, services::InventoryPage::Outcome outcome,
                  bool fromCache);

private:
    void request(const QString &startAssetId);
    void answeredHandler(int status, const QByteArray &body);
    void pageRead(const InventoryPage &page, const QByteArray &body);
    void failedHandler();
    void serverFailed(InventoryPage::Outcome outcome);
    void finishFromServer();

    const Settings &m_settings;
    platform::AppStorage &m_storage;
    platform::OrderedWork &m_work;
    std::unique_ptr<platform::HttpGet> m_get;
    QString m_steamId;
    QString m_startAssetId;
    bool m_withCount = true;
    bool m_readingCache = false;
    InventoryPage::Outcome m_failure = InventoryPage::Outcome::Failed;
    QList<QByteArray> m_pages;
    // Filled by the page reads on the worker threads, one page after another, so that the
    // pages' items are made, joined and released there; read here once the last page is in.
    std::shared_ptr<QList<InventoryItem>> m_items;
    QSet<QString> m_seenAssetIds;
    quint64 m_ticket = 0; // results of work handed in before the last abort are dropped
};

} // namespace services

Q_DECLARE_METATYPE(services::InventoryItem)
