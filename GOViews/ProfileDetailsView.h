#pragma once

#include "ui/SummaryScreen.h"

namespace GOViews {

// The CS:GO summary: a saved player's stats for app 730 from the Steam Web API, eleven
// figures (the ratio and the two percentages coloured by a threshold) and the six detail
// screens. The reply is cached as "go_" + Steam ID + ".xml".
class ProfileDetailsView : public ui::SummaryScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")

public:
    ProfileDetailsView(ui::AppContext &context, const QVariant &record);

    // The eleven figures of a stats reply, in the order they are set.
    static QList<ui::Figure> summaryFigures(const platform::xml::Node &root);
    // Seconds as "[hh]h mm]m ss]s ", the hours part left out when there are none.
    static QString convertToHHMMSS(double seconds);
    // A whole number with at least two digits, after the unsigned 32-bit conversion.
    static QString doubleDigitFormat(double n);
    // No content at all, or a root element without content.
    static bool isEmptyReply(const platform::xml::Node &root);
    // The build's default key (empty or all zeros): Steam refuses every request made with it.
    static bool isPlaceholderKey(const QString &key);

protected:
    QUrl requestUrl() const override;
    QUrl backupUrl() const override;
    QString cacheFileNameFor(const QString &steamId) const override;
    // An empty reply, or a playerstats without stats (with or without an error).
    bool refuses(const platform::xml::Node &root) const override;
    // Steam answers 500 when the player's game details are private, 403 to a key it refuses.
    Trouble troubleOfFault(int status) const override;
    QList<ui::Figure> figuresOf(const platform::xml::Node &root) const override { return summaryFigures(root); }
};

} // namespace GOViews
