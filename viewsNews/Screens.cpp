#include "viewsNews/Screens.h"

#include "ui/ScreenRegistry.h"

namespace viewsNews {

void registerScreens(ui::ScreenRegistry &)
{
}

} // namespace viewsNews
