#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/xattr.h>

#include "platform/AppStorage.h"

using platform::AppStorage;

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool fileSystemHoldsUserAttributes(const QString &folder)
{
    const QString probe = folder + QStringLiteral("/xattr-probe");
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.close();
    const bool held = ::setxattr(QFile::encodeName(probe).constData(), "user.probe", "1", 1, 0) == 0;
    QFile::remove(probe);
    return held;
}

} // namespace

class TestAppStorage : public QObject
{
    Q_OBJECT

private:
    // The storage root lies one level inside the temporary folder, so escapes have somewhere to go.
    QTemporaryDir m_outer;
    QString m_root;

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        QVERIFY(m_outer.isValid());
        m_root = m_outer.filePath(QStringLiteral("storage"));
        QDir(m_root).removeRecursively();
        QVERIFY(QDir().mkpath(m_root));
    }

    void writeCreatesFoldersAndReplacesWhole()
    {
        AppStorage storage(m_root);
        QVERIFY(storage.write(QStringLiteral("backpacks/76561197983311154.xml"), QByteArray("first, and longer")));
        const QString path = m_root + QStringLiteral("/backpacks/76561197983311154.xml");
        QCOMPARE(storage.absolutePath(QStringLiteral("backpacks/76561197983311154.xml")), path);
        QCOMPARE(contents(path), QByteArray("first, and longer"));

        QVERIFY(storage.write(QStringLiteral("backpacks/76561197983311154.xml"), QByteArray("second")));
        QCOMPARE(contents(path), QByteArray("second"));
        QCOMPARE(storage.read(QStringLiteral("backpacks/76561197983311154.xml")), QByteArray("second"));
        // No temporary file is left beside it.
        QCOMPARE(QDir(m_root + QStringLiteral("/backpacks")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("76561197983311154.xml")});
        QCOMPARE(storage.fileUrl(QStringLiteral("backpacks/76561197983311154.xml")), QUrl::fromLocalFile(path));
    }

    void writeOverAFolderFails()
    {
        AppStorage storage(m_root);
        QVERIFY(QDir().mkpath(m_root + QStringLiteral("/mySchema.xml")));
        QVERIFY(!storage.write(QStringLiteral("mySchema.xml"), QByteArray("x")));
        QVERIFY(storage.write(QStringLiteral("plain"), QByteArray("x")));
        QVERIFY(!storage.write(QStringLiteral("plain/below.xml"), QByteArray("x"))); // a file is no folder
    }

    void pathsLeavingTheRootAreRefused_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::newRow("parent") << QStringLiteral("../x");
        QTest::newRow("absolute") << QStringLiteral("/etc/passwd");
        QTest::newRow("climbs out after cleaning") << QStringLiteral("a/../../b");
        QTest::newRow("dot dot alone") << QStringLiteral("..");
        QTest::newRow("back to the root") << QStringLiteral("a/..");
        QTest::newRow("backslash") << QStringLiteral("..\\x");
        QTest::newRow("backslash inside") << QStringLiteral("a\\b");
        QTest::newRow("NUL") << QStringLiteral("go_1.xml") + QChar(0) + QStringLiteral("/../../x");
        QTest::newRow("empty") << QString();
        QTest::newRow("root itself") << QStringLiteral(".");
    }

    void pathsLeavingTheRootAreRefused()
    {
        QFETCH(QString, relative);
        AppStorage storage(m_root);
        QVERIFY(storage.absolutePath(relative).isEmpty());
        QVERIFY(storage.fileUrl(relative).isEmpty());
        QVERIFY(!storage.write(relative, QByteArray("escaped")));
        QVERIFY(!storage.exists(relative));
        QVERIFY(!storage.remove(relative));
        QVERIFY(!storage.markExcludedFromBackup(relative));
        QVERIFY(!storage.read(relative));
        QCOMPARE(QDir(m_outer.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("storage")});
    }

    void aLinkOutOfTheRootIsNotFollowed()
    {
        const QString outside = m_outer.filePath(QStringLiteral("outside"));
        QVERIFY(QDir().mkpath(outside));
        QVERIFY(QFile::link(outside, m_root + QStringLiteral("/link")));
        AppStorage storage(m_root);
        QVERIFY(!storage.write(QStringLiteral("link/x.xml"), QByteArray("escaped")));
        QVERIFY(QDir(outside).isEmpty());
        QDir(outside).removeRecursively();
    }

    void removeDeletesOnlyFiles()
    {
        AppStorage storage(m_root);
        QVERIFY(storage.write(QStringLiteral("go_1.xml"), QByteArray("x")));
        QVERIFY(storage.exists(QStringLiteral("go_1.xml")));
        QVERIFY(storage.remove(QStringLiteral("go_1.xml")));
        QVERIFY(!storage.exists(QStringLiteral("go_1.xml")));
        QVERIFY(!storage.remove(QStringLiteral("go_1.xml")));
        QVERIFY(storage.write(QStringLiteral("backpacks/1.xml"), QByteArray("x")));
        QVERIFY(!storage.remove(QStringLiteral("backpacks")));
        QVERIFY(storage.exists(QStringLiteral("backpacks/1.xml")));
    }

    void backupMark()
    {
        AppStorage storage(m_root);
        QVERIFY(!storage.markExcludedFromBackup(QStringLiteral("missing.xml")));
        QVERIFY(storage.write(QStringLiteral("mySchema.xml"), QByteArray("<result/>")));
        QVERIFY(!storage.isExcludedFromBackup(QStringLiteral("mySchema.xml")));
        QVERIFY(storage.markExcludedFromBackup(QStringLiteral("mySchema.xml")));
        if (!fileSystemHoldsUserAttributes(m_root))
            QSKIP("This file system keeps no user attributes; the mark is best effort");
        QVERIFY(storage.isExcludedFromBackup(QStringLiteral("mySchema.xml")));
        char value[4] = {};
        const QByteArray path = QFile::encodeName(storage.absolutePath(QStringLiteral("mySchema.xml")));
        QCOMPARE(::getxattr(path.constData(), "user.vorandel.nobackup", value, sizeof value), ssize_t(1));
        QCOMPARE(value[0], '1');
    }
};

QTEST_GUILESS_MAIN(TestAppStorage)
#include "tst_appstorage.moc"
