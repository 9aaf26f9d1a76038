/*
 * Drives the saved-groups screens on a screen stack against a local test server, then compares
 * what the lists show, what the users_groups table holds and which requests the server logged.
 * Each test builds its own ScreenHarness, which owns the stack, the server, the browser record and
 * the web views, so stack depths and request logs are counted per test. Lookups, saves and feeds
 * finish later, so a test starts an action, spins in waitFor until the screen changes, and then
 * compares. Faults and replacement replies have to be set before the screen that sends the request
 * is pushed or told to load. Text is stored escaped and shown unescaped, and the tests check both
 * sides.
 */
#include <QQuickItem>
#include <QStandardPaths>
#include <QTest>

#include "NewsTestSupport.h"
#include "store/PercentEscape.h"
#include "viewsTools/AddGroup.h"
#include "viewsTools/EventDetails.h"
#include "viewsTools/GroupDetails.h"
#include "viewsTools/GroupsList.h"
#include "viewsTools/GroupsView.h"

using testing_support::ScreenHarness;
using Fault = standin::StandInServer::Fault;
using namespace newsTests;

namespace {

// Stored form of "Joe's 100% Ærø Жук". Characters up to U+00FF become % and two hex digits (' is
// %27, % is %25, Æ is %C6); higher ones become %u and four (Ж is %u0416).
const QString joeName = QStringLiteral("Joe%27s%20100%25%20%C6r%F8%20%u0416%u0443%u043A");

// Builds the record a screen receives for a saved row, keyed by column name. Name, URL and
// headline have to be passed in already escaped, as the table holds them; nothing is escaped here.
QVariantMap savedGroup(qint64 id, const QString &groupID, const QString &name, const QString &url,
                       const QString &headline)
{
    return {{"id", id}, {"groupID", groupID}, {"avatarFull", "http://127.0.0.1:1/images/g_full.jpg"},
            {"groupName", name}, {"groupURL", url}, {"groupHeadline", headline}};
}

// Binds by position, so the value list must keep the order of the column list. The map's id is not
// written, which is why callers can pass 0 for it.
void insertGroup(ScreenHarness &harness, const QVariantMap &group)
{
    harness.query(QStringLiteral("INSERT INTO users_groups (groupID, avatarFull, groupName, groupURL, groupHeadline) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {group.value("groupID"), group.value("avatarFull"), group.value("groupName"),
                   group.value("groupURL"), group.value("groupHeadline")});
}

} // namespace

// Saved groups, adding them through a public profile, a group's events and their links.
class GroupsTest : public QObject
{
    Q_OBJECT

private:
    // Menu, Groups & Clans, Add Group, then the profile's groups.
    viewsTools::GroupsList *openGroupsList(ScreenHarness &harness, const QString &profile)
    {
        // The harness keeps the menu at the bottom of the stack, so this screen is at depth 2, Add
        // Group at 3 and the groups list at 4. Tests that save a group then wait for depth 5.
        auto *groups = harness.push<viewsTools::GroupsView>(QStringLiteral("viewsTools.GroupsView"));
        if (!groups)
            return nullptr;
        // Add Group is on top as soon as this returns, so it can be fetched without waiting.
        groups->addGroup();
        auto *add = harness.current<viewsTools::AddGroup>();
        if (!add)
            return nullptr;
        add->setCustomURLTxt(profile);
        add->loadProfileInfo();
        // The list opens only once the profile has been answered. A refused or failed lookup
        // leaves Add Group on top, the wait runs out and the caller gets null. QVERIFY cannot be
        // used here because it returns without a value, so callers check the pointer themselves.
        if (!ScreenHarness::waitFor([&] { return harness.stack().currentKind() == "viewsTools.GroupsList"; }))
            return nullptr;
        return harness.current<viewsTools::GroupsList>();
    }

private slots:
    void initTestCase()
    {
        // Moves QStandardPaths to separate test locations, so a run does not touch the user's own
        // files. Qt Test runs initTestCase before the other slots, hence before any harness
        // exists.
        QStandardPaths::setTestModeEnabled(true);
    }

