// The item screens' heavy paths on the real CS:GO schema (0.7 MB) and on a synthetic schema
// ten times its size: schema bytes to a listed model (against pugixml's and QDom's parse of
// the same bytes), the search, the inventory join and one page fill, and the memory the
// loaded schema holds.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>

#include <malloc.h>
#include <pugixml.hpp>

#include "GOViews/BackPack.h"
#include "GOViews/BackPackCells.h"
#include "GOViews/BackPackSchema.h"
#include "platform/Xml.h"
#include "ui/RowListModel.h"
#include "viewsTools/ItemSchemaSearch.h"
#include "viewsTools/ItemSchemaView.h"
#include "viewsTools/ItemSchemaViewInnerClass0.h"

namespace {

using platform::xml::Document;
using platform::xml::Node;

QByteArray readFile(const char *path)
{
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", path);
    return file.readAll();
}

const QByteArray &realSchema()
{
    static const QByteArray bytes = readFile(VORANDEL_SCHEMA_FILE);
    return bytes;
}

// The real items repeated ten times, each copy with its own defindex values.
const QByteArray &syntheticSchema()
{
    static const QByteArray bytes = [] {
        const QByteArray &real = realSchema();
        const qsizetype open = real.indexOf("<items>") + qsizetype(sizeof "<items>" - 1);
        const qsizetype close = real.indexOf("</items>");
        const QString items = QString::fromUtf8(real.mid(open, close - open));
        static const QRegularExpression defindex(QStringLiteral("<defindex>(\\d+)</defindex>"));
        QByteArray all;
        for (int copy = 0; copy < 10; ++copy) {
            QString shifted;
            qsizetype last = 0;
            for (const QRegularExpressionMatch &match : defindex.globalMatch(items)) {
                shifted += QStringView(items).mid(last, match.capturedStart() - last);
                shifted += QStringLiteral("<defindex>%1</defindex>").arg(match.captured(1).toLongLong() + copy * 1000000LL);
                last = match.capturedEnd();
            }
            shifted += QStringView(items).mid(last);
            all += shifted.toUtf8();
        }
        return real.left(open) + all + real.mid(close);
    }();
    return bytes;
}

const QByteArray &schemaBytes(const benchmark::State &state)
{
    return state.range(0) == 0 ? realSchema() : syntheticSchema();
}

void label(benchmark::State &state)
{
    state.SetLabel(state.range(0) == 0 ? "real schema" : "synthetic x10");
    state.SetBytesProcessed(int64_t(state.iterations()) * schemaBytes(state).size());
}

// What the Item Schema screen does with the file's bytes: parse, take the items and their
// picture paths for the search, list them. Everything is released at the end of each
// iteration, as the parse-only runs release their document.
void BM_SchemaToListedModel(benchmark::State &state)
{
    const QByteArray &bytes = schemaBytes(state);
    for (auto _ : state) {
        const Document document = Document::parse(bytes);
        const viewsTools::ItemSchemaSearch search(viewsTools::ItemSchemaView::schemaItems(document.root()));
        ui::RowListModel list(viewsTools::ItemSchemaViewInnerClass0::functions());
        list.setRecords(search.records());
        benchmark::DoNotOptimize(list.count());
    }
    label(state);
}
BENCHMARK(BM_SchemaToListedModel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The listing alone, on a document already parsed.
void BM_ListParsedSchema(benchmark::State &state)
{
    const Document document = Document::parse(schemaBytes(state));
    for (auto _ : state) {
        const viewsTools::ItemSchemaSearch search(viewsTools::ItemSchemaView::schemaItems(document.root()));
        ui::RowListModel list(viewsTools::ItemSchemaViewInnerClass0::functions());
        list.setRecords(search.records());
        benchmark::DoNotOptimize(list.count());
    }
    state.SetLabel(state.range(0) == 0 ? "real schema" : "synthetic x10");
}
BENCHMARK(BM_ListParsedSchema)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PugixmlParseOnly(benchmark::State &state)
{
    const QByteArray &bytes = schemaBytes(state);
    for (auto _ : state) {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(bytes.constData(), size_t(bytes.size())));
    }
    label(state);
}
BENCHMARK(BM_PugixmlParseOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The app's parse alone (pugixml behind platform::xml), to split the listing's cost.
void BM_DocumentParseOnly(benchmark::State &state)
{
    const QByteArray &bytes = schemaBytes(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(Document::parse(bytes).isValid());
    label(state);
}
BENCHMARK(BM_DocumentParseOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_QDomParseOnly(benchmark::State &state)
{
    const QByteArray &bytes = schemaBytes(state);
    for (auto _ : state) {
        QDomDocument document;
        benchmark::DoNotOptimize(document.setContent(bytes));
    }
    label(state);
}
BENCHMARK(BM_QDomParseOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One search over every item, as the screen runs it from the whole document each time, the
// kept items listed; a term that keeps one weapon and one that keeps nearly everything.
void BM_Search(benchmark::State &state, const char *term)
{
    const Document document = Document::parse(schemaBytes(state));
    const viewsTools::ItemSchemaSearch search(viewsTools::ItemSchemaView::schemaItems(document.root()));
    const QString searchTerm = QString::fromUtf8(term);
    ui::RowListModel list(viewsTools::ItemSchemaViewInnerClass0::functions());
    for (auto _ : state) {
        list.setRecords(search.matching(searchTerm));
        benchmark::DoNotOptimize(list.count());
    }
    state.SetLabel(QStringLiteral("%1, \"%2\" keeps %3 of %4")
                       .arg(state.range(0) == 0 ? "real schema" : "synthetic x10", searchTerm)
                       .arg(list.count()).arg(search.records().size()).toStdString());
}
BENCHMARK_CAPTURE(BM_Search, one_weapon, "weapon_ak47")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Search, nearly_all, "econ/")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The inventory's join table: schema items by defindex, built once per load.
void BM_SchemaHashBuild(benchmark::State &state)
{
    const Document document = Document::parse(schemaBytes(state));
    for (auto _ : state) {
        GOViews::BackPackSchema schema(document.root());
        benchmark::DoNotOptimize(schema.itemCount());
    }
    state.SetLabel(state.range(0) == 0 ? "real schema" : "synthetic x10");
}
BENCHMARK(BM_SchemaHashBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// An inventory of `n` items taken round-robin from the real inventory reply.
QList<Node> inventoryOf(qsizetype n, Document &keep)
{
    const QByteArray real = readFile(VORANDEL_INVENTORY_FILE);
    const Document source = Document::parse(real);
    const QList<Node> realItems = source.root().child(u"items").children(u"item");
    QByteArray xml = "<result><status>1</status><items>";
    for (qsizetype i = 0; i < n; ++i)
        xml += realItems.at(i % realItems.size()).toXml();
    xml += "</items></result>";
    keep = Document::parse(xml);
    return keep.root().child(u"items").children(u"item");
}

// Every item of the inventory joined with the schema.
void BM_InventoryJoin(benchmark::State &state)
{
    const Document schemaDocument = Document::parse(realSchema());
    const GOViews::BackPackSchema schema(schemaDocument.root());
    Document keep;
    const QList<Node> items = inventoryOf(state.range(0), keep);
    for (auto _ : state) {
        qsizetype found = 0;
        for (const Node &item : items)
            found += schema.definitionOf(item).isNull() ? 0 : 1;
        benchmark::DoNotOptimize(found);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_InventoryJoin)->Arg(100)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

// One page of 25 cells filled from an inventory of `n` items; the pages turn so that every
// fill changes the cells.
void BM_PageFill(benchmark::State &state)
{
    const Document schemaDocument = Document::parse(realSchema());
    const GOViews::BackPackSchema schema(schemaDocument.root());
    Document keep;
    const QList<Node> items = inventoryOf(state.range(0), keep);
    const int pages = GOViews::BackPack::pageCount(items.size());
    GOViews::BackPackCells cells;
    int page = 0;
    for (auto _ : state) {
        GOViews::BackPack::fillPage(cells, items, schema, page % pages + 1);
        ++page;
    }
    state.SetLabel(QStringLiteral("%1 items, %2 pages").arg(items.size()).arg(pages).toStdString());
}
BENCHMARK(BM_PageFill)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// Heap held with the schema loaded and listed, against the file's size: `loaded` after the
// reply body is gone (what stays while the screen shows the list), `peak` while body and tree
// are both alive (the moment the parse completes).
void BM_SchemaMemory(benchmark::State &state)
{
    const QByteArray &source = schemaBytes(state);
    double loadedRatio = 0;
    double peakRatio = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const size_t before = heapInUse();
        auto body = std::make_unique<QByteArray>(source.constData(), source.size()); // the reply body
        auto document = std::make_unique<Document>(Document::parse(*body));
        const viewsTools::ItemSchemaSearch search(viewsTools::ItemSchemaView::schemaItems(document->root()));
        ui::RowListModel list(viewsTools::ItemSchemaViewInnerClass0::functions());
        list.setRecords(search.records());
        const size_t peak = heapInUse();
        body.reset();
        const size_t loaded = heapInUse();
        peakRatio = double(peak - before) / double(source.size());
        loadedRatio = double(loaded - before) / double(source.size());
        benchmark::DoNotOptimize(list.count());
    }
    state.counters["peak_per_file_byte"] = peakRatio;
    state.counters["loaded_per_file_byte"] = loadedRatio;
    state.counters["file_MB"] = double(source.size()) / (1024.0 * 1024.0);
    state.SetLabel(state.range(0) == 0 ? "real schema" : "synthetic x10");
}
BENCHMARK(BM_SchemaMemory)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
