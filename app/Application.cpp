#include "app/Application.h"

#include <QRegularExpression>

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>

#include "app/BenchProbe.h"
#include "app/SelfTest.h"
#include "app/Shell.h"

namespace app {

namespace {

bool g_selfTest = false;
std::atomic<int> g_unexpectedWarnings{0};
QtMessageHandler g_previousHandler = nullptr;

// In the self-test every warning counts, from the app, QML, Qt or the web engine, unless it is
// one of Qt's own harmless ones.
void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_previousHandler)
        g_previousHandler(type, context, message);
    const bool warning = type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg;
    if (g_selfTest && warning && !allowedWarning(message)) {
        ++g_unexpectedWarnings;
        std::fprintf(stderr, "self-test: not on the list of harmless warnings (category %s): %s\n",
                     context.category ? context.category : "none", qPrintable(message.left(200)));
    }
}

// Runs the self-test once the first screen has been drawn, then quits: status 1 when a screen
// did not load or a warning came that is not on the list.
void runSelfTest(Shell &shell, const RunOptions &options)
{
    const auto scope = options.selfTestEveryScreen ? SelfTestTour::Scope::EveryScreen : SelfTestTour::Scope::Menu;
    auto *tour = new SelfTestTour(scope, shell.stack(), *shell.window(), options.settings, shell.window());
    QObject::connect(tour, &SelfTestTour::finished, qApp, [](bool ok) {
        const int unexpected = g_unexpectedWarnings.load();
        if (unexpected > 0)
            std::fprintf(stderr, "self-test: %d warning(s) not on the list of harmless ones\n", unexpected);
        std::fputs(ok && unexpected == 0 ? "self-test: passed\n" : "self-test: failed\n", stderr);
        QCoreApplication::exit(ok && unexpected == 0 ? 0 : 1);
    });
    auto started = std::make_shared<bool>(false);
    QObject::connect(shell.window(), &QQuickWindow::frameSwapped, tour, [tour, started] {
        if (*started)
            return;
        *started = true;
        QTimer::singleShot(0, tour, &SelfTestTour::start);
    });
}

// As the self-test, but the tour stops at one step and reports to the benchmark driving it.
void startBenchProbe(Shell &shell, const RunOptions &options)
{
    auto *probe = new BenchProbe(options.benchStep, shell.stack(), *shell.window(), options.settings,
                                 options.servedBytes, shell.window());
    auto started = std::make_shared<bool>(false);
    QObject::connect(shell.window(), &QQuickWindow::frameSwapped, probe, [probe, started] {
        if (*started)
            return;
        *started = true;
        QTimer::singleShot(0, probe, [probe] {
            if (!probe->start())
                QCoreApplication::exit(3);
        });
    });
}

// Saves the window once the first screen has been drawn (and its pictures had a moment to
// load), then quits.
void finishAfterFirstFrame(QQuickWindow *window, const RunOptions &options)
{
    const bool wantsShot = !options.screenshotPath.isEmpty();
    auto done = std::make_shared<bool>(false);
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [window, options, wantsShot, done] {
        if (*done)
            return;
        *done = true;
        if (options.quitAfterFirstFrame && !wantsShot) {
            std::fputs("first-frame\n", stdout);
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            return;
        }
        QTimer::singleShot(900, window, [window, options] {
            const int code = window->grabWindow().save(options.screenshotPath) ? 0 : 2;
            QCoreApplication::exit(code);
        });
    });
}

} // namespace

