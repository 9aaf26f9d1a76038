#pragma once

#include <QString>
#include <functional>

#include "services/Settings.h"

namespace app {

struct RunOptions
{
    services::Settings settings;
    QString applicationName = QStringLiteral("vorandel");
    QString storageDir;        // empty: the platform's app-data location
    QString screenshotPath;    // save the first screen there, then quit
    bool quitAfterFirstFrame = false;
    bool selfTest = false;     // load the UI, fail on any QML warning, quit
    int densityClass = 0;      // 0: the screen's own
    double fontScale = 0;      // text size over the designed one; 0: the desktop's own
    bool landscape = false;
    QString webOnlyHost;       // the one server web pages may lead to (the demo's); empty: any
};

// Parses the command-line options both executables share; unknown options are left alone.
RunOptions parseCommonOptions(const QStringList &arguments, RunOptions defaults);

// Everything between main() and the event loop. `beforeWindow` runs once the application
// object exists (the demo starts its stand-in server there) and may adjust the options.
int runApplication(int argc, char **argv, RunOptions options,
                   const std::function<bool(RunOptions &)> &beforeWindow = {});

} // namespace app
