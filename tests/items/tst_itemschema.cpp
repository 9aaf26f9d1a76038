/*
 * Checks how the item schema gets from server, cache file or packaged copy into the list, and how
 * that list is searched and opened. Nearly every test prepares storage and server faults in a
 * ScreenHarness first and only then pushes the screen, because the pushed screen begins loading by
 * itself. The tests then wait for the list and compare three things: the row count, the bytes in
 * the cache file and the number of schema requests the server saw. One search test leaves the
 * screen out and drives ItemSchemaSearch directly on a generated document.
 */
#include <QFileInfo>
#include <QPointer>
#include <QtTest>

#include "ItemsTestSupport.h"
#include "platform/HttpClient.h"
#include "platform/Xml.h"
#include "support/ScreenHarness.h"
#include "viewsTools/ItemDetailsView.h"
#include "viewsTools/ItemSchemaSearch.h"
#include "viewsTools/ItemSchemaView.h"

using testing_support::ScreenHarness;
using standin::StandInServer;
using viewsTools::ItemSchemaView;
using namespace items_testing;

namespace {

// The kind is the name under which the harness pushes the screen and the stack reports it.
const QString schemaKind = QStringLiteral("viewsTools.ItemSchemaView");
// Relative to the harness's storage directory, where the tests plant the file, read it back or
// block it.
const QString cacheFile = QStringLiteral("mySchema.xml");

// Reads the rows in list order, so a comparison with the result checks the order as well as the
// names.
QStringList labels(const ui::RowListModel &list)
{
    QStringList result;
    for (int row = 0; row < list.count(); ++row)
        result.append(list.labelAt(row));
    return result;
}

// A file that is missing or cannot be read gives an empty array, so a comparison with a real
// schema then fails without a separate check.
QByteArray cachedBytes(ScreenHarness &harness)
{
    return harness.storage().read(cacheFile).value_or(QByteArray());
}

// The same shape as the pop-up's answer: a map with the typed text under searchTerm. An invalid
// QVariant stands for cancel instead.
QVariantMap searchRecord(const QString &term)
{
    return {{QStringLiteral("searchTerm"), term}};
}

// Waits until no download runs and the list has settled (the reload after a write included).
bool settles(ItemSchemaView *view)
{
    // The wait runs the event loop, in which the view might be destroyed. The guard then turns
    // null and the condition stays false, so the test fails instead of reading a dead object.
    QPointer<ItemSchemaView> guard(view);
    return ScreenHarness::waitFor([&] { return guard && !guard->downloadingGroup() && guard->myList()->count() > 0; });
}

// The two counts have to stay different: many tests tell by the number of rows alone whether the
// packaged copy or the served fixture is listed.
const int packagedItemCount = 563;
const int fixtureItemCount = 10;

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which then runs once per
// row and reads its values with QFETCH. The column names must match the variable names there.
class ItemSchemaTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void listsTheCacheFileWithoutRequest();
    void firstStartDownloadsAndCachesTheBody();
    void failedDownloadFallsBackToPackagedCopy_data();
    void failedDownloadFallsBackToPackagedCopy();
    void forcedDownloadReplacesCache_data();
    void forcedDownloadReplacesCache();
    void unreadableDownloadIsReplacedOnce_data();
    void unreadableDownloadIsReplacedOnce();
    void stopsWhenNothingReadsBack();
    void aNewCommandReplacesAStuckDownload();
    void aDownloadThatHangsEnds_data();
    void aDownloadThatHangsEnds();
    void leavingDuringDownloadStillWritesTheFile();

    void search_data();
    void search();
    void searchOverManyItemsGatheredInSlices_data();
    void searchOverManyItemsGatheredInSlices();
    void searchStartsFromTheWholeDocument();
    void cancelKeepsTheList();
    void searchDoesNotSurviveTheDetailsScreen();
    void searchPopUpHandsOverTheTypedText();

    void detailsShowTheItemWithTheBanner();
    void pagesLoadWithoutWarnings();
};

void ItemSchemaTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    qputenv("QT_QUICK_CONTROLS_MATERIAL_THEME", "Dark"); // as the app's window sets it
    // cachedBytes gives an empty array for a missing file. With an empty packaged schema the
    // fallback tests could compare empty with empty and pass, so the run stops here first.
    QVERIFY2(!packagedSchema().isEmpty(), "the packaged schema must be linked in");
}

