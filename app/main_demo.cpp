#include <QDir>
#include <QFileInfo>
#include <memory>

#include "app/Application.h"
#include "tools/standin/StandInServer.h"

namespace {

// The demo data: --data DIR, else demo/ beside the sources or the installed copy.
QString demoDataDir(int argc, char **argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--data")
            return QString::fromLocal8Bit(argv[i + 1]);
    }
    const QStringList candidates{QStringLiteral(VORANDEL_DEMO_DIR),
                                 QStringLiteral(VORANDEL_INSTALLED_DEMO_DIR)};
    for (const QString &dir : candidates) {
        if (QFileInfo(dir).isDir())
            return dir;
    }
    return candidates.constFirst();
}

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
    app::RunOptions options;
    options.applicationName = QStringLiteral("vorandel-demo");
    const QString dataDir = demoDataDir(argc, argv);
    std::unique_ptr<standin::StandInServer> server;
    return app::runApplication(argc, argv, options, [&](app::RunOptions &run) {
        server = std::make_unique<standin::StandInServer>(dataDir);
        if (!server->start())
            return false;
        run.settings = services::Settings::pointingAt(server->hostAndPort(), demoForms());
        return true;
    });
}
