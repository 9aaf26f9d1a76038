// Start-up: the ad unit id, the banner and the local database with its seven tables, which
// every screen's connection waits for.
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

#include "app/Shell.h"
#include "app/VorandelApp.h"
#include "platform/AsyncConnection.h"
#include "platform/BannerAds.h"
#include "services/Settings.h"
#include "support/ScreenHarness.h"
#include "ui/RowListModel.h"
#include "ui/Screen.h"
#include "viewsNews/NewsSource.h"

namespace {

QStringList tableColumns(const QString &dbPath, const QString &table)
{
    QStringList columns;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(dbPath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        const QByteArray sql = "PRAGMA table_info(" + table.toUtf8() + ")";
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                columns.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 1)))
                               + QLatin1Char(' ')
                               + QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 2)))
                               + (sqlite3_column_int(statement, 5) ? QStringLiteral(" PK") : QString()));
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return columns;
}

bool exec(const QString &dbPath, const char *sql)
{
    sqlite3 *db = nullptr;
    const bool ok = sqlite3_open(dbPath.toUtf8().constData(), &db) == SQLITE_OK
                    && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Another process writing to the file: start-up's table statements wait for it to end, while
// a read would go ahead (and find no table).
class WriterOnTheFile
{
public:
    explicit WriterOnTheFile(const QString &dbPath)
    {
        if (sqlite3_open(dbPath.toUtf8().constData(), &m_db) == SQLITE_OK)
            m_holding = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriterOnTheFile()
    {
        finish();
        sqlite3_close(m_db);
    }
    bool isHolding() const { return m_holding; }
    void finish()
    {
        // It wrote nothing: a rollback lets go without the exclusive lock that a commit would
        // take, which SQLite answers with an immediate "busy" to a waiting writer.
        if (m_holding)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        m_holding = false;
    }

private:
    sqlite3 *m_db = nullptr;
    bool m_holding = false;
};

QStringList labels(const ui::RowListModel *list)
{
    QStringList result;
    for (int row = 0; list && row < list->count(); ++row)
        result.append(list->labelAt(row));
    return result;
}

QStringList builtInNewsSources(const services::Settings &settings)
{
    QStringList names;
    for (const QVariant &source : viewsNews::builtInSources(settings))
        names.append(source.toMap().value(viewsNews::source::label).toString());
    return names;
}

} // namespace

class StartupTest : public QObject
{
    Q_OBJECT

    services::Settings settings = services::Settings::pointingAt(QStringLiteral("127.0.0.1:9"));

    bool startApp(const QString &dbPath, platform::BannerAds &ads)
    {
        app::VorandelApp vorandel(settings, ads, dbPath);
        QSignalSpy ready(&vorandel, &app::VorandelApp::tablesReady);
        vorandel.init();
        return ready.wait(5000);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        app::prepareApplication(app::RunOptions{});
    }

    void firstStartCreatesTheSevenTables_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        const QString pk = QStringLiteral("id INTEGER PK");
        QTest::newRow("users_profile") << "users_profile" << QStringList{pk, "avatarURL TEXT", "customURL TEXT", "steamID TEXT"};
        QTest::newRow("users_playlists") << "users_playlists" << QStringList{pk, "name TEXT"};
        QTest::newRow("users_videos") << "users_videos" << QStringList{pk, "videoID TEXT", "playlistID TEXT", "name TEXT", "author TEXT"};
        QTest::newRow("users_ytplaylists") << "users_ytplaylists" << QStringList{pk, "playlistID TEXT", "name TEXT"};
        QTest::newRow("users_groups") << "users_groups" << QStringList{pk, "groupID TEXT", "avatarFull TEXT", "groupName TEXT", "groupURL TEXT", "groupHeadline TEXT"};
        QTest::newRow("users_ytchannels") << "users_ytchannels" << QStringList{pk, "channelID TEXT", "channelName TEXT", "thumbnail TEXT"};
        QTest::newRow("users_rss") << "users_rss" << QStringList{pk, "name TEXT", "description TEXT", "url TEXT"};
    }

    void firstStartCreatesTheSevenTables()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QTemporaryDir dir;
        const QString dbPath = dir.filePath(QStringLiteral("css.db"));
        platform::BannerAds ads;
        QVERIFY(startApp(dbPath, ads));
        QCOMPARE(tableColumns(dbPath, table), columns);
    }

    void startUpSetsTheAdUnitAndShowsOneBanner()
    {
        QTemporaryDir dir;
        platform::BannerAds ads;
        QVERIFY(startApp(dir.filePath(QStringLiteral("css.db")), ads));
        QCOMPARE(ads.adUnitId(), settings.adUnitId);
        QVERIFY(ads.isVisible());
        ads.showBanner(); // the menu's first activation
        QCOMPARE(ads.showCount(), 1);
    }

    void anExistingDatabaseKeepsEveryRow()
    {
        QTemporaryDir dir;
        const QString dbPath = dir.filePath(QStringLiteral("css.db"));
        platform::BannerAds ads;
        QVERIFY(startApp(dbPath, ads));
        QVERIFY(exec(dbPath, "INSERT INTO users_profile (avatarURL, customURL, steamID) "
                             "VALUES ('http://a/1.jpg', 'Son of Thor', '76561197983311154')"));
        QVERIFY(exec(dbPath, "INSERT INTO users_rss (name, description, url) VALUES ('A%27s', '', 'http://x')"));
        QVERIFY(startApp(dbPath, ads));

        platform::AsyncConnection conn;
        QVariantList rows;
        bool done = false;
        conn.openAsync(dbPath);
        conn.execute(QStringLiteral("SELECT * FROM users_profile"), {}, [&](const QVariantList &r) {
            rows = r;
            done = true;
        });
        QTRY_VERIFY(done);
        QCOMPARE(rows.size(), 1);
        const QVariantMap row = rows.constFirst().toMap();
        QCOMPARE(row.value("id").toLongLong(), 1);
        QCOMPARE(row.value("avatarURL").toString(), QStringLiteral("http://a/1.jpg"));
        QCOMPARE(row.value("customURL").toString(), QStringLiteral("Son of Thor"));
        QCOMPARE(row.value("steamID").toString(), QStringLiteral("76561197983311154"));
    }

    void aSteamIdIsStoredDigitForDigit()
    {
        QTemporaryDir dir;
        const QString dbPath = dir.filePath(QStringLiteral("css.db"));
        platform::BannerAds ads;
        QVERIFY(startApp(dbPath, ads));
        platform::AsyncConnection conn;
        QString back;
        conn.openAsync(dbPath);
        // 2^53 + 1: a double would round it.
        const QString id = QStringLiteral("76561198092006615");
        conn.execute(QStringLiteral("INSERT INTO users_profile (avatarURL, customURL, steamID) VALUES (?, ?, ?)"),
                     {QString(), QString(), id});
        conn.execute(QStringLiteral("SELECT steamID FROM users_profile WHERE steamID = ?"), {id},
                     [&](const QVariantList &rows) {
                         back = rows.isEmpty() ? QStringLiteral("none") : rows.constFirst().toMap().value("steamID").toString();
                     });
        QTRY_VERIFY(!back.isEmpty());
        QCOMPARE(back, id);
    }

    void aDatabaseThatCannotBeOpenedCreatesNothing()
    {
        QTemporaryDir dir;
        // A folder where the file should be: the open fails, and nothing is reported.
        const QString dbPath = dir.filePath(QStringLiteral("css.db"));
        QVERIFY(QDir().mkpath(dbPath));
        platform::BannerAds ads;
        app::VorandelApp vorandel(settings, ads, dbPath);
        QSignalSpy ready(&vorandel, &app::VorandelApp::tablesReady);
        vorandel.init();
        QVERIFY(vorandel.conn());
        QSignalSpy failed(vorandel.conn(), &platform::AsyncConnection::openFailed);
        QVERIFY(failed.wait());
        QCoreApplication::processEvents(); // anything the worker posted after the failure
        QCOMPARE(ready.count(), 0);
        QCOMPARE(vorandel.resultsSeen(), 0);
        QVERIFY(ads.isVisible()); // the banner never waits for the database
        QVERIFY(QFileInfo(dbPath).isDir());
    }

    // A first start whose tables come late still lists what is built in, whether the screen
    // was named at start or opened straight after it.
    void aScreenOpenedAtStartWaitsForTheTables_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("namedAtStart");
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QStringList>("shown");
        const QStringList news = builtInNewsSources(settings);
        const QStringList channels{QStringLiteral("Valve")};
        QTest::newRow("--screen news") << "viewsNews.NewsView" << true << QByteArray("newsList") << news;
        QTest::newRow("--screen media") << "viewsMedia.MediaView" << true << QByteArray("channelList") << channels;
        QTest::newRow("news opened at once") << "viewsNews.NewsView" << false << QByteArray("newsList") << news;
        QTest::newRow("media opened at once") << "viewsMedia.MediaView" << false << QByteArray("channelList")
                                              << channels;
    }

    void aScreenOpenedAtStartWaitsForTheTables()
    {
        QFETCH(QString, kind);
        QFETCH(bool, namedAtStart);
        QFETCH(QByteArray, list);
        QFETCH(QStringList, shown);
        QVERIFY(!shown.isEmpty());
        QTemporaryDir storage;
        WriterOnTheFile writer(storage.filePath(QStringLiteral("css.db")));
        QVERIFY(writer.isHolding());
        app::RunOptions options;
        options.storageDir = storage.path();
        options.settings = settings;
        if (namedAtStart)
            options.openScreen = kind;
        app::Shell shell(options);
        QVERIFY(shell.load());
        if (!namedAtStart)
            shell.stack().push(kind);
        QTRY_COMPARE(shell.stack().currentKind(), kind);
        // The screen is shown, and has long had the time to read, before the tables come.
        QQuickItem *stackView = nullptr;
        QVERIFY(testing_support::ScreenHarness::waitFor([&] {
            stackView = testing_support::ScreenHarness::findItem(shell.window()->contentItem(),
                                                                 QStringLiteral("stackView"));
            return stackView && !stackView->property("busy").toBool();
        }));
        // Start-up's connection is open, its statements wait for the writer.
        QTRY_VERIFY(shell.vorandel().conn() && shell.vorandel().conn()->pendingStatements() == 7);
        QCOMPARE(shell.vorandel().resultsSeen(), 0);
        writer.finish();
        QTRY_COMPARE(shell.vorandel().resultsSeen(), 7);
        const auto *rows = shell.stack().current()->property(list.constData()).value<ui::RowListModel *>();
        QTRY_COMPARE(labels(rows), shown);
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
