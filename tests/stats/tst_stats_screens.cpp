// The player statistics screens against the stand-in server: saved profiles, adding one, both
// summaries (reply, refusal, cached reply file, delete) and their detail screens.
#include <QFile>
#include <QNetworkReply>
#include <QPointer>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QQuickItem>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTest>

#include "GOViews/AchievementsView.h"
#include "GOViews/LastMatchView.h"
#include "GOViews/LifetimeStats.h"
#include "GOViews/MapStatsView.h"
#include "GOViews/ProfileDetailsView.h"
#include "GOViews/WeaponStatsView.h"
#include "support/ScreenHarness.h"
#include "viewsStats/AchievementsView.h"
#include "viewsStats/AddProfileView.h"
#include "viewsStats/LastMatchView.h"
#include "viewsStats/LifetimeStats.h"
#include "viewsStats/MapStatsView.h"
#include "viewsStats/ProfileDetailsView.h"
#include "viewsStats/StatsView.h"
#include "viewsStats/WeaponStatsView.h"

using testing_support::ScreenHarness;
using Fault = standin::StandInServer::Fault;

// Lets a Fault be a column of the QTest data tables below, where addColumn stores it as a QVariant
// and QFETCH reads it back by the same type. The macro has to stand at global scope, which is why
// it comes before the unnamed namespace.
Q_DECLARE_METATYPE(standin::StandInServer::Fault)

namespace {

// The test data holds replies with figures for this ID in both games. The other ID stands for an
// account without stats: its CS:GO file is an empty playerstats, and its CS:S request is answered
// with "Invalid game specified."
const QString player = QStringLiteral("76561198092006615");
const QString otherPlayer = QStringLiteral("76561198000000042");
// Kept as text because figureColour() hands colours over as strings and the tests compare them
// exactly. The test of the drawn page turns them into QColor first.
const QString green = QStringLiteral("#009933");
const QString red = QStringLiteral("#FF0000");

// VORANDEL_TEST_DATA has to be defined by the build as a quoted string, since it is joined to the
// path at compile time as two adjacent literals.
QString dataDir()
{
    return QStringLiteral(VORANDEL_TEST_DATA "/stats/standin");
}

// A file that cannot be opened reads as empty, the same as one that holds nothing. A test that
// compares two results of this function should therefore make sure that at least one of them has
// content.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A profile record whose avatar the stand-in serves.
QVariantMap profile(ScreenHarness &h, const QString &steamId)
{
    // The avatar address carries the host and port of this harness's server, so the record has to
    // be made after the harness and used with that harness only.
    return viewsStats::StatsView::profileRecord(
        steamId, QStringLiteral("http://%1/images/avatars/a.jpg").arg(h.server().hostAndPort()), QStringLiteral("Demo Player"));
}

// A saved profile whose avatar is a packaged picture (no request for it).
const QString packagedAvatar = QStringLiteral("qrc:/assets/app/vorandel-256.png");
// Builds the SQL text by hand, so each apostrophe in the name is doubled: O'Brien becomes
// O''Brien, which SQL reads back as one. The three values go in through a single arg() call, which
// fills the markers in one pass, so a percent sign inside a name is not taken for a marker.
QString insertProfile(const QString &steamId, const QString &name = QStringLiteral("Demo Player"))
{
    return QStringLiteral("INSERT INTO users_profile (avatarURL, customURL, steamID) VALUES ('%1', '%2', '%3')")
        .arg(packagedAvatar, QString(name).replace(QLatin1Char('\''), QStringLiteral("''")), steamId);
}

// The parsed request of the CS:GO summary, as the stand-in receives it.
QString statsTarget(ScreenHarness &h, const QString &steamId)
{
    // The key is read from the settings at the moment of the call. A test that changes the key has
    // to do so before it builds the expected target, or the two will not agree.
    return QStringLiteral("/ISteamUserStats/GetUserStatsForGame/v2?key=%1&language=en&format=xml&appid=730&SteamID=%2")
        .arg(h.settings().steamApiKey, steamId);
}

QStringList texts(const QList<ui::Figure> &figures)
{
    // Keeps the order of the figures, so one QCOMPARE against a list checks the texts, their
    // number and their order together.
    QStringList result;
    for (const ui::Figure &figure : figures)
        result << figure.text;
    return result;
}

QStringList rowFigures(ui::RowListModel *model, int row, const QStringList &fields)
{
    // A field that the record does not have reads as an empty string, just like one that is
    // present but blank. The CS:S rows without figures rely on this when they expect "".
    const QVariantMap record = model->recordAt(row).toMap();
    QStringList result;
    for (const QString &field : fields)
        result << record.value(field).toString();
    return result;
}

// A second download runs until its body has been written (or turned away).
bool secondDownloadRunning(ScreenHarness &h)
{
    // isIdle() is the stricter of the two questions the tests put to the backups: isDownloading()
    // already turns false once the body has come, while a write that still waits for a worker
    // keeps isIdle() false.
    return !h.statsBackups().isIdle();
}

// An item of a page by its objectName, also among the rows that lists and repeaters made.
QObject *findItem(QQuickItem *item, const QString &name)
{
    // Searches depth first and returns the first match, so a name that repeats in each row of a
    // list, such as accuracyTxt, gives the first one reached. The item passed in must not be null;
    // the result is null when nothing bears the name.
    if (item->objectName() == name)
        return item;
    if (QObject *child = item->findChild<QObject *>(name))
        return child;
    // Rows made by a ListView or Repeater hang in the tree of visual children and need not be
    // QObject children of the page, so findChild() alone can miss them. The recursion repeats both
    // searches for each visual child.
    for (QQuickItem *childItem : item->childItems()) {
        if (QObject *found = findItem(childItem, name))
            return found;
    }
    return nullptr;
}

// The screen under test sits on the saved profiles, as it does in the app.
template<typename T>
T *openSummary(ScreenHarness &h, const QString &kind, const QVariantMap &record)
{
    // The order matters: going back from the summary, or deleting its profile, has to uncover
    // StatsView, and several tests wait for exactly that kind to become current. The summary
    // starts its request when it is pushed, so faults, cache files and settings have to be in
    // place before this call.
    h.push(QStringLiteral("viewsStats.StatsView"));
    return h.push<T>(kind, record);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data fills
// the table for the slot of the same name, which then runs once per row. Each test body makes a
// ScreenHarness of its own, so server faults, saved profiles and stored files are set up anew for
// every row.
class StatsScreensTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test. Test mode sends the writable QStandardPaths locations to
    // separate test folders, so the screens do not touch the data of the user who runs the tests.
    // It has to be on before the first harness asks for a path.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void savedProfilesAreListed_data();
    void savedProfilesAreListed();
    void gameButtonsOpenTheSummaries_data();
    void gameButtonsOpenTheSummaries();

    void addProfile_data();
    void addProfile();
    void addProfileByIdOrAddress_data();
    void addProfileByIdOrAddress();
    void instructionsPopUpToggles();
    void leavingAddProfileEmptiesIt();

    void goSummaryShowsTheReply();
    void summarySaysWhyItShowsNothing_data();
    void summarySaysWhyItShowsNothing();
    void summaryFallsBackToTheCacheFile_data();
    void summaryFallsBackToTheCacheFile();
    void summaryStopsWhenTheCacheFileFails_data();
    void summaryStopsWhenTheCacheFileFails();
    void returningFromADetailScreenRequestsAgain();
    void secondDownloadOutlivesTheScreen();
    void deleteRemovesTheProfileAndItsFile_data();
    void deleteRemovesTheProfileAndItsFile();
    void deleteStopsASecondDownloadInFlight();
    void deleteLeavesNoFileWhileAWriteIsQueued_data();
    void deleteLeavesNoFileWhileAWriteIsQueued();
    void newerSecondDownloadReplacesARunningOne();
    void anOlderWriteNeverLandsAfterANewerOne();
    void secondDownloadKeepsOnlyStats_data();
    void secondDownloadKeepsOnlyStats();
    void undecimalSteamIdNamesNoFile_data();
    void undecimalSteamIdNamesNoFile();
    void lateReplyChangesNothing_data();
    void lateReplyChangesNothing();

    void cssSummaryShowsThePage();
    void summaryPageDrawsTheFigureColours_data();
    void summaryPageDrawsTheFigureColours();

    void goDetailScreensShowTheRealReply();
    void goAchievementsAgainstThePackagedSchema();
    void cssDetailScreensShowThePage();

    void pagesLoadWithoutWarnings_data();
    void pagesLoadWithoutWarnings();
};

void StatsScreensTest::savedProfilesAreListed_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("no profile") << QStringList{} << QStringList{};
    // The same ID is saved twice on purpose: the list shows one entry per saved row and does not
    // merge them. The middle name mixes an accent, an apostrophe, a percent sign and Cyrillic, so
    // a slip in quoting or encoding would show.
    QTest::newRow("in the order saved, names and ids exact")
        << QStringList{"Son of Thor", "Zoë O'Brien 100% Жора", "Son of Thor"}
        << QStringList{"76561197983311154", "76561198092006619", "76561197983311154"};
}

void StatsScreensTest::savedProfilesAreListed()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, ids);
    ScreenHarness h(dataDir());
    QStringList inserts;
    // The names and ids of a data row are parallel lists, so both must have the same length;
    // ids.at(i) is out of range otherwise.
    for (int i = 0; i < names.size(); ++i)
        inserts << insertProfile(ids.at(i), names.at(i));
    QVERIFY(h.createDatabase(inserts));

    auto *stats = h.push<viewsStats::StatsView>(QStringLiteral("viewsStats.StatsView"));
    QVERIFY(stats);
    QCOMPARE(stats->title(), QStringLiteral("Statistics"));
    // The list is filled after the push, once the query has answered, hence the wait instead of a
    // direct check. For the row without profiles the expected count is 0 and the loop below has
    // nothing to compare.
    QVERIFY(ScreenHarness::waitFor([&] { return stats->usersList()->count() == names.size(); }));
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(stats->usersList()->labelAt(i), names.at(i));
        QCOMPARE(stats->usersList()->recordAt(i).toMap().value("steamID").toString(), ids.at(i));
        QCOMPARE(stats->usersList()->iconAt(i), packagedAvatar);
    }
}

void StatsScreensTest::gameButtonsOpenTheSummaries_data()
{
    QTest::addColumn<bool>("css");
    QTest::addColumn<QString>("kind");
    QTest::newRow("CS:S") << true << "viewsStats.ProfileDetailsView";
    QTest::newRow("CS:GO") << false << "GOViews.ProfileDetailsView";
}

