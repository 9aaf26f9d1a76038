#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <memory>

#include "app/Application.h"
#include "app/DemoSetup.h"
#include "tools/standin/StandInServer.h"

namespace {

// The build's forms; the test build of the demo takes the other ones, so that every test run
// starts the demo in both.
services::ServiceForms demoForms()
{
#ifdef VORANDEL_DEMO_OTHER_FORMS
    return services::Settings::buildForms() == services::ServiceForms::Today ? services::ServiceForms::Seed
                                                                             : services::ServiceForms::Today;
#else
    return services::Settings::buildForms();
#endif
}

} // namespace

int main(int argc, char **argv)
{
    app::RunOptions defaults;
    const QString name = QStringLiteral("vorandel-demo");
    defaults.applicationName = name;
    defaults.selfTestEveryScreen = true; // its self-test has the sample data to open every screen on
    const app::CommandLine line = app::parseCommandLine(app::argumentList(argc, argv), defaults, app::Program::Demo);
    if (const std::optional<int> status = app::reportCommandLine(line, name, app::Program::Demo))
        return *status;
    std::unique_ptr<standin::StandInServer> server;
    std::unique_ptr<app::DemoNetwork> network;
    platform::DesktopSystemBrowser desktop;
    std::unique_ptr<platform::SystemBrowser> browser;
    return app::runApplication(argc, argv, line.options, [&](app::RunOptions &run) {
        const QString dataDir = app::demoDataDir(line.dataDir, QCoreApplication::applicationDirPath());
        if (!QFileInfo(dataDir).isDir()) {
            std::fprintf(stderr, "%s: no sample data in %s (give a folder with --data DIR)\n", qPrintable(name),
                         qPrintable(dataDir));
            return false;
        }
        server = std::make_unique<standin::StandInServer>(dataDir);
        app::serveDemoForms(*server, demoForms());
        if (!server->start())
            return false;
        // A build with a YouTube key shows the Data API's screens; the stand-in takes any key, so
        // the demo is built without the real one.
        const bool youtubeKey = services::Settings::buildHasYouTubeApiKey();
        run.settings = services::Settings::pointingAt(server->hostAndPort(), demoForms(),
                                                      youtubeKey ? QStringLiteral("demo-key") : QString());
        network = std::make_unique<app::DemoNetwork>(server->hostAndPort());
        network->guardWebViews();
        run.network = [demo = network.get()](QObject *parent) { return demo->createManager(parent); };
        run.webOnlyHost = server->hostAndPort();
        run.servedBytes = [demo = server.get()] { return demo->bytesServed(); };
        browser = network->createBrowser(desktop);
        run.browser = browser.get();
        return true;
    });
}
