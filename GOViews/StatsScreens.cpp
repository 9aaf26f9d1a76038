#include "GOViews/Screens.h"

#include "ui/ScreenRegistry.h"

namespace GOViews {

void registerStatsScreens(ui::ScreenRegistry &)
{
}

} // namespace GOViews
