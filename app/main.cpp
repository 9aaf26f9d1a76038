#include "app/Application.h"

int main(int argc, char **argv)
{
    app::RunOptions defaults;
    defaults.settings = services::Settings::fromBuild();
    const QString name = QStringLiteral("vorandel");
    const app::CommandLine line = app::parseCommandLine(app::argumentList(argc, argv), defaults, app::Program::App);
    if (const std::optional<int> status = app::reportCommandLine(line, name, app::Program::App))
        return *status;
    return app::runApplication(argc, argv, line.options);
}
