// Today's item catalogue (a synthetic one of today's size: 25,000 items, about 19 MB), in
// interleaved rounds: the Item Schema screen in today's forms opened on its cache file until it
// lists the items; the two readers that could serve it, each reading the file and building the
// list's model: one on QJsonDocument (every text made a QString), the app's on simdjson (texts
// kept as views into the parsed document); and the plain parses of the same file, QJsonDocument's
// and simdjson's, the yardsticks. On the freshly loaded screen, a search for a few items and one
// that keeps nearly all, against the load.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <simdjson.h>

#include "../common/BenchSupport.h"
#include "../common/CatalogueData.h"
#include "../common/Ratios.h"
#include "services/CatalogueDownload.h"
#include "services/ItemCatalogue.h"
#include "support/ScreenHarness.h"
#include "ui/RowListModel.h"
#include "viewsTools/ItemSchemaView.h"
#include "viewsTools/ItemSchemaViewInnerClass0.h"

namespace {

using testing_support::ScreenHarness;
using viewsTools::ItemSchemaView;

// One frame at 60 Hz: the time the list may take beyond a plain parse of its file.
constexpr double frameMs = 1000.0 / 60.0;

struct CatalogueFile
{
    QTemporaryDir dir;
    QString path;
    qint64 size = 0;
    CatalogueFile()
    {
        path = dir.filePath(QStringLiteral("catalogue.json"));
        const QByteArray bytes = bench::syntheticCatalogue();
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the catalogue");
        size = bytes.size();
    }
};

CatalogueFile &catalogueFile()
{
    static CatalogueFile file;
    return file;
}

ScreenHarness &todayHarness()
{
    static ScreenHarness instance{QString(), services::ServiceForms::Today, ScreenHarness::ModelChecks::Off};
    return instance;
}

// The reader on QJsonDocument: the same items, every text a QString, and the model over them.
struct JsonItem
{
    services::ItemCatalogue::Kind kind;
    QString id, name, description, image, rarity, rarityColor, weapon, category, pattern, team;
    double minFloat = -1, maxFloat = -1;
    bool stattrak = false, souvenir = false;
    QStringList collections, cases;
};

QString nameOf(const QJsonValue &value)
{
    return value.toObject().value(QLatin1String("name")).toString();
}

std::shared_ptr<std::vector<JsonItem>> readWithQJson(const QByteArray &bytes)
{
    auto items = std::make_shared<std::vector<JsonItem>>();
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    for (const services::ItemCatalogue::FileKind &file : services::ItemCatalogue::files()) {
        const QJsonArray array = root.value(QLatin1String(file.file)).toArray();
        items->reserve(items->size() + size_t(array.size()));
        for (const QJsonValue &value : array) {
            const QJsonObject object = value.toObject();
            JsonItem item;
            item.kind = file.kind;
            item.name = object.value(QLatin1String("name")).toString();
            if (item.name.isEmpty())
                continue;
            item.id = object.value(QLatin1String("id")).toString();
            item.description = object.value(QLatin1String("description")).toString();
            item.image = object.value(QLatin1String("image")).toString();
            const QJsonObject rarity = object.value(QLatin1String("rarity")).toObject();
            item.rarity = rarity.value(QLatin1String("name")).toString();
            item.rarityColor = rarity.value(QLatin1String("color")).toString();
            item.weapon = nameOf(object.value(QLatin1String("weapon")));
            item.category = nameOf(object.value(QLatin1String("category")));
            item.pattern = nameOf(object.value(QLatin1String("pattern")));
            item.team = nameOf(object.value(QLatin1String("team")));
            item.minFloat = object.value(QLatin1String("min_float")).toDouble(-1);
            item.maxFloat = object.value(QLatin1String("max_float")).toDouble(-1);
            item.stattrak = object.value(QLatin1String("stattrak")).toBool();
            item.souvenir = object.value(QLatin1String("souvenir")).toBool();
            for (const QJsonValue &ref : object.value(QLatin1String("collections")).toArray())
                item.collections.append(nameOf(ref));
            for (const QJsonValue &ref : object.value(QLatin1String("crates")).toArray())
                item.cases.append(nameOf(ref));
            items->push_back(std::move(item));
        }
    }
    return items;
}

double qjsonReaderMs(const QString &path)
{
    ui::RowListModel list({[](const QVariant &) { return QString(); }, [](const QVariant &) { return QString(); }, {}});
    std::shared_ptr<std::vector<JsonItem>> items;
    const double ms = bench::millisecondsOf([&] {
        items = readWithQJson(bench::readFile(path));
        list.setSource({qsizetype(items->size()), [items](qsizetype row) { return QVariant(items->at(size_t(row)).name); }});
    });
    if (items->size() != 25000)
        qFatal("QJsonDocument read %zu items", items->size());
    return ms;
}

double simdjsonReaderMs(const QString &path, const services::Settings &settings)
{
    ui::RowListModel list(viewsTools::ItemSchemaViewInnerClass0::functions(settings));
    std::shared_ptr<const services::ItemCatalogue> catalogue;
    const double ms = bench::millisecondsOf([&] {
        catalogue = services::ItemCatalogue::read(bench::readFile(path));
        list.setSource({catalogue->size(), [catalogue](qsizetype row) {
                            return QVariant::fromValue(services::CatalogueEntry{catalogue, row});
                        }});
    });
    if (!catalogue || catalogue->size() != 25000)
        qFatal("the catalogue reader read %lld items", catalogue ? qlonglong(catalogue->size()) : 0LL);
    return ms;
}

double qjsonParseMs(const QString &path)
{
    QJsonDocument document;
    const double ms = bench::millisecondsOf([&] { document = QJsonDocument::fromJson(bench::readFile(path)); });
    benchmark::DoNotOptimize(document.isObject());
    return ms;
}

double simdjsonParseMs(const QString &path)
{
    simdjson::dom::parser parser;
    const double ms = bench::millisecondsOf([&] {
        QByteArray bytes = bench::readFile(path);
        simdjson::dom::element root;
        if (parser.parse(bytes.constData(), size_t(bytes.size()), true).get(root) != simdjson::SUCCESS)
            qFatal("simdjson cannot parse the catalogue");
        benchmark::DoNotOptimize(root);
    });
    return ms;
}

ItemSchemaView *openScreen(ScreenHarness &h, double *milliseconds)
{
    ItemSchemaView *view = nullptr;
    *milliseconds = bench::millisecondsOf([&] {
        h.stack().push(QStringLiteral("viewsTools.ItemSchemaView"));
        view = qobject_cast<ItemSchemaView *>(h.stack().current());
        QPointer<ItemSchemaView> guard(view);
        if (!bench::spinUntil([&] { return !guard || guard->myList()->count() > 0; }) || !guard)
            qFatal("the schema screen did not list the catalogue");
    });
    if (view->myList()->count() != 25000)
        qFatal("the screen listed %d items", view->myList()->count());
    return view;
}

QVariantMap searchRecord(const char *term)
{
    return {{QStringLiteral("searchTerm"), QString::fromUtf8(term)}};
}

void BM_CatalogueLoad(benchmark::State &state)
{
    const QString &path = catalogueFile().path;
    ScreenHarness &h = todayHarness();
    const QString target = h.storage().fileUrl(services::CatalogueDownload::cacheFile()).toLocalFile();
    QFile::remove(target);
    if (!QFile::copy(path, target))
        qFatal("cannot install the catalogue");
    std::vector<double> screenVsQJsonParse, screenVsSimdjsonParse, qjsonVsSimdjson, qjsonMs, simdMs, searchFew, searchAll;
    int round = 0;
    for (auto _ : state) {
        double screen = 0, qjson = 0, simd = 0, qjsonParse = 0, simdParse = 0;
        const std::function<void()> sides[5] = {
            [&] {
                const QVariant few = searchRecord("pattern 1234");
                const QVariant nearlyAll = searchRecord("a");
                ItemSchemaView *view = openScreen(h, &screen);
                bench::evictCaches();
                searchFew.push_back(bench::millisecondsOf([&] { view->popup_closeHandler(few); }) / screen);
                bench::evictCaches();
                searchAll.push_back(bench::millisecondsOf([&] { view->popup_closeHandler(nearlyAll); }) / screen);
                h.stack().pop();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            },
            [&] { qjson = qjsonReaderMs(path); },
            [&] { simd = simdjsonReaderMs(path, h.settings()); },
            [&] { qjsonParse = qjsonParseMs(path); },
            [&] { simdParse = simdjsonParseMs(path); },
        };
        for (int k = 0; k < 5; ++k)
            sides[(round + k) % 5]();
        ++round;
        screenVsQJsonParse.push_back(screen / (qjsonParse + frameMs));
        screenVsSimdjsonParse.push_back(screen / (simdParse + frameMs));
        qjsonVsSimdjson.push_back(qjson / simd);
        qjsonMs.push_back(qjson);
        simdMs.push_back(simd);
        state.SetIterationTime(screen / 1000.0);
    }
    bench::record("G1_catalogue_file_to_list_vs_qjson_parse_plus_frame", screenVsQJsonParse, 1, bench::Goal::AtMost);
    bench::record("G1_catalogue_file_to_list_vs_simdjson_parse_plus_frame", screenVsSimdjsonParse, 1, bench::Goal::AtMost);
    bench::reference("G1_catalogue_qjson_reader_vs_simdjson_reader", qjsonVsSimdjson,
                     "read, parse and model of the same catalogue: QJsonDocument's over simdjson's, which the app keeps");
    bench::reference("G1_catalogue_qjson_reader_ms", qjsonMs, "milliseconds, 25,000 items");
    bench::reference("G1_catalogue_simdjson_reader_ms", simdMs, "milliseconds, 25,000 items");
    bench::record("G2_catalogue_search_cold_caches_few_vs_load", searchFew, 0.02, bench::Goal::AtMost);
    bench::record("G2_catalogue_search_cold_caches_nearly_all_vs_load", searchAll, 0.02, bench::Goal::AtMost);
    state.counters["MB"] = double(catalogueFile().size) / 1e6;
}
BENCHMARK(BM_CatalogueLoad)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
