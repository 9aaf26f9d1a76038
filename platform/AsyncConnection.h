#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

namespace platform {

// One SQLite connection that runs its statements on a worker thread of its own, one after
// another in the order issued, and reports each result back on the thread of this object.
// Failures are silent to callers: a connection that cannot be opened, or a statement that fails,
// never calls back (a failed open only emits openFailed()). Every value reaches SQLite as a bound parameter.
class AsyncConnection : public QObject
{
    Q_OBJECT
public:
    // One QVariantMap per row, column name -> value (INTEGER as qint64, REAL as double,
    // TEXT as QString, BLOB as QByteArray, NULL as an invalid QVariant).
    using Rows = QVariantList;
    using Callback = std::function<void(const QVariantList &rows)>;

    explicit AsyncConnection(QObject *parent = nullptr);
    // Drops the statements still queued, cuts the running one short and joins the worker.
    ~AsyncConnection() override;

    // Opens (creating if missing) the database file; emits opened() when it is usable. Only the
    // first call counts.
    void openAsync(const QString &path);

    // Queues one statement with positional `?` parameters. May be called before opened(); it then
    // runs once the connection is open. On success `done` gets the rows (empty for non-selects).
    void execute(const QString &sql, const QVariantList &params = {}, Callback done = {});

    // Statements issued whose outcome has not come back to this thread yet (failures included).
    int pendingStatements() const { return m_pending; }

signals:
    void opened();
    // The file could not be opened; statements issued on it never call back.
    void openFailed();
    // Every statement issued so far has come back, failed ones included.
    void settled();

private:
    struct Worker;

    void finishStatement(quint64 id, bool succeeded, const QVariantList &rows);

    // Shared with its thread, which outlives the connection while it closes the file.
    std::shared_ptr<Worker> m_worker;
    QHash<quint64, Callback> m_callbacks;
    quint64 m_nextId = 1;
    int m_pending = 0;
};

} // namespace platform
