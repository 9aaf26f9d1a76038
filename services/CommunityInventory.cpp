#include "services/CommunityInventory.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <utility>

#include "platform/AppStorage.h"
#include "platform/HttpGet.h"
#include "platform/OrderedWork.h"
#include "services/SteamRequests.h"

namespace services {

namespace {

using Outcome = InventoryPage::Outcome;

// A page of 2000 items takes tens of milliseconds to read; a small reply (an error body, a
// short inventory) reads faster than the hop to a worker thread.
constexpr qsizetype readOffThreadFrom = 64 * 1024;

std::chrono::milliseconds deadlineOverride{0};

bool isNullBody(const QByteArray &body)
{
    return body.trimmed() == "null";
}

// Ids are strings of 64-bit numbers; a plain number is taken only while it is exact.
QString idText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (number >= 0 && number <= 9007199254740992.0 && number == double(qint64(number)))
            return QString::number(qint64(number));
    }
    return {};
}

bool isOne(const QJsonValue &value)
{
    return value.isBool() ? value.toBool() : value.isDouble() && value.toDouble() == 1.0;
}

QString colourText(const QJsonValue &value)
{
    const QString text = value.toString().trimmed();
    if (text.size() != 6)
        return {};
    for (const QChar c : text) {
        if (!c.isDigit() && !(c.toLower() >= u'a' && c.toLower() <= u'f'))
            return {};
    }
    return u'#' + text.toLower();
}

QString joinKey(const QJsonObject &object)
{
    const QString instance = idText(object.value(QLatin1String("instanceid")));
    return idText(object.value(QLatin1String("classid"))) + u'_' + (instance.isEmpty() ? QStringLiteral("0") : instance);
}

// The localized labels of the tags are not what they seem: read `category` and `internal_name`.
void readTags(const QJsonArray &tags, InventoryItem &item)
{
    for (const QJsonValue &value : tags) {
        const QJsonObject tag = value.toObject();
        const QString category = tag.value(QLatin1String("category")).toString();
        if (category == u"Quality") {
            item.quality = tag.value(QLatin1String("internal_name")).toString();
        } else if (category == u"Rarity") {
            item.rarity = tag.value(QLatin1String("localized_tag_name")).toString();
            item.rarityColor = colourText(tag.value(QLatin1String("color")));
        } else if (category == u"Exterior") {
            item.exterior = tag.value(QLatin1String("localized_tag_name")).toString();
        }
    }
}

InventoryItem describedItem(const QJsonObject &description)
{
    InventoryItem item;
    item.name = description.value(QLatin1String("name")).toString();
    if (item.name.isEmpty())
        item.name = description.value(QLatin1String("market_name")).toString();
    item.nameColor = colourText(description.value(QLatin1String("name_color")));
    item.type = description.value(QLatin1String("type")).toString();
    item.iconUrl = description.value(QLatin1String("icon_url")).toString();
    readTags(description.value(QLatin1String("tags")).toArray(), item);
    return item;
}

// The wear value of each asset that has one (property 2, "Wear Rating").
QHash<QString, QString> wearValues(const QJsonArray &properties)
{
    QHash<QString, QString> wear;
    for (const QJsonValue &value : properties) {
        const QJsonObject asset = value.toObject();
        for (const QJsonValue &propertyValue : asset.value(QLatin1String("asset_properties")).toArray()) {
            const QJsonObject property = propertyValue.toObject();
            const bool isWear = property.value(QLatin1String("propertyid")).toInt() == 2
                || property.value(QLatin1String("name")).toString() == u"Wear Rating";
            const QJsonValue floatValue = property.value(QLatin1String("float_value"));
            const QString text = floatValue.isDouble() ? QString::number(floatValue.toDouble(), 'g', 17) : floatValue.toString();
            if (isWear && !text.isEmpty())
                wear.insert(idText(asset.value(QLatin1String("assetid"))), text);
        }
    }
    return wear;
}

// Steam answers 500 with an `error` both to a player without the game and when its own inventory
// service fails for a moment; the latter's text names the EResult (55: a remote call failed,
// 20: the service is unavailable).
bool isPassingFault(const QJsonValue &error)
{
    static const QRegularExpression eresult(QStringLiteral("EResult (\\d+)\\b"));
    const QRegularExpressionMatch match = eresult.match(error.toString());
    return match.hasMatch() && (match.captured(1) == QLatin1String("20") || match.captured(1) == QLatin1String("55"));
}

bool isListOrAbsent(const QJsonObject &reply, const char *key)
{
    const QJsonValue value = reply.value(QLatin1String(key));
    return value.isUndefined() || value.isArray();
}

