// Start-up: the ad unit id, the banner and the local database with its seven tables.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

#include "app/VorandelApp.h"
#include "platform/AsyncConnection.h"
#include "platform/BannerAds.h"
#include "services/Settings.h"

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
        QVERIFY(!ready.wait(500));
        QCOMPARE(vorandel.resultsSeen(), 0);
        QVERIFY(ads.isVisible()); // the banner never waits for the database
        QVERIFY(QFileInfo(dbPath).isDir());
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
