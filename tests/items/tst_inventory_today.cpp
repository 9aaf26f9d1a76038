// The inventory and the item schema screens in today's forms, against the stand-in: the
// community inventory with its paging, its error states and its cached reply; the schema
// screen without a download that cannot succeed.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include "GOViews/BackPack.h"
#include "GOViews/BackPackPictures.h"
#include "ItemsTestSupport.h"
#include "platform/AppStorage.h"
#include "platform/HttpClient.h"
#include "platform/HttpGet.h"
#include "platform/Xml.h"
#include "services/SteamRequests.h"
#include "support/ScreenHarness.h"
#include "viewsTools/ItemSchemaView.h"

using GOViews::BackPack;
using services::ServiceForms;
using standin::StandInServer;
using testing_support::ScreenHarness;
using namespace items_testing;

namespace {

const QString backPackKind = QStringLiteral("GOViews.BackPack");
const QString player = QStringLiteral("76561198092006615");
const QString cacheFile = QStringLiteral("backpacks/76561198092006615.json");
const QString firstPageFile = QStringLiteral("community/inventory/76561198092006615.json");
const QString firstRequest = QStringLiteral("/inventory/76561198092006615/730/2?l=english&count=2000");
const QString emptyCell = QStringLiteral("qrc:/assets/qualities/0.png");

QByteArray todayFixture(const QString &name)
{
    return readFile(dataPath(QStringLiteral("today/") + name));
}

QVariant statsRecord(const QString &steamId)
{
    const QByteArray xml = "<playerstats><steamID>" + steamId.toUtf8() + "</steamID><stats/></playerstats>";
    return QVariant::fromValue(platform::xml::Document::parse(xml).root());
}

// A page of `count` assets (ids from `firstId` on) of one description, with paging keys when
// `lastAssetId` is given.
QByteArray pageOf(int count, int firstId = 1, const QString &lastAssetId = {}, const QString &quality = QStringLiteral("normal"))
{
    QJsonArray assets;
    for (int i = 0; i < count; ++i)
        assets.append(QJsonObject{{"appid", 730}, {"contextid", "2"}, {"assetid", QString::number(firstId + i)},
                                  {"classid", "55"}, {"instanceid", "0"}, {"amount", "1"}});
    const QJsonObject tag{{"category", "Quality"}, {"internal_name", quality}, {"localized_category_name", "Category"},
                          {"localized_tag_name", quality}};
    QJsonObject page{{"assets", assets},
                     {"descriptions", QJsonArray{QJsonObject{{"classid", "55"}, {"instanceid", "0"}, {"name", "Crate"},
                                                             {"icon_url", "tok55"}, {"tags", QJsonArray{tag}}}}},
                     {"total_inventory_count", count},
                     {"success", 1}};
    if (!lastAssetId.isEmpty()) {
        page.insert("more_items", 1);
        page.insert("last_assetid", lastAssetId);
    }
    return QJsonDocument(page).toJson(QJsonDocument::Compact);
}

class Inventory
{
public:
    Inventory() : harness(dataPath(QStringLiteral("standin")), ServiceForms::Today) {}

    void reply(const QString &file, const QByteArray &body, int status = 0)
    {
        QVERIFY(harness.server().setReply(file, body));
        if (status > 0) {
            QString statusFile = file;
            statusFile.replace(QStringLiteral(".json"), QStringLiteral(".status"));
            QVERIFY(harness.server().setReply(statusFile, QByteArray::number(status)));
        }
    }

    // Opens the screen and waits until it has shown what it got.
    BackPack *openAndSettle(const QString &steamId = player)
    {
        view = harness.push<BackPack>(backPackKind, statsRecord(steamId));
        if (!ScreenHarness::waitFor([&] { return view && !view->myBusy(); }))
            return nullptr;
        return view;
    }

    QStringList requests() { return harness.server().requests(QStringLiteral("inventory")); }
    QByteArray cached() { return harness.storage().read(cacheFile).value_or(QByteArray("missing")); }

    ScreenHarness harness;
    QPointer<BackPack> view;
};

} // namespace

class InventoryTodayTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void pagesThroughTheRealReplies();
    void repeatedLastAssetIdEndsThePaging();
    void laterPageListingNothingEndsThePaging();
    void refusedCountIsAskedOnceMoreWithout_data();
    void refusedCountIsAskedOnceMoreWithout();
    void states_data();
    void states();
    void failuresShowTheSavedReply_data();
    void failuresShowTheSavedReply();
    void emptyInventoryReplacesTheSavedReply();
    void unreadableSavedReplyShowsTheState_data();
    void unreadableSavedReplyShowsTheState();
    void leavingWhileThePagesAreReadIsSafe_data();
    void leavingWhileThePagesAreReadIsSafe();
    void hostileServerStopsAtACap_data();
    void hostileServerStopsAtACap();
    void loadHasOneDeadline_data();
    void loadHasOneDeadline();
    void largeInventoryIsReadBackOffline();
    void pageOfAnAbortedLoadNeverEntersTheNext();
    void pagingOf26Items();
    void everyQualityHasItsPicture_data();
    void everyQualityHasItsPicture();
    void pageShowsStateAndPopUpWithoutWarnings();
    void unsafeSteamIdNeverNamesAFile();
    void cellPicturesAreTheBuildersAddresses_data();
    void cellPicturesAreTheBuildersAddresses();

    void schemaScreenShowsThePackagedCopyWithoutDownloading();
};

void InventoryTodayTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    qputenv("QT_QUICK_CONTROLS_MATERIAL_THEME", "Dark");
}

void InventoryTodayTest::pagesThroughTheRealReplies()
{
    Inventory inventory;
    inventory.reply(firstPageFile, todayFixture("inventory_730_2025_asset_properties.json"));
    inventory.reply(QStringLiteral("community/inventory/76561198092006615/46153215276.json"),
                    todayFixture("inventory_753_final_page_subset_JustAzul.json"));
    BackPack *view = inventory.openAndSettle();
    QVERIFY(view);
    QCOMPARE(inventory.requests(), (QStringList{firstRequest, firstRequest + "&start_assetid=46153215276"}));
    // No schema is read: there is none in storage, and the screen stays.
    QCOMPARE(inventory.harness.current(), view);
    QCOMPARE(view->stateText(), QString());
    QCOMPARE(view->totalPages(), 1);
    QCOMPARE(view->pageIndicator(), QStringLiteral("Page 1 of 1"));
    QCOMPARE(names(*view), positions(0, 5));

    const QString host = inventory.harness.server().hostAndPort();
    const GOViews::BackPackCells::Cell &skin = view->cells()->cell(0);
    QVERIFY2(skin.image.startsWith("http://" + host + "/economy/image/i0CoZ81Ui0m-9KwlBY1L_18myu"), qPrintable(skin.image));
    QVERIFY(skin.image.endsWith(QStringLiteral("/128fx128f")));
    QCOMPARE(skin.background, QStringLiteral("qrc:/assets/qualities/4.png"));
    QCOMPARE(skin.label, QStringLiteral("MP7 | Short Ochre"));
    QCOMPARE(view->cells()->cell(4).label, QStringLiteral("Ciroc"));

    view->openPopUp(QStringLiteral("0"));
    QVERIFY(view->popupOpen());
    QCOMPARE(view->popupName(), QStringLiteral("MP7 | Short Ochre"));
    QCOMPARE(view->popupNameColor(), QStringLiteral("#d2d2d2"));
    QCOMPARE(view->popupType(), QStringLiteral("Consumer Grade SMG"));
    QCOMPARE(view->popupRarity(), QStringLiteral("Consumer Grade"));
    QCOMPARE(view->popupRarityColor(), QStringLiteral("#b0c3d9"));
    QCOMPARE(view->popupExterior(), QStringLiteral("Minimal Wear"));
    QCOMPARE(view->popupWear(), QStringLiteral("Wear 0.111641205847263336"));
    QCOMPARE(view->popupLevel(), QString());
    QVERIFY(view->popupImage().endsWith(QStringLiteral("/256fx256f")));
    view->openPopUp(QStringLiteral("0"));
    view->openPopUp(QStringLiteral("1"));
    QCOMPARE(view->popupName(), QStringLiteral("Dreams & Nightmares Case"));
    QCOMPARE(view->popupExterior(), QString());
    QCOMPARE(view->popupWear(), QString());

    // The two pages are saved as one reply, excluded from backups, and read back whole.
    const services::InventoryPage saved = services::readInventoryPage(200, inventory.cached());
    QCOMPARE(saved.outcome, services::InventoryPage::Outcome::Items);
    QCOMPARE(saved.items.size(), 5);
    QVERIFY(!saved.moreItems);
    QVERIFY(inventory.harness.storage().isExcludedFromBackup(cacheFile));
}

void InventoryTodayTest::repeatedLastAssetIdEndsThePaging()
{
    Inventory inventory;
    inventory.reply(firstPageFile, pageOf(2, 1, QStringLiteral("2")));
    inventory.reply(QStringLiteral("community/inventory/76561198092006615/2.json"), pageOf(2, 3, QStringLiteral("4")));
    // This page names the asset the loop already started from.
    inventory.reply(QStringLiteral("community/inventory/76561198092006615/4.json"), pageOf(2, 5, QStringLiteral("2")));
    BackPack *view = inventory.openAndSettle();
    QVERIFY(view);
    QCOMPARE(inventory.requests(), (QStringList{firstRequest, firstRequest + "&start_assetid=2", firstRequest + "&start_assetid=4"}));
    QCOMPARE(names(*view), positions(0, 6));
    QCOMPARE(view->stateText(), QString());
}

