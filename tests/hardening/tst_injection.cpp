// Hostile text from the user or a server: stored and shown exactly, never a way into another
// path, file or request; and the Web API key never leaks into a log line or onto a page.
#include <QDirIterator>
#include <QMutex>
#include <QQuickItem>
#include <QtTest>

#include "hardening/HardeningSupport.h"
#include "store/PercentEscape.h"
#include "ui/SummaryScreen.h"
#include "viewsStats/AchievementsView.h"
#include "viewsTools/AddGroup.h"
#include "viewsTools/GroupDetails.h"
#include "viewsTools/GroupsList.h"
#include "viewsTools/GroupsView.h"
#include "viewsTools/ItemSchemaViewInnerClass0.h"

using testing_support::ScreenHarness;

namespace {

const QString distinctiveKey = QStringLiteral("feedc0de1234567890abcdef5a5a5a5a");

void hostileTexts()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("quotes") << QStringLiteral("it's \"quoted\" `x`");
    QTest::newRow("sql") << QStringLiteral("x'); DROP TABLE users_playlists; --");
    QTest::newRow("percent") << QStringLiteral("100% %41 %u0416 %zz %");
    QTest::newRow("control characters") << QStringLiteral("a\tb\nc\x01\x1f\x7f" "d");
    QTest::newRow("emoji") << QStringLiteral("GG \U0001F525\U0001F3AF ok");
    QTest::newRow("2000 characters") << QString(1999, QChar(u'\u00E9')) + QChar(u'Z');
}

QString xmlEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QStringList storageFiles(const QString &root)
{
    QStringList files;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(root).relativeFilePath(it.next()));
    files.sort();
    return files;
}

QStringList g_messages;
QMutex g_messagesLock;

void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    QMutexLocker locker(&g_messagesLock);
    g_messages.append(message);
}

// Every text a page shows, its items' and their children's.
QStringList shownTexts(QObject *page)
{
    QStringList texts;
    const auto objects = page->findChildren<QObject *>();
    for (QObject *object : objects) {
        for (const char *property : {"text", "title", "placeholderText"}) {
            const QVariant value = object->property(property);
            if (value.isValid())
                texts.append(value.toString());
        }
    }
    return texts;
}

} // namespace

class InjectionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void ownPlaylistNameKeptExactly_data() { hostileTexts(); }

    // Typed by the user: stored escaped, listed back exactly, and no other row is touched.
    void ownPlaylistNameKeptExactly()
    {
        QFETCH(QString, text);
        ScreenHarness h;
        QVERIFY(h.createDatabase(hardening::savedRows()));
        ui::Screen *hub = h.push("viewsMedia.MediaView");
        QMetaObject::invokeMethod(hub, "openPopUp");
        QObject *form = hub->property("playlistPopUp").value<QObject *>();
        QVERIFY(form);
        form->setProperty("playlistTxt", text);
        QMetaObject::invokeMethod(form, "addPlaylist");
        QVERIFY(ScreenHarness::waitFor([&] { return h.query("SELECT name FROM users_playlists").size() == 2; }));
        const QVariantList rows = h.query("SELECT name FROM users_playlists ORDER BY id");
        QCOMPARE(rows.at(1).toMap().value("name").toString(), store::escape(text));
        QCOMPARE(h.query("SELECT COUNT(*) AS n FROM users_videos").value(0).toMap().value("n").toInt(), 1);

        ui::Screen *again = h.current();
        auto *media = again->property("mediaList").value<ui::RowListModel *>();
        QVERIFY(media);
        QVERIFY(ScreenHarness::waitFor([&] {
            for (int i = 0; i < media->count(); ++i) {
                if (media->labelAt(i) == text)
                    return true;
            }
            return false;
        }));
    }

    void profileNameFromServerKeptExactly_data() { hostileTexts(); }

    // A display name sent by the site is kept raw and listed exactly.
    void profileNameFromServerKeptExactly()
    {
        QFETCH(QString, text);
        ScreenHarness h;
        QVERIFY(h.createDatabase());
        QByteArray reply = hardening::demoFile("community/profiles/demoplayer.xml");
        reply.replace("<![CDATA[Demo Player]]></steamID>", xmlEscaped(text).toUtf8() + "</steamID>");
        QVERIFY(h.server().setReply("community/profiles/weird.xml", reply));

        ui::Screen *add = h.push("viewsStats.AddProfileView");
        add->setProperty("customURLTxt", QStringLiteral("weird"));
        QMetaObject::invokeMethod(add, "checkUserProfile");
        QVERIFY(ScreenHarness::waitFor([&] { return h.query("SELECT customURL FROM users_profile").size() == 1; }));
        QCOMPARE(h.query("SELECT customURL FROM users_profile").value(0).toMap().value("customURL").toString(), text);
        h.stack().popToFirst();
        ui::Screen *saved = h.push("viewsStats.StatsView");
        auto *list = saved->property("usersList").value<ui::RowListModel *>();
        QVERIFY(list);
        QVERIFY(ScreenHarness::waitFor([&] { return list->count() == 1; }));
        QCOMPARE(list->labelAt(0), text);
    }

    void namesChangeNoPath_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("dot dot") << QStringLiteral("../x");
        QTest::newRow("slash") << QStringLiteral("a/b");
        QTest::newRow("query") << QStringLiteral("1?x=2");
        QTest::newRow("fragment") << QStringLiteral("a#b");
        QTest::newRow("encoded slash") << QStringLiteral("a%2Fb");
        QTest::newRow("just dots") << QStringLiteral("..");
    }

    // Typed names go to the site as one path segment; a Steam ID that is not digits reaches no
    // file name; nothing appears in the storage directory but the database.
    void namesChangeNoPath()
    {
        QFETCH(QString, name);
        ScreenHarness h;
        QVERIFY(h.createDatabase());
        const QStringList filesBefore = storageFiles(h.storageDir());

        for (const char *kind : {"viewsStats.AddProfileView", "viewsTools.AddGroup"}) {
            ui::Screen *add = h.push(QString::fromLatin1(kind));
            add->setProperty("customURLTxt", name);
            QMetaObject::invokeMethod(add, kind[5] == 'S' ? "checkUserProfile" : "loadProfileInfo");
            QVERIFY(hardening::settle(h));
            h.stack().popToFirst();
        }
        for (const QString &target : h.server().requests("profile")) {
            QVERIFY2(target.startsWith("/id/") && target.endsWith("?xml=1"), qPrintable(target));
            const QString segment = target.mid(4, target.size() - 4 - 6);
            QVERIFY2(!segment.contains('/') && !segment.contains('?') && !segment.contains('#'), qPrintable(target));
            QCOMPARE(QUrl::fromPercentEncoding(segment.toUtf8()), name);
        }

        const QVariantMap profile{{"steamID", name}, {"avatarURL", "http://127.0.0.1:1/a.jpg"}, {"customURL", "x"}};
        for (const char *kind : {"GOViews.ProfileDetailsView", "viewsStats.ProfileDetailsView"}) {
            h.push("viewsStats.StatsView");
            h.push(QString::fromLatin1(kind), profile);
            QVERIFY(hardening::settle(h));
            h.stack().popToFirst();
        }
        const QVariantMap group{{"id", 1}, {"groupID", name}, {"avatarFull", "http://127.0.0.1:1/g.jpg"},
                                {"groupName", "G"}, {"groupURL", store::escape(name)}, {"groupHeadline", "H"}};
        h.push("viewsTools.GroupDetails", group);
        QVERIFY(hardening::settle(h));
        h.stack().popToFirst();

        for (const QString &target : h.server().requests("cssStats"))
            QVERIFY2(target.startsWith("/profiles/") && target.count('/') == 4 + (target.contains("CS:S/") ? 1 : 0), qPrintable(target));
        for (const QString &target : h.server().requests("groupEvents"))
            QVERIFY2(target.startsWith("/groups/") && target.endsWith("/rss") && target.count('/') == 3, qPrintable(target));
        for (const QString &target : h.server().requests("playerStats"))
            QVERIFY2(!target.contains("&x=") && target.count('?') == 1, qPrintable(target));
        QCOMPARE(storageFiles(h.storageDir()), filesBefore);
    }

    // Picture addresses that a server names, each with what the app may keep of it.
    void pictureAddressesFromServers_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("kept");
        QTest::newRow("http") << QStringLiteral("http://127.0.0.1:1/a.jpg") << true;
        QTest::newRow("https") << QStringLiteral("https://avatars.example/b_full.jpg") << true;
        QTest::newRow("local file") << QStringLiteral("file:///etc/hostname") << false;
        QTest::newRow("local file with a host") << QStringLiteral("file://localhost/etc/hostname") << false;
        QTest::newRow("local file, upper case") << QStringLiteral("FILE:///etc/hostname") << false;
        QTest::newRow("bare path") << QStringLiteral("/etc/hostname") << false;
        QTest::newRow("the app's resource") << QStringLiteral("qrc:/assets/menu/stats-160.png") << false;
        QTest::newRow("the app's resource by path") << QStringLiteral(":/assets/menu/stats-160.png") << false;
        QTest::newRow("relative to the page") << QStringLiteral("../../assets/menu/stats-160.png") << false;
        QTest::newRow("inline data") << QStringLiteral("data:image/png;base64,iVBORw0KGgo=") << false;
        QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow("ftp") << QStringLiteral("ftp://files.example/a.jpg") << false;
        QTest::newRow("http without a host") << QStringLiteral("http:///etc/hostname") << false;
    }

    // A profile's and a group's pictures are saved only as web addresses.
    void pictureAddressesFromServers()
    {
        QFETCH(QString, address);
        QFETCH(bool, kept);
        const QString expected = kept ? address : QString();
        ScreenHarness h;
        QVERIFY(h.createDatabase());
        QByteArray reply = hardening::demoFile("community/profiles/demoplayer.xml");
        reply.replace("http://{{HOST}}/images/avatars/demoplayer_full.jpg", address.toUtf8());
        reply.replace("http://{{HOST}}/images/groups/valve_full.jpg", address.toUtf8());
        reply.replace("http://{{HOST}}/images/groups/valve_medium.jpg", address.toUtf8());
        QVERIFY(h.server().setReply("community/profiles/pictures.xml", reply));

        ui::Screen *add = h.push("viewsStats.AddProfileView");
        add->setProperty("customURLTxt", QStringLiteral("pictures"));
        QMetaObject::invokeMethod(add, "checkUserProfile");
        QVERIFY(ScreenHarness::waitFor([&] { return h.query("SELECT avatarURL FROM users_profile").size() == 1; }));
        QCOMPARE(h.query("SELECT avatarURL FROM users_profile").value(0).toMap().value("avatarURL").toString(), expected);
        h.stack().popToFirst();

        h.push<viewsTools::GroupsView>(QStringLiteral("viewsTools.GroupsView"))->addGroup();
        auto *addGroup = h.current<viewsTools::AddGroup>();
        QVERIFY(addGroup);
        addGroup->setCustomURLTxt(QStringLiteral("pictures"));
        addGroup->loadProfileInfo();
        QVERIFY(ScreenHarness::waitFor([&] { return h.stack().currentKind() == "viewsTools.GroupsList"; }));
        auto *groups = h.current<viewsTools::GroupsList>();
        QCOMPARE(groups->list()->iconAt(0), expected);
        groups->saveGroup(0);
        QVERIFY(ScreenHarness::waitFor([&] { return h.query("SELECT avatarFull FROM users_groups").size() == 1; }));
        QCOMPARE(h.query("SELECT avatarFull FROM users_groups").value(0).toMap().value("avatarFull").toString(), expected);
    }

    void picturesOfSavedRowsAndRepliesDrawnOnlyFromTheWeb_data() { pictureAddressesFromServers_data(); }

    // Rows saved before (or by another version) and pictures named in replies: nothing but a web
    // address reaches a picture.
    void picturesOfSavedRowsAndRepliesDrawnOnlyFromTheWeb()
    {
        QFETCH(QString, address);
        QFETCH(bool, kept);
        const QString expected = kept ? address : QString();
        ScreenHarness h;
        QVERIFY(h.createDatabase());
        h.query(QStringLiteral("INSERT INTO users_groups (groupID, avatarFull, groupName, groupURL, groupHeadline) "
                               "VALUES ('103582791429521412', ?, 'Valve', 'Valve', 'Hello')"),
                {address});
        auto *saved = h.push<viewsTools::GroupsView>(QStringLiteral("viewsTools.GroupsView"));
        QVERIFY(ScreenHarness::waitFor([&] { return saved->groupsList()->count() == 1; }));
        QCOMPARE(saved->groupsList()->iconAt(0), expected);
        const QVariantMap group = saved->groupsList()->recordAt(0).toMap();
        h.stack().popToFirst();
        auto *details = h.push<viewsTools::GroupDetails>(QStringLiteral("viewsTools.GroupDetails"), group);
        QCOMPARE(details->picture(), expected);
        QVERIFY(hardening::settle(h));
        h.stack().popToFirst();

        const QVariantMap profile{{"steamID", hardening::player}, {"avatarURL", address}, {"customURL", "x"}};
        for (const char *kind : {"GOViews.ProfileDetailsView", "viewsStats.ProfileDetailsView"}) {
            h.push("viewsStats.StatsView");
            auto *summary = qobject_cast<ui::SummaryScreen *>(h.push(QString::fromLatin1(kind), profile));
            QVERIFY(summary);
            QCOMPARE(summary->avatarURL(), expected);
            QVERIFY(hardening::settle(h));
            h.stack().popToFirst();
        }

        const QString xmlAddress = address.toHtmlEscaped();
        const auto node = [](const QString &xml) {
            return QVariant::fromValue(platform::xml::Document::parse(xml.toUtf8()).root());
        };
        QCOMPARE(viewsStats::AchievementsView::myIconFunction(node(
                     "<achievement closed=\"1\"><iconClosed>" + xmlAddress + "</iconClosed></achievement>")),
                 expected);
        QCOMPARE(viewsTools::ItemSchemaViewInnerClass0::myIconFunction(node("<item><image_url>" + xmlAddress
                                                                            + "</image_url></item>")),
                 expected);
    }

    // Runs the keyed screens (and their failure paths) and reads every log line and page text.
    void apiKeyNeverShown()
    {
        ScreenHarness h;
        h.settings().steamApiKey = distinctiveKey;
        QVERIFY(h.createDatabase(hardening::savedRows()));
        {
            QMutexLocker locker(&g_messagesLock);
            g_messages.clear();
        }
        const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
        QStringList onScreen;
        const QVariantMap profile{{"steamID", hardening::player}, {"avatarURL", "http://127.0.0.1:1/a.jpg"}, {"customURL", "x"}};
        const QVariant stats = QVariant::fromValue(
            platform::xml::Document::parse(hardening::demoFile("steam/stats/" + hardening::player + ".xml")).root());
        for (int round = 0; round < 2; ++round) {
            if (round == 1) {
                for (const char *operation : {"itemSchema", "playerStats", "playerItems"})
                    h.server().setFault(QString::fromLatin1(operation), standin::StandInServer::Fault::Http500);
            }
            const QList<QPair<QString, QVariant>> screens{{"viewsTools.ItemSchemaView", {}},
                                                         {"GOViews.ProfileDetailsView", profile},
                                                         {"GOViews.BackPack", stats}};
            for (const auto &[kind, record] : screens) {
                h.push(kind, record);
                QVERIFY(hardening::settle(h, 30000));
                if (QObject *page = h.loadCurrentPage())
                    onScreen += shownTexts(page);
                h.stack().popToFirst();
            }
        }
        qInstallMessageHandler(previous);
        QVERIFY(h.server().requests("playerStats").first().contains(distinctiveKey)); // the key was in use
        QMutexLocker locker(&g_messagesLock);
        for (const QString &message : std::as_const(g_messages))
            QVERIFY2(!message.contains(distinctiveKey, Qt::CaseInsensitive), qPrintable(message));
        for (const QString &text : std::as_const(onScreen))
            QVERIFY2(!text.contains(distinctiveKey, Qt::CaseInsensitive), qPrintable(text));
    }
};

QTEST_MAIN(InjectionTest)
#include "tst_injection.moc"
