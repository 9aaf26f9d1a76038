// css.db in states the app cannot use (not a database, damaged, read-only, locked by another
// process) and a process killed mid-insert: the app starts, the lists are empty and the file
// is never rewritten; a killed writer loses no committed row.
#include <QProcess>
#include <QtTest>
#include <csignal>
#include <sqlite3.h>
#include <sys/stat.h>

#include "hardening/HardeningSupport.h"
#include "platform/AsyncConnection.h"

using testing_support::ScreenHarness;

namespace {

enum class State { NotADatabase, Damaged, ReadOnly, Locked };

// A valid database with saved rows, built in a scratch folder and returned as bytes.
QByteArray validDatabaseBytes()
{
    ScreenHarness scratch;
    if (!scratch.createDatabase(hardening::savedRows()))
        return {};
    return hardening::readFile(scratch.context().databasePath());
}

QByteArray bytesFor(State state)
{
    switch (state) {
    case State::NotADatabase:
        return QByteArrayLiteral("<html>this is not a database</html>\n");
    case State::Damaged:
        return validDatabaseBytes().left(1500); // header intact, pages cut off
    case State::ReadOnly:
    case State::Locked:
        return validDatabaseBytes();
    }
    return {};
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Holds an exclusive lock on a database file, as another app writing to it would.
class ExclusiveLock
{
public:
    explicit ExclusiveLock(const QString &path)
    {
        if (sqlite3_open(path.toUtf8().constData(), &m_db) == SQLITE_OK)
            m_locked = sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~ExclusiveLock()
    {
        if (m_locked)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }
    bool locked() const { return m_locked; }

private:
    sqlite3 *m_db = nullptr;
    bool m_locked = false;
};

// Every connection of the screen has heard back about each of its statements, or given up.
bool databaseQuiet(ui::Screen *screen, int timeoutMs)
{
    return ScreenHarness::waitFor([&] {
        const auto connections = screen->findChildren<platform::AsyncConnection *>();
        return std::all_of(connections.begin(), connections.end(),
                           [](platform::AsyncConnection *c) { return c->pendingStatements() == 0; });
    }, timeoutMs);
}

int listCount(ui::Screen *screen, const char *property)
{
    auto *list = qobject_cast<ui::RowListModel *>(screen->property(property).value<QObject *>());
    return list ? list->count() : -1;
}

QString rowText(int row)
{
    return QStringLiteral("row %1 %2").arg(row).arg(QString(200, QLatin1Char('x')));
}

} // namespace

class DatabaseStatesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void unusableDatabase_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("not a database") << int(State::NotADatabase);
        QTest::newRow("damaged") << int(State::Damaged);
        QTest::newRow("read-only") << int(State::ReadOnly);
        QTest::newRow("locked by another process") << int(State::Locked);
    }

    // The app itself starts on such a file and shows its menu (the self-test loads the window).
    void unusableDatabase()
    {
        QFETCH(int, state);
        const QByteArray bytes = bytesFor(State(state));
        QVERIFY(!bytes.isEmpty());
        QTemporaryDir storage;
        const QString databasePath = storage.filePath(QStringLiteral("css.db"));
        QVERIFY(writeFile(databasePath, bytes));
        if (State(state) == State::ReadOnly)
            QVERIFY(::chmod(QFile::encodeName(databasePath).constData(), 0444) == 0);
        std::unique_ptr<ExclusiveLock> lock;
        if (State(state) == State::Locked) {
            lock = std::make_unique<ExclusiveLock>(databasePath);
            QVERIFY(lock->locked());
        }

        QProcess app;
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start(QStringLiteral(VORANDEL_APP_BINARY), {QStringLiteral("--self-test"), QStringLiteral("--storage"), storage.path()});
        QVERIFY(app.waitForFinished(60000));
        QVERIFY2(app.exitStatus() == QProcess::NormalExit && app.exitCode() == 0, app.readAll().constData());
        QCOMPARE(hardening::readFile(databasePath), bytes);
    }

    void screensShowEmptyStates_data() { unusableDatabase_data(); }

