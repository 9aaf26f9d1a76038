// The longest stall of the UI thread while a screen loads its reply: a 1 ms timer runs on the
// UI thread and the largest gap between its ticks is taken, from the tap that opens the screen
// until the screen shows its result (and has written the file it caches: the schema, the
// inventory, the stats summaries' cached reply), and while a database connection that wrote many
// rows is closed. The cases run
// interleaved, one of each per round; each ends as a "ratio" line against 8 ms.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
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

using bench::inventoryXml;
using bench::realSchema;
using bench::syntheticSchema;

QVariant statsRecord()
{
    const QByteArray xml = "<playerstats><steamID>" + player.toUtf8() + "</steamID><stats/></playerstats>";
    return QVariant::fromValue(Document::parse(xml).root());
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

struct Case
{
    std::string name;
    std::function<void(ScreenHarness &)> prepare;
    std::function<bool(ScreenHarness &)> open; // false: the screen did not get there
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
    QFile::remove(h.storage().fileUrl(backpackFile).toLocalFile());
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
    ScreenHarness h{QString(), services::ServiceForms::Seed, ScreenHarness::ModelChecks::Off};
    const QByteArray inventories[2] = {inventoryXml(1000), inventoryXml(10000)};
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
             h.server().setReply(QStringLiteral("steam/items/%1.xml").arg(player), inventories[0]);
         },
         openInventory},
        {"inventory_10000",
         [&](ScreenHarness &h) {
             install(h, realSchema());
             h.server().setReply(QStringLiteral("steam/items/%1.xml").arg(player), inventories[1]);
         },
         openInventory},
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
    for (auto _ : state) {
        for (size_t k = 0; k < cases.size(); ++k) {
            const Case &c = cases[k];
            c.prepare(h);
            settle();
            meter.start();
            if (!c.open(h))
                qFatal("case %s did not finish", c.name.c_str());
            const double longest = meter.stop();
            stalls[k].push_back(longest / 8.0);
            h.stack().popToFirst();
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
