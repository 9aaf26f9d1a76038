#include "viewsStats/StatsView.h"

#include "platform/AsyncConnection.h"
#include "renderers/ProfileRenderer.h"

namespace viewsStats {

StatsView::StatsView(ui::AppContext &context, const QVariant &record)
    : ui::Screen(context, record), m_usersList(renderers::ProfileRenderer::functions())
{
    setTitle(QStringLiteral("Statistics"));
}

StatsView::~StatsView() = default;

QVariantMap StatsView::profileRecord(const QString &steamID, const QString &avatarURL, const QString &customURL)
{
    return {{QStringLiteral("steamID"), steamID},
            {QStringLiteral("avatarURL"), avatarURL},
            {QStringLiteral("customURL"), customURL}};
}

void StatsView::init()
{
    conn = std::make_unique<platform::AsyncConnection>();
    connect(conn.get(), &platform::AsyncConnection::opened, this, &StatsView::openDatabaseHandler);
    context().openDatabase(*conn);
}

void StatsView::openDatabaseHandler()
{
    myStatement = QStringLiteral("SELECT * FROM users_profile");
    conn->execute(myStatement, {}, [this](const QVariantList &rows) { openDatabaseResult(rows); });
}

void StatsView::openDatabaseResult(const QVariantList &rows)
{
    m_usersList.setRecords(rows);
}

void StatsView::addProfile()
{
    push(QStringLiteral("viewsStats.AddProfileView"));
}

void StatsView::gotoCSSProfile(const QString &steamID, const QString &avatarURL, const QString &customURL)
{
    push(QStringLiteral("viewsStats.ProfileDetailsView"), profileRecord(steamID, avatarURL, customURL));
}

void StatsView::gotoCSGOProfile(const QString &steamID, const QString &avatarURL, const QString &customURL)
{
    push(QStringLiteral("GOViews.ProfileDetailsView"), profileRecord(steamID, avatarURL, customURL));
}

} // namespace viewsStats
