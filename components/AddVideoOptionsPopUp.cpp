#include "components/AddVideoOptionsPopUp.h"

#include "platform/AsyncConnection.h"
#include "store/PercentEscape.h"
#include "ui/AppContext.h"

namespace components {

namespace {

QVariantMap option(const QVariant &id, const QString &label)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("label"), label}};
}

ui::RowFunctions optionRow()
{
    return {{}, [](const QVariant &record) { return record.toMap().value(QStringLiteral("label")).toString(); }, {}};
}

} // namespace

AddVideoOptionsPopUp::AddVideoOptionsPopUp(ui::AppContext &context, QObject *parent)
    : QObject(parent), m_context(context), m_optionsList(optionRow())
{
}

AddVideoOptionsPopUp::~AddVideoOptionsPopUp() = default;

void AddVideoOptionsPopUp::init()
{
    m_optionsList.setRecords({option(playVideoId, QStringLiteral("Play Video"))});
    m_connection = std::make_unique<platform::AsyncConnection>();
    platform::AsyncConnection *connection = m_connection.get();
    connect(connection, &platform::AsyncConnection::opened, this, [this, connection] {
        connection->execute(QStringLiteral("SELECT * FROM users_playlists"), {},
                            [this](const QVariantList &rows) { playlistsResult(rows); });
    });
    m_context.openDatabase(*connection);
}

void AddVideoOptionsPopUp::playlistsResult(const QVariantList &rows)
{
    QVariantList options;
    for (const QVariant &row : rows) {
        const QVariantMap playlist = row.toMap();
        const QString name = store::unescape(playlist.value(QStringLiteral("name")).toString());
        const QString label = QStringLiteral("Add to '") + name + QLatin1Char('\'');
        options.append(option(playlist.value(QStringLiteral("id")), label));
    }
    m_optionsList.append(options);
}

void AddVideoOptionsPopUp::choose(int row)
{
    const QVariantMap chosen = m_optionsList.recordAt(row).toMap();
    if (!chosen.isEmpty())
        emit committed(chosen.value(QStringLiteral("id")));
}

} // namespace components
