#pragma once

#include "ui/SummaryScreen.h"

namespace viewsStats {

// The CS:S summary, twin of the CS:GO one: the player's Steam Community CS:S stats page, its
// eleven ready-made figures (three coloured) and five detail screens. The page is cached as
// Steam ID + ".xml"; a player without CS:S stats makes the screen pop.
class ProfileDetailsView : public ui::SummaryScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")

public:
    ProfileDetailsView(ui::AppContext &context, const QVariant &record);

    static QList<ui::Figure> summaryFigures(const platform::xml::Node &statsPage);
    // The site's answer for a player without CS:S stats.
    static bool isInvalidGame(const platform::xml::Node &statsPage);

protected:
    QUrl requestUrl() const override;
    QUrl backupUrl() const override;
    QString cacheFileNameFor(const QString &steamId) const override;
    bool refuses(const platform::xml::Node &root) const override { return isInvalidGame(root); }
    QList<ui::Figure> figuresOf(const platform::xml::Node &root) const override { return summaryFigures(root); }
};

} // namespace viewsStats