void StatsScreensTest::gameButtonsOpenTheSummaries()
{
    QFETCH(bool, css);
    QFETCH(QString, kind);
    ScreenHarness h(dataDir());
    QVERIFY(h.createDatabase({insertProfile(player)}));
    auto *stats = h.push<viewsStats::StatsView>(QStringLiteral("viewsStats.StatsView"));
    const QString avatar = QStringLiteral("http://127.0.0.1/images/avatars/p.jpg");
    const QString name = QStringLiteral("Zoë O'Brien 100% Жора");
    if (css)
        stats->gotoCSSProfile(player, avatar, name);
    else
        stats->gotoCSGOProfile(player, avatar, name);

    // Checked without waiting: the button handler has to push the summary before it returns. The
    // record is compared as a whole map, so an extra key would fail as well as a missing or
    // changed one.
    QCOMPARE(h.stack().currentKind(), kind);
    const QVariantMap expected{{"steamID", player}, {"avatarURL", avatar}, {"customURL", name}};
    QCOMPARE(h.current()->record().toMap(), expected);
}

// The columns also choose which of three endings addProfile() checks. A stateText means a failed
// look-up with a line on the form, an empty savedName without a stateText means that the
// instructions open, and a savedName means the profile is stored and StatsView comes back.
void StatsScreensTest::addProfile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("savedName");
    QTest::addColumn<QString>("savedId");
    QTest::addColumn<QString>("savedAvatar");
    // Empty: the instructions open (a refused profile, or a saved one).
    QTest::addColumn<QString>("stateText");

    // The address as the recorded reply gives it. The test switches the rewriting of picture hosts
    // off so that this very text has to end up in the database.
    const QString sonOfThorAvatar
        = "http://media.steampowered.com/steamcommunity/public/images/avatars/b8/b8438d91481295b7cc8da9578004cd63a2c3b2e4_full.jpg";
    QTest::newRow("public profile") << "sonofthor" << Fault::None << "Son of Thor" << "76561197983311154"
                                    << sonOfThorAvatar << QString();
    // {{HOST}} is filled in by the test body, because the server's host and port are known only
    // once a harness exists, and this table is built before that.
    QTest::newRow("name with apostrophe, percent and Cyrillic") << "tricky" << Fault::None << "Zoë O'Brien 100% Жора"
                                                                << "76561198092006619" << "http://{{HOST}}/images/avatars/tricky_full.jpg"
                                                                << QString();
    // The spaces belong to the typed text, while the expected request is built from
    // name.trimmed(), so the row passes only if the screen trims the name before it makes the
    // address.
    QTest::newRow("name typed with spaces around it") << " sonofthor " << Fault::None << "Son of Thor"
                                                      << "76561197983311154" << sonOfThorAvatar << QString();
    QTest::newRow("friends only") << "shyplayer" << Fault::None << QString() << QString() << QString() << QString();
    QTest::newRow("no such profile") << "nobody" << Fault::None << QString() << QString() << QString() << QString();
    // Steam down is no reason to make a profile public: the line says what failed.
    const QString failed = QStringLiteral("Could not look up the profile: ");
    QTest::newRow("HTTP error") << "sonofthor" << Fault::Http500 << QString() << QString() << QString()
                                << failed + "the server had a problem; try again later.";
    QTest::newRow("no connection") << "sonofthor" << Fault::DropConnection << QString() << QString() << QString()
                                   << failed + "no connection.";
    QTest::newRow("not XML") << "sonofthor" << Fault::MalformedXml << QString() << QString() << QString()
                             << failed + "the reply could not be read.";
    // The reply is well formed and has status 200, yet its root is not that of a profile. It has
    // to be reported as a server problem, in contrast to the row above, where the body cannot be
    // parsed at all.
    QTest::newRow("an outage page sent as 200") << "sonofthor" << Fault::WrongRoot << QString() << QString() << QString()
                                                << failed + "the server had a problem; try again later.";
}

void StatsScreensTest::addProfile()
{
    QFETCH(QString, name);
    QFETCH(Fault, fault);
    QFETCH(QString, savedName);
    QFETCH(QString, savedId);
    QFETCH(QString, savedAvatar);
    QFETCH(QString, stateText);
    ScreenHarness h(dataDir());
    h.server().setRewritePictureHosts(false);
    h.server().setFault(QStringLiteral("profile"), fault);
    // One profile is there from the start, so the row count tells the endings apart: it stays 1
    // when nothing is saved and becomes 2 after a successful look-up.
    QVERIFY(h.createDatabase({insertProfile(otherPlayer, QStringLiteral("Saved Before"))}));

    auto *stats = h.push<viewsStats::StatsView>(QStringLiteral("viewsStats.StatsView"));
    stats->addProfile();
    // A QPointer, because a successful look-up leaves this screen and it is destroyed some time
    // later. The pointer then turns null instead of dangling; the success branch below does not
    // use it any more.
    QPointer<viewsStats::AddProfileView> add = h.current<viewsStats::AddProfileView>();
    QVERIFY(add);
    QCOMPARE(add->title(), QStringLiteral("Add New Profile"));
    QVERIFY(!add->myBusy());
    add->setCustomURLTxt(name);
    add->checkUserProfile();
    // Read straight after the call, before the event loop can deliver a reply, so the flag has to
    // be set by checkUserProfile() itself.
    QVERIFY(add->myBusy());

    if (!stateText.isEmpty()) {
        QVERIFY(ScreenHarness::waitFor([&] { return !add->myBusy(); }));
        QCOMPARE(add->stateText(), stateText);
        QVERIFY(!add->popupOpen());
        QCOMPARE(add->customURLTxt(), name);
        QCOMPARE(h.stack().currentKind(), QStringLiteral("viewsStats.AddProfileView"));
        QCOMPARE(h.query(QStringLiteral("SELECT * FROM users_profile")).size(), 1);
        // The page shows the line.
        QVERIFY(h.loadCurrentPage());
        QQuickItem *line = ScreenHarness::findItem(h.showCurrentPage(), QStringLiteral("stateText"));
        QVERIFY(line && line->isVisible());
        QCOMPARE(line->property("text").toString(), stateText);
        // A new look-up clears it.
        add->checkUserProfile();
        // No wait here: the old line has to go when the new look-up starts, not when its reply
        // comes. Otherwise the form would show a stale failure while it is busy.
        QCOMPARE(add->stateText(), QString());
    } else if (savedName.isEmpty()) {
        // popupOpen is what tells a refused profile from a failed look-up, so it is the condition
        // waited for. By then the busy state has to be over, the typed text kept for another try,
        // and no row added.
        QVERIFY(ScreenHarness::waitFor([&] { return add->popupOpen(); }));
        QVERIFY(!add->myBusy());
        QCOMPARE(add->stateText(), QString());
        QCOMPARE(add->customURLTxt(), name);
        QCOMPARE(h.stack().currentKind(), QStringLiteral("viewsStats.AddProfileView"));
        QCOMPARE(h.query(QStringLiteral("SELECT * FROM users_profile")).size(), 1);
    } else {
        QVERIFY(ScreenHarness::waitFor([&] { return h.stack().currentKind() == QLatin1String("viewsStats.StatsView"); }));
        // Only the row with the tricky name contains the placeholder; for the others this changes
        // nothing.
        savedAvatar.replace(QStringLiteral("{{HOST}}"), h.server().hostAndPort());
        const QVariantList rows = h.query(QStringLiteral("SELECT avatarURL, customURL, steamID FROM users_profile"));
        QCOMPARE(rows.size(), 2);
        const QVariantMap expected{{"avatarURL", savedAvatar}, {"customURL", savedName}, {"steamID", savedId}};
        // The query has no ORDER BY, so the test takes the last row returned as the newest. The
        // screen's list is checked separately below, where the new profile has index 1, behind the
        // one saved at the start.
        QCOMPARE(rows.last().toMap(), expected);
        // Listed last, as saved.
        auto *list = h.current<viewsStats::StatsView>()->usersList();
        QVERIFY(ScreenHarness::waitFor([&] { return list->count() == 2; }));
        QCOMPARE(list->labelAt(1), savedName);
        QCOMPARE(list->recordAt(1).toMap().value("steamID").toString(), savedId);
    }
    // (The network layer sends a GET once more when the connection drops before any answer.)
    QStringList requests = h.server().requests(QStringLiteral("profile"));
    // Also folds the second look-up that the failure branch starts, since it asks for the same
    // address. What is left has to be one address, so a request for any other name would show up
    // as an extra entry.
    requests.removeDuplicates();
    QCOMPARE(requests, QStringList{QStringLiteral("/id/") + name.trimmed() + QStringLiteral("?xml=1")});
}

// Today's forms take a SteamID64 or a pasted profile address as well as a custom URL name.
void StatsScreensTest::addProfileByIdOrAddress_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("request");
    // A plain ID and a pasted address that contains it must lead to the same request. The pasted
    // "?l=english" is dropped and replaced by "?xml=1"; the form by name below has no slash before
    // its query.
    const QString byId = QStringLiteral("/profiles/76561197983311154/?xml=1");
    QTest::newRow("SteamID64") << "76561197983311154" << "profileById" << byId;
    QTest::newRow("address by id") << "https://steamcommunity.com/profiles/76561197983311154/?l=english"
                                   << "profileById" << byId;
    QTest::newRow("address by name") << "steamcommunity.com/id/sonofthor/" << "profile" << "/id/sonofthor?xml=1";
}

void StatsScreensTest::addProfileByIdOrAddress()
{
    QFETCH(QString, typed);
    QFETCH(QString, operation);
    QFETCH(QString, request);
    // The harness takes a set of address forms for the services. Forms::Today is chosen here,
    // whereas the other tests leave this argument at its default.
    ScreenHarness h(dataDir(), services::ServiceForms::Today);
    QVERIFY(h.createDatabase());
    h.push(QStringLiteral("viewsStats.StatsView"));
    auto *add = h.push<viewsStats::AddProfileView>(QStringLiteral("viewsStats.AddProfileView"));
    add->setCustomURLTxt(typed);
    add->checkUserProfile();
    QVERIFY(ScreenHarness::waitFor([&] { return h.stack().currentKind() == QLatin1String("viewsStats.StatsView"); }));
    const QVariantList rows = h.query(QStringLiteral("SELECT customURL, steamID FROM users_profile"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).toMap().value("customURL").toString(), QStringLiteral("Son of Thor"));
    QCOMPARE(rows.at(0).toMap().value("steamID").toString(), QStringLiteral("76561197983311154"));
    // Compared without removing duplicates, so the look-up has to be done with exactly one
    // request, and under the operation that fits the kind of input: "profileById" for an ID,
    // "profile" for a name.
    QCOMPARE(h.server().requests(operation), QStringList{request});
}

// openPopUp() is a toggle, so a second call closes what the first one opened. closePopUp() only
// ever closes and may be called when nothing is open. Neither may touch the half-typed name.
void StatsScreensTest::instructionsPopUpToggles()
{
    ScreenHarness h(dataDir());
    auto *add = h.push<viewsStats::AddProfileView>(QStringLiteral("viewsStats.AddProfileView"));
    add->setCustomURLTxt(QStringLiteral("half-typed"));
    add->openPopUp();
    QVERIFY(add->popupOpen());
    add->openPopUp();
    QVERIFY(!add->popupOpen());
    add->closePopUp();
    QVERIFY(!add->popupOpen());
    add->openPopUp();
    add->closePopUp();
    QVERIFY(!add->popupOpen());
    QCOMPARE(add->customURLTxt(), QStringLiteral("half-typed"));
}

