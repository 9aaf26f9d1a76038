// The item screens' heavy paths, timed as the app runs them, each against its yardstick in
// interleaved pairs; every goal ends as one "ratio ..." line (see bench/common/Ratios.h).
//
// Schema (the real CS:GO schema, 0.7 MB, and a synthetic one ten times its size): the Item
// Schema screen opened on its cache file until it lists the items, against pugixml parsing
// the same file, and against the same load written with QDomDocument; on the freshly loaded
// screen the first search issued at once (waiting for the items' picture paths, which are
// gathered off the UI thread after the load), then two more with the CPU caches flushed before
// each, against that load. Inventory: a page turn of 25 cells
// (the next page, and a random one on data not touched since the load) at 1,000 and 10,000
// items, in the seed's form and today's, against 50 us; and the load (parse, item list, first
// page) at both sizes, whose cost per item should not grow. Memory: the peak resident size of
// a process that opens the schema screen from its menu, one child process per case.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <pugixml.hpp>

#include "../common/ItemData.h"
#include "../common/Ratios.h"
#include "GOViews/BackPack.h"
#include "GOViews/BackPackCells.h"
#include "GOViews/BackPackSchema.h"
#include "platform/Xml.h"
#include "services/CommunityInventory.h"
#include "support/ScreenHarness.h"
#include "ui/RowListModel.h"
#include "viewsTools/ItemSchemaView.h"

namespace {

using platform::xml::Document;
using platform::xml::Node;
using testing_support::ScreenHarness;
using viewsTools::ItemSchemaView;

const QString schemaKind = QStringLiteral("viewsTools.ItemSchemaView");
const QString cacheFile = QStringLiteral("mySchema.xml");

using bench::inventoryXml;
using bench::realSchema;
using bench::syntheticSchema;

// Both schema files on disk, made once per run (the memory children get their paths).
struct SchemaFiles
{
    QTemporaryDir dir;
    QString real;
    QString synthetic;

