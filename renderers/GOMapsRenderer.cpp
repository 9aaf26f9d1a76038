/*
 * Turns one map entry into a list row by adding texts for rounds, wins and win percentage, with
 * row() calling figures() for them. The icon and label functions later read `name` and `label`
 * back from that same record.
 */
#include "renderers/GOMapsRenderer.h"

#include "renderers/StatText.h"

namespace renderers {

namespace {

// Only an absent field becomes "0"; one that is present but empty stays empty.
QString countOrZero(const QVariantMap &entry, const QString &field)
{
    return entry.contains(field) ? entry.value(field).toString() : QStringLiteral("0");
}

} // namespace

GOMapsRenderer::Figures GOMapsRenderer::figures(const QVariantMap &entry)
{
    Figures result;
    result.roundsTxt = countOrZero(entry, QStringLiteral("rounds"));
    result.winTxt = countOrZero(entry, QStringLiteral("win"));
    // Compared as text, before any division, so an entry without rounds shows "0%".
    if (result.roundsTxt == QLatin1String("0")) {
        result.winPct = QStringLiteral("0%");
    } else {
        const double wins = readNumber(result.winTxt);
        const double rounds = readNumber(result.roundsTxt);
        // Cut, not rounded: 2 wins in 3 rounds give 66.66666666666667, shown as "66.66%".
        result.winPct = cut(numberText(wins * 100 / rounds), 5) + QLatin1Char('%');
    }
    return result;
}

QVariantMap GOMapsRenderer::row(const QVariantMap &entry)
{
    const Figures f = figures(entry);
    QVariantMap result = entry;
    result.insert(QStringLiteral("roundsTxt"), f.roundsTxt);
    result.insert(QStringLiteral("winTxt"), f.winTxt);
    result.insert(QStringLiteral("winPct"), f.winPct);
    return result;
}

QString GOMapsRenderer::myIconFunction(const QVariant &record)
{
    return QStringLiteral("qrc:/assets/gomaps/%1.png").arg(record.toMap().value(QStringLiteral("name")).toString());
}

QString GOMapsRenderer::myLabelFunction(const QVariant &record)
{
    return record.toMap().value(QStringLiteral("label")).toString();
}

ui::RowFunctions GOMapsRenderer::functions()
{
    return {&GOMapsRenderer::myIconFunction, &GOMapsRenderer::myLabelFunction, {}};
}

} // namespace renderers
