// The goals measured in the running app, whole processes: every run starts the program fresh
// with the probe library preloaded (probe.cpp), which drives it through its own objects and
// reports what it saw. Each side of a comparison is a process of its own, the sides of a pair
// run back to back in alternating order.
//   start-up: the app's first frame (which keeps a tap) vs an empty Qt Quick window and vs the
//             plain program drawing the same frame; the longest UI-thread gap until the real menu
//   Item Schema, real / 10x / 50x: a tap on its tile to the first frame with the list drawn vs a
//             plain pugixml parse of the same file; a search issued the moment the list shows
//             and a later one vs that load; peak memory over the menu; the longest UI-thread
//             gap while the screen opens, loads and closes, and opens again
// Exits with status 1 when a goal's median misses its bound.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <map>

#include "../common/BenchSupport.h"
#include "../common/Ratios.h"

namespace {

using Figures = QHash<QByteArray, double>;

double nowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

QProcessEnvironment probeEnvironment(const char *scenario)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("DISPLAY")) && !env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VORANDEL_E2E_PROBE));
    env.insert(QStringLiteral("VORANDEL_E2E"), QString::fromLatin1(scenario));
    return env;
}

// Runs one process to its end and collects its "e2e <key> <value>" lines; `started` is when
// it was started (steady clock, ms).
Figures run(const QString &program, const QStringList &arguments, const QProcessEnvironment &env,
            double *started = nullptr)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardErrorFile(QProcess::nullDevice());
    const double start = nowMs();
    process.start(program, arguments);
    if (!process.waitForFinished(90000)) {
        process.kill();
        process.waitForFinished();
        qFatal("%s did not finish", qPrintable(program));
    }
    if (started)
        *started = start;
    Figures figures;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 3 && words[0] == "e2e")
            figures.insert(words[1], words[2].toDouble());
        else if (line.startsWith("e2e error"))
            qFatal("%s: %s", qPrintable(program), line.constData());
    }
    return figures;
}

double need(const Figures &figures, const char *key, const QString &program)
{
    const auto found = figures.constFind(QByteArray(key));
    if (found == figures.constEnd())
        qFatal("%s reported no %s", qPrintable(program), key);
    return *found;
}

// ---- start-up ----

struct StartUp
{
    double firstFrame = 0;   // start to the first frame
    double interactive = 0;  // start to the real menu's first frame (the app only)
    double stall = 0;        // longest UI-thread gap between the two (the app only)
};

StartUp startUp(const QString &program, const QStringList &arguments)
{
    double started = 0;
    const Figures figures = run(program, arguments, probeEnvironment("startup"), &started);
    StartUp result;
    result.firstFrame = need(figures, "first_frame_ms", program) - started;
    if (figures.contains("interactive_menu_ms")) {
        result.interactive = figures.value("interactive_menu_ms") - started;
        result.stall = figures.value("stall_first_frame_to_menu_ms");
    }
    return result;
}

StartUp appStartUp()
{
    QTemporaryDir storage;
    return startUp(QStringLiteral(VORANDEL_APP), {QStringLiteral("--storage"), storage.path()});
}