    SchemaFiles()
    {
        real = dir.filePath(QStringLiteral("real.xml"));
        synthetic = dir.filePath(QStringLiteral("synthetic.xml"));
        QFile r(real), s(synthetic);
        if (!r.open(QIODevice::WriteOnly) || r.write(realSchema()) != realSchema().size()
            || !s.open(QIODevice::WriteOnly) || s.write(syntheticSchema()) < 0)
            qFatal("cannot write the schema files");
    }
    const QString &path(int which) const { return which == 0 ? real : synthetic; }
    static const char *label(int which) { return which == 0 ? "real" : "x10"; }
};

SchemaFiles &schemaFiles()
{
    static SchemaFiles files;
    return files;
}

ScreenHarness &harness()
{
    // Qt's model tester stays off: it walks the list on every change, which is not the app's cost.
    static ScreenHarness instance{QString(), services::ServiceForms::Seed, ScreenHarness::ModelChecks::Off};
    return instance;
}

void installSchema(ScreenHarness &h, const QString &path)
{
    const QString target = h.storage().fileUrl(cacheFile).toLocalFile();
    QFile::remove(target);
    if (!QFile::copy(path, target))
        qFatal("cannot install %s", qPrintable(path));
}

// The Item Schema screen opened from the menu until it lists its items; the screen stays
// open for the caller (closeScreen() leaves it, untimed).
ItemSchemaView *openSchemaScreen(ScreenHarness &h, double *milliseconds)
{
    ItemSchemaView *view = nullptr;
    *milliseconds = bench::millisecondsOf([&] {
        h.stack().push(schemaKind);
        view = qobject_cast<ItemSchemaView *>(h.stack().current());
        QPointer<ItemSchemaView> guard(view);
        if (!bench::spinUntil([&] { return !guard || guard->myList()->count() > 0; }) || !guard)
            qFatal("the schema screen did not list its items");
    });
    return view;
}

void closeScreen(ScreenHarness &h)
{
    h.stack().pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The yardstick: pugixml reading and parsing the same file, the tree freed untimed.
double pugixmlParseMs(const QString &path)
{
    auto document = std::make_unique<pugi::xml_document>();
    const QByteArray file = QFile::encodeName(path);
    const double ms = bench::millisecondsOf([&] {
        if (!document->load_file(file.constData()))
            qFatal("pugixml cannot parse %s", file.constData());
    });
    benchmark::DoNotOptimize(document.get());
    return ms;
}

// The same load written with QDomDocument: read, parse, the items, their search text, the model.
double qdomLoadMs(const QString &path)
{
    QDomDocument document;
    QVariantList records;
    QStringList searchText;
    ui::RowListModel list;
    const double ms = bench::millisecondsOf([&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || !document.setContent(file.readAll()))
            qFatal("QDom cannot parse %s", qPrintable(path));
        const QDomElement root = document.documentElement();
        if (root.tagName() != u"result")
            qFatal("no schema");
        for (QDomElement item = root.firstChildElement(QStringLiteral("items")).firstChildElement(QStringLiteral("item"));
             !item.isNull(); item = item.nextSiblingElement(QStringLiteral("item"))) {
            records.append(QVariant::fromValue(item));
            searchText.append(item.firstChildElement(QStringLiteral("image_inventory")).text());
        }
        list.setRecords(records);
    });
    benchmark::DoNotOptimize(list.count());
    return ms;
}

// What the machine charges for the hand-off the screen's load of a file of a megabyte or more
// makes: an empty job through the app's ordered work, its result back as an event here. On a
// shared virtual machine waking an idle worker can take milliseconds.
double handOffMs(ScreenHarness &h)
{
    QObject receiver;
    bool delivered = false;
    return bench::millisecondsOf([&] {
        h.work().run<int>(&receiver, [] { return 0; }, [&](int &&) { delivered = true; });
        if (!bench::spinUntil([&] { return delivered; }))
            qFatal("the hand-off did not come back");
    });
}

QVariantMap searchRecord(const char *term)
{
    return {{QStringLiteral("searchTerm"), QString::fromUtf8(term)}};
}

// One round per iteration, the three loads and the bare hand-off in rotating order: the screen,
// pugixml, QDom, the hand-off. After the screen's load, three searches run on it: one at once,
// two after the caches were flushed. The goal is a search with cold caches: no user can search
// at the instant the list appears (the pop-up opens and a term is typed first), so the search
// at once, which waits for the picture paths still being gathered, is a reference.
void BM_SchemaLoad(benchmark::State &state)
{
    const int which = int(state.range(0));
    const QString &path = schemaFiles().path(which);
    ScreenHarness &h = harness();
    installSchema(h, path);
    std::vector<double> toPugixml, qdomToScreen, firstSearch, searchOne, searchAll, handOffToPugixml;
    int round = 0;
    for (auto _ : state) {
        double screen = 0, pugixml = 0, qdom = 0, handOff = 0;
        const std::function<void()> sides[4] = {
            [&] {
                // The pop-up's record, as QML hands it over; building it is not the search.
                const QVariant oneWeapon = searchRecord("weapon_ak47");
                const QVariant nearlyAll = searchRecord("econ/");
                ItemSchemaView *view = openSchemaScreen(h, &screen);
                // At once, caches as the load left them: a flush first would give the paths,
                // gathered off the UI thread, time that a user typing at once does not give.
                firstSearch.push_back(bench::millisecondsOf([&] { view->popup_closeHandler(oneWeapon); }) / screen);
                bench::evictCaches();
                searchOne.push_back(bench::millisecondsOf([&] { view->popup_closeHandler(oneWeapon); }) / screen);
                bench::evictCaches();
                searchAll.push_back(bench::millisecondsOf([&] { view->popup_closeHandler(nearlyAll); }) / screen);
                closeScreen(h);
            },
            [&] { pugixml = pugixmlParseMs(path); },
            [&] { qdom = qdomLoadMs(path); },
            [&] { handOff = handOffMs(h); },
        };
        for (int k = 0; k < 4; ++k)
            sides[(round + k) % 4]();
        ++round;
        toPugixml.push_back(screen / pugixml);
        handOffToPugixml.push_back(handOff / pugixml);
        qdomToScreen.push_back(qdom / screen);
        state.SetIterationTime(screen / 1000.0);
    }
    const std::string suffix = SchemaFiles::label(which);
    bench::record("G1_schema_file_to_list_vs_pugixml_" + suffix, toPugixml, 1.3, bench::Goal::AtMost);
    bench::record("G1_qdom_load_vs_schema_load_" + suffix, qdomToScreen, 5, bench::Goal::AtLeast);
    if (which == 1)
        bench::reference("G1_bare_hand_off_to_a_worker_and_back_vs_pugixml_" + suffix, handOffToPugixml,
                         "the machine's part of the load's ratio: the wake-up of an idle worker");
    bench::reference("G2_search_issued_the_instant_the_list_appears_vs_load_" + suffix, firstSearch,
                     "no goal: waits for the picture paths, gathered once the list is shown");
    bench::record("G2_search_cold_caches_one_weapon_vs_load_" + suffix, searchOne, 0.02, bench::Goal::AtMost);
    bench::record("G2_search_cold_caches_nearly_all_vs_load_" + suffix, searchAll, 0.02, bench::Goal::AtMost);
    state.counters["vs_pugixml"] = bench::quantile(toPugixml, 0.5);
    state.SetLabel(suffix);
}
BENCHMARK(BM_SchemaLoad)->Arg(0)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchemaLoad)->Arg(1)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);

