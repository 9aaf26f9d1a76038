#include "viewsStats/PageFigures.h"

#include "renderers/StatText.h"

namespace viewsStats {

QList<ui::Figure> pageFigures(const platform::xml::Node &section, std::span<const PageFigure> figures)
{
    QList<ui::Figure> result;
    for (const PageFigure &figure : figures) {
        QString text = section.childText(figure.element);
        if (figure.cutTo > 0)
            text = renderers::cut(text, figure.cutTo) + QLatin1String(figure.suffix);
        result.append({QString::fromLatin1(figure.name), QString::fromLatin1(figure.caption), text, {}});
    }
    return result;
}

} // namespace viewsStats
