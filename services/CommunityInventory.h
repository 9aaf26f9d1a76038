#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <chrono>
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
        Items,        // a well-formed reply (no `assets` and a count of 0: an empty inventory)
        Private,      // 403 `null`: a private inventory or profile
        Hidden,       // well-formed, no `assets`, a count above 0: items held back for now
        NotOwned,     // 500 with an `error`: the player does not own the game
        Unavailable,  // 500 with an `error` of a passing fault on Steam's side
        Busy,         // 429: too many requests
        CountRefused, // 400 `null`: `count` above the cap
        Failed,       // anything else
        TooLarge,     // the load passed one of CommunityInventory's caps
        TimedOut,     // the load passed its deadline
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
// and saves the reply as "backpacks/<steamid>.json". When the request fails, or its first page
// lists none of a count above 0 (Hidden), the saved reply is read instead. Pages are read, and
// the reply merged and saved, on the app's ordered work: each outcome still comes back as a
// later event on this object's thread, in order.
// A server that never stops paging cannot take the app's memory or hold the spinner: a load
// that passes one of the caps below ends as TooLarge, one that passes its deadline as TimedOut,
// and neither saves anything.
class CommunityInventory : public QObject
{
    Q_OBJECT
public:
    // Real inventories hold a few thousand items and a Steam account's limit is in the tens of
    // thousands: a load holds at most this many assets, in at most this many pages (2000 a page)
    // of at most this many bytes in all. The saved copy is read back with the same byte limit,
    // and one that would be larger is not saved.
    static constexpr qsizetype maximumItems = 100000;
    static constexpr int maximumPages = 50;
    static constexpr qint64 maximumBytes = 32 * 1024 * 1024;
    // The whole load, every page included (each page also has the request's own time-out).
    static constexpr std::chrono::milliseconds defaultDeadline{120000};

    CommunityInventory(const Settings &settings, platform::HttpClient &http, platform::AppStorage &storage,
                       QObject *parent = nullptr);
    ~CommunityInventory() override;

    // "backpacks/<steamid>.json"; empty unless the Steam ID is all decimal digits.
    static QString cacheFile(const QString &steamId);
    // Test knob: the deadline of the loads started from now on; zero restores defaultDeadline.
    static void setDeadlineForTesting(std::chrono::milliseconds deadline);

    void load(const QString &steamId);
    void abort();

signals:
    // `outcome` is the server's (Items on success); `fromCache` says the items are the saved
    // reply's, shown because the server's failed. Only Items replaces the saved reply.
    void finished(const QList<services::InventoryItem> &items, services::InventoryPage::Outcome outcome,
                  bool fromCache);

private:
    void request(const QString &startAssetId);
    void answeredHandler(int status, const QByteArray &body);
    void pageRead(const InventoryPage &page, const QByteArray &body);
    void failedHandler();
    void deadlinePassed();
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
    qint64 m_pageBytes = 0;
    QTimer m_deadline;
    // Filled by the page reads on the worker threads, one page after another, so that the
    // pages' items are made, joined and released there; read here once the last page is in.
    std::shared_ptr<QList<InventoryItem>> m_items;
    QSet<QString> m_seenAssetIds;
    quint64 m_ticket = 0; // results of work handed in before the last abort are dropped
};

} // namespace services

Q_DECLARE_METATYPE(services::InventoryItem)
