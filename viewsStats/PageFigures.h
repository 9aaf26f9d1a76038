#pragma once

#include <span>

#include "platform/Xml.h"
#include "ui/FigureScreen.h"

namespace viewsStats {

// A figure that shows the text of one element of a section of the stats page (`lifetime`,
// `lastmatch`).
struct PageFigure
{
    const char *name;
    const char *caption;
    const char16_t *element;
    int cutTo = 0;               // the site's long fractions are cut, as on the summary
    const char *suffix = "";     // written after a cut text
};

// The figures of one section of the stats page, in their order.
QList<ui::Figure> pageFigures(const platform::xml::Node &section, std::span<const PageFigure> figures);

} // namespace viewsStats
