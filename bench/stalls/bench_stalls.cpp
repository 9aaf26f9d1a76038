// The longest stall of the UI thread while a screen loads its reply: a 1 ms timer runs on the
// UI thread and the largest gap between its ticks is taken, from the tap that opens the screen
// until the screen shows its result (and has written the file it caches: the schema, the
// inventory, the stats summaries' cached reply), and while a database connection that wrote many
// rows is closed. The inventory loads in the seed's form and in today's. The cases run
// interleaved, one of each per round; each ends as a "ratio" line against 8 ms.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

#include <chrono>

#include "../common/ItemData.h"
#include "../common/Ratios.h"
#include "GOViews/BackPack.h"
#include "ui/SummaryScreen.h"
#include "platform/AsyncConnection.h"
#include "platform/Xml.h"
#include "services/StatsBackups.h"
#include "support/ScreenHarness.h"
#include "viewsTools/ItemSchemaView.h"

namespace {

using platform::xml::Document;
using platform::xml::Node;
using testing_support::ScreenHarness;

const QString player = QStringLiteral("76561198092006615");
const QString cacheFile = QStringLiteral("mySchema.xml");
const QString backpackFile = QStringLiteral("backpacks/76561198092006615.xml");
const QString todayBackpackFile = QStringLiteral("backpacks/76561198092006615.json");

using bench::inventoryXml;
using bench::realSchema;
using bench::syntheticSchema;

// The record the inventory screens open with, made once before any case is metered.
const QVariant &statsRecord()
{
    static const QVariant record = [] {
        const QByteArray xml = "<playerstats><steamID>" + player.toUtf8() + "</steamID><stats/></playerstats>";
        return QVariant::fromValue(Document::parse(xml).root());
    }();
    return record;
}

// Ticks every millisecond on the UI thread and keeps the largest gap between two ticks.
class StallMeter
{
public:
    StallMeter()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    }
    void start()
    {
        m_longest = 0;
        m_last = std::chrono::steady_clock::now();
        m_timer.start();
    }
    // The longest gap, the one still open at the end included.
    double stop()
    {
        tick();
        m_timer.stop();
        return m_longest;
    }

private:
    void tick()
    {
        const auto now = std::chrono::steady_clock::now();
        m_longest = std::max(m_longest, std::chrono::duration<double, std::milli>(now - m_last).count());
        m_last = now;
    }

    QTimer m_timer;
    std::chrono::steady_clock::time_point m_last;
    double m_longest = 0;
};