void ItemSchemaTest::listsTheCacheFileWithoutRequest()
{
    ScreenHarness harness(dataPath(QStringLiteral("standin")));
    // The fixture goes through servedForm with this harness, because the picture addresses
    // expected below carry the host and port of its own server.
    QVERIFY(harness.storage().write(cacheFile, servedForm(readFile(dataPath("items-schema.xml")), harness)));
    auto *view = harness.push<ItemSchemaView>(schemaKind);
    QVERIFY(view);
    QVERIFY(ScreenHarness::waitFor([&] { return view->myList()->count() == fixtureItemCount; }));
    // A readable cache file is enough: the screen must not ask the server as well.
    QCOMPARE(harness.server().requests(QStringLiteral("itemSchema")).size(), 0);
    QVERIFY(!view->myBusy());
    QVERIFY(!view->downloadingGroup());

    const ui::RowListModel &list = *view->myList();
    QCOMPARE(list.labelAt(1), QStringLiteral("AK-47"));
    QCOMPARE(list.messageAt(1), QStringLiteral("Rifle"));
    QCOMPARE(list.iconAt(1), QStringLiteral("http://%1/images/items/ak47.png").arg(harness.server().hostAndPort()));
    QCOMPARE(view->menuEntries(), QStringList{QStringLiteral("Download Schema")});
}

void ItemSchemaTest::firstStartDownloadsAndCachesTheBody()
{
    ScreenHarness harness(dataPath(QStringLiteral("standin")));
    auto *view = harness.push<ItemSchemaView>(schemaKind);
    // The spy is attached after the push and still has to see the indicator go on, so the download
    // must not have run its course inside the push.
    QSignalSpy busy(view, &ItemSchemaView::myBusyChanged);
    // Seeing the flag on first proves that a download took place; settles alone would also accept
    // a list filled from a file.
    QVERIFY(ScreenHarness::waitFor([&] { return view->downloadingGroup(); }));
    QVERIFY(settles(view));

    QCOMPARE(view->myList()->count(), fixtureItemCount);
    // The body is stored byte for byte, not written anew from the parsed document.
    QCOMPARE(cachedBytes(harness), harness.server().servedBody(QStringLiteral("steam/schema.xml")));
    const QStringList requests = harness.server().requests(QStringLiteral("itemSchema"));
    QCOMPARE(requests.size(), 1);
    // The whole request is compared, so a change in path, parameter order or key shows here.
    QCOMPARE(requests.first(), QStringLiteral("/IEconItems_730/GetSchema/v0002/?key=%1&language=en&format=xml")
                                   .arg(harness.settings().steamApiKey));
    // Shown by the download's progress, hidden when its body was written.
    QVERIFY(busy.size() >= 2);
    QVERIFY(!view->myBusy());
}

void ItemSchemaTest::failedDownloadFallsBackToPackagedCopy_data()
{
    // The fault travels through the table as an int and is turned back into the enum in the test.
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("serverDown");
    // Here the server is stopped altogether, so the fault value in this row is not used.
    QTest::newRow("no network") << int(StandInServer::Fault::None) << true;
    QTest::newRow("HTTP 500") << int(StandInServer::Fault::Http500) << false;
    QTest::newRow("connection dropped") << int(StandInServer::Fault::DropConnection) << false;
    QTest::newRow("body cut short") << int(StandInServer::Fault::Truncated) << false;
}

// First start: the packaged copy reaches the list by way of the cache file.
void ItemSchemaTest::failedDownloadFallsBackToPackagedCopy()
{
    QFETCH(int, fault);
    QFETCH(bool, serverDown);
    ScreenHarness harness(dataPath(QStringLiteral("standin")));
    // The server must be down or faulty before the push, since the first download starts without a
    // further command.
    if (serverDown)
        harness.server().stop();
    else
        harness.server().setFault(QStringLiteral("itemSchema"), StandInServer::Fault(fault));

    auto *view = harness.push<ItemSchemaView>(schemaKind);
    QVERIFY(settles(view));
    QCOMPARE(view->myList()->count(), packagedItemCount);
    // The fallback is also written to the cache, so the next start finds a readable file there.
    QCOMPARE(cachedBytes(harness), packagedSchema());
    QVERIFY(!view->myBusy());
}

void ItemSchemaTest::forcedDownloadReplacesCache_data()
{
    // A row gives what the cache holds at first, how the server answers and which copy must
    // remain. In the third row the list starts with 10 items, the download meets HTTP 500 and the
    // list ends with the packaged 563: a failed forced download does not keep the earlier one.
    QTest::addColumn<bool>("cacheFromServer");
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("expectPackaged");
    QTest::newRow("succeeds over the packaged copy") << false << int(StandInServer::Fault::None) << false;
    QTest::newRow("succeeds over an earlier download") << true << int(StandInServer::Fault::None) << false;
    QTest::newRow("fails over an earlier download") << true << int(StandInServer::Fault::Http500) << true;
    QTest::newRow("fails over the packaged copy") << false << int(StandInServer::Fault::Http404) << true;
}