    void publicProfileListsItsGroups()
    {
        ScreenHarness harness(dataDir());
        QVERIFY(harness.createDatabase());
        auto *list = openGroupsList(harness, QStringLiteral("sonofthor"));
        QVERIFY(list);
        // Comparing the whole log also proves that the profile was asked for just once.
        QCOMPARE(harness.server().requests(QStringLiteral("profile")), QStringList{"/id/sonofthor?xml=1"});
        QCOMPARE(list->title(), QStringLiteral("Groups List"));
        QCOMPARE(list->list()->count(), 54);
        QCOMPARE(list->list()->labelAt(0), QStringLiteral("Valve"));
        QCOMPARE(list->list()->messageAt(0), QStringLiteral("VALVE"));
        // The list shows the medium picture, while a saved row keeps the address of the full one,
        // as savingAGroup checks.
        QVERIFY(list->list()->iconAt(0).endsWith(
            QStringLiteral("/1d/1d8baf5a2b5968ae5ca65d7a971c02e222c9a17e_medium.jpg")));
    }

    void savingAGroup_data()
    {
        // Qt Test calls this before savingAGroup and runs that test once per row. The stored
        // columns are compared with the table; label and message are what the groups screen shows
        // after unescaping.
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("groupID");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("storedURL");
        QTest::addColumn<QString>("storedHeadline");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("message");
        // The headline covers the same rules as the name: & becomes %26, and the dash U+2014,
        // being above U+00FF, becomes %u2014.
        QTest::newRow("apostrophe, percent, non-ASCII")
            << 0 << "103582791433980119" << joeName << "joe%27s_clan" << "Frag%20%26%20chill%20%u2014%2050%25%20off"
            << "Joe's 100% Ærø Жук" << "Frag & chill — 50% off";
        // An empty headline is stored as an empty string, but the saved-groups list shows a single
        // space for it.
        QTest::newRow("empty headline") << 1 << "103582791429521412" << "Valve" << "Valve" << "" << "Valve" << " ";
    }

    void savingAGroup()
    {
        QFETCH(int, entry);
        QFETCH(QString, groupID);
        QFETCH(QString, storedName);
        QFETCH(QString, storedURL);
        QFETCH(QString, storedHeadline);
        QFETCH(QString, label);
        QFETCH(QString, message);
        ScreenHarness harness(dataDir());
        QVERIFY(harness.createDatabase());
        auto *list = openGroupsList(harness, QStringLiteral("clanmate"));
        QVERIFY(list);
        list->saveGroup(entry);
        // A save adds a fresh GroupsView on top of the list instead of going back to the earlier
        // one, so depth goes from 4 to 5.
        QVERIFY(ScreenHarness::waitFor([&] { return harness.stack().depth() == 5; }));
        QCOMPARE(harness.stack().kinds(),
                 (QStringList{"viewsTools.MenuView", "viewsTools.GroupsView", "viewsTools.AddGroup",
                              "viewsTools.GroupsList", "viewsTools.GroupsView"}));

        const QVariantList rows = harness.query(QStringLiteral("SELECT * FROM users_groups"));
        QCOMPARE(rows.size(), 1);
        const QVariantMap row = rows.at(0).toMap();
        // toString would turn a number into matching text too, so the type is checked first: the
        // id must come back from the database as a string.
        QCOMPARE(row.value("groupID").typeId(), QMetaType::QString);
        QCOMPARE(row.value("groupID").toString(), groupID);
        QCOMPARE(row.value("groupName").toString(), storedName);
        QCOMPARE(row.value("groupURL").toString(), storedURL);
        QCOMPARE(row.value("groupHeadline").toString(), storedHeadline);
        QVERIFY(row.value("avatarFull").toString().endsWith(QStringLiteral("_full.jpg")));

        auto *groups = harness.current<viewsTools::GroupsView>();
        // The new screen fills its list after it opens, so the row count has to be awaited before
        // entries are read.
        QVERIFY(ScreenHarness::waitFor([&] { return groups->groupsList()->count() == 1; }));
        QCOMPARE(groups->groupsList()->labelAt(0), label);
        QCOMPARE(groups->groupsList()->messageAt(0), message);
        QCOMPARE(groups->groupsList()->iconAt(0), row.value("avatarFull").toString());
        // The entry carries the database row unchanged, still escaped and with its id; only the
        // label and message are unescaped.
        QCOMPARE(groups->groupsList()->recordAt(0).toMap(), row);

        // Going back after a save skips the add screens and the earlier GroupsView: depth drops
        // from 5 straight to 1.
        groups->back();
        QCOMPARE(harness.stack().kinds(), QStringList{"viewsTools.MenuView"});
    }