void StatsScreensTest::leavingAddProfileEmptiesIt()
{
    ScreenHarness h(dataDir());
    h.push(QStringLiteral("viewsStats.StatsView"));
    // Held in a QPointer so that the test can ask, after back(), whether the object still exists
    // before it reads the emptied fields.
    QPointer<viewsStats::AddProfileView> add = h.push<viewsStats::AddProfileView>(QStringLiteral("viewsStats.AddProfileView"));
    add->setCustomURLTxt(QStringLiteral("shyplayer"));
    add->openPopUp();
    add->back();
    QCOMPARE(h.stack().currentKind(), QStringLiteral("viewsStats.StatsView"));
    QVERIFY(add); // destroyed later, after its leave steps
    QCOMPARE(add->customURLTxt(), QString());
    QVERIFY(!add->popupOpen());
}

void StatsScreensTest::goSummaryShowsTheReply()
{
    ScreenHarness h(dataDir());
    auto *summary = openSummary<GOViews::ProfileDetailsView>(h, QStringLiteral("GOViews.ProfileDetailsView"), profile(h, player));
    QCOMPARE(summary->title(), QStringLiteral("CS:GO Summary"));
    // These checks run before the event loop turns, so they see the state that the push itself
    // leaves: busy, with the detail list locked until a reply has been shown.
    QVERIFY(summary->myBusy());
    QVERIFY(!summary->listEnabled());
    QVERIFY(h.ads().isVisible());

    QVERIFY(ScreenHarness::waitFor([&] { return summary->listEnabled(); }));
    QVERIFY(!summary->myBusy());
    // The percentages are cut, not rounded: 15233 of 31035 is 49.08 % and shows as "49.0%", and
    // 143704 of 675021 is 21.29 % and shows as "21.2%". Likewise 36447 / 37181 = 0.98026 gives
    // "0.980". The space at the end of the time text is part of the expected value.
    QCOMPARE(summary->stateText(), QString()); // fresh figures need no word
    QCOMPARE(texts(GOViews::ProfileDetailsView::summaryFigures(summary->reply())),
             (QStringList{"36447", "37181", "0.980", "620h 52m 35s ", "4158", "15233", "31035", "675021", "143704",
                          "49.0%", "21.2%"}));
    QCOMPARE(summary->figureText(QStringLiteral("kdratioTxt")), QStringLiteral("0.980"));
    QCOMPARE(summary->figureColour(QStringLiteral("kdratioTxt")), red);
    QCOMPARE(summary->figureColour(QStringLiteral("winPercentageTxt")), red);
    QCOMPARE(summary->figureColour(QStringLiteral("hitPercentageTxt")), green);
    QCOMPARE(summary->list()->count(), 6);
    QCOMPARE(summary->list()->labelAt(5), QStringLiteral("Inventory"));

    // The second download fetches the very same address and keeps its bytes.
    const QString cacheFile = QStringLiteral("go_") + player + QStringLiteral(".xml");
    QVERIFY(ScreenHarness::waitFor([&] { return h.storage().exists(cacheFile); }));
    // Compared byte for byte with what the server sent, so the file has to hold the raw reply and
    // not a version written out again by the XML parser.
    QCOMPARE(readFile(h.storage().absolutePath(cacheFile)),
             h.server().servedBody(QStringLiteral("steam/stats/") + player + QStringLiteral(".xml")));
    QVERIFY(h.storage().isExcludedFromBackup(cacheFile));
    // Two equal entries: the first is the parsed request that fills the screen, the second the
    // download that keeps the bytes. A third request, or an address that differs in any part,
    // fails the comparison.
    QCOMPARE(h.server().requests(QStringLiteral("playerStats")), QStringList(2, statsTarget(h, player)));
}

// How a summary without a cached reply file ends when Steam sends no stats: on the stack, with
// nothing shown and nothing saved, and a line that says why.
enum class Answer { Served, Fault, FaultReply };
Q_DECLARE_METATYPE(Answer)

void StatsScreensTest::summarySaysWhyItShowsNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("steamId");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("status");      // FaultReply
    QTest::addColumn<QString>("file");    // FaultReply
    QTest::addColumn<QString>("key");     // empty: the harness's test key
    QTest::addColumn<QString>("state");

    const QString go = QStringLiteral("GOViews.ProfileDetailsView");
    const QString css = QStringLiteral("viewsStats.ProfileDetailsView");
    const QString forbidden = QStringLiteral("steam/errors/forbidden_HTTP403.html");
    const QString errorPage = QStringLiteral("steam/errors/error_page_HTTP200.xhtml");
    const QString zeros(32, u'0');
    // Two ways of having no stats end in the same line: here the reply parses but holds nothing to
    // show, and in the next row the body is empty altogether. Both are told apart from a failed
    // connection or a server error.
    QTest::newRow("CS:GO, an empty playerstats") << go << "playerStats" << otherPlayer << Answer::Served << Fault::None << 0
                                                 << QString() << QString() << "No stats for this game";
    QTest::newRow("CS:GO, no content at all") << go << "playerStats" << player << Answer::Fault << Fault::EmptyBody << 0
                                              << QString() << QString() << "No stats for this game";
    // A 500 is read by game. For CS:GO it means that the player's game details are private, while
    // the CS:S row further down reports the same status as a problem of the server.
    QTest::newRow("CS:GO, private game details")
        << go << "playerStats" << player << Answer::FaultReply << Fault::None << 500
        << "steam/errors/private_HTTP500.html" << QString() << "This player's game details are private";
    QTest::newRow("CS:GO, a key Steam refuses") << go << "playerStats" << player << Answer::FaultReply << Fault::None << 403
                                                << forbidden << QString() << "Steam refused this build's Web API key";
    QTest::newRow("CS:GO, the build's placeholder key") << go << "playerStats" << player << Answer::FaultReply << Fault::None
                                                        << 403 << forbidden << zeros << "This build has no Steam Web API key";
    // Status 200 alone does not make an answer good. The page is well-formed XHTML but not a
    // playerstats document, and it must be blamed on the server rather than read as a player
    // without stats.
    QTest::newRow("CS:GO, an error page with status 200") << go << "playerStats" << player << Answer::FaultReply << Fault::None
                                                          << 200 << errorPage << QString() << "Could not load the stats: the server had a problem; try again later.";
    QTest::newRow("CS:GO, no connection") << go << "playerStats" << player << Answer::Fault << Fault::DropConnection << 0
                                          << QString() << QString() << "Could not load the stats: no connection.";
    QTest::newRow("CS:S, Invalid game specified.") << css << "cssStats" << otherPlayer << Answer::Served << Fault::None << 0
                                                   << QString() << QString() << "No stats for this game";
    QTest::newRow("CS:S, HTTP 500") << css << "cssStats" << player << Answer::Fault << Fault::Http500 << 0 << QString()
                                    << QString() << "Could not load the stats: the server had a problem; try again later.";
    QTest::newRow("CS:S, an error page with status 200") << css << "cssStats" << player << Answer::FaultReply << Fault::None
                                                         << 200 << errorPage << QString() << "Could not load the stats: the server had a problem; try again later.";
}

void StatsScreensTest::summarySaysWhyItShowsNothing()
{
    QFETCH(QString, kind);
    QFETCH(QString, operation);
    QFETCH(QString, steamId);
    QFETCH(Answer, answer);
    QFETCH(Fault, fault);
    QFETCH(int, status);
    QFETCH(QString, file);
    QFETCH(QString, key);
    QFETCH(QString, state);
    ScreenHarness h(dataDir());
    if (!key.isEmpty())
        h.settings().steamApiKey = key;
    if (answer == Answer::Fault)
        h.server().setFault(operation, fault);
    else if (answer == Answer::FaultReply)
        h.server().setFaultReply(operation, status, file);

    // Opened through the common base class ui::SummaryScreen, so one body serves both games and
    // only the kind string decides which screen is made.
    auto *summary = openSummary<ui::SummaryScreen>(h, kind, profile(h, steamId));
    QVERIFY(ScreenHarness::waitFor([&] { return !summary->stateText().isEmpty(); }));
    QCOMPARE(summary->stateText(), state);
    QVERIFY(!summary->myBusy());
    QVERIFY(!summary->listEnabled());
    QVERIFY(summary->figures().isEmpty());
    QCOMPARE(h.stack().currentKind(), kind);
    QVERIFY(h.ads().isVisible());
    // Nothing was shown, so no second download was made.
    QVERIFY(ScreenHarness::waitFor([&] { return h.statsBackups().isIdle() && h.work().isIdle(); }));
    QStringList requests = h.server().requests(operation);
    requests.removeDuplicates(); // a dropped connection is sent once more by the network layer
    // For CS:S a second download would show here, because its address has a slash before the query
    // ("CS:S/?xml=1") and would remain as a second entry after duplicates are removed.
    QCOMPARE(requests.size(), 1);
    QCOMPARE(QDir(h.storageDir()).entryList({QStringLiteral("*.xml")}, QDir::Files), QStringList());

    // The page says it too.
    auto *page = qobject_cast<QQuickItem *>(h.loadCurrentPage());
    QVERIFY(page);
    // The same text is checked on the screen object and on the loaded page, since a line that the
    // controller sets but the page does not bind or keeps hidden would leave the user with an
    // empty screen.
    QObject *line = findItem(page, QStringLiteral("stateText"));
    QVERIFY(line);
    QCOMPARE(line->property("text").toString(), state);
    QVERIFY(line->property("visible").toBool());
}

