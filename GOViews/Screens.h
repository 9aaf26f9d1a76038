#pragma once

#include <QUrl>

namespace ui { class ScreenRegistry; }

namespace GOViews {

void registerScreens(ui::ScreenRegistry &registry);

// The stats screens and the inventory register themselves here.
void registerStatsScreens(ui::ScreenRegistry &registry);
void registerInventoryScreens(ui::ScreenRegistry &registry);

// qrc address of one of this package's pages.
QUrl pageUrl(const char *file);

} // namespace GOViews
