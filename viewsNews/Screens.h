#pragma once

namespace ui { class ScreenRegistry; }

namespace viewsNews {

void registerScreens(ui::ScreenRegistry &registry);

} // namespace viewsNews
