#include "GOViews/Screens.h"

#include "ui/ScreenRegistry.h"

namespace GOViews {

void registerInventoryScreens(ui::ScreenRegistry &)
{
}

} // namespace GOViews
