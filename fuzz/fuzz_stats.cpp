// The CS:GO stats reply as the summary, its stat screens and the weapon rows read it.
#include "fuzz/FuzzSupport.h"
#include "GOViews/LastMatchView.h"
#include "GOViews/LifetimeStats.h"
#include "GOViews/ProfileDetailsView.h"
#include "renderers/GOWeaponRenderer.h"
#include "renderers/StatText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzing::walkReply(data, size, [](const platform::xml::Node &root) {
        (void)GOViews::ProfileDetailsView::isEmptyReply(root);
        (void)GOViews::ProfileDetailsView::summaryFigures(root);
        (void)GOViews::LifetimeStats::lifetimeFigures(root);
        (void)GOViews::LastMatchView::lastMatchFigures(root);
        for (const char *weapon : {"ak47", "awp", "m4a1", "knife", "hegrenade"})
            (void)renderers::GOWeaponRenderer::row(QStringLiteral("W"), QString::fromLatin1(weapon), root);
        (void)renderers::statValueOrZero(root, QStringLiteral("total_kills"));
        for (const platform::xml::Node &achievement : root.child(u"achievements").children(u"achievement"))
            (void)achievement.childText(u"achieved");
    });
}
