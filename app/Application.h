#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QObject;
namespace platform { class SystemBrowser; }

#include "services/Settings.h"

namespace app {

struct RunOptions
{
    services::Settings settings;
    QString applicationName = QStringLiteral("vorandel");
    QString storageDir;        // empty: the platform's app-data location
    QString screenshotPath;    // save the first screen there, then quit
    bool quitAfterFirstFrame = false;
    bool selfTest = false;     // load the UI, fail on any warning not known to be harmless, quit
    bool selfTestEveryScreen = false; // the self-test opens every screen kind (the demo, on its data)
    int densityClass = 0;      // 0: the screen's own
    double fontScale = 0;      // text size over the designed one; 0: the desktop's own
    bool landscape = false;
    // The window's portrait size in layout units (landscape turns it); empty: the designed 360x640.
    QSize windowSize;
    QString openScreen;        // a screen kind pushed over the menu at start; empty: the menu only
    QVariant openRecord;       // the data record it is pushed with
    // Makes every network access manager of the app and its pages (the demo routes them all to
    // its stand-in); may be called from other threads. Empty: plain ones.
    std::function<QNetworkAccessManager *(QObject *parent)> network;
    QString webOnlyHost;       // the one server web pages may lead to (the demo's); empty: any
    platform::SystemBrowser *browser = nullptr; // where addresses leave the app; null: the desktop's
    // Benchmarks only (the demo's hidden --bench-step N): stop the self-test's tour at step N
    // and report (see BenchProbe); the stand-in's count of bytes served.
    int benchStep = -1;
    std::function<qint64()> servedBytes;
};

// The app takes the options both executables share; the demo also takes --data DIR.
enum class Program { App, Demo };

// What a command line asks for, or why it cannot be followed.
struct CommandLine
{
    RunOptions options;
    QString dataDir;           // the demo's --data
    bool help = false;
    QString error;             // empty when every argument was understood and in range
};

// `arguments` includes the program name first. Unknown options, stray arguments, missing
// values and values out of range are errors.
CommandLine parseCommandLine(const QStringList &arguments, RunOptions defaults, Program program = Program::App);
QString usage(const QString &programName, Program program);
// Prints the usage for --help (status 0) or the error and the usage (status 2) to the
// terminal; nothing, and no status, when the program should start.
std::optional<int> reportCommandLine(const CommandLine &line, const QString &programName, Program program);
QStringList argumentList(int argc, char **argv);

// Everything between main() and the event loop, with the options already parsed. `beforeWindow` runs once the application
// object exists (the demo starts its stand-in server there) and may adjust the options.
int runApplication(int argc, char **argv, RunOptions options,
                   const std::function<bool(RunOptions &)> &beforeWindow = {});

} // namespace app
