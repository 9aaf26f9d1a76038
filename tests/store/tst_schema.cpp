#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

#include "store/Schema.h"

namespace {

struct ColumnInfo
{
    QString name;
    QString type;
    bool primaryKey = false;
    bool notNull = false;
    bool hasDefault = false;
};

QList<ColumnInfo> tableInfo(sqlite3 *db, const QString &table)
{
    QList<ColumnInfo> columns;
    sqlite3_stmt *statement = nullptr;
    const QByteArray sql = "PRAGMA table_info(" + table.toUtf8() + ")";
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
        return columns;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ColumnInfo column;
        column.name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 1)));
        column.type = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 2)));
        column.notNull = sqlite3_column_int(statement, 3) != 0;
        column.hasDefault = sqlite3_column_type(statement, 4) != SQLITE_NULL;
        column.primaryKey = sqlite3_column_int(statement, 5) != 0;
        columns.append(column);
    }
    sqlite3_finalize(statement);
    return columns;
}

int count(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    int result = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        result = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return result;
}

bool runAll(sqlite3 *db, const QStringList &statements)
{
    for (const QString &sql : statements) {
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
    }
    return true;
}

} // namespace

class TestSchema : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void statementsComeInCreationOrder();
    void tablesHaveTheirColumns_data();
    void tablesHaveTheirColumns();
    void noIndexesOrOtherConstraints();
    void runningAgainKeepsRows();

private:
    QTemporaryDir m_dir;
    sqlite3 *m_db = nullptr;
};

void TestSchema::init()
{
    QVERIFY(m_dir.isValid());
    const QByteArray path = m_dir.filePath(QStringLiteral("css.db")).toUtf8();
    QCOMPARE(sqlite3_open(path.constData(), &m_db), SQLITE_OK);
    QVERIFY(runAll(m_db, store::createTableStatements()));
}

void TestSchema::cleanup()
{
    sqlite3_close(m_db);
    m_db = nullptr;
    QFile::remove(m_dir.filePath(QStringLiteral("css.db")));
}

void TestSchema::statementsComeInCreationOrder()
{
    const QStringList expected{QStringLiteral("users_profile"), QStringLiteral("users_playlists"),
                               QStringLiteral("users_videos"), QStringLiteral("users_ytplaylists"),
                               QStringLiteral("users_groups"), QStringLiteral("users_ytchannels"),
                               QStringLiteral("users_rss")};
    QCOMPARE(store::tableNames(), expected);
    const QStringList statements = store::createTableStatements();
    QCOMPARE(statements.size(), expected.size());
    for (int i = 0; i < statements.size(); ++i)
        QVERIFY2(statements.at(i).startsWith(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + expected.at(i) + u' '),
                 qPrintable(statements.at(i)));
}

void TestSchema::tablesHaveTheirColumns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("textColumns");

    QTest::newRow("users_profile") << QStringLiteral("users_profile")
                                   << QStringList{"avatarURL", "customURL", "steamID"};
    QTest::newRow("users_playlists") << QStringLiteral("users_playlists") << QStringList{"name"};
    QTest::newRow("users_videos") << QStringLiteral("users_videos")
                                  << QStringList{"videoID", "playlistID", "name", "author"};
    QTest::newRow("users_ytplaylists") << QStringLiteral("users_ytplaylists") << QStringList{"playlistID", "name"};
    QTest::newRow("users_groups") << QStringLiteral("users_groups")
                                  << QStringList{"groupID", "avatarFull", "groupName", "groupURL", "groupHeadline"};
    QTest::newRow("users_ytchannels") << QStringLiteral("users_ytchannels")
                                      << QStringList{"channelID", "channelName", "thumbnail"};
    QTest::newRow("users_rss") << QStringLiteral("users_rss") << QStringList{"name", "description", "url"};
}

void TestSchema::tablesHaveTheirColumns()
{
    QFETCH(QString, table);
    QFETCH(QStringList, textColumns);

    const QList<ColumnInfo> columns = tableInfo(m_db, table);
    QCOMPARE(columns.size(), textColumns.size() + 1);
    QCOMPARE(columns.at(0).name, QStringLiteral("id"));
    QCOMPARE(columns.at(0).type, QStringLiteral("INTEGER"));
    QVERIFY(columns.at(0).primaryKey);
    for (int i = 0; i < textColumns.size(); ++i) {
        const ColumnInfo &column = columns.at(i + 1);
        QCOMPARE(column.name, textColumns.at(i));
        QCOMPARE(column.type, QStringLiteral("TEXT"));
        QVERIFY(!column.primaryKey);
        QVERIFY(!column.notNull);
        QVERIFY(!column.hasDefault);
    }
}

void TestSchema::noIndexesOrOtherConstraints()
{
    QCOMPARE(count(m_db, "SELECT count(*) FROM sqlite_master WHERE type = 'table'"), 7);
    // A UNIQUE constraint would show up as an automatic index.
    QCOMPARE(count(m_db, "SELECT count(*) FROM sqlite_master WHERE type = 'index'"), 0);
    QCOMPARE(count(m_db, "SELECT count(*) FROM sqlite_master WHERE sql LIKE '%REFERENCES%'"), 0);
}

void TestSchema::runningAgainKeepsRows()
{
    QCOMPARE(sqlite3_exec(m_db, "INSERT INTO users_rss (name, description, url) VALUES ('a', 'b', 'c')",
                          nullptr, nullptr, nullptr), SQLITE_OK);
    QVERIFY(runAll(m_db, store::createTableStatements()));
    QCOMPARE(count(m_db, "SELECT count(*) FROM users_rss"), 1);
}

QTEST_APPLESS_MAIN(TestSchema)
#include "tst_schema.moc"