void ItemSchemaTest::forcedDownloadReplacesCache()
{
    QFETCH(bool, cacheFromServer);
    QFETCH(int, fault);
    QFETCH(bool, expectPackaged);
    ScreenHarness harness(dataPath(QStringLiteral("standin")));
    const QByteArray served = harness.server().servedBody(QStringLiteral("steam/schema.xml"));
    QVERIFY(harness.storage().write(cacheFile, cacheFromServer ? served : packagedSchema()));
    harness.server().setFault(QStringLiteral("itemSchema"), StandInServer::Fault(fault));

    auto *view = harness.push<ItemSchemaView>(schemaKind);
    // The list as it was before the command: 10 rows from an earlier download or 563 from the
    // packaged copy. Waiting for it makes sure that the later count is a result of the command.
    const int before = cacheFromServer ? fixtureItemCount : packagedItemCount;
    QVERIFY(ScreenHarness::waitFor([&] { return view->myList()->count() == before; }));
    QCOMPARE(harness.server().requests(QStringLiteral("itemSchema")).size(), 0);

    view->triggerMenuEntry(0);
    // The flag is read without waiting, so the menu entry has to turn it on before it returns. The
    // next wait relies on that; otherwise it could pass before the download began.
    QVERIFY(view->downloadingGroup());
    QVERIFY(ScreenHarness::waitFor([&] { return !view->downloadingGroup(); }));
    QVERIFY(settles(view));
    QCOMPARE(harness.server().requests(QStringLiteral("itemSchema")).size(), 1);
    QCOMPARE(cachedBytes(harness), expectPackaged ? packagedSchema() : served);
    // The old rows satisfy settles too, since it asks only for more than none. The final count is
    // therefore waited for and not compared once.
    QVERIFY(ScreenHarness::waitFor([&] { return view->myList()->count() == (expectPackaged ? packagedItemCount : fixtureItemCount); }));
}

void ItemSchemaTest::unreadableDownloadIsReplacedOnce_data()
{
    // In these rows the answer arrives but its body is no usable schema, unlike the failed
    // transfers tested above.
    QTest::addColumn<int>("fault");
    QTest::newRow("malformed XML") << int(StandInServer::Fault::MalformedXml);
    QTest::newRow("empty body") << int(StandInServer::Fault::EmptyBody);
    QTest::newRow("another document") << int(StandInServer::Fault::WrongRoot);
}

// A body that does not read back is replaced by the packaged copy, not downloaded again.
void ItemSchemaTest::unreadableDownloadIsReplacedOnce()
{
    QFETCH(int, fault);
    ScreenHarness harness(dataPath(QStringLiteral("standin")));
    harness.server().setFault(QStringLiteral("itemSchema"), StandInServer::Fault(fault));
    auto *view = harness.push<ItemSchemaView>(schemaKind);
    QVERIFY(settles(view));
    QCOMPARE(view->myList()->count(), packagedItemCount);
    QCOMPARE(cachedBytes(harness), packagedSchema());
    // Leaves time for a wrongly started second download to reach the server before the requests
    // are counted.
    QTest::qWait(200);
    QCOMPARE(harness.server().requests(QStringLiteral("itemSchema")).size(), 1);
}

// A cache file that can be neither written nor read: one download, the packaged copy once,
// then the screen stops with its busy indicator hidden.
void ItemSchemaTest::stopsWhenNothingReadsBack()
{
    ScreenHarness harness(dataPath(QStringLiteral("standin")));
    // A directory with the cache file's name stands where the file should be, so opening it as a
    // file fails for reading and for writing alike.
    QVERIFY(QDir(harness.storageDir()).mkpath(cacheFile));
    auto *view = harness.push<ItemSchemaView>(schemaKind);
    QSignalSpy downloading(view, &ItemSchemaView::downloadingGroupChanged);
    // Four changes are two full rounds of the flag. Waiting for at least four and comparing after
    // a pause also catches a fifth, which would mean that the screen keeps trying.
    QVERIFY(ScreenHarness::waitFor([&] { return downloading.size() >= 4; }));
    QTest::qWait(300);
    QCOMPARE(downloading.size(), 4); // server download on/off, packaged copy on/off
    QCOMPARE(harness.server().requests(QStringLiteral("itemSchema")).size(), 1);
    QVERIFY(!view->myBusy());
    QVERIFY(!view->downloadingGroup());
    QCOMPARE(view->myList()->count(), 0);
    QCOMPARE(view->stateText(), QStringLiteral("No item schema could be read."));
}