// The count takes in items not listed to others: a later page listing none ends the paging.
void InventoryTodayTest::laterPageListingNothingEndsThePaging()
{
    Inventory inventory;
    inventory.reply(firstPageFile, pageOf(2, 1, QStringLiteral("2")));
    inventory.reply(QStringLiteral("community/inventory/76561198092006615/2.json"),
                    todayFixture("inventory_730_hidden_handwritten.json"));
    BackPack *view = inventory.openAndSettle();
    QVERIFY(view);
    QCOMPARE(inventory.requests(), (QStringList{firstRequest, firstRequest + "&start_assetid=2"}));
    QCOMPARE(view->stateText(), QString());
    QCOMPARE(names(*view), positions(0, 2));
    QCOMPARE(services::readInventoryPage(200, inventory.cached()).items.size(), 2);
}

void InventoryTodayTest::refusedCountIsAskedOnceMoreWithout_data()
{
    QTest::addColumn<bool>("alwaysRefused");
    QTest::newRow("cap below 2000") << false;
    QTest::newRow("refused without count too") << true;
}

void InventoryTodayTest::refusedCountIsAskedOnceMoreWithout()
{
    QFETCH(bool, alwaysRefused);
    Inventory inventory;
    inventory.harness.server().setInventoryCountCap(1000);
    if (alwaysRefused)
        inventory.reply(firstPageFile, todayFixture("count_refused_HTTP400_body_handwritten.txt"), 400);
    else
        inventory.reply(firstPageFile, pageOf(3));
    BackPack *view = inventory.openAndSettle();
    QVERIFY(view);
    const QString withoutCount = QStringLiteral("/inventory/76561198092006615/730/2?l=english");
    QCOMPARE(inventory.requests(), (QStringList{firstRequest, withoutCount}));
    QCOMPARE(names(*view), positions(0, alwaysRefused ? 0 : 3));
    QCOMPARE(view->stateText(), alwaysRefused ? QStringLiteral("Could not load the inventory: the server had a problem; try again later.") : QString());
}

void InventoryTodayTest::states_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("replacesCache");
    const int none = int(StandInServer::Fault::None);
    QTest::newRow("private") << todayFixture("private_inventory_HTTP403_body.txt") << 403 << none
                             << "This inventory is private" << false;
    QTest::newRow("no items") << todayFixture("inventory_730_empty_handwritten.json") << 0 << none
                              << "No items in this inventory" << true;
    QTest::newRow("game not owned") << todayFixture("not_owned_HTTP500_body_handwritten.json") << 500 << none
                                    << "This player doesn't own the game" << false;
    QTest::newRow("items hidden") << todayFixture("inventory_730_hidden_handwritten.json") << 0 << none
                                  << "This player's items are hidden for now: recently traded or trade-protected" << false;
    QTest::newRow("Steam failed, EResult 55") << todayFixture("unavailable_EResult55_HTTP500_body_handwritten.json") << 500
                                              << none << "Steam couldn't load this inventory right now" << false;
    QTest::newRow("Steam failed, EResult 20") << todayFixture("unavailable_EResult20_HTTP500_body_handwritten.json") << 500
                                              << none << "Steam couldn't load this inventory right now" << false;
    QTest::newRow("busy") << QByteArray("null") << 429 << none << "Could not load the inventory: the server is busy; try again later." << false;
    QTest::newRow("no such page") << QByteArray() << 0 << int(StandInServer::Fault::Http404) << "Could not load the inventory: the server had a problem; try again later." << false;
    QTest::newRow("not successful") << QByteArray("{\"success\":2}") << 0 << none << "Could not load the inventory: the server had a problem; try again later." << false;
}

void InventoryTodayTest::states()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(int, fault);
    QFETCH(QString, state);
    QFETCH(bool, replacesCache);
    Inventory inventory;
    inventory.reply(firstPageFile, body, status);
    inventory.harness.server().setFault(QStringLiteral("inventory"), StandInServer::Fault(fault));
    BackPack *view = inventory.openAndSettle();
    QVERIFY(view);
    QCOMPARE(view->stateText(), state);
    QCOMPARE(view->totalPages(), 0);
    QCOMPARE(view->pageIndicator(), QString());
    QCOMPARE(names(*view), positions(0, 0));
    QCOMPARE(view->cells()->backgroundAt(0), emptyCell);
    // One request: no retry loop, a busy Steam included.
    QCOMPARE(inventory.requests().size(), 1);
    QCOMPARE(inventory.harness.storage().exists(cacheFile), replacesCache);
}