void BM_StartUp(benchmark::State &state)
{
    const QString empty = QStringLiteral(VORANDEL_EMPTY_WINDOW);
    const QString plain = QStringLiteral(VORANDEL_PLAIN_MENU);
    for (int warmUp = 0; warmUp < 2; ++warmUp) {
        appStartUp();
        startUp(empty, {});
        startUp(plain, {});
    }
    std::vector<double> toEmpty, toPlain, menuToEmpty, stalls, plainToEmpty;
    int round = 0;
    for (auto _ : state) {
        StartUp sides[3];
        for (int k = 0; k < 3; ++k) {
            const int which = (round + k) % 3;
            sides[which] = which == 0 ? appStartUp() : startUp(which == 1 ? empty : plain, {});
        }
        ++round;
        toEmpty.push_back(sides[0].firstFrame / sides[1].firstFrame);
        toPlain.push_back(sides[0].firstFrame / sides[2].firstFrame);
        plainToEmpty.push_back(sides[2].firstFrame / sides[1].firstFrame);
        menuToEmpty.push_back(sides[0].interactive / sides[1].firstFrame);
        stalls.push_back(sides[0].stall);
        state.SetIterationTime(sides[0].firstFrame / 1000.0);
    }
    bench::record("G4_e2e_first_frame_taking_taps_vs_empty_quick_window", toEmpty, 1.25, bench::Goal::AtMost);
    bench::record("G4_e2e_first_frame_taking_taps_vs_plain_same_frame", toPlain, 1.05, bench::Goal::AtMost);
    bench::record("G6_e2e_longest_ui_gap_first_frame_to_real_menu_ms", stalls, 8, bench::Goal::AtMost);
    bench::reference("G4_e2e_real_menu_vs_empty_quick_window", menuToEmpty,
                     "start to the real menu's first frame (the first frame keeps a tap until then)");
    bench::reference("G4_e2e_plain_same_frame_vs_empty_quick_window", plainToEmpty,
                     "the floor: the same frame drawn by a plain program");
}
BENCHMARK(BM_StartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(12);

// ---- Item Schema ----

QString schemaFolder()
{
    static QTemporaryDir folder;
    return folder.path();
}

QString schemaFile(int copies)
{
    const QString path = schemaFolder() + QStringLiteral("/schema-%1.xml").arg(copies);
    if (!QFile::exists(path)) {
        QFile real(QStringLiteral(VORANDEL_SCHEMA_FILE));
        if (!real.open(QIODevice::ReadOnly))
            qFatal("cannot read the packaged schema");
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bench::scaledSchema(real.readAll(), copies)) < 0)
            qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

Figures itemSchemaRun(const QString &schema)
{
    QTemporaryDir storage;
    if (!QFile::copy(schema, storage.path() + QStringLiteral("/mySchema.xml")))
        qFatal("cannot copy the schema");
    const QString demo = QStringLiteral(VORANDEL_DEMO);
    const Figures figures = run(demo, {QStringLiteral("--storage"), storage.path()}, probeEnvironment("items"));
    for (const char *key : {"tap_to_list_ms", "first_search_ms", "later_search_ms", "menu_rss_bytes",
                            "schema_hwm_bytes", "open_stall_ms", "close_stall_ms", "back_at_menu",
                            "second_tap_to_list_ms", "second_open_stall_ms"})
        need(figures, key, demo);
    if (figures.value("back_at_menu") != 1)
        qFatal("the demo did not go back to its menu");
    return figures;
}

Figures parseRun(const QString &schema)
{
    return run(QStringLiteral(VORANDEL_PARSE_BASELINE), {schema}, QProcessEnvironment::systemEnvironment());
}

void BM_ItemSchema(benchmark::State &state)
{
    const int copies = int(state.range(0));
    const QString schema = schemaFile(copies);
    const double fileBytes = double(QFileInfo(schema).size());
    const std::string size = copies == 1 ? "real" : std::to_string(copies) + "x";
    itemSchemaRun(schema);
    parseRun(schema);
    std::vector<double> overParse, parseTimes, firstSearch, laterSearch, peakOverBound, pageMiB, stalls, loads,
        secondOverParse;
    int round = 0;
    for (auto _ : state) {
        Figures app, parse;
        if (round++ % 2 == 0) {
            app = itemSchemaRun(schema);
            parse = parseRun(schema);
        } else {
            parse = parseRun(schema);
            app = itemSchemaRun(schema);
        }
        const double load = app.value("tap_to_list_ms");
        const double parseMs = need(parse, "parse_ms", QStringLiteral("the parse baseline"));
        loads.push_back(load);
        parseTimes.push_back(parseMs);
        overParse.push_back(load - parseMs);
        firstSearch.push_back(app.value("first_search_ms") / load);
        laterSearch.push_back(app.value("later_search_ms") / load);
        const double peak = app.value("schema_hwm_bytes") - app.value("menu_rss_bytes");
        peakOverBound.push_back(peak / (4 * fileBytes + 4 * 1048576.0));
        pageMiB.push_back((peak - parse.value("parse_peak_bytes")) / 1048576.0);
        secondOverParse.push_back(app.value("second_tap_to_list_ms") - parseMs);
        stalls.push_back(std::max({app.value("open_stall_ms"), app.value("close_stall_ms"),
                                   app.value("second_open_stall_ms")}));
        state.SetIterationTime(load / 1000.0);
    }
    bench::record("G1_e2e_tap_to_list_frame_minus_pugixml_parse_ms_" + size, overParse, 16.7, bench::Goal::AtMost);
    bench::reference("G1_e2e_tap_to_list_frame_ms_" + size, loads, "the load itself");
    bench::reference("G1_e2e_pugixml_parse_ms_" + size, parseTimes, "the baseline");
    bench::reference("G1_e2e_second_open_minus_pugixml_parse_ms_" + size, secondOverParse,
                     "the screen opened again in the same process: without the first use's costs");
    const bool searchGoal = copies <= 10;
    const auto search = [&](const std::string &name, const std::vector<double> &values) {
        if (searchGoal)
            bench::record(name, values, 0.02, bench::Goal::AtMost);
        else
            bench::reference(name, values, "beyond the goal's sizes");
    };
    search("G2_e2e_search_the_moment_the_list_shows_vs_load_" + size, firstSearch);
    search("G2_e2e_later_search_vs_load_" + size, laterSearch);
    bench::record("G5_e2e_peak_rss_over_menu_vs_4x_file_plus_4MiB_" + size, peakOverBound, 1, bench::Goal::AtMost);
    bench::record("G5_e2e_page_and_screen_beside_parsed_tree_MiB_" + size, pageMiB, 4, bench::Goal::AtMost);
    bench::record("G6_e2e_longest_ui_gap_open_load_close_ms_" + size, stalls, 8, bench::Goal::AtMost);
}
BENCHMARK(BM_ItemSchema)->Arg(1)->Arg(10)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return bench::runBenchmarksAndPrintVerdicts(argc, argv);
}