// A server that stops sending halfway holds the download (the time limits are far off here):
// the menu entry gives it up and starts a new one, which completes.
void ItemSchemaTest::aNewCommandReplacesAStuckDownload()
{
    ScreenHarness harness(dataPath(QStringLiteral("standin")));
    harness.server().setFault(QStringLiteral("itemSchema"), StandInServer::Fault::Stall);
    auto *view = harness.push<ItemSchemaView>(schemaKind);
    // Counts anew at each call, so the same lambda serves inside the wait and after it.
    auto requests = [&] { return harness.server().requests(QStringLiteral("itemSchema")).size(); };
    // The flag can be on before the request has arrived. Without the count the fault might be
    // cleared too early, and the first download would then complete normally.
    QVERIFY(ScreenHarness::waitFor([&] { return view->downloadingGroup() && requests() == 1; }));
    // The first answer is already under way with its stall, so only the next request gets a whole
    // body.
    harness.server().clearFaults();

    view->triggerMenuEntry(0);
    QVERIFY(view->downloadingGroup());
    QVERIFY(settles(view));
    // The abandoned request and the new one; giving up the first must not start a further download
    // or the packaged copy.
    QCOMPARE(requests(), 2);
    QCOMPARE(view->myList()->count(), fixtureItemCount);
    QCOMPARE(cachedBytes(harness), harness.server().servedBody(QStringLiteral("steam/schema.xml")));
}

void ItemSchemaTest::aDownloadThatHangsEnds_data()
{
    QTest::addColumn<int>("fault");
    // pauseMs is handed to the server together with the fault; the stall row passes 0.
    QTest::addColumn<int>("pauseMs");
    QTest::newRow("a byte now and then") << int(StandInServer::Fault::Trickle) << 5;
    QTest::newRow("silent after half the body") << int(StandInServer::Fault::Stall) << 0;
}

// Downloads have a deadline (shortened here; the silence limit stays far off): one that brings
// too little is given up like any failed download, "Downloading" ends and the packaged copy is
// listed.
void ItemSchemaTest::aDownloadThatHangsEnds()
{
    QFETCH(int, fault);
    QFETCH(int, pauseMs);
    using namespace std::chrono_literals;
    // The deadline is a default shared by the whole process, so it is set before the harness and
    // screen exist. With 60000 ms allowed for silence, that limit cannot be what ends the download
    // here.
    platform::ByteStream::setDefaultDeadlineForTesting(platform::ByteStream::Deadline{150ms, 2000, 60000ms});
    // A failed QVERIFY returns from the function at once. The guard restores the default on that
    // way out too; otherwise later tests would run with the short deadline.
    const auto restore = qScopeGuard([] { platform::ByteStream::setDefaultDeadlineForTesting(std::nullopt); });
    ScreenHarness harness(dataPath(QStringLiteral("standin")));
    harness.server().setFault(QStringLiteral("itemSchema"), StandInServer::Fault(fault), pauseMs);
    auto *view = harness.push<ItemSchemaView>(schemaKind);
    QVERIFY(ScreenHarness::waitFor([&] { return view->downloadingGroup(); }));
    QVERIFY(settles(view));
    QCOMPARE(view->myList()->count(), packagedItemCount);
    QCOMPARE(cachedBytes(harness), packagedSchema());
    // Giving up leads to the packaged copy and not to another attempt.
    QCOMPARE(harness.server().requests(QStringLiteral("itemSchema")).size(), 1);
}

void ItemSchemaTest::leavingDuringDownloadStillWritesTheFile()
{
    ScreenHarness harness(dataPath(QStringLiteral("standin")));
    // The answer is held back for 400 ms, which leaves time to leave the screen while the download
    // still runs.
    harness.server().setFault(QStringLiteral("itemSchema"), StandInServer::Fault::Delay, 400);
    auto *view = harness.push<ItemSchemaView>(schemaKind);
    QVERIFY(ScreenHarness::waitFor([&] { return view->downloadingGroup(); }));
    // From here on the view pointer is not used any more; the checks go through the stack and the
    // storage.
    harness.stack().pop();
    QCOMPARE(harness.stack().currentKind(), QStringLiteral("viewsTools.MenuView"));
    QVERIFY(ScreenHarness::waitFor([&] { return harness.storage().exists(cacheFile); }));
    // The bytes are compared as soon as the file exists, so it has to appear with its whole body
    // and not grow in place.
    QCOMPARE(cachedBytes(harness), harness.server().servedBody(QStringLiteral("steam/schema.xml")));
}

