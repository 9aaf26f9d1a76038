// Time from process start to the first frame: the app's main menu against an empty Qt Quick
// window, and against the floor, the same first frame drawn with plain Qt Quick items (same
// pictures, fonts, title bar and banner); whole processes, in rounds of rotating order. Each
// start of the app gets a storage folder of its own (a first start); a few unmeasured starts
// of each warm the disk cache first.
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

double plainMenuMs()
{
    return startToFirstFrameMs(QStringLiteral(VORANDEL_PLAIN_MENU), {});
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
        plainMenuMs();
        mainMenuMs();
    }
    std::vector<double> toEmpty, toFloor, floorToEmpty;
    int round = 0;
    for (auto _ : state) {
        double times[3] = {};
        double (*const programs[3])() = {mainMenuMs, emptyWindowMs, plainMenuMs};
        for (int k = 0; k < 3; ++k) {
            const int which = (round + k) % 3;
            times[which] = programs[which]();
        }
        ++round;
        toEmpty.push_back(times[0] / times[1]);
        toFloor.push_back(times[0] / times[2]);
        floorToEmpty.push_back(times[2] / times[1]);
        state.SetIterationTime(times[0] / 1000.0);
    }
    bench::record("G4_menu_first_frame_vs_empty_quick_window", toEmpty, 1.3, bench::Goal::AtMost);
    bench::record("G4_menu_first_frame_vs_plain_same_content_floor", toFloor, 1.1, bench::Goal::AtMost);
    bench::reference("G4_floor_vs_empty_quick_window", floorToEmpty,
                     "the same first frame drawn with plain Qt Quick items: the floor under software rendering");
    state.counters["vs_empty"] = bench::quantile(toEmpty, 0.5);
}
BENCHMARK(BM_MainMenuVsEmptyWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return bench::runBenchmarksAndPrintVerdicts(argc, argv);
}