void InventoryTodayTest::failuresShowTheSavedReply_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("requests");
    const int none = int(StandInServer::Fault::None);
    const QString saved = QStringLiteral(" (showing the saved copy)");
    QTest::newRow("private") << QByteArray("null") << 403 << none << "This inventory is private" + saved << 1;
    QTest::newRow("busy") << QByteArray() << 429 << none << "Could not load the inventory: the server is busy; try again later" + saved << 1;
    QTest::newRow("game not owned") << todayFixture("not_owned_HTTP500_body_handwritten.json") << 500 << none
                                    << "This player doesn't own the game" + saved << 1;
    QTest::newRow("items hidden") << todayFixture("inventory_730_hidden_handwritten.json") << 0 << none
                                  << "This player's items are hidden for now: recently traded or trade-protected" + saved << 1;
    QTest::newRow("Steam failed, EResult 55") << todayFixture("unavailable_EResult55_HTTP500_body_handwritten.json") << 500
                                              << none << "Steam couldn't load this inventory right now" + saved << 1;
    QTest::newRow("Steam failed, EResult 20") << todayFixture("unavailable_EResult20_HTTP500_body_handwritten.json") << 500
                                              << none << "Steam couldn't load this inventory right now" + saved << 1;
    QTest::newRow("server error") << QByteArray() << 0 << int(StandInServer::Fault::Http500) << "Could not load the inventory: the server had a problem; try again later" + saved << 1;
    QTest::newRow("not JSON") << QByteArray() << 0 << int(StandInServer::Fault::MalformedXml) << "Could not load the inventory: the server had a problem; try again later" + saved << 1;
    QTest::newRow("HTML page") << QByteArray() << 0 << int(StandInServer::Fault::WrongRoot) << "Could not load the inventory: the server had a problem; try again later" + saved << 1;
    // Qt's HTTP client sends a request whose connection closed unanswered once more by itself.
    QTest::newRow("dropped") << QByteArray() << 0 << int(StandInServer::Fault::DropConnection) << "Could not load the inventory: the server had a problem; try again later" + saved << 2;
}

// Only a well-formed reply replaces the saved one; anything else shows it, and says so.
void InventoryTodayTest::failuresShowTheSavedReply()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(int, fault);
    QFETCH(QString, state);
    QFETCH(int, requests);
    Inventory inventory;
    const QByteArray savedReply = todayFixture("inventory_730_2025_asset_properties.json");
    QVERIFY(inventory.harness.storage().write(cacheFile, savedReply));
    inventory.reply(firstPageFile, body, status);
    inventory.harness.server().setFault(QStringLiteral("inventory"), StandInServer::Fault(fault));
    BackPack *view = inventory.openAndSettle();
    QVERIFY(view);
    QCOMPARE(view->stateText(), state);
    QCOMPARE(view->totalPages(), 1);
    QCOMPARE(view->cells()->cell(0).label, QStringLiteral("MP7 | Short Ochre"));
    QCOMPARE(names(*view), positions(0, 2));
    QCOMPARE(inventory.cached(), savedReply);
    // The first page only, the saved reply's own paging keys lead nowhere.
    QCOMPARE(inventory.requests(), QStringList(requests, firstRequest));
}

// An inventory Steam reports as empty is one: it replaces what was saved.
void InventoryTodayTest::emptyInventoryReplacesTheSavedReply()
{
    Inventory inventory;
    QVERIFY(inventory.harness.storage().write(cacheFile, todayFixture("inventory_730_2025_asset_properties.json")));
    const QByteArray empty = todayFixture("inventory_730_empty_handwritten.json");
    inventory.reply(firstPageFile, empty);
    BackPack *view = inventory.openAndSettle();
    QVERIFY(view);
    QCOMPARE(view->stateText(), QStringLiteral("No items in this inventory"));
    QCOMPARE(view->totalPages(), 0);
    QCOMPARE(names(*view), positions(0, 0));
    QCOMPARE(inventory.cached(), empty);
}

void InventoryTodayTest::unreadableSavedReplyShowsTheState_data()
{
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut off") << todayFixture("inventory_730_2025_asset_properties.json").left(3000);
    QTest::newRow("private reply") << QByteArray("null");
    QTest::newRow("not JSON") << QByteArray("\x89PNG\r\n\x1a\n");
}

void InventoryTodayTest::unreadableSavedReplyShowsTheState()
{
    QFETCH(QByteArray, saved);
    Inventory inventory;
    QVERIFY(inventory.harness.storage().write(cacheFile, saved));
    inventory.reply(firstPageFile, QByteArray("null"), 429);
    BackPack *view = inventory.openAndSettle();
    QVERIFY(view);
    QCOMPARE(view->stateText(), QStringLiteral("Could not load the inventory: the server is busy; try again later."));
    QCOMPARE(view->totalPages(), 0);
    QCOMPARE(inventory.cached(), saved);
}

void InventoryTodayTest::leavingWhileThePagesAreReadIsSafe_data()
{
    QTest::addColumn<int>("requestsBeforeLeaving");
    QTest::newRow("first page asked") << 1;
    QTest::newRow("third page asked") << 3;
    QTest::newRow("last page asked") << 5;
}