void ItemSchemaTest::search_data()
{
    // A term matches when it occurs, with the same capitals, inside the text of an item's
    // image_inventory. Expected names are listed in document order.
    QTest::addColumn<QString>("term");
    QTest::addColumn<QStringList>("expected");
    // The fixture's items without the Sticker Capsule, which has no image_inventory.
    const QStringList withPicturePath{"Desert Eagle", "AK-47", "Knife", "Bayonet", "Name Tag", "Music Kit",
                                      "Upper Case Rifle", "Sticker | \u00C9quipe", "Split Path"};
    // Each text contains the empty term, an empty path included, but an item without the element
    // has no text to search: 9 of the 10 items remain.
    QTest::newRow("empty term keeps every item with a path, the empty one too") << QString() << withPicturePath;
    QTest::newRow("word of the path") << "weapon_" << QStringList{"Desert Eagle", "AK-47", "Knife", "Bayonet"};
    QTest::newRow("capitals do not match lower case") << "WEAPON_" << QStringList{};
    QTest::newRow("lower case") << "ak47" << QStringList{"AK-47"};
    QTest::newRow("upper case") << "AK47" << QStringList{"Upper Case Rifle"};
    QTest::newRow("capital inside the path") << "Default" << QStringList{"Music Kit"};
    QTest::newRow("whole path") << "econ/weapons/base_weapons/weapon_deagle" << QStringList{"Desert Eagle"};
    // Desert occurs in the name Desert Eagle, while that item's path has only weapon_deagle.
    QTest::newRow("display name is not searched") << "Desert" << QStringList{};
    QTest::newRow("blank is not trimmed") << " " << QStringList{};
    QTest::newRow("nothing matches") << "zzz" << QStringList{};
    QTest::newRow("accented letter") << "\u00E9quipe/" << QStringList{"Sticker | \u00C9quipe"};
    QTest::newRow("accented capital does not match") << "\u00C9quipe" << QStringList{};
    // The two literals join to the single term split_t. The path's text comes in more than one
    // piece, which must be put together before it is searched.
    QTest::newRow("across text pieces") << "spl" "it_t" << QStringList{"Split Path"};
    // One path ends in weapon_deagle and the next starts with econ/. If paths were searched as one
    // joined text with nothing between them, this term would be found although no single item
    // contains it.
    QTest::newRow("the end of one path and the start of the next") << "weapon_deagleecon/" << QStringList{};
    // The same trap with an item whose path is empty lying in between: an empty path must still
    // keep its neighbours apart.
    QTest::newRow("across an empty path") << "bayonetecon/music" << QStringList{};
    // Half of a surrogate pair has no UTF-8 form. It must find nothing, and not be replaced by
    // some other character that might match.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QStringList{};
}

void ItemSchemaTest::search()
{
    QFETCH(QString, term);
    QFETCH(QStringList, expected);
    ScreenHarness harness(dataPath(QStringLiteral("standin")));
    QVERIFY(harness.storage().write(cacheFile, servedForm(readFile(dataPath("items-schema.xml")), harness)));
    auto *view = harness.push<ItemSchemaView>(schemaKind);
    QVERIFY(ScreenHarness::waitFor([&] { return view->myList()->count() == fixtureItemCount; }));

    view->openSearch();
    QVERIFY(view->popupOpen());
    // One call both filters and closes the pop-up, which the next check relies on.
    view->popup_closeHandler(searchRecord(term));
    QVERIFY(!view->popupOpen());
    QCOMPARE(labels(*view->myList()), expected);
    // An empty result says so in the list's place.
    QCOMPARE(view->stateText(), expected.isEmpty()
                                    ? QStringLiteral("No item\u2019s picture path contains \u201C%1\u201D.").arg(term)
                                    : QString());
}

