#pragma once

#include <QUrl>

namespace ui { class ScreenRegistry; }

namespace viewsTools {

void registerScreens(ui::ScreenRegistry &registry);

// The item schema screens and the groups screens register themselves here.
void registerItemScreens(ui::ScreenRegistry &registry);
void registerGroupScreens(ui::ScreenRegistry &registry);

// qrc address of one of this package's pages.
QUrl pageUrl(const char *file);

} // namespace viewsTools