namespace {

// The density classes a window can be drawn at; the designed one first.
constexpr int allowedDensities[] = {160, 240, 320};
constexpr double smallestFontScale = 1.0;
constexpr double largestFontScale = 2.0;
// The window's least side is the one its layout is made for; the largest, a tablet's.
constexpr int smallestWindowSide = 320;
constexpr int largestWindowSide = 1600;

// The main-menu entries --screen opens, by the name the user types.
QString screenKind(const QString &name)
{
    static const QList<QPair<QString, QString>> screens{
        {QStringLiteral("news"), QStringLiteral("viewsNews.NewsView")},
        {QStringLiteral("statistics"), QStringLiteral("viewsStats.StatsView")},
        {QStringLiteral("groups"), QStringLiteral("viewsTools.GroupsView")},
        {QStringLiteral("items"), QStringLiteral("viewsTools.ItemSchemaView")},
        {QStringLiteral("media"), QStringLiteral("viewsMedia.MediaView")},
    };
    for (const auto &[key, kind] : screens) {
        if (key == name)
            return kind;
    }
    return {};
}

// Qt's parser takes "--opt value", "--opt=value" and "--", and names what it does not know.
struct OptionTable
{
    QCommandLineOption screenshot{QStringLiteral("screenshot"), {}, QStringLiteral("FILE")};
    QCommandLineOption storage{QStringLiteral("storage"), {}, QStringLiteral("DIR")};
    QCommandLineOption dpi{QStringLiteral("dpi"), {}, QStringLiteral("N")};
    QCommandLineOption fontScale{QStringLiteral("font-scale"), {}, QStringLiteral("X")};
    QCommandLineOption landscape{QStringLiteral("landscape")};
    QCommandLineOption windowSize{QStringLiteral("window-size"), {}, QStringLiteral("WxH")};
    QCommandLineOption screen{QStringLiteral("screen"), {}, QStringLiteral("NAME")};
    QCommandLineOption selfTest{QStringLiteral("self-test")};
    QCommandLineOption quitAfterFirstFrame{QStringLiteral("quit-after-first-frame")};
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}};
    QCommandLineOption data{QStringLiteral("data"), {}, QStringLiteral("DIR")};
    QCommandLineOption benchStep{QStringLiteral("bench-step"), {}, QStringLiteral("N")};
};

QString parseInto(CommandLine &line, const QStringList &arguments, Program program)
{
    OptionTable table;
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({table.screenshot, table.storage, table.dpi, table.fontScale, table.landscape, table.windowSize,
                       table.screen, table.selfTest, table.quitAfterFirstFrame, table.help});
    if (program == Program::Demo) {
        parser.addOption(table.data);
        table.benchStep.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(table.benchStep);
    }
    if (!parser.parse(arguments))
        return parser.errorText();
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst());
    line.help = parser.isSet(table.help);

    RunOptions &options = line.options;
    const auto value = [&](const QCommandLineOption &option) { return parser.values(option).constLast(); };
    if (parser.isSet(table.screenshot)) {
        options.screenshotPath = value(table.screenshot);
        if (options.screenshotPath.isEmpty())
            return QStringLiteral("--screenshot needs a file name.");
    }
    if (parser.isSet(table.storage)) {
        options.storageDir = value(table.storage);
        if (options.storageDir.isEmpty())
            return QStringLiteral("--storage needs a folder.");
    }
    if (parser.isSet(table.dpi)) {
        bool number = false;
        const int dpi = value(table.dpi).toInt(&number);
        if (!number || std::find(std::begin(allowedDensities), std::end(allowedDensities), dpi)
                           == std::end(allowedDensities))
            return QStringLiteral("--dpi takes 160, 240 or 320, not '%1'.").arg(value(table.dpi));
        options.densityClass = dpi;
    }
    if (parser.isSet(table.fontScale)) {
        bool number = false;
        const double scale = value(table.fontScale).toDouble(&number);
        if (!number || !(scale >= smallestFontScale && scale <= largestFontScale))
            return QStringLiteral("--font-scale takes a number from 1 to 2, not '%1'.").arg(value(table.fontScale));
        options.fontScale = scale;
    }
    if (parser.isSet(table.windowSize)) {
        // A phone's size as it reports it, in layout units (360x720 for the PinePhone at scale 2).
        static const QRegularExpression size(QStringLiteral("^([0-9]{3,4})x([0-9]{3,4})$"));
        const QRegularExpressionMatch match = size.match(value(table.windowSize));
        const QSize portrait = match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
        if (portrait.width() < smallestWindowSide || portrait.height() < smallestWindowSide
            || portrait.width() > largestWindowSide || portrait.height() > largestWindowSide)
            return QStringLiteral("--window-size takes WIDTHxHEIGHT from %1 to %2, not '%3'.")
                .arg(smallestWindowSide)
                .arg(largestWindowSide)
                .arg(value(table.windowSize));
        options.windowSize = portrait;
    }
    if (parser.isSet(table.screen)) {
        const QString name = value(table.screen);
        static const QRegularExpression csgoSummary(QStringLiteral("^csgo:([0-9]{1,20})$"));
        if (const QRegularExpressionMatch match = csgoSummary.match(name); match.hasMatch()) {
            options.openScreen = QStringLiteral("GOViews.ProfileDetailsView");
            options.openRecord = QVariantMap{{QStringLiteral("steamID"), match.captured(1)}};
        } else {
            options.openScreen = screenKind(name);
        }
        if (options.openScreen.isEmpty())
            return QStringLiteral("--screen takes news, statistics, groups, items, media or csgo:STEAMID, not '%1'.")
                .arg(name);
    }
    options.landscape = options.landscape || parser.isSet(table.landscape);
    options.selfTest = options.selfTest || parser.isSet(table.selfTest);
    options.quitAfterFirstFrame = options.quitAfterFirstFrame || parser.isSet(table.quitAfterFirstFrame);
    if (program == Program::Demo && parser.isSet(table.benchStep)) {
        bool number = false;
        options.benchStep = value(table.benchStep).toInt(&number);
        if (!number || options.benchStep < 0)
            return QStringLiteral("--bench-step takes a step number.");
    }
    if (program == Program::Demo && parser.isSet(table.data)) {
        line.dataDir = value(table.data);
        if (line.dataDir.isEmpty())
            return QStringLiteral("--data needs a folder.");
    }
    return {};
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments, RunOptions defaults, Program program)
{
    CommandLine line;
    line.options = std::move(defaults);
    line.error = parseInto(line, arguments, program);
    return line;
}