// Thousands of items: their paths are gathered by worker threads in slices, and a search that
// comes at once takes over the slices not yet begun. The result is what reading each item's
// path finds, across the slices' edges too.
void ItemSchemaTest::searchOverManyItemsGatheredInSlices_data()
{
    QTest::addColumn<QString>("term");
    QTest::newRow("every path") << QString();
    // The closing underscore ends the number, so item 299 does not match. Item 2999 falls in the
    // ordinary branch and has the path econ/item_2999_9_end_.
    QTest::newRow("one item") << QStringLiteral("econ/item_2999_");
    // Finds the ordinary paths whose number ends in 7, such as econ/item_17_7_end_, so matches are
    // spread over the whole document.
    QTest::newRow("items of every slice") << QStringLiteral("_7_");
    QTest::newRow("non-ASCII") << QStringLiteral("\u00E9");
    // Item 1 has ab, then cd_ as CDATA, then ef. The term lies across the border between the last
    // two pieces.
    QTest::newRow("across pieces") << QStringLiteral("cd_ef");
    // Paths end in _end_ and start with econ/, so only a search that runs from one item into the
    // next would find this; the expected list is empty.
    QTest::newRow("across two paths") << QStringLiteral("_end_econ/");
}

void ItemSchemaTest::searchOverManyItemsGatheredInSlices()
{
    QFETCH(QString, term);
    QByteArray xml = "<result><items>";
    for (int i = 0; i < 5000; ++i) {
        const QByteArray n = QByteArray::number(i);
        xml += "<item><name>i" + n + "</name>";
        // The first branch that fits decides: 5 gives an empty path, 3 an accented one, 1 one in
        // pieces, and 0 the ordinary econ/item_0_0_end_. An item such as 2 or 81, with remainder 2
        // by 79, fits none and gets no element at all. The odd divisors keep these kinds from
        // falling in step with each other.
        if (i % 97 == 5)
            xml += "<image_inventory></image_inventory>";
        else if (i % 89 == 3)
            xml += "<image_inventory>econ/item_" + n + "_\xc3\xa9_end_</image_inventory>";
        else if (i % 83 == 1)
            xml += "<image_inventory>econ/item_" + n + "_ab<![CDATA[cd_]]>ef_end_</image_inventory>";
        else if (i % 79 != 2)
            xml += "<image_inventory>econ/item_" + n + "_" + QByteArray::number(i % 10) + "_end_</image_inventory>";
        xml += "</item>";
    }
    xml += "</items></result>";
    // The document stays in scope until the end of the test, while the nodes taken from it are
    // being read.
    const platform::xml::Document document = platform::xml::Document::parse(xml);
    const QList<platform::xml::Node> items = ItemSchemaView::schemaItems(document.root());
    QCOMPARE(items.size(), 5000);
    QList<qsizetype> expected;
    // The expected rows come from the slow, plain way: read each path by itself and look for the
    // term. Asking first whether the element exists keeps items without one out of the result for
    // the empty term.
    for (qsizetype row = 0; row < items.size(); ++row) {
        const platform::xml::Node &item = items.at(row);
        if (!item.child(u"image_inventory").isNull() && item.childText(u"image_inventory").contains(term))
            expected.append(row);
    }

    viewsTools::ItemSchemaSearch search(items);
    // The search follows at once, with no wait in between, so it can meet slices that are
    // finished, running or not begun.
    search.gatherPaths();
    QCOMPARE(search.matching(term), expected);
    // Asked again once the paths have been gathered, the same term must give the same rows; the
    // first search must not use anything up.
    QCOMPARE(search.matching(term), expected);
}

void ItemSchemaTest::searchStartsFromTheWholeDocument()
{
    ScreenHarness harness(dataPath(QStringLiteral("standin")));
    QVERIFY(harness.storage().write(cacheFile, servedForm(readFile(dataPath("items-schema.xml")), harness)));
    auto *view = harness.push<ItemSchemaView>(schemaKind);
    QVERIFY(ScreenHarness::waitFor([&] { return view->myList()->count() == fixtureItemCount; }));
    view->popup_closeHandler(searchRecord(QStringLiteral("weapon_")));
    // Searched only among the four weapon rows left by the first term, music would find nothing.
    // Music Kit appears because the second search begins again with all items.
    view->popup_closeHandler(searchRecord(QStringLiteral("music")));
    QCOMPARE(labels(*view->myList()), QStringList{"Music Kit"});
}

void ItemSchemaTest::cancelKeepsTheList()
{
    ScreenHarness harness(dataPath(QStringLiteral("standin")));
    QVERIFY(harness.storage().write(cacheFile, servedForm(readFile(dataPath("items-schema.xml")), harness)));
    auto *view = harness.push<ItemSchemaView>(schemaKind);
    QVERIFY(ScreenHarness::waitFor([&] { return view->myList()->count() == fixtureItemCount; }));

    view->openSearch();
    // An invalid variant is the pop-up's cancel, unlike a record with an empty term, which would
    // start a search and drop the item without a path.
    view->popup_closeHandler(QVariant()); // cancel on the whole list
    QCOMPARE(view->myList()->count(), fixtureItemCount);

    view->openSearch();
    view->popup_closeHandler(searchRecord(QStringLiteral("knife")));
    view->openSearch();
    view->closePopUp(); // closed with Escape on a filtered list
    view->openSearch();
    // Cancel leaves the filtered rows as they are; it does not bring back the whole list.
    view->popup_closeHandler(QVariant());
    QVERIFY(!view->popupOpen());
    QCOMPARE(labels(*view->myList()), QStringList{"Knife"});
}

