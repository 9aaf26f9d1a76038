#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

#include "platform/AsyncConnection.h"
#include "platform/DatabaseGate.h"

using platform::AsyncConnection;

class TestAsyncConnection : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_path;

    // Opens a connection on the test database and waits until it is usable.
    std::unique_ptr<AsyncConnection> openConnection()
    {
        auto connection = std::make_unique<AsyncConnection>();
        QSignalSpy opened(connection.get(), &AsyncConnection::opened);
        connection->openAsync(m_path);
        if (!opened.wait(5000))
            return nullptr;
        return connection;
    }

    // Runs one statement and waits for its rows; an empty optional when it reported nothing.
    static std::optional<QVariantList> run(AsyncConnection &connection, const QString &sql,
                                           const QVariantList &params = {})
    {
        std::optional<QVariantList> result;
        connection.execute(sql, params, [&result](const QVariantList &rows) { result = rows; });
        if (!QTest::qWaitFor([&] { return connection.pendingStatements() == 0; }, 5000))
            return std::nullopt;
        return result;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
    }

    void init()
    {
        m_path = m_dir.filePath(QStringLiteral("%1.db").arg(QTest::currentTestFunction()));
        QFile::remove(m_path);
    }

    void statementsIssuedBeforeOpenRunInIssueOrder()
    {
        AsyncConnection connection;
        QList<int> completed;
        QSignalSpy opened(&connection, &AsyncConnection::opened);
        connection.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS t (id INTEGER PRIMARY KEY, n TEXT)"), {},
                           [&](const QVariantList &) { completed.append(-1); });
        connection.openAsync(m_path);
        constexpr int count = 200;
        for (int i = 0; i < count; ++i) {
            connection.execute(QStringLiteral("INSERT INTO t (n) VALUES (?)"), {QString::number(i)},
                               [&completed, i](const QVariantList &rows) {
                                   QVERIFY(rows.isEmpty());
                                   completed.append(i);
                               });
        }
        QVariantList listed;
        connection.execute(QStringLiteral("SELECT id, n FROM t"), {},
                           [&listed](const QVariantList &rows) { listed = rows; });
        QTRY_COMPARE_WITH_TIMEOUT(connection.pendingStatements(), 0, 10000);

        QCOMPARE(opened.count(), 1);
        QCOMPARE(completed.size(), count + 1);
        QCOMPARE(completed.takeFirst(), -1);
        for (int i = 0; i < count; ++i)
            QCOMPARE(completed.at(i), i);
        QCOMPARE(listed.size(), count);
        for (int i = 0; i < count; ++i) {
            const QVariantMap row = listed.at(i).toMap();
            QCOMPARE(row.value(QStringLiteral("id")), QVariant(qint64(i + 1)));
            QCOMPARE(row.value(QStringLiteral("n")), QVariant(QString::number(i)));
        }
    }

    void valuesKeepTheirType_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("readBack");

        const QString steamId = QStringLiteral("76561197983311154");
        QTest::newRow("17-digit text in TEXT") << "txt" << QVariant(steamId) << QVariant(steamId);
        QTest::newRow("17-digit text untyped") << "anything" << QVariant(steamId) << QVariant(steamId);
        QTest::newRow("leading zeros") << "txt" << QVariant(QStringLiteral("007")) << QVariant(QStringLiteral("007"));
        QTest::newRow("empty text") << "txt" << QVariant(QStringLiteral("")) << QVariant(QStringLiteral(""));
        QTest::newRow("integer") << "num" << QVariant(qint64(76561197983311154)) << QVariant(qint64(76561197983311154));
        QTest::newRow("int becomes qint64") << "num" << QVariant(42) << QVariant(qint64(42));
        QTest::newRow("real") << "anything" << QVariant(2.5) << QVariant(2.5);
        QTest::newRow("null") << "txt" << QVariant() << QVariant();
        QTest::newRow("blob") << "anything" << QVariant(QByteArray("\0\1\2", 3)) << QVariant(QByteArray("\0\1\2", 3));
        QTest::newRow("quotes and semicolons")
            << "txt" << QVariant(QStringLiteral("Robert'); DROP TABLE v;-- \"x\""))
            << QVariant(QStringLiteral("Robert'); DROP TABLE v;-- \"x\""));
        QTest::newRow("non-ASCII") << "txt" << QVariant(QStringLiteral("é Ж 🎮")) << QVariant(QStringLiteral("é Ж 🎮"));
    }

    void valuesKeepTheirType()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, readBack);

        auto connection = openConnection();
        QVERIFY(connection);
        QVERIFY(run(*connection, QStringLiteral("CREATE TABLE v (id INTEGER PRIMARY KEY, txt TEXT, num INTEGER, anything)")));
        QVERIFY(run(*connection, QStringLiteral("INSERT INTO v (%1) VALUES (?)").arg(column), {stored}));

        const auto rows = run(*connection, QStringLiteral("SELECT %1 AS value FROM v").arg(column));
        QVERIFY(rows);
        QCOMPARE(rows->size(), 1);
        const QVariant value = rows->constFirst().toMap().value(QStringLiteral("value"));
        QCOMPARE(value.typeId(), readBack.typeId());
        QCOMPARE(value, readBack);

        // The bound value also matches itself in a comparison, digit for digit.
        if (stored.isValid()) {
            const auto matched = run(*connection, QStringLiteral("SELECT id FROM v WHERE %1 = ?").arg(column), {stored});
            QVERIFY(matched);
            QCOMPARE(matched->size(), 1);
        }
    }

    void failedStatementReportsNothingAndTheNextRuns_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");

        QTest::newRow("missing table") << "INSERT INTO nowhere (a) VALUES (?)" << QVariantList{1};
        QTest::newRow("syntax error") << "SELEC * FROM t" << QVariantList{};
        QTest::newRow("too few values") << "INSERT INTO t (n) VALUES (?)" << QVariantList{};
        QTest::newRow("too many values") << "INSERT INTO t (n) VALUES (?)" << QVariantList{1, 2};
        QTest::newRow("second statement in the text") << "SELECT 1; DROP TABLE t" << QVariantList{};
        QTest::newRow("constraint") << "INSERT INTO t (id, n) VALUES (1, 'again')" << QVariantList{};
    }

    void failedStatementReportsNothingAndTheNextRuns()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);

        auto connection = openConnection();
        QVERIFY(connection);
        QVERIFY(run(*connection, QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, n TEXT)")));
        QVERIFY(run(*connection, QStringLiteral("INSERT INTO t (id, n) VALUES (1, 'first')")));

        bool failedReported = false;
        std::optional<QVariantList> next;
        connection->execute(sql, params, [&](const QVariantList &) { failedReported = true; });
        connection->execute(QStringLiteral("SELECT n FROM t"), {}, [&](const QVariantList &rows) { next = rows; });
        QTRY_COMPARE(connection->pendingStatements(), 0);

        QVERIFY(!failedReported);
        QVERIFY(next);
        QCOMPARE(next->size(), 1); // the table is still there, unchanged
    }

    void openFailureReportsNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing folder") << "missing folder";
        QTest::newRow("not a database") << "not a database";
        QTest::newRow("a folder") << "a folder";
        QTest::newRow("empty path") << "empty path";
    }

    void openFailureReportsNothing()
    {
        QFETCH(QString, kind);
        QString path;
        if (kind == u"missing folder") {
            path = m_dir.filePath(QStringLiteral("no/such/folder/css.db"));
        } else if (kind == u"not a database") {
            path = m_path;
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4096, 'x'));
        } else if (kind == u"a folder") {
            path = m_dir.path();
        }

        AsyncConnection connection;
        QSignalSpy opened(&connection, &AsyncConnection::opened);
        bool reported = false;
        connection.openAsync(path);
        connection.execute(QStringLiteral("CREATE TABLE t (a TEXT)"), {}, [&](const QVariantList &) { reported = true; });
        connection.execute(QStringLiteral("SELECT 1"), {}, [&](const QVariantList &) { reported = true; });
        QTRY_COMPARE(connection.pendingStatements(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(opened.count(), 0);
        QVERIFY(!reported);
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("no"))));
    }

    void anotherConnectionsWriteIsWaitedFor()
    {
        sqlite3 *holder = nullptr;
        QCOMPARE(sqlite3_open(m_path.toUtf8().constData(), &holder), SQLITE_OK);
        QCOMPARE(sqlite3_exec(holder, "CREATE TABLE t (n TEXT); BEGIN EXCLUSIVE; INSERT INTO t VALUES ('held')",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        QTimer::singleShot(300, [holder] { sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr); });

        AsyncConnection connection;
        connection.openAsync(m_path);
        const auto inserted = run(connection, QStringLiteral("INSERT INTO t VALUES (?)"), {QStringLiteral("mine")});
        const auto rows = run(connection, QStringLiteral("SELECT n FROM t"));
        sqlite3_close(holder);
        QVERIFY(inserted);
        QVERIFY(rows);
        QCOMPARE(rows->size(), 2);
    }

    void destructionDropsQueuedStatementsAndCallbacks()
    {
        int callbacks = 0;
        {
            AsyncConnection connection;
            connection.openAsync(m_path);
            connection.execute(QStringLiteral("CREATE TABLE t (n TEXT)"));
            for (int i = 0; i < 2000; ++i)
                connection.execute(QStringLiteral("INSERT INTO t VALUES (?)"), {i},
                                   [&callbacks](const QVariantList &) { ++callbacks; });
            QTest::qWait(20);
        }
        const int atDestruction = callbacks;
        QTest::qWait(100);
        QCOMPARE(callbacks, atDestruction);
    }

    void destructionCutsALongStatementShort()
    {
        auto connection = openConnection();
        QVERIFY(connection);
        bool reported = false;
        // Counting this far would take minutes.
        connection->execute(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                                           "SELECT count(*) FROM (SELECT x FROM c LIMIT 10000000000)"),
                            {}, [&reported](const QVariantList &) { reported = true; });
        QTest::qWait(50);
        QElapsedTimer clock;
        clock.start();
        connection.reset();
        QVERIFY2(clock.elapsed() < 3000, "the destructor waited for the statement to finish");
        QCoreApplication::processEvents();
        QVERIFY(!reported);
    }

    // The destructor leaves the closing of the file to the worker; a connection opened right
    // after it finds every row the first one reported as written.
    void theNextConnectionFindsWhatTheLastOneWrote()
    {
        for (int round = 1; round <= 5; ++round) {
            auto connection = openConnection();
            QVERIFY(connection);
            QVERIFY(run(*connection, QStringLiteral("CREATE TABLE IF NOT EXISTS t (n INTEGER)")));
            QVERIFY(run(*connection, QStringLiteral("INSERT INTO t VALUES (?)"), {round}));
            connection->execute(QStringLiteral("INSERT INTO t SELECT n FROM t"));
            connection.reset();

            auto next = openConnection();
            QVERIFY(next);
            const std::optional<QVariantList> rows = run(*next, QStringLiteral("SELECT count(*) AS c FROM t WHERE n = ?"), {round});
            QVERIFY(rows && rows->size() == 1);
            QVERIFY(rows->constFirst().toMap().value(QStringLiteral("c")).toInt() >= 1);
        }
    }

    void callbackMayDestroyTheConnection()
    {
        auto *connection = new AsyncConnection;
        QPointer<AsyncConnection> guard(connection);
        int calls = 0;
        connection->openAsync(m_path);
        connection->execute(QStringLiteral("SELECT 1"), {}, [&](const QVariantList &) {
            ++calls;
            delete connection;
        });
        connection->execute(QStringLiteral("SELECT 2"), {}, [&](const QVariantList &) { ++calls; });
        QTRY_VERIFY(!guard);
        QTest::qWait(50);
        QCOMPARE(calls, 1);
    }

    void settledComesOnceEveryStatementIsBackFailedOnesIncluded()
    {
        auto connection = openConnection();
        QVERIFY(connection);
        QSignalSpy settled(connection.get(), &AsyncConnection::settled);
        connection->execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY)"));
        connection->execute(QStringLiteral("INSERT INTO nowhere (a) VALUES (1)"));
        QVERIFY(settled.wait(5000));
        QCOMPARE(settled.count(), 1);
        QCOMPARE(connection->pendingStatements(), 0);
    }

    void aHeldConnectionOpensOnRelease()
    {
        platform::DatabaseGate gate;
        AsyncConnection held;
        auto gone = std::make_unique<AsyncConnection>();
        QSignalSpy opened(&held, &AsyncConnection::opened);
        gate.openConnection(held, m_path);
        gate.openConnection(*gone, m_path);
        gone.reset(); // its screen went before the tables were made
        std::optional<QVariantList> rows;
        held.execute(QStringLiteral("SELECT 1 AS one"), {}, [&](const QVariantList &r) { rows = r; });
        QCOMPARE(held.pendingStatements(), 1);
        QVERIFY(!QFile::exists(m_path)); // nothing opened the file yet
        gate.release();
        QVERIFY(opened.wait(5000));
        QTRY_VERIFY(rows);
        QCOMPARE(rows->size(), 1);

        AsyncConnection later;
        QSignalSpy laterOpened(&later, &AsyncConnection::opened);
        gate.openConnection(later, m_path);
        QVERIFY(laterOpened.wait(5000));
    }
};

QTEST_GUILESS_MAIN(TestAsyncConnection)
#include "tst_asyncconnection.moc"
