#pragma once

#include <QVariant>

#include "ui/RowListModel.h"

namespace renderers {

// A saved profile in the Statistics list: the player's display name beside the avatar, and
// the CS:S and CS:GO buttons (drawn by ProfileRenderer.qml). The row record is the saved row
// of users_profile.
struct ProfileRenderer
{
    static QString myIconFunction(const QVariant &record);
    static QString myLabelFunction(const QVariant &record);
    static ui::RowFunctions functions();
};

} // namespace renderers