void StatsScreensTest::summaryFallsBackToTheCacheFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("cacheFile");
    QTest::addColumn<QByteArray>("cached");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("served"); // the stand-in's file to answer with instead; empty: as it is
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("secondDownloadSaves");
    QTest::addColumn<QString>("state");

    const QByteArray goCache = "<playerstats><stats><stat><name>total_kills</name><value>200</value></stat>"
                               "<stat><name>total_deaths</name><value>150</value></stat></stats></playerstats>";
    // Holds a ratio with more digits than are shown. The screen cuts 1.23456 to "1.234"; rounding
    // would give "1.235".
    const QByteArray cssCache = "<playerstats><stats><summary><kdratio>1.23456</kdratio></summary></stats></playerstats>";
    const QString saved = QStringLiteral(" (showing the saved copy)");
    // A body that is not XML fails the parsed request, but the raw second download takes
    // whatever a 200 reply holds.
    const struct
    {
        const char *name;
        Fault fault;
        bool saves;
        const char *goState;
        const char *cssState;
    } faults[] = {{"HTTP 500", Fault::Http500, false, "This player's game details are private", "Could not load the stats: the server had a problem; try again later"},
                  {"no connection", Fault::DropConnection, false, "Could not load the stats: no connection", "Could not load the stats: no connection"},
                  // A garbled body never replaces the last good copy.
                  {"not XML", Fault::MalformedXml, false, "Could not load the stats: the server had a problem; try again later", "Could not load the stats: the server had a problem; try again later"}};
    // Each fault gives one row per game, with the expected file name to match: CS:GO keeps its
    // copy as go_<id>.xml and CS:S as <id>.xml. The expected line is the reason followed by the
    // note on the saved copy, in place of the full stop that ends the reason when there is no
    // copy.
    for (const auto &f : faults) {
        QTest::newRow(QByteArray("CS:GO, ") + f.name) << "GOViews.ProfileDetailsView" << "playerStats" << "go_" + player + ".xml"
                                                       << goCache << f.fault << QString() << "kdratioTxt" << "1.333" << f.saves
                                                       << f.goState + saved;
        QTest::newRow(QByteArray("CS:S, ") + f.name) << "viewsStats.ProfileDetailsView" << "cssStats" << player + ".xml"
                                                      << cssCache << f.fault << QString() << "kdratioTxt" << "1.234" << f.saves
                                                      << f.cssState + saved;
    }
    // Well-formed answers without stats are failed loads too, and none of them is saved.
    const QString errorPage = QStringLiteral("steam/errors/error_page_HTTP200.xhtml");
    QTest::newRow("CS:GO, an empty playerstats")
        << "GOViews.ProfileDetailsView" << "playerStats" << "go_" + player + ".xml" << goCache << Fault::None
        << QStringLiteral("steam/stats/") + otherPlayer + QStringLiteral(".xml") << "kdratioTxt" << "1.333" << false
        << "No stats for this game" + saved;
    QTest::newRow("CS:GO, an error page with status 200")
        << "GOViews.ProfileDetailsView" << "playerStats" << "go_" + player + ".xml" << goCache << Fault::None << errorPage
        << "kdratioTxt" << "1.333" << false << "Could not load the stats: the server had a problem; try again later" + saved;
    QTest::newRow("CS:S, Invalid game specified.")
        << "viewsStats.ProfileDetailsView" << "cssStats" << player + ".xml" << cssCache << Fault::None
        << QStringLiteral("community/css/_default.xml") << "kdratioTxt" << "1.234" << false << "No stats for this game" + saved;
    QTest::newRow("CS:S, an error page with status 200")
        << "viewsStats.ProfileDetailsView" << "cssStats" << player + ".xml" << cssCache << Fault::None << errorPage
        << "kdratioTxt" << "1.234" << false << "Could not load the stats: the server had a problem; try again later" + saved;
}

void StatsScreensTest::summaryFallsBackToTheCacheFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, operation);
    QFETCH(QString, cacheFile);
    QFETCH(QByteArray, cached);
    QFETCH(Fault, fault);
    QFETCH(QString, served);
    QFETCH(QString, figure);
    QFETCH(QString, text);
    QFETCH(bool, secondDownloadSaves);
    QFETCH(QString, state);
    ScreenHarness h(dataDir());
    // Written before the summary is opened, because the screen turns to this file as soon as its
    // request has failed.
    QVERIFY(h.storage().write(cacheFile, cached));
    h.server().setFault(operation, fault);
    // The rows with a served file have Fault::None, so the call above sets no fault and this
    // reply, sent with status 200, is what the request gets.
    if (!served.isEmpty())
        h.server().setFaultReply(operation, 200, served);

    auto *summary = openSummary<ui::SummaryScreen>(h, kind, profile(h, player));
    QVERIFY(ScreenHarness::waitFor([&] { return summary->listEnabled(); }));
    QVERIFY(!summary->myBusy());
    // The figure comes from the cached bytes and the list is unlocked as after a normal load, so
    // the detail screens can be opened from a saved copy too.
    QCOMPARE(summary->figureText(figure), text);
    // The figures are said to be the saved copy, and why.
    QCOMPARE(summary->stateText(), state);

    // A failed second download changes nothing and leaves the file as it was.
    QVERIFY(ScreenHarness::waitFor([&] {
        // The failed load and the second download make at least two requests; the comparison is
        // not exact because a dropped connection may be sent again. Waiting until nothing runs
        // makes sure that the file is compared only after the second download has had its chance
        // to write.
        return h.server().requests(operation).size() >= 2 && !secondDownloadRunning(h);
    }));
    if (secondDownloadSaves)
        QVERIFY(readFile(h.storage().absolutePath(cacheFile)) != cached);
    else
        QCOMPARE(readFile(h.storage().absolutePath(cacheFile)), cached);
    QCOMPARE(h.stack().currentKind(), kind);

    auto *page = qobject_cast<QQuickItem *>(h.loadCurrentPage());
    QVERIFY(page);
    QObject *line = findItem(page, QStringLiteral("stateText"));
    QVERIFY(line);
    QCOMPARE(line->property("text").toString(), state);
}

void StatsScreensTest::summaryStopsWhenTheCacheFileFails_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("cacheFile");
    QTest::addColumn<QByteArray>("cached");

    // An empty cacheFile column means that no file is written at all. The two games are each tried
    // without a file and with one that does not parse, and all four must end in the same way.
    QTest::newRow("CS:GO, no cache file") << "GOViews.ProfileDetailsView" << "playerStats" << QString() << QByteArray();
    QTest::newRow("CS:GO, cache file not XML") << "GOViews.ProfileDetailsView" << "playerStats"
                                               << "go_" + player + ".xml" << QByteArray("<playerstats><stats>");
    QTest::newRow("CS:S, no cache file") << "viewsStats.ProfileDetailsView" << "cssStats" << QString() << QByteArray();
    QTest::newRow("CS:S, cache file not XML") << "viewsStats.ProfileDetailsView" << "cssStats" << player + ".xml"
                                              << QByteArray("not xml at all");
}

void StatsScreensTest::summaryStopsWhenTheCacheFileFails()
{
    QFETCH(QString, kind);
    QFETCH(QString, operation);
    QFETCH(QString, cacheFile);
    QFETCH(QByteArray, cached);
    ScreenHarness h(dataDir());
    if (!cacheFile.isEmpty())
        QVERIFY(h.storage().write(cacheFile, cached));
    h.server().setFault(operation, Fault::Http500);

    auto *summary = openSummary<ui::SummaryScreen>(h, kind, profile(h, player));
    QVERIFY(ScreenHarness::waitFor([&] { return !summary->myBusy(); }));
    // No further attempt: neither the server nor the file is tried again.
    QTest::qWait(300);
    // Exactly one request also shows that no second download was made, since that one starts only
    // when there is something to show. The pause above gives a repeat the time to appear.
    QCOMPARE(h.server().requests(operation).size(), 1);
    QVERIFY(!summary->listEnabled());
    QVERIFY(summary->figures().isEmpty());
    QCOMPARE(h.stack().currentKind(), kind);
}

void StatsScreensTest::returningFromADetailScreenRequestsAgain()
{
    ScreenHarness h(dataDir());
    auto *summary = openSummary<GOViews::ProfileDetailsView>(h, QStringLiteral("GOViews.ProfileDetailsView"), profile(h, player));
    QVERIFY(ScreenHarness::waitFor([&] { return summary->listEnabled(); }));
    // Both requests of the first visit have to be counted before the screen is left. Only then
    // does the later total of 4 mean two old requests plus the two of the second visit.
    QVERIFY(ScreenHarness::waitFor([&] { return h.server().requests(QStringLiteral("playerStats")).size() == 2; }));

    // The index is the row of the summary's detail list; 0 opens the lifetime figures.
    summary->list_changeHandler(0);
    QCOMPARE(h.stack().currentKind(), QStringLiteral("GOViews.LifetimeStats"));
    QVERIFY(!h.ads().isVisible());
    // The leading space is part of the title, and the comparison is exact.
    QCOMPARE(h.current()->title(), QStringLiteral(" Lifetime Stats"));

    h.current()->back();
    QCOMPARE(h.stack().currentKind(), QStringLiteral("GOViews.ProfileDetailsView"));
    QVERIFY(h.ads().isVisible());
    // The summary is fetched again from the stack instead of using the earlier pointer, since the
    // screen that was left does not have to be the object that is shown now. It must be busy and
    // locked again at once, before any reply can arrive.
    auto *again = h.current<GOViews::ProfileDetailsView>();
    QVERIFY(again->myBusy());
    QVERIFY(!again->listEnabled());
    QVERIFY(ScreenHarness::waitFor([&] { return again->listEnabled(); }));
    QVERIFY(ScreenHarness::waitFor([&] { return h.server().requests(QStringLiteral("playerStats")).size() == 4; }));
}

void StatsScreensTest::secondDownloadOutlivesTheScreen()
{
    ScreenHarness h(dataDir());
    // Has to be set before the summary is opened. The delay holds for the parsed request and for
    // the second download alike, so the latter still has about 300 ms to go when the list is
    // enabled, which leaves room to change screens.
    h.server().setFault(QStringLiteral("playerStats"), Fault::Delay, 300);
    auto *summary = openSummary<GOViews::ProfileDetailsView>(h, QStringLiteral("GOViews.ProfileDetailsView"), profile(h, player));
    QVERIFY(ScreenHarness::waitFor([&] { return summary->listEnabled(); }));
    summary->list_changeHandler(2); // the summary is gone while its second download runs
    QCOMPARE(h.stack().currentKind(), QStringLiteral("GOViews.WeaponStatsView"));
    const QString cacheFile = QStringLiteral("go_") + player + QStringLiteral(".xml");
    // Without this check the test would also pass if the file had been written before the screen
    // was left. Its absence here shows that the write happens after the change of screens.
    QVERIFY(!h.storage().exists(cacheFile));
    QVERIFY(ScreenHarness::waitFor([&] { return h.storage().exists(cacheFile); }));
    QCOMPARE(readFile(h.storage().absolutePath(cacheFile)),
             h.server().servedBody(QStringLiteral("steam/stats/") + player + QStringLiteral(".xml")));
}

void StatsScreensTest::deleteRemovesTheProfileAndItsFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QStringList>("kept");
    const QString go = QStringLiteral("go_") + player + QStringLiteral(".xml");
    const QString css = player + QStringLiteral(".xml");
    const QString backpack = QStringLiteral("backpacks/") + player + QStringLiteral(".xml");
    const QString otherGo = QStringLiteral("go_") + otherPlayer + QStringLiteral(".xml");
    // The kept files are the same player's copy for the other game, the backpack and another
    // player's copy. Deleting from one summary removes just the file that belongs to that game and
    // that player.
    QTest::newRow("CS:GO") << "GOViews.ProfileDetailsView" << go << QStringList{css, backpack, otherGo};
    QTest::newRow("CS:S") << "viewsStats.ProfileDetailsView" << css << QStringList{go, backpack, otherGo};
}