QString usage(const QString &programName, Program program)
{
    QString text = QStringLiteral("Usage: %1 [options]\n").arg(programName);
    text += QStringLiteral("  --screenshot FILE       save the first screen to FILE and quit\n"
                           "  --storage DIR           use DIR as the app-storage directory\n"
                           "  --dpi 160|240|320       draw the window at this density\n"
                           "  --landscape             start in landscape\n"
                           "  --window-size WxH       the window's portrait size in layout units (default 360x640)\n"
                           "  --font-scale 1..2       text size over the designed one (default: the desktop's)\n"
                           "  --screen NAME           open news, statistics, groups, items or media over the menu,\n"
                           "                          or csgo:STEAMID, the CS:GO summary of that Steam ID\n"
                           "  --self-test             load the menu (the demo: open every screen once), fail on\n"
                           "                          any warning not on the list of Qt's harmless ones, quit\n");
    if (program == Program::Demo)
        text += QStringLiteral("  --data DIR              serve the sample data in DIR\n");
    text += QStringLiteral("  -h, --help              show this text\n");
    return text;
}

std::optional<int> reportCommandLine(const CommandLine &line, const QString &programName, Program program)
{
    if (!line.error.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n%s", qPrintable(programName), qPrintable(line.error),
                     qPrintable(usage(programName, program)));
        return 2;
    }
    if (line.help) {
        std::fputs(qPrintable(usage(programName, program)), stdout);
        return 0;
    }
    return std::nullopt;
}

QStringList argumentList(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

int runApplication(int argc, char **argv, RunOptions options,
                   const std::function<bool(RunOptions &)> &beforeWindow)
{
    g_selfTest = options.selfTest;
    g_previousHandler = qInstallMessageHandler(messageHandler);
    prepareProcess(options);

    QGuiApplication application(argc, argv);
    if (beforeWindow && !beforeWindow(options))
        return 1;
    prepareApplication(options);
    Shell shell(options, options.browser);
    if (!shell.load())
        return 1;
    if (options.benchStep >= 0)
        startBenchProbe(shell, options);
    else if (options.selfTest)
        runSelfTest(shell, options);
    else if (!options.screenshotPath.isEmpty() || options.quitAfterFirstFrame)
        finishAfterFirstFrame(shell.window(), options);
    return application.exec();
}

} // namespace app
