// Time from process start to the first frame: the app's main menu against an empty Qt Quick
// window, side by side in one run. Each iteration starts a fresh process.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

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
    while (process.state() != QProcess::NotRunning) {
        if (process.waitForReadyRead(20000) && process.readAll().contains("first-frame"))
            break;
    }
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    process.waitForFinished(20000);
    return elapsed;
}

void runStartup(benchmark::State &state, const QString &program, const QStringList &arguments)
{
    for (auto _ : state)
        state.SetIterationTime(startToFirstFrameMs(program, arguments) / 1000.0);
}

void BM_EmptyQuickWindow(benchmark::State &state)
{
    runStartup(state, QStringLiteral(VORANDEL_EMPTY_WINDOW), {});
}

void BM_MainMenu(benchmark::State &state)
{
    static QTemporaryDir storage;
    runStartup(state, QStringLiteral(VORANDEL_APP),
               {QStringLiteral("--quit-after-first-frame"), QStringLiteral("--storage"), storage.path()});
}

} // namespace

BENCHMARK(BM_EmptyQuickWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