void ItemSchemaTest::searchDoesNotSurviveTheDetailsScreen()
{
    ScreenHarness harness(dataPath(QStringLiteral("standin")));
    QVERIFY(harness.storage().write(cacheFile, servedForm(readFile(dataPath("items-schema.xml")), harness)));
    auto *view = harness.push<ItemSchemaView>(schemaKind);
    QVERIFY(ScreenHarness::waitFor([&] { return view->myList()->count() == fixtureItemCount; }));
    view->popup_closeHandler(searchRecord(QStringLiteral("bayonet")));
    QCOMPARE(labels(*view->myList()), QStringList{"Bayonet"});

    // The row counts in the filtered list: row 0 is Bayonet here, while in the whole list it would
    // be Desert Eagle.
    view->openItem(0);
    auto *details = harness.current<viewsTools::ItemDetailsView>();
    QVERIFY(details);
    QCOMPARE(details->itemName(), QStringLiteral("Bayonet"));

    harness.stack().pop();
    // The screen is fetched from the harness again, since the earlier pointer need not be valid
    // after the details screen covered it.
    auto *again = harness.current<ItemSchemaView>();
    QVERIFY(again);
    QVERIFY(ScreenHarness::waitFor([&] { return again->myList()->count() == fixtureItemCount; }));
    // The whole list is back from the cache file, without a download.
    QCOMPARE(harness.server().requests(QStringLiteral("itemSchema")).size(), 0);
}

// The pop-up of the page: Enter and the search button hand over the text as typed, cancel
// hands over nothing, and the text stays for the next opening.
void ItemSchemaTest::searchPopUpHandsOverTheTypedText()
{
    ScreenHarness harness(dataPath(QStringLiteral("standin")));
    QVERIFY(harness.storage().write(cacheFile, servedForm(readFile(dataPath("items-schema.xml")), harness)));
    auto *view = harness.push<ItemSchemaView>(schemaKind);
    QVERIFY(ScreenHarness::waitFor([&] { return view->myList()->count() == fixtureItemCount; }));
    // The same list collects warnings from loading and from everything done with the page later;
    // it is checked once at the end.
    QStringList warnings;
    QObject *page = harness.loadCurrentPage(&warnings);
    QVERIFY2(page, qPrintable(warnings.join(u'\n')));
    auto window = showInWindow(page);

    QObject *openButton = page->findChild<QObject *>(QStringLiteral("openSearchButton"));
    QVERIFY(openButton);
    // Invoking the signal runs the page's own handler as a click would, without depending on where
    // the button is drawn.
    QMetaObject::invokeMethod(openButton, "clicked");
    QVERIFY(view->popupOpen());
    QObject *searchTxt = page->findChild<QObject *>(QStringLiteral("searchTxt"));
    QVERIFY(searchTxt);
    // The view's flag changes at once, but the field may become visible later, so this part is
    // waited for.
    QVERIFY(ScreenHarness::waitFor([&] { return searchTxt->property("visible").toBool(); }));
    // The blank at the end matters: _ak47 alone would match AK-47, so a result of 0 proves that
    // the text was not trimmed on its way.
    searchTxt->setProperty("text", QStringLiteral("_ak47 "));
    QMetaObject::invokeMethod(searchTxt, "accepted");
    QVERIFY(!view->popupOpen());
    // The total counts all 10 items, including the one without a path that no term can find.
    QCOMPARE(view->summary(), QStringLiteral("0 of 10 items match \u201C_ak47 \u201D"));
    QObject *stateText = page->findChild<QObject *>(QStringLiteral("stateText"));
    QVERIFY(stateText);
    QVERIFY(stateText->property("visible").toBool());
    QCOMPARE(stateText->property("text").toString(), QStringLiteral("No item\u2019s picture path contains \u201C_ak47 \u201D."));

    QMetaObject::invokeMethod(openButton, "clicked");
    QCOMPARE(searchTxt->property("text").toString(), QStringLiteral("_ak47 "));
    searchTxt->setProperty("text", QStringLiteral("weapon_ak47"));
    QMetaObject::invokeMethod(page->findChild<QObject *>(QStringLiteral("searchButton")), "clicked");
    QCOMPARE(labels(*view->myList()), QStringList{"AK-47"});
    // The message takes the list's place only while nothing matches, so it has to go once a row is
    // found.
    QVERIFY(!stateText->property("visible").toBool());

    QMetaObject::invokeMethod(openButton, "clicked");
    // Had cancel handed this text over, the list would now show Knife instead of AK-47.
    searchTxt->setProperty("text", QStringLiteral("knife"));
    QMetaObject::invokeMethod(page->findChild<QObject *>(QStringLiteral("searchCancelButton")), "clicked");
    QVERIFY(!view->popupOpen());
    QCOMPARE(labels(*view->myList()), QStringList{"AK-47"});
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
}