void StatsScreensTest::deleteRemovesTheProfileAndItsFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, deleted);
    QFETCH(QStringList, kept);
    ScreenHarness h(dataDir());
    // The player is saved twice under different names. The deletion goes by steamID, so both rows
    // have to go, and the row of the other player, saved between them, has to stay.
    QVERIFY(h.createDatabase({insertProfile(player), insertProfile(otherPlayer, QStringLiteral("Other")),
                              insertProfile(player, QStringLiteral("Saved Twice"))}));
    // Every file is made beforehand, the one to be deleted included, so its absence at the end is
    // the work of the deletion and does not merely mean that it was never there.
    for (const QString &file : kept + QStringList{deleted})
        QVERIFY(h.storage().write(file, "<playerstats/>"));

    auto *summary = openSummary<ui::SummaryScreen>(h, kind, profile(h, player));
    QVERIFY(ScreenHarness::waitFor([&] { return summary->listEnabled(); }));
    summary->deleteUserProfile();
    QVERIFY(ScreenHarness::waitFor([&] { return h.stack().currentKind() == QLatin1String("viewsStats.StatsView"); }));

    const QVariantList rows = h.query(QStringLiteral("SELECT steamID FROM users_profile"));
    // One row is left, the other player's. The extra parentheses are needed because the
    // preprocessor would take the commas inside the braces for separate arguments of QCOMPARE.
    QCOMPARE(rows, (QVariantList{QVariantMap{{"steamID", otherPlayer}}}));
    auto *list = h.current<viewsStats::StatsView>()->usersList();
    QVERIFY(ScreenHarness::waitFor([&] { return list->count() == 1; }));
    QTest::qWait(300); // a second download still running must not bring the file back
    QVERIFY(!h.storage().exists(deleted));
    for (const QString &file : kept)
        QVERIFY2(h.storage().exists(file), qPrintable(file));
}

void StatsScreensTest::deleteStopsASecondDownloadInFlight()
{
    ScreenHarness h(dataDir());
    QVERIFY(h.createDatabase({insertProfile(player)}));
    // Each reply takes 400 ms, so the second download is still under way when the profile is
    // deleted right after the list is enabled.
    h.server().setFault(QStringLiteral("playerStats"), Fault::Delay, 400);
    auto *summary = openSummary<GOViews::ProfileDetailsView>(h, QStringLiteral("GOViews.ProfileDetailsView"), profile(h, player));
    QVERIFY(ScreenHarness::waitFor([&] { return summary->listEnabled(); }));
    summary->deleteUserProfile();
    QVERIFY(ScreenHarness::waitFor([&] { return h.stack().currentKind() == QLatin1String("viewsStats.StatsView"); }));
    // Twice the delay of the server: a reply that had not been stopped would have come and been
    // written by now.
    QTest::qWait(800);
    QVERIFY(!h.storage().exists(QStringLiteral("go_") + player + QStringLiteral(".xml")));
    QVERIFY(h.query(QStringLiteral("SELECT * FROM users_profile")).isEmpty());
}

// Holds both workers of the app's ordered work until release(), so that work handed in
// meanwhile waits in the queue.
class HeldWorkers
{
public:
    // Hands in two jobs that each report their start and then block, and returns only after both
    // have reported. From then on no worker is free. This relies on the queue having two workers
    // that run such jobs side by side: with a single one the second job would not start and
    // acquire(2) would wait for ever.
    explicit HeldWorkers(platform::OrderedWork &work)
    {
        for (int i = 0; i < 2; ++i) {
            // The job uses the semaphores of this object through this, so the object has to live
            // until both jobs have ended. The tests see to that by waiting for the work to be idle
            // after release(), while the object is still in scope.
            work.run<bool>(nullptr, [this] {
                m_started.release();
                m_release.acquire();
                return true;
            }, [](bool &&) {});
        }
        m_started.acquire(2);
    }
    // Frees the workers even when a failed check leaves the test early. Without it the two jobs
    // would block for good, and the harness could not finish its work.
    ~HeldWorkers() { release(); }
    // May be called more than once: the tests call it themselves and the destructor calls it
    // again. The flag keeps the second call from adding permits that no job waits for.
    void release()
    {
        if (!m_released)
            m_release.release(2);
        m_released = true;
    }

private:
    // Counts the jobs that have begun; the constructor waits for two. The other semaphore is what
    // the jobs wait on, and release() gives it one permit for each of them.
    QSemaphore m_started;
    QSemaphore m_release;
    bool m_released = false;
};

void StatsScreensTest::deleteLeavesNoFileWhileAWriteIsQueued_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("cacheFile");
    QTest::addColumn<QString>("replyFile");
    QTest::addColumn<bool>("deleteProfile");
    const QString go = QStringLiteral("go_") + player + QStringLiteral(".xml");
    const QString goReply = QStringLiteral("steam/stats/") + player + QStringLiteral(".xml");
    const QString css = player + QStringLiteral(".xml");
    const QString cssReply = QStringLiteral("community/css/") + player + QStringLiteral(".xml");
    // Without the delete the queued write is made: the held workers really hold it back.
    QTest::newRow("CS:GO, kept") << "GOViews.ProfileDetailsView" << go << goReply << false;
    QTest::newRow("CS:GO, deleted") << "GOViews.ProfileDetailsView" << go << goReply << true;
    QTest::newRow("CS:S, kept") << "viewsStats.ProfileDetailsView" << css << cssReply << false;
    QTest::newRow("CS:S, deleted") << "viewsStats.ProfileDetailsView" << css << cssReply << true;
}

// The second download's body has come and its write waits for a worker when the profile is
// deleted: once both are done, the file is gone.
void StatsScreensTest::deleteLeavesNoFileWhileAWriteIsQueued()
{
    QFETCH(QString, kind);
    QFETCH(QString, cacheFile);
    QFETCH(QString, replyFile);
    QFETCH(bool, deleteProfile);
    ScreenHarness h(dataDir());
    QVERIFY(h.createDatabase({insertProfile(player)}));
    auto *summary = openSummary<ui::SummaryScreen>(h, kind, profile(h, player));
    // The second download starts just before the list is enabled; its body cannot have come yet.
    std::unique_ptr<HeldWorkers> held;
    // The workers are taken inside the signal handler, so the event loop does not turn between the
    // start of the second download and the hold. Taking them after waitFor() had returned could be
    // too late, since the body might already have come and been written.
    QObject::connect(summary, &ui::SummaryScreen::listEnabledChanged, summary,
                     [&] { held = std::make_unique<HeldWorkers>(h.work()); });
    QVERIFY(ScreenHarness::waitFor([&] { return summary->listEnabled(); }));
    QVERIFY(held);
    services::StatsBackups &backups = h.statsBackups();
    // The body still arrives while the workers are held, as receiving it does not need them. Only
    // the write does, and that is the state wanted here: download over, backups not idle, file
    // absent.
    QVERIFY(ScreenHarness::waitFor([&] { return !backups.isDownloading(); }));
    QVERIFY(!backups.isIdle()); // the write is queued
    QVERIFY(!h.storage().exists(cacheFile));

    if (deleteProfile) {
        // The deletion and the return to StatsView have to finish while both workers are still
        // blocked. Just the file is left to be settled after the release.
        summary->deleteUserProfile();
        QVERIFY(ScreenHarness::waitFor([&] { return h.stack().currentKind() == QLatin1String("viewsStats.StatsView"); }));
        QVERIFY(h.query(QStringLiteral("SELECT * FROM users_profile")).isEmpty());
    }
    held->release();
    // After the release both the queued write and the removal of the file may run. The file is
    // checked only when nothing is left to do, so the result does not depend on which of them ends
    // first.
    QVERIFY(ScreenHarness::waitFor([&] { return backups.isIdle() && h.work().isIdle(); }));
    if (deleteProfile)
        QVERIFY(!h.storage().exists(cacheFile));
    else
        QCOMPARE(readFile(h.storage().absolutePath(cacheFile)), h.server().servedBody(replyFile));
}

// One second download per file: starting another stops the one still running, whose body never
// reaches the file.
void StatsScreensTest::newerSecondDownloadReplacesARunningOne()
{
    ScreenHarness h(dataDir());
    const QString cacheFile = QStringLiteral("go_") + player + QStringLiteral(".xml");
    h.server().setFault(QStringLiteral("playerStats"), Fault::Stall);
    services::StatsBackups &backups = h.statsBackups();
    backups.start(cacheFile, QUrl(QStringLiteral("http://%1%2").arg(h.server().hostAndPort(), statsTarget(h, player))));
    // Waits until the request has reached the server. Otherwise the second start could replace a
    // download that had not really begun, and the case of a running one would not be tested.
    QVERIFY(ScreenHarness::waitFor([&] { return h.server().requests(QStringLiteral("playerStats")).size() == 1; }));

    const QByteArray newer = "<playerstats><steamID>76561198092006615</steamID><stats><stat><name>total_kills</name>"
                             "<value>1</value></stat></stats></playerstats>";
    // A local file serves as the newer source, since QNetworkAccessManager also reads file
    // addresses. It goes round the server, whose fault would hold back this download as well.
    const QString newerFile = h.dataDir() + QStringLiteral("/newer.xml");
    QFile file(newerFile);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(newer) == newer.size());
    // Closed before the download starts, so that the buffered bytes are on disk when they are
    // read.
    file.close();
    // The file name is what ties the two downloads together: the same cacheFile makes this start
    // stop the one before it.
    backups.start(cacheFile, QUrl::fromLocalFile(newerFile));
    QVERIFY(ScreenHarness::waitFor([&] { return backups.isIdle() && h.work().isIdle(); }));
    QCOMPARE(readFile(h.storage().absolutePath(cacheFile)), newer);
    // The stalled reply was let go, so it can never write.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A reply that is let go with deleteLater() stays a child of the network manager until its
    // deferred delete is handled, which the call above forces. Any reply still found here must at
    // least have stopped running.
    const auto replies = h.context().http.network().findChildren<QNetworkReply *>();
    QVERIFY(std::none_of(replies.cbegin(), replies.cend(), [](QNetworkReply *reply) { return reply->isRunning(); }));
}

namespace {

// A file of the test's data directory to download from.
QUrl localCopy(ScreenHarness &h, const QString &name, const QByteArray &body)
{
    // The file object closes when the function returns, so the bytes are flushed before a caller
    // can start a download from the address. A file that cannot be opened or fully written gives
    // an empty QUrl, which callers can test with isEmpty().
    QFile file(h.dataDir() + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size())
        return {};
    return QUrl::fromLocalFile(file.fileName());
}

} // namespace