// --- inventory

QList<services::InventoryItem> todayItems(qsizetype n)
{
    QList<services::InventoryItem> items;
    for (qsizetype i = 0; i < n; ++i) {
        services::InventoryItem item;
        item.assetId = QString::number(30000000000LL + i);
        item.name = QStringLiteral("AK-47 | Redline (Field-Tested) %1").arg(i);
        item.iconUrl = QStringLiteral("-9a81dlWLwJ2UUGcVs_nsVtzdOEdtWwKGZZLQHTxDZ7I56KU0Zwwo4NUX4oFJZEHLbXH5ApeO4YmlhxYQknCRvCo04DEVlxkKgpot7HxfDhjxszJemkV09-5lpKKqPrxN7LEmyVQ7MEpiLuSrYmnjQO3-UdsZGHyd4_Bd1RvNQ7T_FDrw-_ng5Pu75iY1zI97bhLsvQz%1").arg(i);
        item.quality = i % 5 == 0 ? QStringLiteral("strange") : QStringLiteral("normal");
        items.append(item);
    }
    return items;
}

struct SeedInventory
{
    Document schemaDocument = Document::parse(realSchema());
    GOViews::BackPackSchema schema{schemaDocument.root()};
    Document reply;
    QList<Node> items; // the screen's item list, taken once per load
    int pages = 0;

    explicit SeedInventory(qsizetype n) : reply(Document::parse(inventoryXml(n)))
    {
        items = reply.root().child(u"items").children(u"item");
        pages = GOViews::BackPack::pageCount(n);
    }
};