    // These ids are above 2^53, about 9.0e15, beyond which a double cannot hold each integer. Near
    // 1.0e17 doubles lie 16 apart, so an odd id such as 103582791433980119 would come back
    // changed. The id is therefore taken as text from the profile's XML and must match the stored
    // one digit for digit.
    void eighteenDigitIdsStayDigitForDigit()
    {
        ScreenHarness harness(dataDir());
        QVERIFY(harness.createDatabase());
        auto *list = openGroupsList(harness, QStringLiteral("sonofthor"));
        QVERIFY(list);
        // The profile has 54 groups, so this is entry 53, which also tries the far end of the
        // index range.
        const int last = list->list()->count() - 1;
        const QString id = list->list()->recordAt(last).value<platform::xml::Node>().childText(u"groupID64");
        QCOMPARE(id.size(), 18);
        list->saveGroup(last);
        QVERIFY(ScreenHarness::waitFor([&] { return harness.stack().depth() == 5; }));
        const QVariantList rows = harness.query(QStringLiteral("SELECT groupID FROM users_groups WHERE groupID = ?"), {id});
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).toMap().value("groupID").toString(), id);
    }

    void refusedProfileOpensPopUp_data()
    {
        QTest::addColumn<QString>("name");
        // The rows use no fault: each refusal comes from the reply itself or from the empty field,
        // not from a broken connection.
        QTest::addColumn<Fault>("fault");
        QTest::newRow("friends only") << "hidden" << Fault::None;
        QTest::newRow("no such profile") << "nobody" << Fault::None;
        QTest::newRow("empty field") << "" << Fault::None;
    }

    void refusedProfileOpensPopUp()
    {
        QFETCH(QString, name);
        QFETCH(Fault, fault);
        ScreenHarness harness(dataDir());
        // Has to be set before loadProfileInfo, which sends the request.
        harness.server().setFault(QStringLiteral("profile"), fault);
        auto *add = harness.push<viewsTools::AddGroup>(QStringLiteral("viewsTools.AddGroup"));
        QCOMPARE(add->title(), QStringLiteral("Add Group"));
        add->setCustomURLTxt(name);
        add->loadProfileInfo();
        // No name is refused at once, without a request.
        QCOMPARE(add->myBusy(), !name.isEmpty());
        QVERIFY(ScreenHarness::waitFor([&] { return add->popupOpen(); }));
        // By the time the pop-up is open the busy state must be over, or the user could not try
        // another name.
        QVERIFY(!add->myBusy());
        QCOMPARE(harness.current(), add);
        // The typed name stays in the field so it can be corrected, and the line for failed
        // lookups stays empty because the pop-up already gives the reason.
        QCOMPARE(add->customURLTxt(), name);
        QCOMPARE(add->stateText(), QString());
    }

    // Steam down is no reason to make a profile public: the line says what failed instead.
    void failedLookupSaysWhy_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("stateText");
        const QString failed = QStringLiteral("Could not look up the profile: ");
        QTest::newRow("HTTP 500") << Fault::Http500 << failed + "the server had a problem; try again later.";
        QTest::newRow("malformed") << Fault::MalformedXml << failed + "the reply could not be read.";
        QTest::newRow("no connection") << Fault::DropConnection << failed + "no connection.";
        // A reply with status 200 but an unexpected root element gets the same wording as HTTP
        // 500, not the one for a reply that cannot be parsed.
        QTest::newRow("an outage page sent as 200") << Fault::WrongRoot << failed + "the server had a problem; try again later.";
    }

    void failedLookupSaysWhy()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, stateText);
        ScreenHarness harness(dataDir());
        harness.server().setFault(QStringLiteral("profile"), fault);
        auto *add = harness.push<viewsTools::AddGroup>(QStringLiteral("viewsTools.AddGroup"));
        add->setCustomURLTxt(QStringLiteral("sonofthor"));
        add->loadProfileInfo();
        // Waits for the lookup to end rather than for a text, so a wrong or missing message fails
        // in the comparison below, which prints both strings, and not as a bare timeout.
        QVERIFY(ScreenHarness::waitFor([&] { return !add->myBusy(); }));
        QCOMPARE(add->stateText(), stateText);
        QVERIFY(!add->popupOpen());
        QCOMPARE(harness.current(), add);
        QCOMPARE(add->customURLTxt(), QStringLiteral("sonofthor"));
    }

    // The trailing space must not reach the address as %20: "sonofthor " is asked for as
    // /id/sonofthor.
    void nameTypedWithSpacesIsTrimmed()
    {
        ScreenHarness harness(dataDir());
        auto *add = harness.push<viewsTools::AddGroup>(QStringLiteral("viewsTools.AddGroup"));
        add->setCustomURLTxt(QStringLiteral("sonofthor "));
        add->loadProfileInfo();
        QVERIFY(ScreenHarness::waitFor([&] { return harness.stack().currentKind() == "viewsTools.GroupsList"; }));
        QCOMPARE(harness.server().requests(QStringLiteral("profile")), QStringList{"/id/sonofthor?xml=1"});
    }

    // Today's profiles name every group but the primary one by its id alone: each is looked up
    // before it shows; one that cannot be found is left out.
    void todaysGroupsAreLookedUpBeforeTheyShow()
    {
        ScreenHarness harness(dataDir(), services::ServiceForms::Today);
        QVERIFY(harness.createDatabase());
        auto *list = openGroupsList(harness, QStringLiteral("todaymate"));
        QVERIFY(list);
        // The list screen opens once the profile is read, while its groups are still being looked
        // up. Its entries are final only when it stops being busy.
        QVERIFY(ScreenHarness::waitFor([&] { return !list->myBusy(); }));
        // The primary group comes with the profile and is not looked up. Three others are
        // requested, but 103582791400000001 is not found, so the entries close up and
        // 103582791400000002 sits at index 2.
        QCOMPARE(labels(*list->list()), (QStringList{"Joe's 100% Ærø Жук", "Valve", "Écho & Co"}));
        QCOMPARE(messages(*list->list()), (QStringList{"Frag & chill — 50% off", "", "Scrims — every Friday"}));
        QVERIFY(list->list()->iconAt(1).endsWith(QStringLiteral("/images/groups/valve_medium.jpg")));
        QCOMPARE(harness.server().requests(QStringLiteral("groupDetails")),
                 (QStringList{"/gid/103582791429521412/memberslistxml/?xml=1",
                              "/gid/103582791400000001/memberslistxml/?xml=1",
                              "/gid/103582791400000002/memberslistxml/?xml=1"}));

        // The index counts the entries shown, after the missing group was left out: 2 is "Écho &
        // Co".
        list->saveGroup(2);
        QVERIFY(ScreenHarness::waitFor([&] { return harness.stack().depth() == 5; }));
        const QVariantList rows = harness.query(QStringLiteral("SELECT * FROM users_groups"));
        QCOMPARE(rows.size(), 1);
        const QVariantMap row = rows.at(0).toMap();
        QCOMPARE(row.value("groupID").toString(), QStringLiteral("103582791400000002"));
        // Looked-up text is escaped on saving just like text from the profile itself.
        QCOMPARE(row.value("groupName").toString(), store::escape(QStringLiteral("Écho & Co")));
        QCOMPARE(row.value("groupURL").toString(), QStringLiteral("echo_co"));
        QCOMPARE(row.value("groupHeadline").toString(), store::escape(QStringLiteral("Scrims — every Friday")));
        QVERIFY(row.value("avatarFull").toString().endsWith(QStringLiteral("/images/groups/echo_full.jpg")));

        auto *groups = harness.current<viewsTools::GroupsView>();
        QVERIFY(ScreenHarness::waitFor([&] { return groups->groupsList()->count() == 1; }));
        groups->openGroup(0);
        auto *details = harness.current<viewsTools::GroupDetails>();
        QVERIFY(details);
        // Any state text means the feed request has ended, so the log read next is complete. What
        // the text says does not matter here.
        QVERIFY(ScreenHarness::waitFor([&] { return !details->stateText().isEmpty(); }));
        QCOMPARE(harness.server().requests(QStringLiteral("groupEvents")), QStringList{"/groups/echo_co/rss"});
    }

    // With the lookups failing, the list still opens and stops being busy. It keeps just the
    // primary group, whose details came with the profile.
    void todaysGroupLookupFails()
    {
        ScreenHarness harness(dataDir(), services::ServiceForms::Today);
        harness.server().setFault(QStringLiteral("groupDetails"), Fault::Http500);
        auto *list = openGroupsList(harness, QStringLiteral("todaymate"));
        QVERIFY(list);
        QVERIFY(ScreenHarness::waitFor([&] { return !list->myBusy(); }));
        QCOMPARE(labels(*list->list()), QStringList{"Joe's 100% Ærø Жук"});
    }

    // A group entry without its URL name is never saved: its events could not be asked for.
    void groupWithoutUrlIsNeverSaved()
    {
        // The default forms do not look groups up, so all four entries of this profile show, and
        // entry 1 has an id but no URL name.
        ScreenHarness harness(dataDir());
        QVERIFY(harness.createDatabase());
        auto *list = openGroupsList(harness, QStringLiteral("todaymate"));
        QVERIFY(list);
        QCOMPARE(list->list()->count(), 4);
        // This save must do nothing, and nothing can be awaited for that. The valid save after it
        // gives the test something to wait for; had both been stored, the table would hold two
        // rows.
        list->saveGroup(1);
        list->saveGroup(0);
        QVERIFY(ScreenHarness::waitFor([&] { return harness.stack().depth() == 5; }));
        const QVariantList rows = harness.query(QStringLiteral("SELECT groupURL FROM users_groups"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).toMap().value("groupURL").toString(), QStringLiteral("joe%27s_clan"));
    }

    // A row saved without its URL name asks for no feed ("/groups//rss").
    void emptyGroupUrlIsNeverRequested_data()
    {
        QTest::addColumn<services::ServiceForms>("forms");
        QTest::newRow("seed") << services::ServiceForms::Seed;
        QTest::newRow("today") << services::ServiceForms::Today;
    }

    void emptyGroupUrlIsNeverRequested()
    {
        QFETCH(services::ServiceForms, forms);
        ScreenHarness harness(dataDir(), forms);
        auto *details = harness.push<viewsTools::GroupDetails>(
            QStringLiteral("viewsTools.GroupDetails"), savedGroup(1, "103582791429521412", "Valve", "", ""));
        // The screen reports "not found", the wording it uses for HTTP 404, without sending a
        // request. The empty log below is what tells the two apart.
        QVERIFY(ScreenHarness::waitFor([&] { return !details->stateText().isEmpty(); }));
        QCOMPARE(details->stateText(), QStringLiteral("Could not load the events: not found."));
        QCOMPARE(harness.server().requests(QStringLiteral("groupEvents")), QStringList());
    }

    // Today's forms find the profile by a SteamID64 or a pasted address too.
    void profileNamedByIdOrAddress_data()
    {
        QTest::addColumn<QString>("typed");
        // Names the server log in which the request must appear: lookups by id and by name are
        // logged under different operations.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("request");
        const QString byId = QStringLiteral("/profiles/76561198092006615/?xml=1");
        QTest::newRow("SteamID64") << "76561198092006615" << "profileById" << byId;
        QTest::newRow("address by id") << "https://steamcommunity.com/profiles/76561198092006615" << "profileById" << byId;
        // Only the name is taken from the pasted address. Its own slash and query are dropped and
        // the request's query is added, so ?xml=1 appears once.
        QTest::newRow("address by name") << "http://steamcommunity.com/id/clanmate/?xml=1" << "profile"
                                         << "/id/clanmate?xml=1";
    }

    void profileNamedByIdOrAddress()
    {
        QFETCH(QString, typed);
        QFETCH(QString, operation);
        QFETCH(QString, request);
        ScreenHarness harness(dataDir(), services::ServiceForms::Today);
        auto *list = openGroupsList(harness, typed);
        QVERIFY(list);
        QVERIFY(ScreenHarness::waitFor([&] { return !list->myBusy(); }));
        QCOMPARE(labels(*list->list()), (QStringList{"Joe's 100% Ærø Жук", "Valve"}));
        QCOMPARE(harness.server().requests(operation), QStringList{request});
    }

    // The stored URL name is unescaped before it goes into the request path: joe%27s_clan is asked
    // for as joe's_clan. Sending the stored form would ask for a different name.
    void eventsRequestedUnderTheUnescapedName()
    {
        ScreenHarness harness(dataDir());
        const QVariantMap group = savedGroup(1, "103582791433980119", joeName, "joe%27s_clan", "Frag%20%26%20chill");
        auto *details = harness.push<viewsTools::GroupDetails>(QStringLiteral("viewsTools.GroupDetails"), group);
        QCOMPARE(details->title(), QStringLiteral("Joe's 100% Ærø Жук"));
        QCOMPARE(details->headline(), QStringLiteral("Frag & chill"));
        QCOMPARE(details->picture(), group.value("avatarFull").toString());
        QVERIFY(ScreenHarness::waitFor([&] { return details->list()->count() == 1; }));
        QCOMPARE(harness.server().requests(QStringLiteral("groupEvents")), QStringList{"/groups/joe's_clan/rss"});
        QCOMPARE(details->list()->labelAt(0), QStringLiteral("Scrim vs. Ærø"));
        QCOMPARE(details->stateText(), QString());
        // The event's date is shown with its own offset, +0100, and not converted to the local
        // time zone.
        QCOMPARE(details->list()->messageAt(0), QStringLiteral("Mon, 23 Dec 2013 20:30:00 +0100"));
        details->openEvent(0);
        QCOMPARE(harness.stack().currentKind(), QStringLiteral("viewsTools.EventDetails"));
        QCOMPARE(harness.current()->title(), QStringLiteral("Scrim vs. Ærø"));
    }

    // An event list that stays empty says why, in one line, on the page.
    void eventFeedFailures_data()
    {
        // An empty feed leaves the server's usual reply in place, so in those rows the fault alone
        // decides the outcome.
        QTest::addColumn<QByteArray>("feed");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("stateText");
        const QString none = QStringLiteral("This group has no events.");
        const QString failed = QStringLiteral("Could not load the events: ");
        QTest::newRow("no items") << QByteArray("<rss version=\"2.0\"><channel><title>V</title></channel></rss>")
                                  << Fault::None << none;
        QTest::newRow("HTTP 500") << QByteArray() << Fault::Http500 << failed + "the server had a problem; try again later.";
        QTest::newRow("HTTP 404") << QByteArray() << Fault::Http404 << failed + "not found.";
        QTest::newRow("malformed") << QByteArray() << Fault::MalformedXml << failed + "the reply could not be read.";
        QTest::newRow("no connection") << QByteArray() << Fault::DropConnection << failed + "no connection.";
        QTest::newRow("empty body") << QByteArray() << Fault::EmptyBody << failed + "the reply could not be read.";
        QTest::newRow("an error page sent as 200") << QByteArray() << Fault::WrongRoot
                                                   << failed + "the server had a problem; try again later.";
    }

    void eventFeedFailures()
    {
        QFETCH(QByteArray, feed);
        QFETCH(Fault, fault);
        QFETCH(QString, stateText);
        ScreenHarness harness(dataDir());
        // The reply is keyed by its file, the one served for the URL name "Valve", so the group
        // below must keep that name.
        if (!feed.isEmpty())
            QVERIFY(harness.server().setReply(QStringLiteral("community/groups/Valve.xml"), feed));
        harness.server().setFault(QStringLiteral("groupEvents"), fault);
        QVariantMap group = savedGroup(1, "103582791429521412", "Valve", "Valve", "");
        // The page is really loaded further down and must log no warning, so the picture has to
        // come from the running server instead of the fixed address that savedGroup fills in.
        group.insert("avatarFull", QStringLiteral("http://%1/images/g_full.jpg").arg(harness.server().hostAndPort()));
        auto *details = harness.push<viewsTools::GroupDetails>(QStringLiteral("viewsTools.GroupDetails"), group);
        QCOMPARE(details->stateText(), QString()); // nothing said while the feed loads
        QVERIFY(ScreenHarness::waitFor([&] { return !details->stateText().isEmpty(); }));
        QCOMPARE(details->stateText(), stateText);
        QCOMPARE(details->list()->count(), 0);
        QCOMPARE(harness.current(), details);

        QVERIFY(harness.loadCurrentPage());
        // The line's visibility depends on the page being shown, not merely loaded, so it is
        // looked up in the shown page.
        QQuickItem *page = harness.showCurrentPage();
        QVERIFY(page);
        QQuickItem *line = ScreenHarness::findItem(page, QStringLiteral("stateText"));
        QVERIFY(line && line->isVisible());
        QCOMPARE(line->property("text").toString(), stateText);
        QVERIFY2(harness.pageWarnings().isEmpty(), qPrintable(harness.pageWarnings().join(QLatin1Char('\n'))));
    }

    // Deleting goes by groupID, not by row: opening the third entry, the second copy of Valve, and
    // deleting it must remove both copies and leave one row of three.
    void deleteRemovesEveryRowOfTheGroup()
    {
        ScreenHarness harness(dataDir());
        QVERIFY(harness.createDatabase());
        const QVariantMap valve = savedGroup(0, "103582791429521412", "Valve", "Valve", "VALVE");
        insertGroup(harness, valve);
        insertGroup(harness, savedGroup(0, "103582791433980119", joeName, "joe%27s_clan", ""));
        insertGroup(harness, valve);
        auto *groups = harness.push<viewsTools::GroupsView>(QStringLiteral("viewsTools.GroupsView"));
        QVERIFY(ScreenHarness::waitFor([&] { return groups->groupsList()->count() == 3; }));
        groups->openGroup(2);
        auto *details = harness.current<viewsTools::GroupDetails>();
        QVERIFY(details);
        details->deleteUserGroup();
        QVERIFY(ScreenHarness::waitFor([&] { return harness.stack().currentKind() == "viewsTools.GroupsView"; }));
        const QVariantList rows = harness.query(QStringLiteral("SELECT groupID FROM users_groups"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).toMap().value("groupID").toString(), QStringLiteral("103582791433980119"));
        // Fetched again because the screen now on top need not be the object pushed earlier.
        groups = harness.current<viewsTools::GroupsView>();
        QVERIFY(ScreenHarness::waitFor([&] { return groups->groupsList()->count() == 1; }));
        QCOMPARE(groups->groupsList()->labelAt(0), QStringLiteral("Joe's 100% Ærø Жук"));
    }

    // Every address the page leads to goes to the system (the browser or its scheme's handler),
    // but for local files, the app's resources, inline data and scripts.
    void eventLinksGoToTheSystem_data()
    {
        QTest::addColumn<QUrl>("target");
        // True if the address must reach the system's handler, false if it must be dropped.
        QTest::addColumn<bool>("handedOn");
        QTest::newRow("web link") << QUrl("http://127.0.0.1:1/servers/dust2") << true;
        QTest::newRow("secure link") << QUrl("https://example.com/a?b=1") << true;
        QTest::newRow("steam: game") << QUrl("steam://rungameid/730") << true;
        QTest::newRow("steam: connect") << QUrl("steam://connect/127.0.0.1:27015") << true;
        QTest::newRow("mailto:") << QUrl("mailto:events@example.com?subject=LAN") << true;
        QTest::newRow("tel:") << QUrl("tel:+15555550100") << true;
        QTest::newRow("ftp:") << QUrl("ftp://ftp.example.com/demo.dem") << true;
        QTest::newRow("script") << QUrl("javascript:alert(1)") << false;
        // QUrl lower-cases the scheme while parsing, so the upper case forms must be refused like
        // the lower case ones.
        QTest::newRow("script, upper case") << QUrl("JavaScript:alert(1)") << false;
        QTest::newRow("local file") << QUrl("file:///etc/passwd") << false;
        QTest::newRow("local file, upper case") << QUrl("FILE:///etc/hostname") << false;
        QTest::newRow("inline data") << QUrl("data:text/html,<b>x</b>") << false;
        QTest::newRow("app resource") << QUrl("qrc:/qt/qml/Vorandel/app/Main.qml") << false;
        // A relative address has no scheme to choose a handler by, so it is not handed on.
        QTest::newRow("no scheme") << QUrl("servers/dust2") << false;
        QTest::newRow("empty") << QUrl() << false;
    }

    void eventLinksGoToTheSystem()
    {
        QFETCH(QUrl, target);
        QFETCH(bool, handedOn);
        ScreenHarness harness(dataDir());
        auto *details = harness.push<viewsTools::GroupDetails>(
            QStringLiteral("viewsTools.GroupDetails"), savedGroup(1, "103582791429521412", "Valve", "Valve", ""));
        QVERIFY(ScreenHarness::waitFor([&] { return details->list()->count() == 2; }));
        details->openEvent(0);
        auto *event = harness.current<viewsTools::EventDetails>();
        QVERIFY(event);
        // Opening an event creates the web view, so the last one made belongs to the screen just
        // opened.
        testing_support::RecordingWebView *view = harness.webViews().lastView();
        QVERIFY(view && view->interceptsNavigation());
        const QString page = view->html();
        QVERIFY(page.endsWith(QStringLiteral("our Dust II server</a>.</p>")));
        // Loading the article itself is not a navigation of the page.
        QVERIFY(harness.browser().opened.isEmpty());

        const QList<QUrl> expected = handedOn ? QList<QUrl>{target} : QList<QUrl>{};
        // Takes the route of a link followed in the page: the web view reports the navigation and
        // the result says whether it was handed on.
        QCOMPARE(view->simulatePageNavigation(target), handedOn);
        QCOMPARE(harness.browser().opened, expected);
        // The screen refuses the same addresses by itself, whatever the web view reports.
        harness.browser().opened.clear();
        // Calls the screen directly, past the web view's interception. The record was cleared
        // first so that it holds this call's address alone.
        event->openLink(target);
        QCOMPARE(harness.browser().opened, expected);

        // Whether handed on or refused, a link must not change the article: same screen, same
        // HTML, a single load and no second web view.
        QCOMPARE(harness.current(), event);
        QCOMPARE(view->html(), page);
        QCOMPARE(view->loadCount(), 1);
        QCOMPARE(harness.webViews().liveViews(), 1);
    }

    void pagesLoadWithoutWarnings_data()
    {
        QTest::addColumn<QString>("kind");
        // A QVariant because the screens take different records: none, a parsed profile node or a
        // saved row as a map.
        QTest::addColumn<QVariant>("record");
        const QVariant group = savedGroup(1, "103582791429521412", "Valve", "Valve", "VALVE");
        QTest::newRow("GroupsView") << "viewsTools.GroupsView" << QVariant();
        QTest::newRow("AddGroup") << "viewsTools.AddGroup" << QVariant();
        QTest::newRow("GroupsList") << "viewsTools.GroupsList"
                                    << QVariant::fromValue(parseFile(QStringLiteral("community/profiles/clanmate.xml")));
        QTest::newRow("GroupsList, no groups") << "viewsTools.GroupsList"
                                               << QVariant::fromValue(parse("<profile><privacyState>public</privacyState></profile>"));
        // No picture address: one that cannot be reached logs Image's own warning, sooner or later.
        QVariantMap withoutPicture = group.toMap();
        withoutPicture.insert(QStringLiteral("avatarFull"), QString());
        QTest::newRow("GroupDetails") << "viewsTools.GroupDetails" << QVariant(withoutPicture);
    }

    void pagesLoadWithoutWarnings()
    {
        QFETCH(QString, kind);
        QFETCH(QVariant, record);
        ScreenHarness harness(dataDir());
        // One saved row gives GroupsView an entry to draw, so warnings from the entry itself show
        // up too. Its empty avatarFull leaves no picture to fetch.
        QVERIFY(harness.createDatabase({QStringLiteral("INSERT INTO users_groups (groupID, avatarFull, groupName, "
                                                       "groupURL, groupHeadline) VALUES ('1', '', 'A', 'a', '')")}));
        harness.push(kind, record);
        QStringList warnings;
        QObject *page = harness.loadCurrentPage(&warnings);
        // Checked before the page pointer so that a page that fails to load prints its warnings
        // instead of only a null pointer.
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
        QVERIFY(page);
    }
};

// The class uses Q_OBJECT and is declared in a source file rather than a header, so the moc output
// has to be included after it.
QTEST_MAIN(GroupsTest)
#include "tst_groups.moc"