// Two downloads of one file whose writes both wait for a worker: the older body is far larger,
// so its check and write end last; it must not replace the newer copy.
void StatsScreensTest::anOlderWriteNeverLandsAfterANewerOne()
{
    ScreenHarness h(dataDir());
    const QString cacheFile = QStringLiteral("go_") + player + QStringLiteral(".xml");
    QByteArray older = "<playerstats><stats>";
    const QByteArray stat = "<stat><name>total_kills_weapon</name><value>7</value></stat>\n";
    // Room for 20 MiB is set aside first, which spares most of the copying while the loop appends
    // about 344,000 entries of 61 bytes each. The result is well formed and holds stats, so it
    // would pass as a good copy; only its age may keep it out of the file.
    older.reserve(20 * 1024 * 1024);
    while (older.size() < 20 * 1024 * 1024)
        older += stat;
    older += "</stats></playerstats>";
    const QByteArray newer = "<playerstats><stats><stat><name>total_kills</name><value>1</value></stat></stats></playerstats>";
    const QUrl olderUrl = localCopy(h, QStringLiteral("older.xml"), older);
    const QUrl newerUrl = localCopy(h, QStringLiteral("newer.xml"), newer);
    QVERIFY(!olderUrl.isEmpty() && !newerUrl.isEmpty());
    services::StatsBackups &backups = h.statsBackups();

    // Declared after the harness, so it is destroyed before it and lets the workers go on an early
    // return too. It has to be made before the first start, or the older write could run at once.
    HeldWorkers held(h.work());
    backups.start(cacheFile, olderUrl);
    QVERIFY(ScreenHarness::waitFor([&] { return !backups.isDownloading(); }));
    // At this point the older body has arrived and its write is queued, so the next start finds no
    // running download to stop. The order of the two writes has to be kept by other means.
    QVERIFY(!backups.isIdle()); // the older write waits
    backups.start(cacheFile, newerUrl);
    QVERIFY(ScreenHarness::waitFor([&] { return !backups.isDownloading(); }));
    // Both workers become free at the same moment and can take the two writes side by side. The
    // small body would then be finished long before the large one, which is the case this test is
    // about.
    held.release();
    // The longer limit leaves time for checking and writing the 20 MiB body on a slow machine.
    QVERIFY(ScreenHarness::waitFor([&] { return backups.isIdle() && h.work().isIdle(); }, 60000));
    QCOMPARE(readFile(h.storage().absolutePath(cacheFile)), newer);
}

void StatsScreensTest::secondDownloadKeepsOnlyStats_data()
{
    QTest::addColumn<QString>("served"); // a file of the test data
    QTest::addColumn<QByteArray>("body"); // or these bytes
    QTest::addColumn<bool>("saved");
    // A row gives either the name of a file in the test data or the bytes themselves; when served
    // is not empty, the test reads that file into body.
    QTest::newRow("CS:GO stats") << "steam/stats/" + player + ".xml" << QByteArray() << true;
    QTest::newRow("a CS:S stats page") << "community/css/" + player + ".xml" << QByteArray() << true;
    QTest::newRow("Invalid game specified.") << "community/css/_default.xml" << QByteArray() << false;
    QTest::newRow("an empty playerstats") << "steam/stats/" + otherPlayer + ".xml" << QByteArray() << false;
    QTest::newRow("an error page with status 200") << "steam/errors/error_page_HTTP200.xhtml" << QByteArray() << false;
    // The root and the ID are right, but there is no stats element, so the reply does not count as
    // a copy worth keeping.
    QTest::newRow("playerstats with an ID, no stats")
        << QString() << QByteArray("<playerstats><steamID>76561198092006615</steamID><gameName/></playerstats>") << false;
    // An error element outweighs the stats next to it: the reply is refused although it holds an
    // entry that would be enough by itself.
    QTest::newRow("stats beside an error")
        << QString()
        << QByteArray("<playerstats><error>Requested app has no stats</error><stats><stat><name>a</name><value>1</value></stat></stats></playerstats>")
        << false;
    // Text in front of the root element makes the whole body malformed XML, even though the part
    // after the blank line would be a good reply.
    QTest::newRow("the status line before the reply")
        << QString() << QByteArray("HTTP/1.1 200 OK\r\n\r\n<playerstats><stats><stat><name>a</name><value>1</value></stat></stats></playerstats>")
        << false;
}

// A good copy is replaced only by a reply that holds stats; refusals and error pages leave it.
void StatsScreensTest::secondDownloadKeepsOnlyStats()
{
    QFETCH(QString, served);
    QFETCH(QByteArray, body);
    QFETCH(bool, saved);
    ScreenHarness h(dataDir());
    const QString cacheFile = QStringLiteral("go_") + player + QStringLiteral(".xml");
    // Puts a line break before each closing tag, so the good copy differs in its bytes from the
    // recorded reply. The first row downloads that very reply; without the change its file would
    // look the same whether it had been replaced or not.
    const QByteArray good = readFile(dataDir() + QStringLiteral("/steam/stats/") + player + QStringLiteral(".xml")).replace("</", "\n</");
    QVERIFY(h.storage().write(cacheFile, good));
    if (!served.isEmpty())
        body = readFile(dataDir() + QLatin1Char('/') + served);
    // readFile() gives an empty result for a missing file, so a wrong name in the table fails here
    // instead of passing as a refused reply.
    QVERIFY(!body.isEmpty());
    const QUrl url = localCopy(h, QStringLiteral("answer.xml"), body);
    h.statsBackups().start(cacheFile, url);
    QVERIFY(ScreenHarness::waitFor([&] { return h.statsBackups().isIdle() && h.work().isIdle(); }));
    // The file has to equal one of the two versions in full: the downloaded body when it was
    // accepted, the earlier copy in every other case. A file that was cut short or removed fails
    // both ways.
    QCOMPARE(readFile(h.storage().absolutePath(cacheFile)), saved ? body : good);
}

void StatsScreensTest::undecimalSteamIdNamesNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("steamId");
    QTest::addColumn<QString>("replyFile");
    // None of these is made up of ASCII decimal digits alone: one has letters only, one a letter
    // at the end of an otherwise plausible ID, one a sign, and the last has digits from outside
    // ASCII, which a check for digits in the Unicode sense would let through.
    for (const char *id : {"abc", "7656119809200661x", "-1", "\u0663\u0664"}) {
        QTest::newRow(("CS:GO " + QByteArray(id)).constData())
            << "GOViews.ProfileDetailsView" << "playerStats" << QString::fromUtf8(id) << "steam/stats/%1.xml";
        QTest::newRow(("CS:S " + QByteArray(id)).constData())
            << "viewsStats.ProfileDetailsView" << "cssStats" << QString::fromUtf8(id) << "community/css/%1.xml";
    }
}

void StatsScreensTest::undecimalSteamIdNamesNoFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, operation);
    QFETCH(QString, steamId);
    QFETCH(QString, replyFile);
    ScreenHarness h(dataDir());
    QVERIFY(h.createDatabase());
    const QByteArray reply = readFile(dataDir() + QStringLiteral("/steam/stats/") + player + QStringLiteral(".xml"));
    // The recorded CS:GO reply is put where each game's request for this ID looks, so the summary
    // has something to show. The table gives that place with a marker for the ID.
    QVERIFY(h.server().setReply(replyFile.arg(steamId), reply));

    // The reply is shown, but nothing is saved under a file name made of that ID...
    auto *summary = openSummary<ui::SummaryScreen>(h, kind, profile(h, steamId));
    QVERIFY(ScreenHarness::waitFor([&] { return summary->listEnabled(); }));
    QTest::qWait(200);
    // One request is the parsed one. The second download is left out altogether, as there is no
    // file name to save it under.
    QCOMPARE(h.server().requests(operation).size(), 1);
    // Lists folders as well as files, so an ID that ended up as a directory name would also be
    // noticed.
    const QStringList stored = QDir(h.storageDir()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    // The negative lookahead keeps each name that does not begin with "css.db", so the database
    // and files whose names extend its own are ignored, and anything else in the folder fails the
    // test.
    QCOMPARE(stored.filter(QRegularExpression(QStringLiteral("^(?!css\\.db)"))), QStringList());

    // ...and when the request fails no file is read in its place.
    summary->back();
    // Set only now, after the first summary has had its good reply; the second visit then has
    // neither a reply nor a file to fall back on, and its list stays locked.
    h.server().setFault(operation, Fault::Http500);
    auto *again = h.push<ui::SummaryScreen>(kind, profile(h, steamId));
    QVERIFY(ScreenHarness::waitFor([&] { return !again->myBusy(); }));
    QVERIFY(!again->listEnabled());
}

void StatsScreensTest::lateReplyChangesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("steamId");
    // Both late replies would pop the summary if it were still there.
    QTest::newRow("CS:GO empty reply") << "GOViews.ProfileDetailsView" << "playerStats" << "76561198000000001";
    QTest::newRow("CS:S invalid game") << "viewsStats.ProfileDetailsView" << "cssStats" << "76561198000000001";
}

void StatsScreensTest::lateReplyChangesNothing()
{
    QFETCH(QString, kind);
    QFETCH(QString, operation);
    QFETCH(QString, steamId);
    ScreenHarness h(dataDir());
    QVERIFY(h.server().setReply(QStringLiteral("steam/stats/") + steamId + QStringLiteral(".xml"), QByteArray()));
    h.server().setFault(operation, Fault::Delay, 300);
    auto *summary = openSummary<ui::SummaryScreen>(h, kind, profile(h, steamId));
    // Makes sure that the request is on the server before the screen is left. Going back earlier
    // could mean that nothing was sent, and no late reply would exist to be ignored.
    QVERIFY(ScreenHarness::waitFor([&] { return h.server().requests(operation).size() == 1; }));
    summary->back(); // while the server still holds the reply
    QCOMPARE(h.stack().currentKind(), QStringLiteral("viewsStats.StatsView"));
    // Twice the 300 ms delay, so the reply would have arrived within this time.
    QTest::qWait(600);
    // Going back leaves StatsView on top of one screen that was there before the test pushed
    // anything. If the late reply caused another step back, the depth would fall to 1.
    QCOMPARE(h.stack().depth(), 2);
    QCOMPARE(h.stack().currentKind(), QStringLiteral("viewsStats.StatsView"));
}

void StatsScreensTest::cssSummaryShowsThePage()
{
    ScreenHarness h(dataDir());
    auto *summary = openSummary<viewsStats::ProfileDetailsView>(h, QStringLiteral("viewsStats.ProfileDetailsView"), profile(h, player));
    QCOMPARE(summary->title(), QStringLiteral("CS:S Summary"));
    QVERIFY(h.ads().isVisible());
    QVERIFY(summary->myBusy());
    QVERIFY(ScreenHarness::waitFor([&] { return summary->listEnabled(); }));
    QCOMPARE(texts(viewsStats::ProfileDetailsView::summaryFigures(summary->reply())),
             (QStringList{"48213", "39120", "1.232", "412h 18m", "3871", "16204", "31011", "1873342", "351024",
                          "48.3%", "0.75%"}));
    // The ratio is green at 1.232 here and red at 0.980 in the CS:GO test, so the two tests
    // together cover both colours of the same figure.
    QCOMPARE(summary->figureColour(QStringLiteral("kdratioTxt")), green);
    QCOMPARE(summary->figureColour(QStringLiteral("winPercentageTxt")), red);
    QCOMPARE(summary->figureColour(QStringLiteral("hitPercentageTxt")), red);
    // CS:S has five detail entries, where CS:GO has six with its inventory.
    QCOMPARE(summary->list()->count(), 5);

    const QString cacheFile = player + QStringLiteral(".xml");
    QVERIFY(ScreenHarness::waitFor([&] { return h.storage().exists(cacheFile); }));
    QCOMPARE(readFile(h.storage().absolutePath(cacheFile)),
             h.server().servedBody(QStringLiteral("community/css/") + player + QStringLiteral(".xml")));
    QVERIFY(h.storage().isExcludedFromBackup(cacheFile));
    // The two addresses differ by one slash: the parsed request has "CS:S?xml=1" and the second
    // download "CS:S/?xml=1". The list is compared in order, so the parsed request has to come
    // first.
    QCOMPARE(h.server().requests(QStringLiteral("cssStats")),
             (QStringList{QStringLiteral("/profiles/%1/stats/CS:S?xml=1").arg(player),
                          QStringLiteral("/profiles/%1/stats/CS:S/?xml=1").arg(player)}));
}

