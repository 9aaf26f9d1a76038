/*
 * Lists the game's achievements by joining the player's stats reply with a packaged schema. init
 * requests the schema, and its result handler indexes the entries by name, builds one row per
 * achievement in the reply and hands rows and totals to the base screen. Rows carry just a name
 * and an unlocked flag; the row functions look up text and pictures in the index when called, so
 * the index must be filled before the rows are handed over.
 */
#include "GOViews/AchievementsView.h"

#include "renderers/StatText.h"
#include "services/Replies.h"

namespace GOViews {

namespace {

bool isUnlocked(const platform::xml::Node &achievement)
{
    return renderers::readNumber(achievement.childText(u"achieved")) == 1;
}

} // namespace

// The base is constructed before schemaService and m_schemaByName, so the row functions captured
// here must not be called until construction is over.
AchievementsView::AchievementsView(ui::AppContext &context, const QVariant &record)
    : ui::AchievementsScreen(context, record,
                             ui::RowFunctions{[this](const QVariant &row) { return myIconFunction(row); },
                                              [this](const QVariant &row) { return myLabelFunction(row); },
                                              [this](const QVariant &row) { return myMessageFunction(row); }}),
      schemaService(context.http)
{
    connect(&schemaService, &platform::XmlService::result, this, &AchievementsView::schemaService_resultHandler);
}

void AchievementsView::init()
{
    schemaService.setUrl(QUrl(schemaAddress()));
    schemaService.send();
}

void AchievementsView::schemaService_resultHandler(const platform::xml::Node &schema)
{
    const QList<platform::xml::Node> schemaAchievements =
        schema.child(u"availableGameStats").child(u"achievements").children(u"achievement");
    m_schemaByName.clear();
    for (const platform::xml::Node &entry : schemaAchievements) {
        const QString name = entry.childText(u"name");
        // The first entry with a name wins; a plain insert would let a later duplicate replace it.
        if (!m_schemaByName.contains(name))
            m_schemaByName.insert(name, entry);
    }

    const platform::xml::Node reply = record().value<platform::xml::Node>();
    QVariantList rows;
    int unlocked = 0;
    for (const platform::xml::Node &achievement : reply.child(u"achievements").children(u"achievement")) {
        const bool achieved = isUnlocked(achievement);
        unlocked += achieved ? 1 : 0;
        rows.append(QVariantMap{{QStringLiteral("name"), achievement.childText(u"name")},
                                {QStringLiteral("unlocked"), achieved}});
    }
    // The total comes from the schema, not the reply: 3 unlocked among 5 replied rows, with 40
    // schema entries, is passed as 3 of 40.
    setAchievements(rows, unlocked, int(schemaAchievements.size()));
}

platform::xml::Node AchievementsView::schemaEntry(const QVariant &row) const
{
    return m_schemaByName.value(row.toMap().value(QStringLiteral("name")).toString());
}

QString AchievementsView::myIconFunction(const QVariant &row) const
{
    const bool unlocked = row.toMap().value(QStringLiteral("unlocked")).toBool();
    return services::pictureAddress(schemaEntry(row).childText(unlocked ? u"icon" : u"icongray"));
}

QString AchievementsView::myLabelFunction(const QVariant &row) const
{
    return schemaEntry(row).childText(u"displayName");
}

QString AchievementsView::myMessageFunction(const QVariant &row) const
{
    return schemaEntry(row).childText(u"description");
}

} // namespace GOViews
