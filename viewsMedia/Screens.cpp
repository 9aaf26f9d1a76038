#include "viewsMedia/Screens.h"

#include "ui/ScreenRegistry.h"

namespace viewsMedia {

void registerScreens(ui::ScreenRegistry &)
{
}

} // namespace viewsMedia