void ItemSchemaTest::detailsShowTheItemWithTheBanner()
{
    ScreenHarness harness(dataPath(QStringLiteral("standin")));
    QVERIFY(harness.storage().write(cacheFile, servedForm(readFile(dataPath("items-schema.xml")), harness)));
    auto *view = harness.push<ItemSchemaView>(schemaKind);
    QVERIFY(ScreenHarness::waitFor([&] { return view->myList()->count() == fixtureItemCount; }));
    QVERIFY(!harness.ads().isVisible());

    view->openItem(0);
    auto *details = harness.current<viewsTools::ItemDetailsView>();
    QVERIFY(details);
    QCOMPARE(details->title(), QStringLiteral("Item Details"));
    QCOMPARE(details->itemName(), QStringLiteral("Desert Eagle"));
    QCOMPARE(details->itemType(), QStringLiteral("Pistol"));
    QCOMPARE(details->itemDescription(), QStringLiteral("As expensive as it is powerful."));
    QCOMPARE(details->picture(), QStringLiteral("http://%1/images/items/deagle.png").arg(harness.server().hostAndPort()));
    QVERIFY(harness.ads().isVisible());
    // Kept as a starting point, so that the later check counts only the showing caused by the
    // second details screen.
    const int shown = harness.ads().showCount();

    harness.stack().pop();
    // The banner belongs to the details and must be gone as soon as the list is back.
    QVERIFY(!harness.ads().isVisible());
    auto *again = harness.current<ItemSchemaView>();
    QVERIFY(ScreenHarness::waitFor([&] { return again->myList()->count() == fixtureItemCount; }));
    again->openItem(2);
    QVERIFY(harness.ads().isVisible());
    // Exactly one more: opening the details again shows the banner once, not several times.
    QCOMPARE(harness.ads().showCount(), shown + 1);
    // This item has no description, which reads as an empty text and not as that of the item
    // opened before.
    QCOMPARE(harness.current<viewsTools::ItemDetailsView>()->itemDescription(), QString());
    QCOMPARE(harness.server().requests(QStringLiteral("itemSchema")).size(), 0);
}

void ItemSchemaTest::pagesLoadWithoutWarnings()
{
    ScreenHarness harness(dataPath(QStringLiteral("standin")));
    auto *view = harness.push<ItemSchemaView>(schemaKind);
    QStringList warnings;
    QObject *page = harness.loadCurrentPage(&warnings);
    QVERIFY2(page, qPrintable(warnings.join(u'\n')));
    auto window = showInWindow(page);
    // With no cache file planted, the page goes through a whole first download while it is
    // displayed, so warnings from that time are caught too.
    QVERIFY(settles(view));

    // The title bar's drop-down entry forces a download.
    QObject *entry = page->findChild<QObject *>(QStringLiteral("downloadSchemaEntry"));
    QVERIFY(entry);
    QMetaObject::invokeMethod(entry, "triggered");
    QVERIFY(view->downloadingGroup());
    QVERIFY(ScreenHarness::waitFor([&] { return !view->downloadingGroup(); }));
    QVERIFY(settles(view));
    // One request from the first start and one from the menu entry.
    QCOMPARE(harness.server().requests(QStringLiteral("itemSchema")).size(), 2);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));

    // The details page adds to the same warning list, which was still empty just before, so a
    // warning found below comes from this step.
    view->openItem(1);
    page = harness.loadCurrentPage(&warnings);
    QVERIFY2(page, qPrintable(warnings.join(u'\n')));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
}

// Makes the application object the screens need and runs the slots. The moc output follows because
// the class is declared in this source file.
QTEST_MAIN(ItemSchemaTest)
#include "tst_itemschema.moc"
