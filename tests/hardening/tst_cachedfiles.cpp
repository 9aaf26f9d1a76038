// Cached reply files that are empty, cut off or not XML count as failed loads, and a storage
// directory that refuses writes leaves the previous file exactly as it was.
#include <QtTest>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "hardening/HardeningSupport.h"
#include "support/BackupMark.h"
#include "support/NamedPipe.h"
#include "platform/HttpClient.h"

using namespace std::chrono_literals;
using testing_support::ScreenHarness;
using ServerFault = standin::StandInServer::Fault;

namespace {

QByteArray damaged(const QByteArray &good, const QString &how)
{
    if (how == QLatin1String("empty"))
        return {};
    if (how == QLatin1String("truncated"))
        return good.left(good.size() / 2);
    return QByteArrayLiteral("\x89PNG\r\n\x1a\n not a reply at all");
}

QByteArray statsReply() { return hardening::demoFile("steam/stats/" + hardening::player + ".xml"); }
QByteArray cssReply() { return hardening::demoFile("community/css/" + hardening::player + ".xml"); }
QByteArray itemsReply() { return hardening::demoFile("steam/items/" + hardening::player + ".xml"); }
QByteArray schemaReply() { return hardening::demoFile("steam/schema.xml"); }

QVariantMap profileRecord()
{
    return {{"steamID", hardening::player}, {"avatarURL", "http://127.0.0.1:1/a.jpg"}, {"customURL", "Demo Player"}};
}

QVariant statsRecord()
{
    return QVariant::fromValue(platform::xml::Document::parse(statsReply()).root());
}

// Makes a directory refuse new entries, also for root (the immutable flag); undone on leave.
class FrozenDirectory
{
public:
    explicit FrozenDirectory(const QString &path) : m_path(QFile::encodeName(path))
    {
        if (::geteuid() != 0) {
            m_frozen = ::chmod(m_path.constData(), 0555) == 0;
            return;
        }
        m_frozen = testing_support::setImmutable(m_path, true);
    }
    ~FrozenDirectory()
    {
        if (::geteuid() != 0)
            ::chmod(m_path.constData(), 0755);
        else if (m_frozen)
            testing_support::setImmutable(m_path, false);
    }
    bool frozen() const { return m_frozen; }

private:
    QByteArray m_path;
    bool m_frozen = false;
};

// Steam's error page: XHTML, so well-formed XML, sent with status 200.
const QByteArray steamErrorPage =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
    "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">\n"
    "<head><title>500 Internal Server Error</title></head>\n"
    "<body><h1>500 Internal Server Error</h1><p>An error was encountered while processing your request.</p></body>\n"
    "</html>\n";

// One cached file of each kind and the screen that saves and reads it.
struct CachedFile
{
    const char *name;
    QString kind;      // the screen
    QString operation; // the stand-in's name for its request
    QString file;      // in the app-storage directory
    QString served;    // the stand-in's file that answers the request
};

QList<CachedFile> cachedFiles()
{
    return {
        {"csgoStats", "GOViews.ProfileDetailsView", "playerStats", "go_" + hardening::player + ".xml",
         "steam/stats/" + hardening::player + ".xml"},
        {"cssStats", "viewsStats.ProfileDetailsView", "cssStats", hardening::player + ".xml",
         "community/css/" + hardening::player + ".xml"},
        {"schema", "viewsTools.ItemSchemaView", "itemSchema", "mySchema.xml", "steam/schema.xml"},
        {"inventory", "GOViews.BackPack", "playerItems", "backpacks/" + hardening::player + ".xml",
         "steam/items/" + hardening::player + ".xml"},
    };
}

QVariant recordFor(const QString &kind)
{
    if (kind.contains(QLatin1String("BackPack")))
        return statsRecord();
    if (kind.contains(QLatin1String("ProfileDetailsView")))
        return profileRecord();
    return {};
}

using testing_support::backupMarkOf;
using testing_support::holdsUserAttributes;

} // namespace

class CachedFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        platform::XmlService::setDefaultTimeoutForTesting(3000ms);
        platform::ByteStream::setDefaultTimeoutForTesting(3000ms);
    }

    void damage_data()
    {
        QTest::addColumn<QString>("how");
        for (const char *how : {"empty", "truncated", "notXml"})
            QTest::newRow(how) << QString::fromLatin1(how);
    }

    void unreadableSchemaCacheIsDownloadedAgain_data() { damage_data(); }
    void unreadableSchemaCacheIsDownloadedAgain()
    {
        QFETCH(QString, how);
        ScreenHarness h;
        QVERIFY(h.storage().write("mySchema.xml", damaged(schemaReply(), how)));
        ui::Screen *view = h.push("viewsTools.ItemSchemaView");
        QVERIFY(hardening::settle(h));
        QCOMPARE(h.server().requests("itemSchema").size(), 1);
        QVERIFY(!view->property("myBusy").toBool());
        QVERIFY(view->property("myList").value<ui::RowListModel *>()->count() > 0);
        QCOMPARE(h.storage().read("mySchema.xml").value_or(QByteArray()), h.server().servedBody("steam/schema.xml"));
    }

    void unreadableSchemaSendsInventoryToTheSchemaScreen_data() { damage_data(); }
    void unreadableSchemaSendsInventoryToTheSchemaScreen()
    {
        QFETCH(QString, how);
        ScreenHarness h;
        QVERIFY(h.storage().write("mySchema.xml", damaged(schemaReply(), how)));
        h.push("GOViews.BackPack", statsRecord());
        QVERIFY(ScreenHarness::waitFor([&] { return h.stack().currentKind() == QLatin1String("viewsTools.ItemSchemaView"); }));
    }

    void unreadableReplyCacheIsAFailedLoad_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("how");
        const struct { const char *name; const char *kind; const char *operation; QString file; } screens[] = {
            {"inventory", "GOViews.BackPack", "playerItems", "backpacks/" + hardening::player + ".xml"},
            {"csgoSummary", "GOViews.ProfileDetailsView", "playerStats", "go_" + hardening::player + ".xml"},
            {"cssSummary", "viewsStats.ProfileDetailsView", "cssStats", hardening::player + ".xml"},
        };
        for (const auto &screen : screens) {
            for (const char *how : {"empty", "truncated", "notXml"})
                QTest::addRow("%s/%s", screen.name, how) << screen.kind << screen.operation << screen.file << how;
        }
    }

    // The server is down and the cached copy is bad: the screen ends up idle, asks no more
    // than once, keeps its place on the stack and leaves the bad file for the next good reply.
    void unreadableReplyCacheIsAFailedLoad()
    {
        QFETCH(QString, kind);
        QFETCH(QString, operation);
        QFETCH(QString, file);
        QFETCH(QString, how);
        ScreenHarness h;
        QVERIFY(h.createDatabase(hardening::savedRows()));
        QVERIFY(h.storage().write("mySchema.xml", schemaReply()));
        const QByteArray bad = damaged(kind.contains("BackPack") ? itemsReply() : kind.startsWith("GO") ? statsReply() : cssReply(), how);
        QVERIFY(h.storage().write(file, bad));
        h.server().setFault(operation, ServerFault::Http500);
        const QVariantList rowsBefore = hardening::databaseSnapshot(h);

        h.push("viewsStats.StatsView");
        QPointer<ui::Screen> view = h.push(kind, kind.contains("BackPack") ? statsRecord() : QVariant(profileRecord()));
        QVERIFY(hardening::settle(h));
        QTest::qWait(300);
        QVERIFY(hardening::networkIdle(h));
        QCOMPARE(h.server().requests(operation).size(), 1);
        QVERIFY(!view.isNull());
        QVERIFY(!view->property("myBusy").toBool());
        QCOMPARE(hardening::databaseSnapshot(h), rowsBefore);
        QCOMPARE(h.storage().read(file).value_or(QByteArray("missing")), bad);
    }

    void refusedSaveKeepsThePreviousFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("served");
        QTest::newRow("csgoSummary") << "GOViews.ProfileDetailsView" << "go_" + hardening::player + ".xml"
                                     << "steam/stats/" + hardening::player + ".xml";
        QTest::newRow("cssSummary") << "viewsStats.ProfileDetailsView" << hardening::player + ".xml"
                                    << "community/css/" + hardening::player + ".xml";
        QTest::newRow("inventory") << "GOViews.BackPack" << "backpacks/" + hardening::player + ".xml"
                                   << "steam/items/" + hardening::player + ".xml";
    }

    // The storage directory is read-only (or full): the save after a good reply fails quietly
    // and the older cached file stays byte for byte.
    void refusedSaveKeepsThePreviousFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, file);
        QFETCH(QString, served);
        ScreenHarness h;
        QVERIFY(h.createDatabase(hardening::savedRows()));
        QVERIFY(h.storage().write("mySchema.xml", schemaReply()));
        const QByteArray older = h.server().servedBody(served).replace("</", "\n</"); // same data, other bytes
        QVERIFY(h.storage().write(file, older));
        const QString folder = QFileInfo(h.storage().absolutePath(file)).absolutePath();
        FrozenDirectory frozen(folder);
        if (!frozen.frozen())
            QSKIP("this file system cannot make a directory refuse writes");
        {
            QFile probe(folder + "/probe");
            QVERIFY2(!probe.open(QIODevice::WriteOnly), "the frozen directory still takes new files");
        }

        h.push("viewsStats.StatsView");
        QPointer<ui::Screen> view = h.push(kind, kind.contains("BackPack") ? statsRecord() : QVariant(profileRecord()));
        QVERIFY(hardening::settle(h));
        QVERIFY(!view.isNull() && h.current() == view);
        QVERIFY(!view->property("myBusy").toBool());
        QCOMPARE(hardening::readFile(h.storage().absolutePath(file)), older);
    }

    void cachedFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("served");
        for (const CachedFile &cached : cachedFiles())
            QTest::newRow(cached.name) << cached.kind << cached.operation << cached.file << cached.served;
    }

    void unfitReply_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("served");
        QTest::addColumn<QByteArray>("body");
        for (const CachedFile &cached : cachedFiles())
            QTest::addRow("%s/errorPage", cached.name) << cached.kind << cached.operation << cached.file << cached.served << steamErrorPage;
        const CachedFile go = cachedFiles().at(0), css = cachedFiles().at(1), schema = cachedFiles().at(2);
        // Steam's refusals: well-formed stats replies without stats.
        QTest::newRow("csgoStats/emptyPlayerstats") << go.kind << go.operation << go.file << go.served
                                                    << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE playerstats>\n<playerstats>\n</playerstats>\n");
        QTest::newRow("cssStats/invalidGame") << css.kind << css.operation << css.file << css.served
                                              << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<playerstats>\n"
                                                            "\t<error>Invalid game specified.</error>\n</playerstats>\n");
        // Bodies with the schema's root that are no schema document.
        QTest::newRow("schema/cutOff") << schema.kind << schema.operation << schema.file << schema.served
                                       << QByteArray("<?xml version=\"1.0\"?>\n<result><status>1</status><items><item><name>x</name>");
        QTest::newRow("schema/withoutItems") << schema.kind << schema.operation << schema.file << schema.served
                                             << QByteArray("<?xml version=\"1.0\"?>\n<result><status>1</status></result>\n");
    }

    // Steam's error page (status 200, well-formed XHTML), its refusals and a cut-off schema are
    // answers of the right status but no reply of the kind the file holds: the last good copy
    // stays byte for byte.
    void anUnfitReplyKeepsTheCachedFile_data() { unfitReply_data(); }
    void anUnfitReplyKeepsTheCachedFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, operation);
        QFETCH(QString, file);
        QFETCH(QString, served);
        QFETCH(QByteArray, body);
        ScreenHarness h;
        QVERIFY(h.createDatabase(hardening::savedRows()));
        if (file != "mySchema.xml")
            QVERIFY(h.storage().write("mySchema.xml", schemaReply()));
        const QByteArray older = h.server().servedBody(served).replace("</", "\n</"); // same data, other bytes
        QVERIFY(h.storage().write(file, older));
        QVERIFY(h.server().setReply(served, body));

        h.push("viewsStats.StatsView");
        QPointer<ui::Screen> view = h.push(kind, recordFor(kind));
        if (operation == "itemSchema") {
            auto listed = [&] { return view->property("summary").toString(); };
            QVERIFY(ScreenHarness::waitFor([&] { return listed().endsWith(" items"); }));
            const QString before = listed();
            QVERIFY(QMetaObject::invokeMethod(view, "downloadSchemaHandler"));
            QVERIFY(view->property("downloadingGroup").toBool());
            QVERIFY(ScreenHarness::waitFor([&] { return !view->property("downloadingGroup").toBool(); }));
            QCOMPARE(h.server().requests(operation).size(), 1);
            QVERIFY(ScreenHarness::waitFor([&] { return listed() == before; })); // read back from the kept file
        } else {
            // The reply and the save fetch both reached the server and were answered.
            QVERIFY(ScreenHarness::waitFor([&] { return h.server().requests(operation).size() == 2; }));
            QVERIFY(hardening::settle(h));
        }
        QVERIFY(!view.isNull());
        QCOMPARE(h.storage().read(file).value_or(QByteArray("missing")), older);
    }

    void namedPipeInPlaceOfTheFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("today");
        const QString id = hardening::player;
        QTest::newRow("csgoStats") << "GOViews.ProfileDetailsView" << "go_" + id + ".xml" << false;
        QTest::newRow("cssStats") << "viewsStats.ProfileDetailsView" << id + ".xml" << false;
        QTest::newRow("inventory") << "GOViews.BackPack" << "backpacks/" + id + ".xml" << false;
        QTest::newRow("today's inventory") << "GOViews.BackPack" << "backpacks/" + id + ".json" << true;
        QTest::newRow("schema") << "viewsTools.ItemSchemaView" << "mySchema.xml" << false;
    }

    // The server is down and a named pipe stands where the cached file should be: reading it
    // would wait for a writer for ever. The screen passes it by and ends its load.
    void namedPipeInPlaceOfTheFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, file);
        QFETCH(bool, today);
        ScreenHarness h({}, today ? services::ServiceForms::Today : services::ServiceForms::Seed);
        QVERIFY(h.createDatabase(hardening::savedRows()));
        if (file != "mySchema.xml")
            QVERIFY(h.storage().write("mySchema.xml", schemaReply()));
        QVERIFY(QDir(h.storageDir()).mkpath("backpacks"));
        testing_support::NamedPipe pipe(h.storageDir() + "/" + file);
        QVERIFY(pipe.made());
        for (const char *operation : {"playerStats", "cssStats", "playerItems", "inventory"})
            h.server().setFault(operation, ServerFault::Http500);

        h.push("viewsStats.StatsView");
        QPointer<ui::Screen> view = h.push(kind, recordFor(kind));
        QVERIFY(hardening::settle(h));
        QVERIFY2(!pipe.freedAStuckReader(), "the app waited on the pipe");
        QVERIFY(!view.isNull() && h.current() == view);
        QVERIFY(!view->property("myBusy").toBool());
    }

    // Every saved cached file carries the backup mark that backup tools read.
    void savedFilesCarryTheBackupMark_data() { cachedFile_data(); }
    void savedFilesCarryTheBackupMark()
    {
        QFETCH(QString, kind);
        QFETCH(QString, file);
        QFETCH(QString, served);
        ScreenHarness h;
        if (!holdsUserAttributes(h.storageDir()))
            QSKIP("the temporary folder's file system keeps no user attributes");
        QVERIFY(h.createDatabase(hardening::savedRows()));
        if (file != "mySchema.xml")
            QVERIFY(h.storage().write("mySchema.xml", schemaReply()));

        h.push("viewsStats.StatsView");
        h.push(kind, recordFor(kind));
        // The mark is set right after the write, in the same step.
        QVERIFY(ScreenHarness::waitFor([&] { return h.storage().read(file).value_or(QByteArray()) == h.server().servedBody(served); }));
        QCOMPARE(backupMarkOf(h.storage().absolutePath(file)), QByteArray("false"));
    }

    void linkedCacheFilesAreNotRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("link");   // made in the app-storage directory
        QTest::addColumn<QString>("target"); // in a folder outside it
        QTest::addColumn<QString>("outcome");
        const QString id = hardening::player;
        QTest::newRow("csgoStats") << "GOViews.ProfileDetailsView" << "go_" + id + ".xml" << "stats.xml" << "nothing shown";
        QTest::newRow("cssStats") << "viewsStats.ProfileDetailsView" << id + ".xml" << "css.xml" << "nothing shown";
        QTest::newRow("inventory file") << "GOViews.BackPack" << "backpacks/" + id + ".xml" << "items.xml" << "unavailable";
        QTest::newRow("inventory folder") << "GOViews.BackPack" << "backpacks" << "" << "unavailable";
        QTest::newRow("schema on its screen") << "viewsTools.ItemSchemaView" << "mySchema.xml" << "schema.xml" << "no schema";
        QTest::newRow("schema for the inventory") << "GOViews.BackPack" << "mySchema.xml" << "schema.xml" << "schema screen";
    }

    // The server is down and each cached file is a link to a good reply outside the storage
    // directory: the screen reads none of them (and writes nothing there).
    void linkedCacheFilesAreNotRead()
    {
        QFETCH(QString, kind);
        QFETCH(QString, link);
        QFETCH(QString, target);
        QFETCH(QString, outcome);
        QTemporaryDir outside;
        QVERIFY(outside.isValid());
        const QMap<QString, QByteArray> replies{{"stats.xml", statsReply()}, {"css.xml", cssReply()},
                                                {"items.xml", itemsReply()}, {"schema.xml", schemaReply()},
                                                {hardening::player + ".xml", itemsReply()}};
        for (auto reply = replies.cbegin(); reply != replies.cend(); ++reply) {
            QFile file(outside.filePath(reply.key()));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(reply.value()) == reply.value().size());
        }
        ScreenHarness h;
        QVERIFY(h.createDatabase(hardening::savedRows()));
        if (link != "mySchema.xml")
            QVERIFY(h.storage().write("mySchema.xml", schemaReply()));
        QVERIFY(QDir(h.storageDir()).mkpath("backpacks"));
        if (link == "backpacks")
            QVERIFY(QDir(h.storageDir() + "/backpacks").removeRecursively());
        QVERIFY(QFile::link(target.isEmpty() ? outside.path() : outside.filePath(target), h.storageDir() + "/" + link));
        for (const char *operation : {"playerStats", "cssStats", "playerItems", "itemSchema"})
            h.server().setFault(operation, ServerFault::Http500);

        h.push("viewsStats.StatsView");
        QPointer<ui::Screen> view = h.push(kind, recordFor(kind));
        if (outcome == "nothing shown") {
            QVERIFY(ScreenHarness::waitFor([&] { return !view->property("myBusy").toBool(); }));
            QVERIFY(!view->property("listEnabled").toBool());
        } else if (outcome == "unavailable") {
            QVERIFY(ScreenHarness::waitFor([&] { return view->property("pageIndicator").toString() == "Inventory unavailable"; }));
            QCOMPARE(view->property("totalPages").toInt(), 0);
        } else if (outcome == "no schema") {
            QVERIFY(ScreenHarness::waitFor([&] { return view->property("summary").toString() == "No item schema"; }));
            QVERIFY(!view->property("downloadingGroup").toBool());
        } else {
            QVERIFY(ScreenHarness::waitFor([&] { return h.stack().currentKind() == "viewsTools.ItemSchemaView"; }));
        }
        for (auto reply = replies.cbegin(); reply != replies.cend(); ++reply)
            QCOMPARE(hardening::readFile(outside.filePath(reply.key())), reply.value());
        QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), replies.size());
    }

    // A folder where the file should be, and a file where its folder should be: both saves fail
    // and nothing else in the storage directory changes.
    void blockedTargetsFailQuietly()
    {
        ScreenHarness h;
        QVERIFY(h.storage().write("mySchema.xml", schemaReply()));
        QVERIFY(QDir(h.storageDir()).mkpath("go_" + hardening::player + ".xml"));
        QVERIFY(h.storage().write("backpacks", "a file standing in for the folder"));
        QVERIFY(!h.storage().write("go_" + hardening::player + ".xml", "x"));
        QVERIFY(!h.storage().write("backpacks/" + hardening::player + ".xml", "x"));

        h.push("viewsStats.StatsView");
        QPointer<ui::Screen> summary = h.push("GOViews.ProfileDetailsView", profileRecord());
        QVERIFY(hardening::settle(h));
        QVERIFY(!summary.isNull() && h.current() == summary);
        QVERIFY(summary->property("listEnabled").toBool());
        QPointer<ui::Screen> inventory = h.push("GOViews.BackPack", statsRecord());
        QVERIFY(hardening::settle(h));
        QVERIFY(!inventory.isNull() && h.current() == inventory);
        QVERIFY(inventory->property("totalPages").toInt() > 0);
        QVERIFY(QFileInfo(h.storage().absolutePath("go_" + hardening::player + ".xml")).isDir());
        QCOMPARE(h.storage().read("backpacks").value_or(QByteArray()), QByteArray("a file standing in for the folder"));
    }
};

QTEST_MAIN(CachedFilesTest)
#include "tst_cachedfiles.moc"
