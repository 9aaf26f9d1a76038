#pragma once

namespace ui { class ScreenRegistry; }

namespace app {

// Every screen of every package, registered by kind ("package.Class").
void registerAllScreens(ui::ScreenRegistry &registry);

// Makes the QML modules of every package known to the engine (static plugins).
void importQmlModules();

} // namespace app
