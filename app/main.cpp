#include "app/Application.h"

int main(int argc, char **argv)
{
    app::RunOptions options;
    options.settings = services::Settings::fromBuild();
    return app::runApplication(argc, argv, options);
}
