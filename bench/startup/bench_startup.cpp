// Time from process start to the first frame: the app's main menu against an empty Qt Quick
// window, whole processes, in pairs of alternating order. Each start of the app gets a storage
// folder of its own (a first start); a few unmeasured starts of both warm the disk cache first.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "../common/Ratios.h"

namespace {

double startToFirstFrameMs(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("DISPLAY")) && !env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    bool sawFrame = false;
    while (process.state() != QProcess::NotRunning) {
        if (process.waitForReadyRead(20000) && process.readAll().contains("first-frame")) {
            sawFrame = true;
            break;
        }
    }
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    process.waitForFinished(20000);
    if (!sawFrame)
        qFatal("%s drew no first frame", qPrintable(program));
    return elapsed;
}

double emptyWindowMs()
{
    return startToFirstFrameMs(QStringLiteral(VORANDEL_EMPTY_WINDOW), {});
}

double mainMenuMs()
{
    QTemporaryDir storage;
    return startToFirstFrameMs(QStringLiteral(VORANDEL_APP),
                               {QStringLiteral("--quit-after-first-frame"), QStringLiteral("--storage"), storage.path()});
}

void BM_MainMenuVsEmptyWindow(benchmark::State &state)
{
    for (int warmUp = 0; warmUp < 3; ++warmUp) {
        emptyWindowMs();
        mainMenuMs();
    }
    std::vector<double> ratios;
    int round = 0;
    for (auto _ : state) {
        const bench::Pair pair = bench::runPair(mainMenuMs, emptyWindowMs, round++ % 2 == 0);
        ratios.push_back(pair.a / pair.b);
        state.SetIterationTime(pair.a / 1000.0);
    }
    bench::record("G4_menu_first_frame_vs_empty_quick_window", ratios, 1.3, bench::Goal::AtMost);
    state.counters["ratio_median"] = bench::quantile(ratios, 0.5);
}
BENCHMARK(BM_MainMenuVsEmptyWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::printVerdicts();
    return 0;
}