// The pages are read, merged and saved off the UI thread; a screen that goes meanwhile gets
// nothing of it, and what was still running finishes without it.
void InventoryTodayTest::leavingWhileThePagesAreReadIsSafe()
{
    QFETCH(int, requestsBeforeLeaving);
    Inventory inventory;
    QString file = firstPageFile;
    QStringList pageRequests{firstRequest};
    for (int k = 0; k < 5; ++k) {
        const QString last = k < 4 ? QString::number(2000 * (k + 1)) : QString();
        inventory.reply(file, pageOf(2000, 2000 * k + 1, last));
        file = QStringLiteral("community/inventory/76561198092006615/%1.json").arg(last);
        if (!last.isEmpty())
            pageRequests.append(firstRequest + "&start_assetid=" + last);
    }
    // The page asked for last never arrives whole, so the screen goes with that page in flight
    // and those before it read.
    inventory.harness.server().setFaultAfter(QStringLiteral("inventory"), requestsBeforeLeaving - 1, StandInServer::Fault::Stall);
    inventory.harness.push("viewsStats.StatsView");
    inventory.view = inventory.harness.push<BackPack>(backPackKind, statsRecord(player));
    QVERIFY(inventory.view);
    QVERIFY(ScreenHarness::waitFor([&] { return inventory.requests().size() >= requestsBeforeLeaving; }));
    inventory.harness.stack().pop();
    QVERIFY(ScreenHarness::waitFor([&] { return !inventory.view && inventory.harness.work().isIdle(); }));
    QCOMPARE(inventory.requests(), pageRequests.first(requestsBeforeLeaving));
    QVERIFY(!inventory.harness.storage().exists(cacheFile));
    QCOMPARE(inventory.harness.current()->metaObject()->className(), "viewsStats::StatsView");
}

// A server that keeps paging (or sends too much) ends the load with a state and saves nothing;
// a copy saved before is shown instead.
void InventoryTodayTest::hostileServerStopsAtACap_data()
{
    using services::CommunityInventory;
    QTest::addColumn<int>("assetsPerPage"); // 0: the pages below
    QTest::addColumn<int>("bulkyPages");    // pages of one asset and a long description
    QTest::addColumn<int>("requests");
    QTest::addColumn<bool>("savedBefore");
    const int pagesToPassTheItemCap = int(CommunityInventory::maximumItems / 60000) + 1;
    QTest::newRow("assets of all pages") << 60000 << 0 << pagesToPassTheItemCap << false;
    QTest::newRow("assets in one page") << int(CommunityInventory::maximumItems) + 1 << 0 << 1 << false;
    // About 20 MB: more than a page may be, refused as it arrives.
    QTest::newRow("bytes of one page") << 200000 << 0 << 1 << false;
    QTest::newRow("pages") << 1 << 0 << CommunityInventory::maximumPages << false;
    QTest::newRow("pages, saved copy") << 1 << 0 << CommunityInventory::maximumPages << true;
    QTest::newRow("bytes of all pages") << 0 << 4 << 3 << false;
}

void InventoryTodayTest::hostileServerStopsAtACap()
{
    QFETCH(int, assetsPerPage);
    QFETCH(int, bulkyPages);
    QFETCH(int, requests);
    QFETCH(bool, savedBefore);
    Inventory inventory;
    const QByteArray savedReply = todayFixture("inventory_730_2025_asset_properties.json");
    if (savedBefore)
        QVERIFY(inventory.harness.storage().write(cacheFile, savedReply));
    if (assetsPerPage > 0)
        inventory.harness.server().setEndlessInventory(assetsPerPage);
    // 12 MB a page: each within a page's limit, three past the load's.
    const QByteArray filler(12 * 1024 * 1024, 'x');
    QString file = firstPageFile;
    for (int k = 0; k < bulkyPages; ++k) {
        QJsonObject page = QJsonDocument::fromJson(pageOf(1, k + 1, QString::number(k + 1))).object();
        QJsonArray descriptions = page.value("descriptions").toArray();
        QJsonObject description = descriptions.at(0).toObject();
        description.insert("descriptions", QJsonArray{QJsonObject{{"type", "html"}, {"value", QString::fromLatin1(filler)}}});
        descriptions.replace(0, description);
        page.insert("descriptions", descriptions);
        inventory.reply(file, QJsonDocument(page).toJson(QJsonDocument::Compact));
        file = QStringLiteral("community/inventory/76561198092006615/%1.json").arg(k + 1);
    }
    BackPack *view = inventory.openAndSettle();
    QVERIFY(view);
    const QString state = QStringLiteral("This inventory is too large to load");
    QCOMPARE(view->stateText(), savedBefore ? state + QStringLiteral(" (showing the saved copy)") : state);
    QCOMPARE(inventory.requests().size(), requests);
    QCOMPARE(names(*view), positions(0, savedBefore ? 2 : 0));
    QCOMPARE(inventory.cached(), savedBefore ? savedReply : QByteArray("missing"));
}

