#pragma once

namespace ui { class ScreenRegistry; }

namespace viewsStats {

void registerScreens(ui::ScreenRegistry &registry);

} // namespace viewsStats