// A page turn as the inventory screen runs it: 25 cells filled from its item list (in the
// seed's form joined with the schema; in today's from the items read at load). The next page
// follows a page just drawn; the random page lands anywhere in the list, on data not touched
// since the load, after the other inventory's page was drawn.
void BM_InventoryPage(benchmark::State &state)
{
    const qsizetype sizes[2] = {1000, 10000};
    SeedInventory seed[2] = {SeedInventory(sizes[0]), SeedInventory(sizes[1])};
    const QList<services::InventoryItem> today[2] = {todayItems(sizes[0]), todayItems(sizes[1])};
    services::Settings settings = services::Settings::fromBuild();
    GOViews::BackPackCells cells;
    std::vector<double> seedNext[2], seedRandom[2], todayNext[2], todayRandom[2];
    QRandomGenerator random(14);
    const auto microsecondsOf = [](const std::function<void()> &work) { return bench::millisecondsOf(work) * 1000.0; };
    int round = 0;
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            const int s = (round + k) % 2;
            const int pages = seed[s].pages;
            const int page = int(random.bounded(pages - 1)) + 1;
            const int randomPage = int(random.bounded(pages)) + 1;
            GOViews::BackPack::fillPage(cells, seed[s].items, seed[s].schema, page);
            seedNext[s].push_back(microsecondsOf([&] { GOViews::BackPack::fillPage(cells, seed[s].items, seed[s].schema, page + 1); }) / 50.0);
            GOViews::BackPack::fillPage(cells, seed[1 - s].items, seed[1 - s].schema, 1);
            seedRandom[s].push_back(microsecondsOf([&] { GOViews::BackPack::fillPage(cells, seed[s].items, seed[s].schema, randomPage); }) / 50.0);
            GOViews::BackPack::fillTodayPage(cells, today[s], settings, page);
            todayNext[s].push_back(microsecondsOf([&] { GOViews::BackPack::fillTodayPage(cells, today[s], settings, page + 1); }) / 50.0);
            GOViews::BackPack::fillTodayPage(cells, today[1 - s], settings, 1);
            todayRandom[s].push_back(microsecondsOf([&] { GOViews::BackPack::fillTodayPage(cells, today[s], settings, randomPage); }) / 50.0);
        }
        ++round;
        state.SetIterationTime(seedRandom[1].back() * 50e-6);
    }
    for (int s = 0; s < 2; ++s) {
        const std::string n = std::to_string(sizes[s]);
        bench::record("G3_seed_next_page_" + n + "_vs_50us", seedNext[s], 1, bench::Goal::AtMost);
        bench::record("G3_seed_random_page_" + n + "_vs_50us", seedRandom[s], 1, bench::Goal::AtMost);
        bench::record("G3_today_next_page_" + n + "_vs_50us", todayNext[s], 1, bench::Goal::AtMost);
        bench::record("G3_today_random_page_" + n + "_vs_50us", todayRandom[s], 1, bench::Goal::AtMost);
    }
}
BENCHMARK(BM_InventoryPage)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The seed form's load as the screen runs it once the reply arrived: parse, item list, first
// page. Its cost per item at 10,000 against 1,000 items, in pairs: linear is 1.
void BM_InventoryLoad(benchmark::State &state)
{
    const QByteArray bodies[2] = {inventoryXml(1000), inventoryXml(10000)};
    const Document schemaDocument = Document::parse(realSchema());
    const GOViews::BackPackSchema schema(schemaDocument.root());
    GOViews::BackPackCells cells;
    const auto load = [&](int s) {
        Document document;
        const double ms = bench::millisecondsOf([&] {
            document = Document::parse(bodies[s]);
            const QList<Node> items = document.root().child(u"items").children(u"item");
            GOViews::BackPack::fillPage(cells, items, schema, 1);
        });
        return ms;
    };
    std::vector<double> perItem;
    int round = 0;
    for (auto _ : state) {
        const bench::Pair pair = bench::runPair([&] { return load(0); }, [&] { return load(1); }, round++ % 2 == 0);
        perItem.push_back((pair.b / 10000.0) / (pair.a / 1000.0));
        state.SetIterationTime(pair.b / 1000.0);
    }
    bench::record("G3_seed_load_cost_per_item_10000_vs_1000", perItem, 1.5, bench::Goal::AtMost);
}
BENCHMARK(BM_InventoryLoad)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);

// --- memory, one child process per case

long statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// The child: the app's screens at the menu, settled; the peak mark reset; the schema screen
// opened and listed. Prints the resident size at the menu and the peak since.
int memoryChild(const QString &schemaPath)
{
    ScreenHarness &h = harness();
    installSchema(h, schemaPath);
    bench::spinUntil([] { return true; });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        return 3;
    clear.close();
    const long menu = statusKiB("VmRSS:");
    double ms = 0;
    openSchemaScreen(h, &ms);
    const long peak = statusKiB("VmHWM:");
    std::printf("memory menu=%ld peak=%ld\n", menu, peak);
    std::fflush(stdout);
    return 0;
}

void BM_SchemaMemory(benchmark::State &state)
{
    std::vector<double> ratios[2];
    int round = 0;
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            const int which = (round + k) % 2;
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory-child"), schemaFiles().path(which)});
            if (!child.waitForFinished(120000) || child.exitCode() != 0)
                qFatal("memory child failed");
            const QRegularExpressionMatch match =
                QRegularExpression(QStringLiteral("memory menu=(\\d+) peak=(\\d+)")).match(QString::fromUtf8(child.readAll()));
            if (!match.hasMatch())
                qFatal("memory child printed nothing");
            const double added = (match.captured(2).toDouble() - match.captured(1).toDouble()) * 1024.0;
            const double allowance = 4.0 * double(QFileInfo(schemaFiles().path(which)).size());
            ratios[which].push_back(added / allowance);
        }
        ++round;
    }
    for (int which = 0; which < 2; ++which)
        bench::record(std::string("G5_peak_rss_over_menu_vs_4x_file_") + SchemaFiles::label(which), ratios[which], 1,
                      bench::Goal::AtMost);
}
BENCHMARK(BM_SchemaMemory)->Iterations(7)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--memory-child") == 0)
        return memoryChild(QString::fromLocal8Bit(argv[2]));
    return bench::runBenchmarksAndPrintVerdicts(argc, argv);
}
