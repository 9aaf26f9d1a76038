// The CS:S stats page as its summary, stat screens and weapon rows read it.
#include "fuzz/FuzzSupport.h"
#include "renderers/WeaponRenderer.h"
#include "viewsStats/AchievementsView.h"
#include "viewsStats/LastMatchView.h"
#include "viewsStats/LifetimeStats.h"
#include "viewsStats/ProfileDetailsView.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzing::walkReply(data, size, [](const platform::xml::Node &root) {
        (void)viewsStats::ProfileDetailsView::isInvalidGame(root);
        (void)viewsStats::ProfileDetailsView::summaryFigures(root);
        (void)viewsStats::LifetimeStats::lifetimeFigures(root);
        (void)viewsStats::LastMatchView::lastMatchFigures(root);
        for (const char *weapon : {"deagle", "ak47", "awp", "knife"})
            (void)renderers::WeaponRenderer::row(QStringLiteral("W"), QString::fromLatin1(weapon), root);
        for (const platform::xml::Node &achievement : root.child(u"achievements").children(u"achievement"))
            (void)viewsStats::AchievementsView::closedEquals(achievement, 1);
        fuzzing::touchEverything(root.child(u"stats").child(u"maps"));
    });
}