void StatsScreensTest::summaryPageDrawsTheFigureColours_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("colours"); // ratio, win and hit figures
    QTest::newRow("CS:GO") << "GOViews.ProfileDetailsView" << QStringList{red, red, green};
    QTest::newRow("CS:S") << "viewsStats.ProfileDetailsView" << QStringList{green, red, red};
}

// The colours as the page draws them, not only as the controller hands them over.
void StatsScreensTest::summaryPageDrawsTheFigureColours()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, colours);
    ScreenHarness h(dataDir());
    auto *summary = openSummary<ui::SummaryScreen>(h, kind, profile(h, player));
    QVERIFY(summary);
    QVERIFY(ScreenHarness::waitFor([&] { return summary->listEnabled(); }));
    QVERIFY(h.loadCurrentPage());
    QQuickItem *page = h.showCurrentPage();
    QVERIFY(page);
    // Must keep the order of the colours column, because the loop pairs the two lists by index.
    const QStringList figures{QStringLiteral("kdratioTxt"), QStringLiteral("winPercentageTxt"),
                              QStringLiteral("hitPercentageTxt")};
    for (qsizetype i = 0; i < figures.size(); ++i) {
        // The page names the item that draws a value after its figure, with "Value" added:
        // kdratioTxt is drawn by kdratioTxtValue.
        QObject *value = findItem(page, figures.at(i) + QStringLiteral("Value"));
        QVERIFY2(value, qPrintable(figures.at(i)));
        // Compared as QColor rather than as text, so the way a colour is written does not matter.
        QCOMPARE(value->property("color").value<QColor>(), QColor(colours.at(i)));
    }
    // A figure without a colour of its own is drawn in neither.
    QObject *kills = findItem(page, QStringLiteral("killsTxtValue"));
    QVERIFY(kills);
    // The exact default colour is left open; it only has to differ from both of the marking
    // colours.
    const QColor plain = kills->property("color").value<QColor>();
    QVERIFY(plain != QColor(red) && plain != QColor(green));
}

void StatsScreensTest::goDetailScreensShowTheRealReply()
{
    ScreenHarness h(dataDir());
    auto *summary = openSummary<GOViews::ProfileDetailsView>(h, QStringLiteral("GOViews.ProfileDetailsView"), profile(h, player));
    QVERIFY(ScreenHarness::waitFor([&] { return summary->listEnabled(); }));
    // Taken while the summary is current, because the pointer to it is not used again once a
    // detail screen has replaced it. The detail screen has to receive this same node as its record
    // instead of loading one of its own.
    const platform::xml::Node reply = summary->reply();

    summary->list_changeHandler(0);
    auto *lifetime = h.current<GOViews::LifetimeStats>();
    QVERIFY(lifetime);
    QCOMPARE(lifetime->record().value<platform::xml::Node>(), reply);
    QCOMPARE(texts(lifetime->figureList()).mid(0, 6), (QStringList{"2034", "139", "66", "139", "13058", "5061225"}));

    lifetime->back();
    // Each return starts a new load, so the summary is fetched from the stack again and its list
    // has to be enabled before the next entry is opened. The same three steps come before every
    // further detail screen in this test.
    summary = h.current<GOViews::ProfileDetailsView>();
    QVERIFY(ScreenHarness::waitFor([&] { return summary->listEnabled(); }));
    summary->list_changeHandler(1);
    auto *lastMatch = h.current<GOViews::LastMatchView>();
    QCOMPARE(lastMatch->title(), QStringLiteral("Last Match Stats"));
    QCOMPARE(lastMatch->figureText(QStringLiteral("accuracyTxt")), QStringLiteral("Accuracy: 10.52%"));
    QCOMPARE(lastMatch->figureText(QStringLiteral("kdratioTxt")), QStringLiteral("0.55"));
    QCOMPARE(lastMatch->figureText(QStringLiteral("costkillTxt")), QStringLiteral("$6400"));
    QCOMPARE(lastMatch->figureText(QStringLiteral("tWinsTxt")), QStringLiteral("6"));
    QCOMPARE(lastMatch->favouriteWeaponPicture(), QStringLiteral("qrc:/assets/goweapons/ak47.png"));
    QCOMPARE(lastMatch->favouriteWeaponName(), QStringLiteral("AK-47"));
    QCOMPARE(lastMatch->figureList().size(), 15);

    lastMatch->back();
    summary = h.current<GOViews::ProfileDetailsView>();
    QVERIFY(ScreenHarness::waitFor([&] { return summary->listEnabled(); }));
    summary->list_changeHandler(2);
    auto *weapons = h.current<GOViews::WeaponStatsView>();
    QCOMPARE(weapons->title(), QStringLiteral("Weapon Stats"));
    QCOMPARE(weapons->list()->count(), 30);
    const QStringList fields{"totalShotsTxt", "totalKillsTxt", "totalHitsTxt", "accuracyTxt"};
    QCOMPARE(weapons->list()->labelAt(0), QStringLiteral("AK-47"));
    QCOMPARE(weapons->list()->iconAt(0), QStringLiteral("qrc:/assets/goweapons/ak47.png"));
    // 29398 hits from 135309 shots are 21.727 %, shown as "21.72%": the accuracy is cut after two
    // digits, not rounded.
    QCOMPARE(rowFigures(weapons->list(), 0, fields), (QStringList{"135309", "9145", "29398", "21.72%"}));
    QCOMPARE(weapons->list()->labelAt(29), QStringLiteral("Zeus x27"));
    // A weapon with shots and kills but no hits gives a plain "0%", without decimals.
    QCOMPARE(rowFigures(weapons->list(), 29, fields), (QStringList{"185", "39", "0", "0%"}));
    for (int row = 0; row < weapons->list()->count(); ++row) {
        const QString icon = weapons->list()->iconAt(row);
        // QFile knows packaged files as ":/...", while the model gives addresses for QML. mid(3)
        // drops the letters "qrc" and keeps the colon, so every row is checked for a picture that
        // is really in the package.
        QVERIFY2(QFile::exists(icon.mid(3)), qPrintable(icon)); // "qrc:/..." as ":/..."
    }

    weapons->back();
    summary = h.current<GOViews::ProfileDetailsView>();
    QVERIFY(ScreenHarness::waitFor([&] { return summary->listEnabled(); }));
    summary->list_changeHandler(3);
    auto *maps = h.current<GOViews::MapStatsView>();
    QCOMPARE(maps->myMapsCollection()->count(), 20);
    QCOMPARE(maps->myMapsCollection()->labelAt(0), QStringLiteral("Assault"));
    QCOMPARE(maps->myMapsCollection()->labelAt(19), QStringLiteral("Baggage"));
    QCOMPARE(maps->myMapsCollection()->iconAt(5), QStringLiteral("qrc:/assets/gomaps/de_dust2.png"));
    // The rate is wins by rounds: 4010 of 8519 is 47.071 %, and for the row checked next 8 of 23
    // is 34.783 %.
    QCOMPARE(rowFigures(maps->myMapsCollection(), 5, {"roundsTxt", "winTxt", "winPct"}), (QStringList{"8519", "4010", "47.07%"}));
    QCOMPARE(rowFigures(maps->myMapsCollection(), 3, {"roundsTxt", "winTxt", "winPct"}), (QStringList{"23", "8", "34.78%"}));
    for (int row = 0; row < 20; ++row)
        QVERIFY2(QFile::exists(maps->myMapsCollection()->iconAt(row).mid(3)), qPrintable(maps->myMapsCollection()->iconAt(row)));
}

void StatsScreensTest::goAchievementsAgainstThePackagedSchema()
{
    ScreenHarness h(dataDir());
    const QByteArray realReply = readFile(dataDir() + QStringLiteral("/steam/stats/") + player + QStringLiteral(".xml"));
    const platform::xml::Document real = platform::xml::Document::parse(realReply);
    // Pushed directly with the parsed root as its record, without a summary before it, since the
    // screen needs only the reply and the packaged schema.
    auto *achievements = h.push<GOViews::AchievementsView>(QStringLiteral("GOViews.AchievementsView"), QVariant::fromValue(real.root()));
    // The total stays empty until the schema has arrived, so the text is a fitting sign that the
    // list is complete.
    QVERIFY(ScreenHarness::waitFor([&] { return !achievements->totalTxt().isEmpty(); }));
    QCOMPARE(achievements->totalTxt(), QStringLiteral("158 of 167 Achievements Unlocked"));
    // The bar is rounded to a whole number, unlike the figures that are cut: 158 of 167 is 94.6 %
    // and gives 95.
    QCOMPARE(achievements->myBarPercent(), 95);
    QCOMPARE(achievements->myList()->count(), 158);
    QCOMPARE(achievements->myList()->labelAt(0), QStringLiteral("Someone Set Up Us The Bomb"));
    QCOMPARE(achievements->myList()->messageAt(0), QStringLiteral("Win a round by planting a bomb"));
    QCOMPARE(achievements->myList()->iconAt(0),
             QStringLiteral("https://steamcdn-a.akamaihd.net/steamcommunity/public/images/apps/730/"
                            "9f60ea3c56b4ab248ab598bbd62568b953116301.jpg"));

    // Locked achievements show the grey picture and are not counted; one the schema lacks is
    // listed empty.
    const platform::xml::Document crafted = platform::xml::Document::parse(
        "<playerstats><achievements>"
        "<achievement><name>WIN_BOMB_PLANT</name><achieved>1</achieved></achievement>"
        "<achievement><name>BOMB_PLANT_LOW</name><achieved>0</achieved></achievement>"
        "<achievement><name>NOT_IN_THE_SCHEMA</name><achieved>1</achieved></achievement>"
        "</achievements></playerstats>");
    achievements->back();
    auto *mixed = h.push<GOViews::AchievementsView>(QStringLiteral("GOViews.AchievementsView"), QVariant::fromValue(crafted.root()));
    QVERIFY(ScreenHarness::waitFor([&] { return mixed->myList()->count() == 3; }));
    // The entry that the schema lacks still counts as unlocked, so the total is 2, and the 167
    // comes from the schema rather than from the three entries of the reply. 2 of 167 is 1.2 %,
    // hence a bar of 1.
    QCOMPARE(mixed->totalTxt(), QStringLiteral("2 of 167 Achievements Unlocked"));
    QCOMPARE(mixed->myBarPercent(), 1);
    QCOMPARE(mixed->myList()->labelAt(1), QStringLiteral("Boomala Boomala"));
    QCOMPARE(mixed->myList()->iconAt(1),
             QStringLiteral("https://steamcdn-a.akamaihd.net/steamcommunity/public/images/apps/730/"
                            "a4f62b47ba5a852c71af6fe35411addbc0d1d193.jpg"));
    // Index 2 keeps its place in the list although there is nothing to describe it, so name,
    // message and picture are all empty strings.
    QCOMPARE(mixed->myList()->labelAt(2), QString());
    QCOMPARE(mixed->myList()->messageAt(2), QString());
    QCOMPARE(mixed->myList()->iconAt(2), QString());
}

