#include "viewsStats/Screens.h"

#include "ui/ScreenRegistry.h"

namespace viewsStats {

void registerScreens(ui::ScreenRegistry &)
{
}

} // namespace viewsStats
