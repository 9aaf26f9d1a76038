#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "platform/AppStorage.h"
#include "support/BackupMark.h"
#include "support/NamedPipe.h"

using platform::AppStorage;

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using testing_support::backupAttribute;
using testing_support::backupMarkOf;
using testing_support::holdsUserAttributes;

// Makes a file refuse changes to it and its attributes while it lives: read-only for a user,
// immutable for root (whom permissions do not stop).
class Unchangeable
{
public:
    explicit Unchangeable(const QString &path) : m_path(QFile::encodeName(path))
    {
        m_root = ::geteuid() == 0;
        m_held = m_root ? testing_support::setImmutable(m_path, true) : ::chmod(m_path.constData(), 0444) == 0;
    }
    ~Unchangeable()
    {
        if (!m_held)
            return;
        if (m_root)
            testing_support::setImmutable(m_path, false);
        else
            ::chmod(m_path.constData(), 0644);
    }
    bool held() const { return m_held; }

private:
    QByteArray m_path;
    bool m_root = false;
    bool m_held = false;
};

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

    void linksOutOfTheRootAreRefusedOnEveryPath_data()
    {
        QTest::addColumn<QString>("link");     // made inside the root
        QTest::addColumn<QString>("target");   // relative to the outer folder; empty: points nowhere
        QTest::addColumn<QString>("relative"); // the path asked for
        QTest::newRow("file") << "go_1.xml" << "outside/secret.xml" << "go_1.xml";
        QTest::newRow("folder") << "backpacks" << "outside" << "backpacks/secret.xml";
        QTest::newRow("link to a link") << "mySchema.xml" << "outside/hop" << "mySchema.xml";
        QTest::newRow("file pointing nowhere") << "1.xml" << "" << "1.xml";
        QTest::newRow("folder pointing nowhere") << "backpacks" << "" << "backpacks/1.xml";
    }

    // The file-address read goes through the same check as read() and write(): whatever a link
    // inside the folder points at outside it is neither read, written, marked nor named.
    void linksOutOfTheRootAreRefusedOnEveryPath()
    {
        QFETCH(QString, link);
        QFETCH(QString, target);
        QFETCH(QString, relative);
        const QString outside = m_outer.filePath(QStringLiteral("outside"));
        QDir(outside).removeRecursively();
        QVERIFY(QDir().mkpath(outside));
        const QByteArray secret("<playerstats>outside</playerstats>");
        {
            QFile file(outside + QStringLiteral("/secret.xml"));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(secret) == secret.size());
        }
        QVERIFY(QFile::link(outside + QStringLiteral("/secret.xml"), outside + QStringLiteral("/hop")));
        const QString pointsAt = target.isEmpty() ? m_outer.filePath(QStringLiteral("nowhere/x")) : m_outer.filePath(target);
        QVERIFY(QFile::link(pointsAt, m_root + u'/' + link));

        AppStorage storage(m_root);
        QVERIFY(!storage.read(relative));
        QVERIFY(storage.fileUrl(relative).isEmpty());
        QVERIFY(!storage.exists(relative));
        QVERIFY(!storage.isExcludedFromBackup(relative));
        QVERIFY(!storage.markExcludedFromBackup(relative));
        QVERIFY(!storage.write(relative, QByteArray("escaped")));
        QVERIFY(!storage.remove(relative));
        QCOMPARE(contents(outside + QStringLiteral("/secret.xml")), secret);
        QCOMPARE(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 (QStringList{QStringLiteral("hop"), QStringLiteral("secret.xml")}));
        QVERIFY(!QFileInfo::exists(m_outer.filePath(QStringLiteral("nowhere"))));
        QCOMPARE(::getxattr(QFile::encodeName(outside + QStringLiteral("/secret.xml")).constData(), backupAttribute, nullptr, 0),
                 ssize_t(-1));
        QDir(outside).removeRecursively();
    }

    // A link that stays inside the folder is only another name for a file there.
    void aLinkInsideTheRootIsRead()
    {
        AppStorage storage(m_root);
        QVERIFY(storage.write(QStringLiteral("mySchema.xml"), QByteArray("<result/>")));
        QVERIFY(QFile::link(m_root + QStringLiteral("/mySchema.xml"), m_root + QStringLiteral("/alias.xml")));
        QCOMPARE(storage.read(QStringLiteral("alias.xml")), QByteArray("<result/>"));
        QCOMPARE(storage.fileUrl(QStringLiteral("alias.xml")), QUrl::fromLocalFile(m_root + QStringLiteral("/alias.xml")));
    }

    // Only regular files are read: a named pipe in a file's place would block the read for good.
    void aNamedPipeIsNotRead()
    {
        AppStorage storage(m_root);
        testing_support::NamedPipe pipe(m_root + QStringLiteral("/go_76561198092006615.xml"));
        QVERIFY(pipe.made());
        QCOMPARE(storage.read(QStringLiteral("go_76561198092006615.xml")), std::nullopt);
        QVERIFY(!pipe.freedAStuckReader());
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

    // The mark is the attribute that backup tools read (freedesktop.org's list of common
    // extended attributes), with the value that leaves the file out.
    void backupMark()
    {
        if (!holdsUserAttributes(m_root))
            QSKIP("This file system keeps no user attributes");
        AppStorage storage(m_root);
        QVERIFY(!storage.markExcludedFromBackup(QStringLiteral("missing.xml")));
        QVERIFY(storage.write(QStringLiteral("mySchema.xml"), QByteArray("<result/>")));
        QVERIFY(!storage.isExcludedFromBackup(QStringLiteral("mySchema.xml")));
        QVERIFY(storage.markExcludedFromBackup(QStringLiteral("mySchema.xml")));
        QVERIFY(storage.isExcludedFromBackup(QStringLiteral("mySchema.xml")));
        QCOMPARE(backupMarkOf(storage.absolutePath(QStringLiteral("mySchema.xml"))), QByteArray("false"));
        // A new write replaces the file, and its mark with it.
        QVERIFY(storage.write(QStringLiteral("mySchema.xml"), QByteArray("<result/>")));
        QVERIFY(!storage.isExcludedFromBackup(QStringLiteral("mySchema.xml")));
    }

    // Another value of the attribute is no mark.
    void otherValuesAreNoMark()
    {
        if (!holdsUserAttributes(m_root))
            QSKIP("This file system keeps no user attributes");
        AppStorage storage(m_root);
        QVERIFY(storage.write(QStringLiteral("go_1.xml"), QByteArray("<playerstats/>")));
        const QByteArray path = QFile::encodeName(storage.absolutePath(QStringLiteral("go_1.xml")));
        for (const QByteArray value : {QByteArray("true"), QByteArray("1"), QByteArray("falsely"), QByteArray("fals")}) {
            QCOMPARE(::setxattr(path.constData(), backupAttribute, value.constData(), size_t(value.size()), 0), 0);
            QVERIFY2(!storage.isExcludedFromBackup(QStringLiteral("go_1.xml")), value.constData());
        }
    }

    // The file system refuses the mark (here: a file that may not change): the layer says so and
    // the file stays as it was written.
    void aMarkThatCannotBeSetIsReported()
    {
        if (!holdsUserAttributes(m_root))
            QSKIP("This file system keeps no user attributes");
        AppStorage storage(m_root);
        QVERIFY(storage.write(QStringLiteral("backpacks/1.xml"), QByteArray("<result/>")));
        const QString path = storage.absolutePath(QStringLiteral("backpacks/1.xml"));
        Unchangeable frozen(path);
        if (!frozen.held())
            QSKIP("this file system cannot make a file refuse changes");
        QVERIFY(!storage.markExcludedFromBackup(QStringLiteral("backpacks/1.xml")));
        QVERIFY(!storage.isExcludedFromBackup(QStringLiteral("backpacks/1.xml")));
        QCOMPARE(storage.read(QStringLiteral("backpacks/1.xml")), QByteArray("<result/>"));
    }
};

QTEST_GUILESS_MAIN(TestAppStorage)
#include "tst_appstorage.moc"