// One deadline for the whole load, however the pages come; a saved copy is shown instead.
void InventoryTodayTest::loadHasOneDeadline_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("savedBefore");
    QTest::newRow("a page that stalls") << int(StandInServer::Fault::Stall) << 0 << false;
    QTest::newRow("slow pages without end") << int(StandInServer::Fault::Delay) << 100 << false;
    QTest::newRow("slow pages, saved copy") << int(StandInServer::Fault::Delay) << 100 << true;
}

void InventoryTodayTest::loadHasOneDeadline()
{
    QFETCH(int, fault);
    QFETCH(int, delayMs);
    QFETCH(bool, savedBefore);
    // Far below a page's own time-out, and far below the page cap at 100 ms a page.
    services::CommunityInventory::setDeadlineForTesting(std::chrono::milliseconds(400));
    const auto restore = qScopeGuard([] { services::CommunityInventory::setDeadlineForTesting({}); });
    Inventory inventory;
    const QByteArray savedReply = todayFixture("inventory_730_2025_asset_properties.json");
    if (savedBefore)
        QVERIFY(inventory.harness.storage().write(cacheFile, savedReply));
    inventory.harness.server().setEndlessInventory(1);
    inventory.harness.server().setFault(QStringLiteral("inventory"), StandInServer::Fault(fault), delayMs);
    BackPack *view = inventory.openAndSettle();
    QVERIFY(view);
    const QString state = QStringLiteral("Could not load the inventory: no connection");
    QCOMPARE(view->stateText(), savedBefore ? state + QStringLiteral(" (showing the saved copy)") : state + '.');
    QVERIFY(inventory.requests().size() < services::CommunityInventory::maximumPages);
    QCOMPARE(names(*view), positions(0, savedBefore ? 2 : 0));
    QCOMPARE(inventory.cached(), savedBefore ? savedReply : QByteArray("missing"));
}

// A load larger than a page may be saves a copy that the app reads back when Steam fails.
void InventoryTodayTest::largeInventoryIsReadBackOffline()
{
    Inventory inventory;
    const int perPage = 2000;
    const int pages = 6;
    QString file = firstPageFile;
    for (int k = 0; k < pages; ++k) {
        const QString last = k + 1 < pages ? QString::number(perPage * (k + 1)) : QString();
        // Each asset of its own description, as a collector's are: about 3.4 MB a page.
        QJsonArray assets, descriptions;
        for (int i = perPage * k + 1; i <= perPage * (k + 1); ++i) {
            const QString id = QString::number(i);
            assets.append(QJsonObject{{"appid", 730}, {"contextid", "2"}, {"assetid", id}, {"classid", id},
                                      {"instanceid", "0"}, {"amount", "1"}});
            descriptions.append(QJsonObject{{"classid", id}, {"instanceid", "0"}, {"name", "Sticker " + id},
                                            {"icon_url", QString(1500, u'i')}, {"type", "High Grade Sticker"}});
        }
        QJsonObject page{{"assets", assets}, {"descriptions", descriptions}, {"total_inventory_count", perPage * pages},
                         {"success", 1}};
        if (!last.isEmpty()) {
            page.insert("more_items", 1);
            page.insert("last_assetid", last);
        }
        inventory.reply(file, QJsonDocument(page).toJson(QJsonDocument::Compact));
        file = QStringLiteral("community/inventory/76561198092006615/%1.json").arg(last);
    }
    BackPack *view = inventory.openAndSettle();
    QVERIFY(view);
    QCOMPARE(view->stateText(), QString());
    QCOMPARE(inventory.requests().size(), pages);
    const qint64 saved = inventory.cached().size();
    QVERIFY2(saved > platform::HttpGet::defaultMaximumSize && saved <= services::CommunityInventory::maximumBytes,
             qPrintable(QString::number(saved)));

    inventory.harness.server().setFault(QStringLiteral("inventory"), StandInServer::Fault::Http500);
    inventory.harness.stack().pop();
    view = inventory.openAndSettle();
    QVERIFY(view);
    QCOMPARE(view->stateText(), QStringLiteral("Could not load the inventory: the server had a problem; try again later (showing the saved copy)"));
    QCOMPARE(view->totalPages(), perPage * pages / 25);
    QCOMPARE(view->cells()->cell(0).label, QStringLiteral("Sticker 1"));
}

