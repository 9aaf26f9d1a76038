#pragma once

#include <span>

#include "platform/Xml.h"
#include "ui/FigureScreen.h"

namespace GOViews {

// A figure that shows one stat's value as the stats reply has it, or "0" when the reply
// lacks it.
struct StatCount
{
    const char *name;
    const char *caption;
    const char *stat;
};

// The figures of the counts, in their order.
QList<ui::Figure> countFigures(const platform::xml::Node &reply, std::span<const StatCount> counts);

} // namespace GOViews