bool spinUntil(const std::function<bool()> &done, int timeoutMs = 120000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Settles what the screen left behind (deferred deletes, threads' replies), unmetered.
void settle()
{
    bool done = false;
    QTimer::singleShot(30, [&] { done = true; });
    spinUntil([&] { return done; });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Today's community inventory of `n` items as the pages Steam serves (2000 assets a page, each
// page naming its last asset), the real reply's two descriptions taken in turn, one for every
// two assets, each with its own class id and name, and a wear value for every asset.
QList<QByteArray> todayInventoryPages(qsizetype n)
{
    const QJsonObject real = QJsonDocument::fromJson(bench::readFile(QStringLiteral(VORANDEL_TODAY_INVENTORY_FILE))).object();
    const QJsonArray realDescriptions = real.value(QLatin1String("descriptions")).toArray();
    const QJsonObject realProperties = real.value(QLatin1String("asset_properties")).toArray().first().toObject();
    constexpr qsizetype perPage = 2000;
    QList<QByteArray> pages;
    for (qsizetype first = 0; first < n; first += perPage) {
        const qsizetype end = std::min(n, first + perPage);
        QJsonArray assets, descriptions, properties;
        for (qsizetype i = first; i < end; ++i) {
            const QString assetId = QString::number(40000000000LL + i);
            const QString classId = QString::number(7000000000LL + i / 2);
            assets.append(QJsonObject{{"appid", 730}, {"contextid", "2"}, {"assetid", assetId}, {"classid", classId},
                                      {"instanceid", "302028390"}, {"amount", "1"}});
            QJsonObject property = realProperties;
            property.insert("assetid", assetId);
            QJsonArray wear = property.value("asset_properties").toArray();
            QJsonObject rating = wear.first().toObject();
            rating.insert("float_value", QString::number(0.05 + double(i % 997) / 1000.0, 'g', 17));
            wear.replace(0, rating);
            property.insert("asset_properties", wear);
            properties.append(property);
            if (i % 2 == 0 || i == first) {
                QJsonObject description = realDescriptions.at((i / 2) % realDescriptions.size()).toObject();
                description.insert("classid", classId);
                description.insert("instanceid", "302028390");
                description.insert("name", description.value("name").toString() + u' ' + QString::number(i / 2));
                descriptions.append(description);
            }
        }
        QJsonObject page{{"assets", assets}, {"descriptions", descriptions}, {"asset_properties", properties},
                         {"total_inventory_count", qint64(n)}, {"success", 1}};
        if (end < n) {
            page.insert("more_items", 1);
            page.insert("last_assetid", QString::number(40000000000LL + end - 1));
        }
        pages.append(QJsonDocument(page).toJson(QJsonDocument::Compact));
    }
    return pages;
}

// Serves the pages as the stand-in lays them out: the first by the player, each next one by
// the asset the page before it ended with.
// Serves the pages, the copy of an earlier round removed (unmetered: dropping a file of
// megabytes from the page cache is the kernel's work, not the screen's).
void serveTodayInventory(ScreenHarness &h, const QList<QByteArray> &pages)
{
    QFile::remove(h.storage().fileUrl(todayBackpackFile).toLocalFile());
    QString file = QStringLiteral("community/inventory/%1.json").arg(player);
    for (const QByteArray &page : pages) {
        if (!h.server().setReply(file, page))
            qFatal("cannot serve the inventory");
        const QString last = QJsonDocument::fromJson(page).object().value(QLatin1String("last_assetid")).toString();
        file = QStringLiteral("community/inventory/%1/%2.json").arg(player, last);
    }
}

// Today's inventory is done when the page is filled and the merged pages have been written.
bool openTodayInventory(ScreenHarness &h)
{
    const QString path = h.storage().fileUrl(todayBackpackFile).toLocalFile();
    auto *view = h.push<GOViews::BackPack>(QStringLiteral("GOViews.BackPack"), statsRecord());
    QPointer<GOViews::BackPack> guard(view);
    const bool done = spinUntil([&] { return guard && !guard->myBusy() && guard->totalPages() > 0 && QFile::exists(path); },
                                30000);
    if (!done && guard)
        qWarning("today's inventory stuck: busy %d, pages %d, file written %d", guard->myBusy(), guard->totalPages(),
                 QFile::exists(path));
    return done;
}

struct Case
{
    std::string name;
    std::function<void(ScreenHarness &)> prepare;
    std::function<bool(ScreenHarness &)> open; // false: the screen did not get there
    ScreenHarness *harness = nullptr;          // the seed's forms' harness unless given
};

void install(ScreenHarness &h, const QByteArray &schema)
{
    if (!h.storage().write(cacheFile, schema))
        qFatal("cannot write the schema");
}

bool openSchemaScreen(ScreenHarness &h)
{
    auto *view = h.push<viewsTools::ItemSchemaView>(QStringLiteral("viewsTools.ItemSchemaView"));
    QPointer<viewsTools::ItemSchemaView> guard(view);
    return spinUntil([&] { return guard && !guard->downloadingGroup() && guard->myList()->count() > 0; });
}

// The inventory is done when the page is filled and the fetched copy has been written.
bool openInventory(ScreenHarness &h)
{
    auto *view = h.push<GOViews::BackPack>(QStringLiteral("GOViews.BackPack"), statsRecord());
    QPointer<GOViews::BackPack> guard(view);
    const bool done = spinUntil([&] {
        return guard && !guard->myBusy() && guard->totalPages() > 0
            && QFile::exists(h.storage().fileUrl(backpackFile).toLocalFile());
    }, 30000);
    if (!done && guard)
        qWarning("inventory stuck: busy %d, pages %d, file written %d", guard->myBusy(), guard->totalPages(),
                 QFile::exists(h.storage().fileUrl(backpackFile).toLocalFile()));
    return done;
}

// A stats summary is done when it shows the reply and its second download has written the
// cached reply file.
std::function<bool(ScreenHarness &)> openSummary(const QString &kind, const QString &cachedReply)
{
    return [kind, cachedReply](ScreenHarness &h) {
        const QVariantMap profile{{QStringLiteral("steamID"), player}, {QStringLiteral("avatarURL"), QString()},
                                  {QStringLiteral("customURL"), QStringLiteral("Demo Player")}};
        auto *view = h.push<ui::SummaryScreen>(kind, profile);
        QPointer<ui::SummaryScreen> guard(view);
        return spinUntil([&] {
            return guard && guard->listEnabled() && h.statsBackups().isIdle() && h.storage().exists(cachedReply);
        }, 30000);
    };
}

std::function<void(ScreenHarness &)> withoutFile(const QString &cachedReply)
{
    return [cachedReply](ScreenHarness &h) { h.storage().remove(cachedReply); };
}

void BM_UiThreadStall(benchmark::State &state)
{
    // Qt's model tester stays off: it walks the list on every change, which is not the app's cost.
    ScreenHarness h{QString(), services::ServiceForms::Seed, ScreenHarness::ModelChecks::Off};
    ScreenHarness today{QString(), services::ServiceForms::Today, ScreenHarness::ModelChecks::Off};
    const QByteArray inventories[2] = {inventoryXml(1000), inventoryXml(10000)};
    const QList<QByteArray> todayInventories[2] = {todayInventoryPages(1000), todayInventoryPages(10000)};
    const std::vector<Case> cases = {
        {"schema_load_real", [](ScreenHarness &h) { install(h, realSchema()); }, openSchemaScreen},
        {"schema_load_x10", [](ScreenHarness &h) { install(h, syntheticSchema()); }, openSchemaScreen},
        // No cache file: the screen downloads the schema and writes it, then lists it.
        {"schema_download_and_write_x10",
         [](ScreenHarness &h) {
             h.storage().remove(cacheFile);
             h.server().setReply(QStringLiteral("steam/schema.xml"), syntheticSchema());
         },
         openSchemaScreen},
        {"inventory_1000",
         [&](ScreenHarness &h) {
             install(h, realSchema());
             QFile::remove(h.storage().fileUrl(backpackFile).toLocalFile());
             h.server().setReply(QStringLiteral("steam/items/%1.xml").arg(player), inventories[0]);
         },
         openInventory},
        {"inventory_10000",
         [&](ScreenHarness &h) {
             install(h, realSchema());
             QFile::remove(h.storage().fileUrl(backpackFile).toLocalFile());
             h.server().setReply(QStringLiteral("steam/items/%1.xml").arg(player), inventories[1]);
         },
         openInventory},
        {"inventory_today_1000", [&](ScreenHarness &h) { serveTodayInventory(h, todayInventories[0]); },
         openTodayInventory, &today},
        {"inventory_today_10000", [&](ScreenHarness &h) { serveTodayInventory(h, todayInventories[1]); },
         openTodayInventory, &today},
        // The demo's real replies (CS:GO 32 KB, CS:S 17 KB), shown and kept as the cached file.
        {"stats_go_summary_and_cached_write", withoutFile(QStringLiteral("go_") + player + QStringLiteral(".xml")),
         openSummary(QStringLiteral("GOViews.ProfileDetailsView"), QStringLiteral("go_") + player + QStringLiteral(".xml"))},
        {"stats_css_summary_and_cached_write", withoutFile(player + QStringLiteral(".xml")),
         openSummary(QStringLiteral("viewsStats.ProfileDetailsView"), player + QStringLiteral(".xml"))},
        // A connection that wrote many rows, closed: the close must not hold the UI thread.
        {"database_close", [](ScreenHarness &) {},
         [&](ScreenHarness &h) {
             auto connection = std::make_unique<platform::AsyncConnection>();
             connection->openAsync(h.storage().absolutePath(QStringLiteral("bench.db")));
             connection->execute(QStringLiteral("CREATE TABLE IF NOT EXISTS t (n INTEGER, text TEXT)"));
             connection->execute(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c LIMIT 200000) "
                                                "INSERT INTO t SELECT x, hex(randomblob(40)) FROM c"));
             if (!spinUntil([&] { return connection->pendingStatements() == 0; }))
                 return false;
             connection.reset();
             return true;
         }},
    };
    std::vector<std::vector<double>> stalls(cases.size());
    StallMeter meter;
    statsRecord();
    for (auto _ : state) {
        for (size_t k = 0; k < cases.size(); ++k) {
            const Case &c = cases[k];
            ScreenHarness &on = c.harness ? *c.harness : h;
            c.prepare(on);
            settle();
            meter.start();
            if (!c.open(on))
                qFatal("case %s did not finish", c.name.c_str());
            const double longest = meter.stop();
            stalls[k].push_back(longest / 8.0);
            on.stack().popToFirst();
            settle();
        }
        state.SetIterationTime(stalls[0].back() * 8e-3);
    }
    for (size_t k = 0; k < cases.size(); ++k)
        bench::record("G6_longest_ui_stall_" + cases[k].name + "_vs_8ms", stalls[k], 1, bench::Goal::AtMost);
}
BENCHMARK(BM_UiThreadStall)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return bench::runBenchmarksAndPrintVerdicts(argc, argv);
}