InventoryPage readItems(const QJsonObject &reply)
{
    InventoryPage page;
    if (!isOne(reply.value(QLatin1String("success"))) || !isListOrAbsent(reply, "assets")
        || !isListOrAbsent(reply, "descriptions") || !isListOrAbsent(reply, "asset_properties"))
        return page;
    page.outcome = Outcome::Items;

    QHash<QString, InventoryItem> described;
    for (const QJsonValue &value : reply.value(QLatin1String("descriptions")).toArray()) {
        const QJsonObject description = value.toObject();
        described.insert(joinKey(description), describedItem(description));
    }
    const QHash<QString, QString> wear = wearValues(reply.value(QLatin1String("asset_properties")).toArray());
    for (const QJsonValue &value : reply.value(QLatin1String("assets")).toArray()) {
        const QJsonObject asset = value.toObject();
        // An asset without its description still takes a cell, drawn as an unknown item.
        InventoryItem item = described.value(joinKey(asset));
        item.assetId = idText(asset.value(QLatin1String("assetid")));
        item.wear = wear.value(item.assetId);
        page.items.append(item);
    }
    page.moreItems = isOne(reply.value(QLatin1String("more_items")));
    page.lastAssetId = idText(reply.value(QLatin1String("last_assetid")));
    page.totalCount = reply.value(QLatin1String("total_inventory_count")).toInt();
    // Steam counts items it will not list yet (recently traded, trade-protected): the inventory
    // is not empty, only hidden from others for now.
    if (page.items.isEmpty() && page.totalCount > 0)
        page.outcome = Outcome::Hidden;
    return page;
}

} // namespace

InventoryPage readInventoryPage(int httpStatus, const QByteArray &body)
{
    InventoryPage page;
    if (httpStatus == 403 && isNullBody(body)) {
        page.outcome = Outcome::Private;
        return page;
    }
    if (httpStatus == 400 && isNullBody(body)) {
        page.outcome = Outcome::CountRefused;
        return page;
    }
    if (httpStatus == 429) {
        page.outcome = Outcome::Busy;
        return page;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return page;
    const QJsonObject reply = document.object();
    if (httpStatus == 500 && reply.contains(QLatin1String("error"))) {
        page.outcome = isPassingFault(reply.value(QLatin1String("error"))) ? Outcome::Unavailable : Outcome::NotOwned;
        return page;
    }
    if (httpStatus < 200 || httpStatus > 299)
        return page;
    return readItems(reply);
}

QByteArray mergedInventoryReply(const QList<QByteArray> &pages)
{
    if (pages.size() == 1)
        return pages.constFirst();
    QJsonArray assets, descriptions, properties;
    QSet<QString> described;
    int total = 0;
    for (const QByteArray &body : pages) {
        const QJsonObject page = QJsonDocument::fromJson(body).object();
        if (total == 0)
            total = page.value(QLatin1String("total_inventory_count")).toInt();
        for (const QJsonValue &asset : page.value(QLatin1String("assets")).toArray())
            assets.append(asset);
        for (const QJsonValue &property : page.value(QLatin1String("asset_properties")).toArray())
            properties.append(property);
        for (const QJsonValue &description : page.value(QLatin1String("descriptions")).toArray()) {
            const QString key = joinKey(description.toObject());
            if (!described.contains(key)) {
                described.insert(key);
                descriptions.append(description);
            }
        }
    }
    QJsonObject merged{{QLatin1String("assets"), assets},
                       {QLatin1String("descriptions"), descriptions},
                       {QLatin1String("total_inventory_count"), total},
                       {QLatin1String("success"), 1}};
    if (!properties.isEmpty())
        merged.insert(QLatin1String("asset_properties"), properties);
    return QJsonDocument(merged).toJson(QJsonDocument::Compact);
}

CommunityInventory::CommunityInventory(const Settings &settings, platform::HttpClient &http,
                                       platform::AppStorage &storage, QObject *parent)
    : QObject(parent), m_settings(settings), m_storage(storage), m_work(http.work()),
      m_get(std::make_unique<platform::HttpGet>(http)), m_items(std::make_shared<QList<InventoryItem>>())
{
    connect(m_get.get(), &platform::HttpGet::answered, this, &CommunityInventory::answeredHandler);
    connect(m_get.get(), &platform::HttpGet::failed, this, &CommunityInventory::failedHandler);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &CommunityInventory::deadlinePassed);
}

CommunityInventory::~CommunityInventory() = default;

QString CommunityInventory::cacheFile(const QString &steamId)
{
    if (steamId.isEmpty())
        return {};
    for (const QChar c : steamId) {
        if (c < u'0' || c > u'9')
            return {};
    }
    return QStringLiteral("backpacks/%1.json").arg(steamId);
}

void CommunityInventory::setDeadlineForTesting(std::chrono::milliseconds deadline)
{
    deadlineOverride = deadline;
}

