#include "GOViews/StatCounts.h"

#include "renderers/StatText.h"

namespace GOViews {

QList<ui::Figure> countFigures(const platform::xml::Node &reply, std::span<const StatCount> counts)
{
    QList<ui::Figure> result;
    for (const StatCount &count : counts) {
        result.append({QString::fromLatin1(count.name), QString::fromLatin1(count.caption),
                       renderers::statValueOrZero(reply, QString::fromLatin1(count.stat)), {}});
    }
    return result;
}

} // namespace GOViews