// A page that answers a load which was given up (here: for another player) is dropped, even
// when its reply is already in and only waits to be read: only the new load finishes.
void InventoryTodayTest::pageOfAnAbortedLoadNeverEntersTheNext()
{
    Inventory inventory;
    const QString other = QStringLiteral("76561197960287930");
    inventory.reply(firstPageFile, pageOf(2));
    inventory.reply(QStringLiteral("community/inventory/%1.json").arg(other), pageOf(3, 101));
    services::CommunityInventory loader(inventory.harness.settings(), inventory.harness.context().http,
                                        inventory.harness.storage());
    QSignalSpy finished(&loader, &services::CommunityInventory::finished);
    bool switched = false;
    // Queued: runs once the first reply has been handed to the loader, before it is read.
    QObject::connect(&inventory.harness.context().http.network(), &QNetworkAccessManager::finished, &loader,
                     [&] {
                         if (!std::exchange(switched, true))
                             loader.load(other);
                     },
                     Qt::QueuedConnection);
    loader.load(player);
    QVERIFY(finished.wait());
    QVERIFY(ScreenHarness::waitFor([&] { return inventory.harness.work().isIdle(); }));
    QCOMPARE(finished.size(), 1);
    const auto items = finished.at(0).at(0).value<QList<services::InventoryItem>>();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.at(0).assetId, QStringLiteral("101"));
    QCOMPARE(finished.at(0).at(1).value<services::InventoryPage::Outcome>(), services::InventoryPage::Outcome::Items);
    QCOMPARE(inventory.requests(),
             (QStringList{firstRequest, QStringLiteral("/inventory/%1/730/2?l=english&count=2000").arg(other)}));
    QCOMPARE(inventory.harness.storage().read(services::CommunityInventory::cacheFile(other)).value_or(QByteArray()),
             pageOf(3, 101));
}

void InventoryTodayTest::pagingOf26Items()
{
    Inventory inventory;
    inventory.reply(firstPageFile, pageOf(26));
    BackPack *view = inventory.openAndSettle();
    QVERIFY(view);
    QCOMPARE(view->totalPages(), 2);
    QVERIFY(view->pagingVisible());
    QCOMPARE(names(*view), positions(0, 25));
    view->loadPrev();
    QCOMPARE(view->currentPage(), 1);
    view->loadNext();
    QCOMPARE(view->pageIndicator(), QStringLiteral("Page 2 of 2"));
    QCOMPARE(names(*view), positions(25, 1));
    for (int k = 1; k < 25; ++k) {
        QCOMPARE(view->cells()->backgroundAt(k), emptyCell);
        QCOMPARE(view->cells()->imageAt(k), QString());
    }
    view->loadNext();
    QCOMPARE(view->currentPage(), 2);
    view->openPopUp(QString());
    QVERIFY(!view->popupOpen());
    QCOMPARE(inventory.requests().size(), 1);
}

void InventoryTodayTest::everyQualityHasItsPicture_data()
{
    QTest::addColumn<QString>("quality");
    QTest::addColumn<QString>("background");
    QTest::newRow("normal") << "normal" << "4";
    QTest::newRow("StatTrak") << "strange" << "9";
    QTest::newRow("star") << "unusual" << "3";
    QTest::newRow("star StatTrak") << "unusual_strange" << "3";
    QTest::newRow("Souvenir") << "tournament" << "12";
    QTest::newRow("genuine") << "genuine" << "1";
    QTest::newRow("unknown") << "something_new" << "4";
    QTest::newRow("path in the name") << "../../etc" << "4";
}

void InventoryTodayTest::everyQualityHasItsPicture()
{
    QFETCH(QString, quality);
    QFETCH(QString, background);
    Inventory inventory;
    inventory.reply(firstPageFile, pageOf(1, 1, {}, quality));
    BackPack *view = inventory.openAndSettle();
    QVERIFY(view);
    const QString picture = view->cells()->backgroundAt(0);
    QCOMPARE(picture, "qrc:/assets/qualities/" + background + ".png");
    QVERIFY(QFile::exists(picture.mid(3)));
}

void InventoryTodayTest::pageShowsStateAndPopUpWithoutWarnings()
{
    Inventory inventory;
    const QByteArray savedReply = todayFixture("inventory_730_2025_asset_properties.json");
    QVERIFY(inventory.harness.storage().write(cacheFile, savedReply));
    inventory.reply(firstPageFile, QByteArray("null"), 403);
    BackPack *view = inventory.openAndSettle();
    QVERIFY(view);
    QStringList warnings;
    QObject *page = inventory.harness.loadCurrentPage(&warnings);
    QVERIFY2(page, qPrintable(warnings.join(u'\n')));
    auto window = showInWindow(page);
    auto *state = page->findChild<QObject *>(QStringLiteral("stateText"));
    QVERIFY(state);
    QCOMPARE(state->property("text").toString(), view->stateText());
    QVERIFY(state->property("visible").toBool());

    view->openPopUp(QStringLiteral("0"));
    QObject *rarity = nullptr;
    QVERIFY(ScreenHarness::waitFor([&] {
        rarity = page->findChild<QObject *>(QStringLiteral("rarity"));
        return rarity && rarity->property("visible").toBool();
    }));
    QCOMPARE(rarity->property("text").toString(), QStringLiteral("Consumer Grade"));
    QCOMPARE(rarity->property("color").value<QColor>(), QColor(QStringLiteral("#b0c3d9")));
    auto *exterior = page->findChild<QObject *>(QStringLiteral("exterior"));
    QVERIFY(exterior);
    QCOMPARE(exterior->property("text").toString(), QStringLiteral("Minimal Wear \u00B7 Wear 0.111641205847263336"));
    saveScreenshot(*window, QStringLiteral("inventory-today-saved-copy.png"));
    QVERIFY2(inventory.harness.pageWarnings().isEmpty(), qPrintable(inventory.harness.pageWarnings().join(u'\n')));
}

