#include "ui/UndoBar.h"

#include <QStringList>
#include <algorithm>
#include <QVariantMap>

#include "platform/AsyncConnection.h"
#include "ui/Navigator.h"

namespace ui {

namespace {

QString quotedName(const QString &name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

} // namespace

UndoBar::UndoBar(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(offerMs);
    connect(&m_timer, &QTimer::timeout, this, &UndoBar::expire);
}

UndoBar::~UndoBar() = default;

void UndoBar::offer(const QString &text, const QString &databasePath, const QString &table, const QVariantList &rows)
{
    // A second tap's delete finds nothing left: the first one's offer stands.
    if (rows.isEmpty())
        return;
    m_text = text;
    m_databasePath = databasePath;
    m_table = table;
    m_rows = rows;
    if (m_paused)
        m_remainingMs = offerMs;
    else
        m_timer.start(offerMs);
    if (m_shown)
        emit shownChanged();  // a new text on the bar already shown
    setShown(true);
}

void UndoBar::undo()
{
    if (!m_shown)
        return;
    m_timer.stop();
    setShown(false);
    emit undoing();
    // A connection of the bar's own: the screen that deleted is gone.
    m_connection = std::make_unique<platform::AsyncConnection>();
    const QVariantList rows = std::exchange(m_rows, {});
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QVariantMap row = rows.at(i).toMap();
        QStringList columns;
        QStringList marks;
        QVariantList values;
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            columns.append(quotedName(it.key()));
            marks.append(QStringLiteral("?"));
            values.append(it.value());
        }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(quotedName(m_table), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        const bool last = i == rows.size() - 1;
        m_connection->execute(sql, values, [this, last](const QVariantList &) {
            if (last)
                emit restored();
        });
    }
    m_connection->openAsync(m_databasePath);
}

void UndoBar::setPaused(bool paused)
{
    if (paused == m_paused)
        return;
    m_paused = paused;
    if (paused) {
        // A coarse timer may report a little more than its interval.
        m_remainingMs = m_timer.isActive() ? std::clamp(m_timer.remainingTime(), 0, offerMs) : 0;
        m_timer.stop();
    } else if (m_shown) {
        m_timer.start(m_remainingMs);
    }
}

void UndoBar::expire()
{
    m_timer.stop();
    m_remainingMs = 0;
    m_rows.clear();
    setShown(false);
}

void UndoBar::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    emit shownChanged();
}

void deleteWithUndo(platform::AsyncConnection &connection, Navigator &navigator, const QString &databasePath,
                    const QString &table, const QString &column, const QVariant &value, const QString &undoText,
                    std::function<void()> done)
{
    const QString where = QStringLiteral(" WHERE %1 = ?").arg(quotedName(column));
    // The rows are read before they go, on the same connection, so the undo has their values.
    auto rows = std::make_shared<QVariantList>();
    connection.execute(QStringLiteral("SELECT * FROM ") + quotedName(table) + where, {value},
                       [rows](const QVariantList &selected) { *rows = selected; });
    UndoBar *bar = navigator.undoBar();
    connection.execute(QStringLiteral("DELETE FROM ") + quotedName(table) + where, {value},
                       [rows, bar, databasePath, table, undoText, done = std::move(done)](const QVariantList &) {
                           done();
                           if (bar)
                               bar->offer(undoText, databasePath, table, *rows);
                       });
}

} // namespace ui
