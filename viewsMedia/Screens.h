#pragma once

#include <QUrl>

namespace ui { class ScreenRegistry; }

namespace viewsMedia {

void registerScreens(ui::ScreenRegistry &registry);

// qrc address of one of this package's pages.
QUrl pageUrl(const char *file);

} // namespace viewsMedia
