#include "viewsTools/Screens.h"

#include "ui/ScreenRegistry.h"

namespace viewsTools {

void registerGroupScreens(ui::ScreenRegistry &)
{
}

} // namespace viewsTools