void CommunityInventory::load(const QString &steamId)
{
    abort();
    m_steamId = steamId;
    m_withCount = true;
    m_readingCache = false;
    m_pages.clear();
    m_pageBytes = 0;
    m_items = std::make_shared<QList<InventoryItem>>();
    m_seenAssetIds.clear();
    m_deadline.start(deadlineOverride.count() > 0 ? deadlineOverride : defaultDeadline);
    request(QString());
}

void CommunityInventory::abort()
{
    m_deadline.stop();
    m_get->abort();
    ++m_ticket;
}

void CommunityInventory::request(const QString &startAssetId)
{
    m_startAssetId = startAssetId;
    m_get->setMaximumSize(platform::HttpGet::defaultMaximumSize);
    const QUrl url = playerItems(m_settings, m_steamId, startAssetId, m_withCount);
    if (!url.isValid() || url.isEmpty()) {
        serverFailed(Outcome::Failed);
        return;
    }
    m_get->send(url);
}

void CommunityInventory::answeredHandler(int status, const QByteArray &body)
{
    if (!m_readingCache && m_pageBytes + body.size() > maximumBytes) {
        serverFailed(Outcome::TooLarge);
        return;
    }
    const quint64 ticket = m_ticket;
    m_work.run<InventoryPage>(
        this,
        [status, body, items = m_readingCache ? nullptr : m_items] {
            InventoryPage page = readInventoryPage(status, body);
            if (!items || page.outcome != Outcome::Items)
                return page;
            // A page that would pass the cap is dropped here, before its items are kept.
            if (items->size() + page.items.size() > maximumItems) {
                page.outcome = Outcome::TooLarge;
                page.items.clear();
                return page;
            }
            items->append(std::exchange(page.items, {}));
            return page;
        },
        [this, ticket, body](InventoryPage &&page) {
            if (ticket == m_ticket)
                pageRead(page, body);
        },
        body.size() >= readOffThreadFrom);
}

void CommunityInventory::pageRead(const InventoryPage &page, const QByteArray &body)
{
    if (m_readingCache) {
        const bool usable = page.outcome == Outcome::Items && page.items.size() <= maximumItems;
        emit finished(usable ? page.items : QList<InventoryItem>(), m_failure, usable);
        return;
    }
    if (page.outcome == Outcome::CountRefused && m_withCount) {
        m_withCount = false; // once: Steam then uses its own maximum
        request(m_startAssetId);
        return;
    }
    // Only the first page tells a hidden inventory: a later page with nothing listed ends the load.
    if (page.outcome == Outcome::Hidden && !m_pages.isEmpty()) {
        finishFromServer();
        return;
    }
    if (page.outcome != Outcome::Items) {
        serverFailed(page.outcome);
        return;
    }
    m_pages.append(body);
    m_pageBytes += body.size();
    const bool next = page.moreItems && !page.lastAssetId.isEmpty() && !m_seenAssetIds.contains(page.lastAssetId);
    if (!next) {
        finishFromServer();
        return;
    }
    if (m_pages.size() >= maximumPages) {
        serverFailed(Outcome::TooLarge);
        return;
    }
    m_seenAssetIds.insert(page.lastAssetId);
    request(page.lastAssetId);
}

void CommunityInventory::failedHandler()
{
    if (m_readingCache) {
        emit finished({}, m_failure, false);
        return;
    }
    serverFailed(m_get->failedTooLarge() ? Outcome::TooLarge : Outcome::Failed);
}

void CommunityInventory::deadlinePassed()
{
    abort(); // a page still being read is dropped
    serverFailed(Outcome::TimedOut);
}

// The reply is saved before the items are shown, as when it was written in place; a load
// aborted meanwhile still saves it, but shows nothing. A reply the cache read would refuse
// is not saved: the items are still shown.
void CommunityInventory::finishFromServer()
{
    m_deadline.stop();
    m_pageBytes = 0;
    const quint64 ticket = m_ticket;
    m_work.run<bool>(
        this,
        [pages = std::exchange(m_pages, {}), file = cacheFile(m_steamId), storage = m_storage]() mutable {
            const QByteArray reply = mergedInventoryReply(pages);
            pages.clear();
            if (file.isEmpty() || reply.size() > maximumBytes || !storage.write(file, reply))
                return false;
            storage.markExcludedFromBackup(file);
            return true;
        },
        [this, ticket](bool &&) {
            if (ticket == m_ticket)
                emit finished(*m_items, Outcome::Items, false);
        });
}

void CommunityInventory::serverFailed(Outcome outcome)
{
    m_deadline.stop();
    m_failure = outcome;
    m_pages.clear();
    m_pageBytes = 0;
    m_items = std::make_shared<QList<InventoryItem>>();
    const QString file = cacheFile(m_steamId);
    if (file.isEmpty() || !m_storage.exists(file)) {
        emit finished({}, outcome, false);
        return;
    }
    m_readingCache = true;
    m_get->setMaximumSize(maximumBytes); // as large as a saved reply may be
    m_get->send(m_storage.fileUrl(file));
}

} // namespace services
