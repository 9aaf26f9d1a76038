#pragma once

namespace ui { class ScreenRegistry; }

namespace viewsMedia {

void registerScreens(ui::ScreenRegistry &registry);

} // namespace viewsMedia
