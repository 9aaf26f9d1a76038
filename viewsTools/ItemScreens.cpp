#include "viewsTools/Screens.h"

#include "ui/ScreenRegistry.h"

namespace viewsTools {

void registerItemScreens(ui::ScreenRegistry &)
{
}

} // namespace viewsTools
