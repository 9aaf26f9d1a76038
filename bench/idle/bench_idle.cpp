// Starts the demo once per step of its self-test tour (a fresh process and storage each time),
// waits until that step's screen has loaded, lets it settle, then measures a rest:
//   wake-ups/s  context switches (voluntary + involuntary) of all the demo's threads
//   CPU ms/s    time on a CPU of all the demo's threads
//   web         the same wake-ups for the demo's WebEngine helper processes (shown, not judged)
// and then covers and uncovers the screen, so that it loads again, to compare the bytes the
// stand-in served for the revisit with those of the first visit.
//
//   bench_idle [--demo PATH] [--steps 0,4,9] [--rest SECONDS] [--settle SECONDS] [--jobs N]
//              [--goal idle|data|all]
//
// Goals: at most 1 wake-up/s and under 1 ms of CPU/s at rest; a revisit under 5% of the first
// visit's bytes. The exit status is 1 when one is missed, 2 when a step could not be measured.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>
#include <atomic>
#include <unistd.h>

namespace {

constexpr double wakeupGoal = 1.0;
constexpr double cpuGoalMs = 1.0;
constexpr double revisitGoal = 0.05;
// A screen's work goes on for a while after it reports its load: a web page's engine works for
// a few seconds more (its compositor and I/O threads wake about twice a second for 3-5 s), the
// item schema gathers its picture paths. The rest is measured once the demo has been quiet
// (at most 2 wake-ups in 4 s) after at least `defaultSettleMs`, or after `settleLimitMs`; a
// steady source of wake-ups never lets it be quiet and is measured all the same. The bytes of a
// visit are counted once it has settled, so that the loads after the screen's report count.
constexpr int defaultSettleMs = 2000;
constexpr int quietWindowMs = 4000;
constexpr qint64 quietSwitches = 2;
constexpr int settleLimitMs = 30000;
constexpr int loadLimitMs = 90000;

struct Options
{
    QString demo = QStringLiteral(VORANDEL_DEMO);
    QList<int> steps; // empty: all
    int restSeconds = 10;
    int settleMs = defaultSettleMs;
    int jobs = 1;
    bool judgeIdle = true;
    bool judgeData = true;
};

struct Counters
{
    qint64 switches = 0;
    qint64 cpuNs = 0; // time on a CPU, all threads (schedstat: finer than the stat file's ticks)
    QHash<QString, qint64> byThread; // "name/tid" -> switches
};

qint64 switchesOf(const QString &taskDir)
{
    QFile status(taskDir + QStringLiteral("/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    qint64 sum = 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
            sum += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return sum;
}

// The thread's time on a CPU in nanoseconds, the first field of its schedstat (utime + stime
// of the stat file count 10 ms ticks: one tick in a 10 s rest is already the whole 1 ms/s).
qint64 cpuNsOf(const QString &taskDir)
{
    QFile stat(taskDir + QStringLiteral("/schedstat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    return stat.readAll().split(' ').value(0).toLongLong();
}

Counters countersOf(qint64 pid)
{
    Counters counters;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString dir = tasks + QLatin1Char('/') + task;
        const qint64 switches = switchesOf(dir);
        counters.cpuNs += cpuNsOf(dir);
        counters.switches += switches;
        QFile comm(dir + QStringLiteral("/comm"));
        const QString name = comm.open(QIODevice::ReadOnly) ? QString::fromUtf8(comm.readAll()).trimmed() : QString();
        counters.byThread.insert(name + QLatin1Char('/') + task, switches);
    }
    return counters;
}

qint64 parentOf(const QString &pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() : -1;
}

// Every process below `pid` (WebEngine's helpers).
QList<qint64> descendantsOf(qint64 pid)
{
    QList<qint64> found{pid};
    bool grew = true;
    const QStringList all = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    while (grew) {
        grew = false;
        for (const QString &entry : all) {
            bool number = false;
            const qint64 candidate = entry.toLongLong(&number);
            if (!number || found.contains(candidate))
                continue;
            if (found.contains(parentOf(entry))) {
                found.append(candidate);
                grew = true;
            }
        }
    }
    found.removeFirst();
    return found;
}

qint64 helperSwitches(const QList<qint64> &helpers)
{
    qint64 sum = 0;
    for (qint64 helper : helpers)
        sum += countersOf(helper).switches;
    return sum;
}

struct Result
{
    int step = 0;
    QString kind;
    bool measured = false;
    QString failure;
    double wakeupsPerSecond = 0;
    double cpuMsPerSecond = 0;
    double helperWakeupsPerSecond = 0;
    qint64 firstBytes = -1;
    qint64 revisitBytes = -1;
    QString busiest; // the threads that woke most during the rest
    qint64 settledMs = 0; // from the load's end to the rest
};

// One demo process, driven through its stdin and stdout.
class Demo
{
public:
    Demo(const Options &options, const QString &display, int step) : m_step(step)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(options.demo, {QStringLiteral("--storage"), m_storage.path(), QStringLiteral("--bench-step"),
                                       QString::number(step)});
    }
    ~Demo()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.write("quit\n");
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    qint64 pid() const { return m_process.processId(); }
    void send(const char *command) { m_process.write(command); m_process.waitForBytesWritten(1000); }

    // The next line that starts with one of `prefixes`; nullopt when the demo ends or the time runs out.
    std::optional<QString> awaitLine(const QStringList &prefixes, int limitMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < limitMs) {
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                for (const QString &prefix : prefixes) {
                    if (line.startsWith(prefix))
                        return line;
                }
            }
            if (m_process.state() == QProcess::NotRunning)
                return std::nullopt;
            m_process.waitForReadyRead(200);
        }
        return std::nullopt;
    }

private:
    int m_step;
    QTemporaryDir m_storage;
    QProcess m_process;
};

QString field(const QString &line, const QString &name)
{
    const QRegularExpression pattern(QStringLiteral("\\b%1=(\\S+)").arg(name));
    return pattern.match(line).captured(1);
}

// Waits at least `minimumMs`, then until the demo has been quiet; the time taken.
qint64 settle(qint64 pid, int minimumMs)
{
    QElapsedTimer settling;
    settling.start();
    QThread::msleep(minimumMs);
    for (;;) {
        const qint64 switches = countersOf(pid).switches;
        QThread::msleep(quietWindowMs);
        if (countersOf(pid).switches - switches <= quietSwitches || settling.elapsed() >= settleLimitMs)
            return settling.elapsed();
    }
}

std::optional<qint64> visitBytes(Demo &demo)
{
    demo.send("bytes\n");
    const std::optional<QString> line = demo.awaitLine({QStringLiteral("bench-bytes")}, 10000);
    if (!line)
        return std::nullopt;
    return field(*line, QStringLiteral("bytes")).toLongLong();
}

Result measure(const Options &options, const QString &display, int step)
{
    Result result;
    result.step = step;
    Demo demo(options, display, step);
    const std::optional<QString> ready = demo.awaitLine({QStringLiteral("bench-ready"), QStringLiteral("bench-failed")},
                                                        loadLimitMs);
    if (!ready || !ready->startsWith(QLatin1String("bench-ready"))) {
        result.failure = ready ? QStringLiteral("did not load") : QStringLiteral("no answer");
        return result;
    }
    result.kind = field(*ready, QStringLiteral("kind"));
    result.firstBytes = field(*ready, QStringLiteral("bytes")).toLongLong();
    const qint64 pid = demo.pid();
    result.settledMs = settle(pid, options.settleMs);
    result.firstBytes = visitBytes(demo).value_or(result.firstBytes);
    QThread::msleep(200); // the answer to the question above is no part of the rest

    const QList<qint64> helpers = descendantsOf(pid);
    const Counters before = countersOf(pid);
    const qint64 helpersBefore = helperSwitches(helpers);
    QElapsedTimer clock;
    clock.start();
    QThread::sleep(options.restSeconds);
    const Counters after = countersOf(pid);
    const qint64 helpersAfter = helperSwitches(helpers);
    const double seconds = clock.elapsed() / 1000.0;
    result.wakeupsPerSecond = double(after.switches - before.switches) / seconds;
    result.cpuMsPerSecond = double(after.cpuNs - before.cpuNs) / 1e6 / seconds;
    result.helperWakeupsPerSecond = double(helpersAfter - helpersBefore) / seconds;
    QList<QPair<qint64, QString>> threads;
    for (auto it = after.byThread.cbegin(); it != after.byThread.cend(); ++it) {
        const qint64 woke = it.value() - before.byThread.value(it.key(), 0);
        if (woke > 0)
            threads.append({woke, it.key().section(QLatin1Char('/'), 0, 0)});
    }
    std::sort(threads.begin(), threads.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (qsizetype i = 0; i < qMin<qsizetype>(3, threads.size()); ++i)
        result.busiest += QStringLiteral(" %1:%2").arg(threads.at(i).second).arg(threads.at(i).first);
    result.measured = true;

    demo.send("revisit\n");
    const std::optional<QString> again = demo.awaitLine({QStringLiteral("bench-revisited"), QStringLiteral("bench-failed")},
                                                        loadLimitMs);
    if (again && again->startsWith(QLatin1String("bench-revisited"))) {
        settle(pid, options.settleMs);
        result.revisitBytes = visitBytes(demo).value_or(field(*again, QStringLiteral("bytes")).toLongLong());
    }
    return result;
}

int stepCount(const Options &options, const QString &display)
{
    Demo demo(options, display, 1 << 20);
    const std::optional<QString> line = demo.awaitLine({QStringLiteral("bench-steps")}, loadLimitMs);
    return line ? line->section(QLatin1Char(' '), 1, 1).toInt() : 0;
}

// Its own X server, so that nothing else on the display wakes the demo.
class XServer
{
public:
    bool start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        m_process.setProgram(QStringLiteral("Xvfb"));
        m_process.setArguments({QStringLiteral("-displayfd"), QString::number(fds[1]), QStringLiteral("-screen"),
                                QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                QStringLiteral("tcp")});
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.setChildProcessModifier([fd = fds[0]] { ::close(fd); });
        m_process.start();
        ::close(fds[1]);
        QByteArray number;
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        if (number.isEmpty())
            return false;
        m_display = QStringLiteral(":") + QString::fromLatin1(number);
        return true;
    }
    ~XServer()
    {
        m_process.terminate();
        m_process.waitForFinished(3000);
    }
    QString display() const { return m_display; }

private:
    QProcess m_process;
    QString m_display;
};

std::optional<Options> parse(const QStringList &arguments)
{
    Options options;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const QString value = i + 1 < arguments.size() ? arguments.at(i + 1) : QString();
        if (argument == QLatin1String("--demo")) {
            options.demo = value;
        } else if (argument == QLatin1String("--steps")) {
            for (const QString &step : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
                options.steps.append(step.toInt());
        } else if (argument == QLatin1String("--rest")) {
            options.restSeconds = qMax(1, value.toInt());
        } else if (argument == QLatin1String("--settle")) {
            options.settleMs = qMax(0, value.toInt()) * 1000;
        } else if (argument == QLatin1String("--jobs")) {
            options.jobs = qMax(1, value.toInt());
        } else if (argument == QLatin1String("--goal")) {
            options.judgeIdle = value != QLatin1String("data");
            options.judgeData = value != QLatin1String("idle");
        } else {
            return std::nullopt;
        }
        ++i;
    }
    return options;
}

QString ratioText(const Result &result)
{
    if (result.firstBytes <= 0 || result.revisitBytes < 0)
        return result.revisitBytes < 0 ? QStringLiteral("-") : QStringLiteral("n/a");
    return QString::number(100.0 * double(result.revisitBytes) / double(result.firstBytes), 'f', 1) + QLatin1Char('%');
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const std::optional<Options> options = parse(application.arguments());
    if (!options) {
        std::fputs("usage: bench_idle [--demo PATH] [--steps 0,4,9] [--rest SECONDS] [--settle SECONDS] [--jobs N] "
                   "[--goal idle|data|all]\n",
                   stderr);
        return 2;
    }
    XServer x;
    if (!x.start()) {
        std::fputs("bench_idle: could not start Xvfb\n", stderr);
        return 2;
    }
    QList<int> steps = options->steps;
    if (steps.isEmpty()) {
        const int count = stepCount(*options, x.display());
        for (int i = 0; i < count; ++i)
            steps.append(i);
    }
    if (steps.isEmpty()) {
        std::fputs("bench_idle: the demo reported no steps\n", stderr);
        return 2;
    }

    QList<Result> results(steps.size());
    std::vector<std::unique_ptr<QThread>> workers;
    std::atomic<int> next{0};
    for (int j = 0; j < options->jobs; ++j) {
        workers.emplace_back(QThread::create([&] {
            for (int i = next++; i < steps.size(); i = next++)
                results[i] = measure(*options, x.display(), steps.at(i));
        }));
        workers.back()->start();
    }
    for (auto &worker : workers)
        worker->wait();

    bool missed = false;
    bool unmeasured = false;
    std::printf("%-4s %-34s %8s %10s %10s %10s %12s %12s %8s  %s\n", "step", "screen", "settle s", "wakeups/s",
                "CPU ms/s", "web wk/s", "first B", "revisit B", "revisit", "verdict");
    for (const Result &result : std::as_const(results)) {
        if (!result.measured) {
            unmeasured = true;
            std::printf("%-4d %-34s %s\n", result.step, qPrintable(result.kind), qPrintable(result.failure));
            continue;
        }
        QStringList misses;
        if (options->judgeIdle && result.wakeupsPerSecond > wakeupGoal)
            misses << QStringLiteral("wakes (%1)").arg(result.busiest.trimmed());
        if (options->judgeIdle && result.cpuMsPerSecond >= cpuGoalMs)
            misses << QStringLiteral("cpu");
        if (options->judgeData && result.firstBytes > 0 && result.revisitBytes >= 0
            && double(result.revisitBytes) >= revisitGoal * double(result.firstBytes))
            misses << QStringLiteral("bytes");
        missed = missed || !misses.isEmpty();
        std::printf("%-4d %-34s %8.1f %10.2f %10.3f %10.2f %12lld %12lld %8s  %s\n", result.step,
                    qPrintable(result.kind), result.settledMs / 1000.0, result.wakeupsPerSecond, result.cpuMsPerSecond, result.helperWakeupsPerSecond,
                    static_cast<long long>(result.firstBytes), static_cast<long long>(result.revisitBytes),
                    qPrintable(ratioText(result)), misses.isEmpty() ? "ok" : qPrintable(misses.join(u',')));
    }
    std::fflush(stdout);
    return unmeasured ? 2 : missed ? 1 : 0;
}