    // The screens that list saved things show their empty states and write nothing.
    void screensShowEmptyStates()
    {
        QFETCH(int, state);
        const QByteArray bytes = bytesFor(State(state));
        ScreenHarness h;
        const QString databasePath = h.context().databasePath();
        QVERIFY(writeFile(databasePath, bytes));
        if (State(state) == State::ReadOnly)
            QVERIFY(::chmod(QFile::encodeName(databasePath).constData(), 0444) == 0);
        std::unique_ptr<ExclusiveLock> lock;
        if (State(state) == State::Locked)
            lock = std::make_unique<ExclusiveLock>(databasePath);

        const bool readable = State(state) == State::ReadOnly; // the rows can still be read
        const struct { const char *kind; const char *list; int emptyCount; int readableCount; } screens[] = {
            {"viewsStats.StatsView", "usersList", 0, 1},
            {"viewsNews.NewsView", "newsList", 0, 4},
            {"viewsTools.GroupsView", "groupsList", 0, 1},
            {"viewsMedia.MediaView", "mediaList", 1, 3},
            {"viewsMedia.MediaView", "channelList", 0, 2}, // the built-in channel comes with the rows
        };
        for (const auto &screen : screens) {
            QPointer<ui::Screen> opened = h.push(QString::fromLatin1(screen.kind));
            QVERIFY(opened);
            QVERIFY(databaseQuiet(opened, 12000));
            QTest::qWait(50);
            QVERIFY(!opened.isNull());
            QCOMPARE(h.current(), opened.data());
            QCOMPARE(listCount(opened, screen.list), readable ? screen.readableCount : screen.emptyCount);
            h.stack().pop();
        }
        // The save paths fail quietly too.
        QPointer<ui::Screen> add = h.push(QStringLiteral("viewsMedia.MediaView"));
        QMetaObject::invokeMethod(add, "openPopUp");
        QObject *form = add->property("playlistPopUp").value<QObject *>();
        QVERIFY(form);
        form->setProperty("playlistTxt", QStringLiteral("New list"));
        QMetaObject::invokeMethod(form, "addPlaylist");
        QVERIFY(databaseQuiet(add, 12000));
        QTest::qWait(50);
        lock.reset();
        if (State(state) != State::ReadOnly || ::geteuid() != 0) // root writes past the mode bits
            QCOMPARE(hardening::readFile(databasePath), bytes);
    }

    // A writer killed at a random moment: every row it saw committed is there, whole, and the
    // file passes SQLite's integrity check.
    void killedWhileInserting_data()
    {
        QTest::addColumn<int>("killAfter");
        QTest::newRow("early") << 5;
        QTest::newRow("later") << 120;
    }

    void killedWhileInserting()
    {
        QFETCH(int, killAfter);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("css.db"));
        QProcess child;
        child.start(QStringLiteral(VORANDEL_INSERT_CHILD), {path});
        QVERIFY(child.waitForStarted());
        int lastCommitted = 0;
        QByteArray pending;
        QVERIFY(ScreenHarness::waitFor([&] {
            pending += child.readAllStandardOutput();
            while (pending.contains('\n')) {
                const int end = pending.indexOf('\n');
                lastCommitted = pending.left(end).toInt();
                pending.remove(0, end + 1);
            }
            return lastCommitted >= killAfter;
        }, 30000));
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        sqlite3_stmt *check = nullptr;
        QCOMPARE(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_step(check), SQLITE_ROW);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(check, 0))), QByteArray("ok"));
        sqlite3_finalize(check);

        sqlite3_stmt *select = nullptr;
        QCOMPARE(sqlite3_prepare_v2(db, "SELECT id, name, description FROM users_rss ORDER BY id", -1, &select, nullptr), SQLITE_OK);
        int row = 0;
        while (sqlite3_step(select) == SQLITE_ROW) {
            ++row;
            QCOMPARE(sqlite3_column_int(select, 0), row);
            QCOMPARE(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(select, 1))), rowText(row));
            QCOMPARE(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(select, 2))), QString::number(row));
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
        // Rows after the last reported one may or may not have made it; none before it is lost.
        QVERIFY2(row >= lastCommitted, qPrintable(QStringLiteral("%1 rows, %2 committed").arg(row).arg(lastCommitted)));
    }
};

QTEST_MAIN(DatabaseStatesTest)
#include "tst_databasestates.moc"