void StatsScreensTest::cssDetailScreensShowThePage()
{
    ScreenHarness h(dataDir());
    auto *summary = openSummary<viewsStats::ProfileDetailsView>(h, QStringLiteral("viewsStats.ProfileDetailsView"), profile(h, player));
    QVERIFY(ScreenHarness::waitFor([&] { return summary->listEnabled(); }));

    summary->list_changeHandler(0);
    auto *lifetime = h.current<viewsStats::LifetimeStats>();
    QVERIFY(lifetime);
    QVERIFY(!h.ads().isVisible());
    QCOMPARE(lifetime->figureList().size(), 18);
    QCOMPARE(lifetime->figureText(QStringLiteral("bombsPlantedTxt")), QStringLiteral("2045"));

    lifetime->back();
    summary = h.current<viewsStats::ProfileDetailsView>();
    QVERIFY(ScreenHarness::waitFor([&] { return summary->listEnabled(); }));
    summary->list_changeHandler(1);
    auto *lastMatch = h.current<viewsStats::LastMatchView>();
    QCOMPARE(lastMatch->favouriteWeaponPicture(), QStringLiteral("qrc:/assets/cssweapons/ak47.png"));
    QCOMPARE(lastMatch->favouriteWeaponName(), QStringLiteral("AK-47"));
    QCOMPARE(lastMatch->figureText(QStringLiteral("kdratioTxt")), QStringLiteral("1.411"));
    QCOMPARE(lastMatch->figureList().size(), 15);

    lastMatch->back();
    summary = h.current<viewsStats::ProfileDetailsView>();
    QVERIFY(ScreenHarness::waitFor([&] { return summary->listEnabled(); }));
    summary->list_changeHandler(2);
    auto *weapons = h.current<viewsStats::WeaponStatsView>();
    QCOMPARE(weapons->list()->count(), 26);
    const QStringList fields{"shotsTxt", "killsTxt", "hitsTxt", "accTxt"};
    // The accuracy is taken from the page and not worked out from the row: 23 hits in 100 shots
    // would give 23 %, but the page says 23.45.
    QCOMPARE(rowFigures(weapons->list(), 0, fields), (QStringList{"100", "7", "23", "23.45%"}));
    QCOMPARE(weapons->list()->labelAt(24), QStringLiteral("Knife"));
    // The knife has kills but no shots or hits. Its missing accuracy still gets the sign, so the
    // text is a lone "%".
    QCOMPARE(rowFigures(weapons->list(), 24, fields), (QStringList{"", "377", "", "%"}));

    weapons->back();
    summary = h.current<viewsStats::ProfileDetailsView>();
    QVERIFY(ScreenHarness::waitFor([&] { return summary->listEnabled(); }));
    summary->list_changeHandler(3);
    auto *maps = h.current<viewsStats::MapStatsView>();
    QCOMPARE(maps->myMapsCollection()->count(), 18);
    QCOMPARE(maps->myMapsCollection()->labelAt(17), QStringLiteral("Train"));
    // The row shows the site's win rate cut, not rounded, with its "%"; none where there is none.
    const QStringList mapFields{"label", "rounds", "win", "pct", "pctTxt"};
    QCOMPARE(rowFigures(maps->myMapsCollection(), 10, mapFields),
             (QStringList{"Dust 2", "9861", "4406", "44.68106682892201", "44.68%"}));
    QCOMPARE(rowFigures(maps->myMapsCollection(), 0, {"pct", "pctTxt"}),
             (QStringList{"54.335260115606935", "54.33%"}));
    // The map is listed with its name and picture although the page has no figures for it. In
    // contrast to the weapon rows, an absent rate gives an empty text without the "%".
    QCOMPARE(rowFigures(maps->myMapsCollection(), 1, mapFields), (QStringList{"Compound", "", "", "", ""}));
    QCOMPARE(maps->myMapsCollection()->iconAt(1), QStringLiteral("qrc:/assets/cssmaps/cs_compound.png"));

    maps->back();
    summary = h.current<viewsStats::ProfileDetailsView>();
    QVERIFY(ScreenHarness::waitFor([&] { return summary->listEnabled(); }));
    summary->list_changeHandler(4);
    auto *achievements = h.current<viewsStats::AchievementsView>();
    QCOMPARE(achievements->totalTxt(), QStringLiteral("1 of 8 Achievements Unlocked"));
    // 1 of 8 is 12.5 %, which is rounded up to 13.
    QCOMPARE(achievements->myBarPercent(), 13);
    QCOMPARE(achievements->myList()->count(), 8);
    const QString images = QStringLiteral("http://%1/images/achievements/css/").arg(h.server().hostAndPort());
    QCOMPARE(achievements->myList()->iconAt(0), images + QStringLiteral("a1.jpg"));
    QCOMPARE(achievements->myList()->iconAt(1), images + QStringLiteral("a2_bw.jpg"));
    QCOMPARE(achievements->myList()->iconAt(2), images + QStringLiteral("a3.jpg"));
    QCOMPARE(achievements->myList()->labelAt(1), QStringLiteral("Corpseman"));
    QCOMPARE(achievements->myList()->messageAt(1), QStringLiteral("Kill 500 enemies"));
}

// The dataFile column has three uses: empty for a screen that takes no record, "profile" for a
// summary, and otherwise the test data file whose root becomes the record. Names that end in a
// number, such as weaponRow0 or csgoButton0, are found only when a list has really made its rows.
void StatsScreensTest::pagesLoadWithoutWarnings_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("dataFile"); // the record: a reply of the test data, or a profile
    QTest::addColumn<QStringList>("objectNames");
    const QString go = QStringLiteral("steam/stats/") + player + QStringLiteral(".xml");
    const QString css = QStringLiteral("community/css/") + player + QStringLiteral(".xml");
    QTest::newRow("StatsView") << "viewsStats.StatsView" << QString() << QStringList{"usersList", "addButton", "cssButton0", "csgoButton0"};
    QTest::newRow("AddProfileView") << "viewsStats.AddProfileView" << QString() << QStringList{"customURLTxt", "lookupButton", "instructionsButton"};
    QTest::newRow("CS:GO summary") << "GOViews.ProfileDetailsView" << "profile" << QStringList{"killsTxt", "hitPercentageTxt", "detailEntry5", "deleteButton", "avatarFullImage"};
    QTest::newRow("CS:GO lifetime") << "GOViews.LifetimeStats" << go << QStringList{"weaponsDonatedTxt", "molotovTxt"};
    QTest::newRow("CS:GO last match") << "GOViews.LastMatchView" << go << QStringList{"accuracyTxt", "costkillTxt", "favouriteWeaponPicture"};
    QTest::newRow("CS:GO weapons") << "GOViews.WeaponStatsView" << go << QStringList{"weaponList", "weaponRow0", "accuracyTxt"};
    QTest::newRow("CS:GO maps") << "GOViews.MapStatsView" << go << QStringList{"mapList", "mapRow0", "winPct"};
    QTest::newRow("CS:GO achievements") << "GOViews.AchievementsView" << go << QStringList{"totalTxt", "myBar", "myList", "achievementRow0"};
    QTest::newRow("CS:S summary") << "viewsStats.ProfileDetailsView" << "profile" << QStringList{"kdratioTxt", "detailEntry4"};
    QTest::newRow("CS:S lifetime") << "viewsStats.LifetimeStats" << css << QStringList{"headshotsTxt"};
    QTest::newRow("CS:S last match") << "viewsStats.LastMatchView" << css << QStringList{"kdratioTxt", "favouriteWeapon"};
    QTest::newRow("CS:S weapons") << "viewsStats.WeaponStatsView" << css << QStringList{"weaponRow0", "accTxt"};
    QTest::newRow("CS:S maps") << "viewsStats.MapStatsView" << css << QStringList{"mapRow0", "pctTxt"};
    QTest::newRow("CS:S achievements") << "viewsStats.AchievementsView" << css << QStringList{"totalTxt", "myBar", "achievementRow0"};
}

void StatsScreensTest::pagesLoadWithoutWarnings()
{
    QFETCH(QString, kind);
    QFETCH(QString, dataFile);
    QFETCH(QStringList, objectNames);
    ScreenHarness h(dataDir());
    // The packaged achievement schema names the real picture host, which the harness refuses.
    if (kind == QLatin1String("GOViews.AchievementsView"))
        h.allowQmlWarning(QRegularExpression(QStringLiteral("AchievementRow.qml:.*\"outside-the-stand-in\" is unknown")));
    // Every row gets a saved profile, though mainly StatsView needs it: without one its list would
    // have no row and no cssButton0 or csgoButton0.
    QVERIFY(h.createDatabase({insertProfile(player)}));
    // Declared outside the branch so that the parsed document lives as long as the record and the
    // page made from it.
    platform::xml::Document document;
    QVariant record;
    if (dataFile == QLatin1String("profile")) {
        record = profile(h, player);
    } else if (!dataFile.isEmpty()) {
        // As served, so that its pictures point at the stand-in rather than at real hosts.
        document = platform::xml::Document::parse(h.server().servedBody(dataFile));
        record = QVariant::fromValue(document.root());
    }
    ui::Screen *screen = h.push(kind, record);
    QVERIFY(screen);

    QStringList warnings;
    auto *page = qobject_cast<QQuickItem *>(h.loadCurrentPage(&warnings));
    QVERIFY(page);
    // The warnings are joined into the failure message, so a failed row names the QML lines at
    // fault instead of just giving a count.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));

    // Laid out in a phone-sized window, so that the lists make their rows.
    QQuickWindow window;
    window.resize(360, 640);
    page->setParentItem(window.contentItem());
    page->setSize(QSizeF(360, 640));
    window.show();
    // Items are laid out and lists make their delegates once the window is shown, so the search
    // for rows must not start before it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The named items show once the replies, statement results and the schema have arrived.
    for (const QString &name : objectNames)
        QVERIFY2(ScreenHarness::waitFor([&] { return findItem(page, name) != nullptr; }), qPrintable(name));
    // Takes the page out of the window before the window, which is destroyed before the harness,
    // is torn down. setParentItem() changes only the visual parent, not who owns the page.
    page->setParentItem(nullptr);
}

// Makes main() with a GUI application, which the pages and the window need. The moc file has to be
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(StatsScreensTest)
#include "tst_stats_screens.moc"