void InventoryTodayTest::unsafeSteamIdNeverNamesAFile()
{
    Inventory inventory;
    BackPack *view = inventory.openAndSettle(QStringLiteral("../../x"));
    QVERIFY(view);
    QCOMPARE(inventory.requests(), QStringList{QStringLiteral("/inventory/..%2F..%2Fx/730/2?l=english&count=2000")});
    QCOMPARE(view->stateText(), QStringLiteral("Could not load the inventory: the server had a problem; try again later."));
    QVERIFY(QDir(inventory.harness.storageDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).filter("backpacks").isEmpty());
}

// GetSchema no longer answers: the screen says so, lists the packaged copy, and no visit or
// menu entry asks Steam for it.
// The cells put plain tokens' addresses together by hand: byte for byte the builder's, and
// every other token still goes through it.
void InventoryTodayTest::cellPicturesAreTheBuildersAddresses_data()
{
    QTest::addColumn<bool>("standIn");
    QTest::addColumn<QString>("token");
    const QStringList tokens{
        QStringLiteral("-9a81dlWLwJ2UUGcVs_nsVtzdOEdtWwKGZZLQHTxDZ7I56KU0Zwwo4NUX4oFJZEHLbXH5ApeO4YmlhxYQ"),
        QStringLiteral("a.b~c"), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("..."), QString(),
        QStringLiteral("with space"), QStringLiteral("a/b?c#d"), QStringLiteral("%41"), QStringLiteral("\u00E9t\u00E9"),
        QStringLiteral("a+b:c@d"), QStringLiteral("A")};
    for (const bool standIn : {false, true}) {
        for (const QString &token : tokens)
            QTest::addRow("%s %s", standIn ? "stand-in" : "build", qPrintable(token)) << standIn << token;
    }
}

void InventoryTodayTest::cellPicturesAreTheBuildersAddresses()
{
    QFETCH(bool, standIn);
    QFETCH(QString, token);
    const services::Settings settings = standIn ? services::Settings::pointingAt(QStringLiteral("127.0.0.1:8123"), ServiceForms::Today)
                                                : services::Settings::fromBuild();
    const GOViews::BackPackPictures pictures(settings, "128fx128f");
    QCOMPARE(pictures.addressOf(token), services::inventoryPicture(settings, token, "128fx128f").toString());
}

void InventoryTodayTest::schemaScreenShowsThePackagedCopyWithoutDownloading()
{
    ScreenHarness harness(dataPath(QStringLiteral("standin")), ServiceForms::Today);
    auto *view = harness.push<viewsTools::ItemSchemaView>(QStringLiteral("viewsTools.ItemSchemaView"));
    QVERIFY(view);
    // The stand-in holds no item catalogue here: once its host has answered, the packaged copy.
    QVERIFY(ScreenHarness::waitFor([&] { return view->myList()->count() > 0 && !view->downloadingGroup(); }));
    QCOMPARE(view->notice(), QStringLiteral("Steam no longer serves the item schema; showing the packaged copy"));
    const int packaged = int(viewsTools::ItemSchemaView::schemaItems(
                                 platform::xml::Document::parse(packagedSchema()).root()).size());
    QCOMPARE(view->myList()->count(), packaged);
    QCOMPARE(harness.storage().read(QStringLiteral("mySchema.xml")).value_or(QByteArray()), packagedSchema());

    view->downloadSchemaHandler();
    QVERIFY(ScreenHarness::waitFor([&] { return !view->downloadingGroup() && view->myList()->count() == packaged; }));
    harness.stack().pop();
    view = harness.push<viewsTools::ItemSchemaView>(QStringLiteral("viewsTools.ItemSchemaView"));
    QVERIFY(ScreenHarness::waitFor([&] { return view->myList()->count() == packaged; }));
    QCOMPARE(harness.server().requests(QStringLiteral("itemSchema")).size(), 0);

    ScreenHarness seed(dataPath(QStringLiteral("standin")));
    auto *seedView = seed.push<viewsTools::ItemSchemaView>(QStringLiteral("viewsTools.ItemSchemaView"));
    QCOMPARE(seedView->notice(), QString());
}

QTEST_MAIN(InventoryTodayTest)
#include "tst_inventory_today.moc"
