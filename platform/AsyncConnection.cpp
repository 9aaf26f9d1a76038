#include "platform/AsyncConnection.h"

#include <QByteArray>
#include <QMetaObject>
#include <QPointer>
#include <QVariantMap>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace platform {

namespace {

using namespace std::chrono_literals;

// Another connection's write holds the file for a moment; wait that long before giving up.
constexpr auto busyTimeout = 5s;
constexpr auto busyPollInterval = 10ms;
// How many virtual-machine steps run between two checks for a shutdown.
constexpr int progressCheckInterval = 1000;

bool bindValue(sqlite3_stmt *statement, int index, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(statement, index) == SQLITE_OK;
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, index, value.toLongLong()) == SQLITE_OK;
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble()) == SQLITE_OK;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob64(statement, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                   SQLITE_TRANSIENT)
            == SQLITE_OK;
    }
    default: {
        // Text stays text: a 17-digit Steam ID must never turn into a number.
        const QByteArray utf8 = value.toString().toUtf8();
        return sqlite3_bind_text64(statement, index, utf8.constData(), sqlite3_uint64(utf8.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8)
            == SQLITE_OK;
    }
    }
}

QVariant columnValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                                          sqlite3_column_bytes(statement, column)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, column)),
                                   sqlite3_column_bytes(statement, column)));
    default:
        return QVariant();
    }
}

bool onlyWhitespaceOrSemicolons(const char *text)
{
    for (; *text; ++text) {
        if (*text != ';' && *text != ' ' && *text != '\t' && *text != '\n' && *text != '\r')
            return false;
    }
    return true;
}

} // namespace

struct AsyncConnection::Worker
{
    struct Statement
    {
        quint64 id;
        QString sql;
        QVariantList params;
    };

    explicit Worker(AsyncConnection *owner) : owner(owner) {}

    // The owner is going: nothing more reaches it, the queue is dropped, a running statement
    // is interrupted, and the thread closes the file on its own time instead of being joined.
    void stop()
    {
        {
            std::lock_guard lock(mutex);
            stopping = true;
            queue.clear();
            owner = nullptr;
        }
        wake.notify_all();
        if (thread.joinable())
            thread.detach();
    }

    void start(const std::shared_ptr<Worker> &self, const QString &path)
    {
        thread = std::thread([self, path] { self->run(path); });
    }

    // Posted under the lock, so a result is either queued before stop() or never.
    template<typename Call>
    void postToOwner(Call call)
    {
        std::lock_guard lock(mutex);
        if (owner)
            QMetaObject::invokeMethod(owner, [target = owner, call = std::move(call)] { call(target); }, Qt::QueuedConnection);
    }

    void enqueue(Statement statement)
    {
        {
            std::lock_guard lock(mutex);
            queue.push_back(std::move(statement));
        }
        wake.notify_one();
    }

    void run(const QString &path)
    {
        const bool isOpen = open(path);
        if (isOpen)
            postToOwner([](AsyncConnection *target) { emit target->opened(); });
        else
            postToOwner([](AsyncConnection *target) { emit target->openFailed(); });
        while (std::optional<Statement> statement = next()) {
            QVariantList rows;
            const bool succeeded = isOpen && runStatement(*statement, rows);
            postToOwner([id = statement->id, succeeded, rows](AsyncConnection *target) {
                target->finishStatement(id, succeeded, rows);
            });
        }
        if (db)
            sqlite3_close_v2(db);
        db = nullptr;
    }

    std::optional<Statement> next()
    {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        if (stopping)
            return std::nullopt;
        Statement statement = std::move(queue.front());
        queue.pop_front();
        return statement;
    }

    bool open(const QString &path)
    {
        if (path.isEmpty())
            return false;
        if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
            != SQLITE_OK) {
            sqlite3_close_v2(db);
            db = nullptr;
            return false;
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_handler(db, &Worker::onBusy, this);
        sqlite3_progress_handler(db, progressCheckInterval, &Worker::onProgress, this);
        // SQLite opens lazily; reading the header now turns "not a database" into an open failure.
        return sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    bool runStatement(const Statement &statement, QVariantList &rows)
    {
        const QByteArray sql = statement.sql.toUtf8();
        sqlite3_stmt *prepared = nullptr;
        const char *tail = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &prepared, &tail) != SQLITE_OK || !prepared) {
            sqlite3_finalize(prepared);
            return false;
        }
        // One statement per call: a second one hidden in the text is refused, not run.
        bool succeeded = onlyWhitespaceOrSemicolons(tail)
            && sqlite3_bind_parameter_count(prepared) == statement.params.size();
        for (int i = 0; succeeded && i < statement.params.size(); ++i)
            succeeded = bindValue(prepared, i + 1, statement.params.at(i));
        while (succeeded) {
            const int status = sqlite3_step(prepared);
            if (status == SQLITE_DONE)
                break;
            if (status != SQLITE_ROW) {
                succeeded = false;
                break;
            }
            rows.append(currentRow(prepared));
        }
        sqlite3_finalize(prepared);
        if (!succeeded)
            rows.clear();
        return succeeded;
    }

    static QVariantMap currentRow(sqlite3_stmt *statement)
    {
        QVariantMap row;
        const int columns = sqlite3_column_count(statement);
        for (int column = 0; column < columns; ++column)
            row.insert(QString::fromUtf8(sqlite3_column_name(statement, column)), columnValue(statement, column));
        return row;
    }

    static int onBusy(void *context, int attempt)
    {
        auto *worker = static_cast<Worker *>(context);
        if (worker->stopping || attempt * busyPollInterval >= busyTimeout)
            return 0;
        std::this_thread::sleep_for(busyPollInterval);
        return 1;
    }

    static int onProgress(void *context)
    {
        return static_cast<Worker *>(context)->stopping ? 1 : 0;
    }

    AsyncConnection *owner; // guarded by the mutex
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Statement> queue;
    std::atomic<bool> stopping = false;
    sqlite3 *db = nullptr; // used by the worker thread only
    std::thread thread;
};

AsyncConnection::AsyncConnection(QObject *parent)
    : QObject(parent), m_worker(std::make_shared<Worker>(this))
{
}

AsyncConnection::~AsyncConnection()
{
    // Stop the worker without waiting for it; QObject's destructor then discards the results
    // it already posted.
    m_worker->stop();
}

void AsyncConnection::openAsync(const QString &path)
{
    if (!m_worker->thread.joinable())
        m_worker->start(m_worker, path);
}

void AsyncConnection::execute(const QString &sql, const QVariantList &params, Callback done)
{
    const quint64 id = m_nextId++;
    ++m_pending;
    if (done)
        m_callbacks.insert(id, std::move(done));
    m_worker->enqueue({id, sql, params});
}

void AsyncConnection::finishStatement(quint64 id, bool succeeded, const QVariantList &rows)
{
    // The callback lives on this thread only, so whatever it captured is also released here.
    Callback done = m_callbacks.take(id);
    --m_pending;
    // The callback may end the connection's owner, and the connection with it.
    const QPointer<AsyncConnection> alive(this);
    if (succeeded && done)
        done(rows);
    if (alive && m_pending == 0)
        emit settled();
}

} // namespace platform
