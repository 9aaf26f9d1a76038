#include <QPointer>
#include <QtTest>

#include <algorithm>
#include <cmath>

#include <sys/stat.h>

#include "GOViews/BackPack.h"
#include "GOViews/CachedPicture.h"
#include "ItemsTestSupport.h"
#include "platform/Xml.h"
#include "support/ScreenHarness.h"

using GOViews::BackPack;
using standin::StandInServer;
using testing_support::ScreenHarness;
using namespace items_testing;

namespace {

const QString backPackKind = QStringLiteral("GOViews.BackPack");
const QString player = QStringLiteral("76561198092006615");
const QString playerFile = QStringLiteral("backpacks/76561198092006615.xml");
const QString emptyCell = QStringLiteral("qrc:/assets/qualities/0.png");

QVariant statsRecord(const QString &steamId)
{
    const QByteArray xml = "<playerstats><steamID>" + steamId.toHtmlEscaped().toUtf8() + "</steamID><stats/></playerstats>";
    return QVariant::fromValue(platform::xml::Document::parse(xml).root());
}

struct Item
{
    QString defindex;
    QString quality = QStringLiteral("4");
    QString level = QStringLiteral("1");
    QString attributes; // inner XML of <attributes>, or "-" for none at all
};

QByteArray inventoryXml(const QList<Item> &items)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<result>\n\t<status>1</status>\n\t<items>\n";
    for (const Item &item : items) {
        xml += "\t\t<item><defindex>" + item.defindex.toUtf8() + "</defindex><level>" + item.level.toUtf8()
             + "</level><quality>" + item.quality.toUtf8() + "</quality>";
        if (item.attributes != u"-")
            xml += "<attributes>" + item.attributes.toUtf8() + "</attributes>";
        xml += "</item>\n";
    }
    return xml + "\t</items>\n</result>\n";
}

// `count` items cycling through four definitions of the test schema.
QByteArray inventoryOf(int count)
{
    static const QStringList definitions{"1", "7", "42", "500"};
    QList<Item> items;
    for (int i = 0; i < count; ++i)
        items.append(Item{definitions.at(i % definitions.size()), QStringLiteral("4"), QString::number(i + 1), QString()});
    return inventoryXml(items);
}

QString attribute(int defindex, const QString &value)
{
    return QStringLiteral("<attribute><defindex>%1</defindex><value>%2</value></attribute>").arg(defindex).arg(value);
}

class Inventory
{
public:
    explicit Inventory(const QByteArray &inventory = {}, const QString &steamId = player)
        : harness(dataPath(QStringLiteral("standin")))
    {
        harness.storage().write(QStringLiteral("mySchema.xml"), servedForm(readFile(dataPath("items-schema.xml")), harness));
        if (!inventory.isNull())
            harness.server().setReply(QStringLiteral("steam/items/%1.xml").arg(steamId), inventory);
        record = statsRecord(steamId);
    }

    BackPack *open()
    {
        view = harness.push<BackPack>(backPackKind, record);
        return view;
    }
    // Opens the screen and waits for the first page and the save fetch.
    BackPack *openAndSettle(int requests = 2)
    {
        open();
        if (!ScreenHarness::waitFor([&] {
                return view && !view->myBusy() && harness.server().requests(QStringLiteral("playerItems")).size() >= requests;
            }))
            return nullptr;
        QTest::qWait(50);
        return view;
    }

    ScreenHarness harness;
    QVariant record;
    QPointer<BackPack> view;
};

// A PNG made here: one colour with a cross (it compresses to little, as real item pictures of
// that size do), or noise, which does not compress.
QByteArray pngOf(const QSize &size, bool noise = false)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0x33, 0x66, 0x99));
    if (noise) {
        quint32 state = 12345;
        for (int y = 0; y < size.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < size.width(); ++x) {
                state = state * 1664525u + 1013904223u;
                line[x] = 0xFF000000u | (state >> 8);
            }
        }
    } else {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, size.height() / 2, 0xFFFFFFFF);
        for (int y = 0; y < size.height(); ++y)
            image.setPixel(size.width() / 2, y, 0xFFFFFFFF);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", noise ? 0 : 9);
    return png;
}

// The pictures drawn in the window (its pop-ups included), in item order.
void collectPictures(QQuickItem *item, QList<GOViews::CachedPicture *> &pictures)
{
    if (auto *picture = qobject_cast<GOViews::CachedPicture *>(item))
        pictures.append(picture);
    for (QQuickItem *child : item->childItems())
        collectPictures(child, pictures);
}

QList<GOViews::CachedPicture *> picturesNamed(QQuickWindow &window, const QString &prefix)
{
    QList<GOViews::CachedPicture *> all;
    collectPictures(window.contentItem(), all);
    QList<GOViews::CachedPicture *> named;
    for (GOViews::CachedPicture *picture : all) {
        if (picture->objectName().startsWith(prefix))
            named.append(picture);
    }
    return named;
}

// Decoded no larger than the item draws it, in device pixels (one pixel for rounding).
bool decodedAtDrawnSize(const GOViews::CachedPicture &picture)
{
    const qreal ratio = picture.window() ? picture.window()->effectiveDevicePixelRatio() : 1.0;
    const QSize size = picture.pictureSize();
    return !size.isEmpty() && size.width() <= std::ceil(picture.width() * ratio) + 1
        && size.height() <= std::ceil(picture.height() * ratio) + 1;
}

ino_t inodeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

class InventoryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void requestsAndSavesTheInventory();
    void paging_data();
    void paging();
    void emptyRepliesShowNoItems_data();
    void emptyRepliesShowNoItems();
    void qualities_data();
    void qualities();
    void counters_data();
    void counters();
    void realInventoryAgainstPackagedSchema();

    void handsOverWithoutUsableSchema_data();
    void handsOverWithoutUsableSchema();
    void offlineShowsAndRewritesTheCachedFile_data();
    void offlineShowsAndRewritesTheCachedFile();
    void stopsWhenServerAndCacheFail();
    void unsafeSteamIdNeverNamesAFile_data();
    void unsafeSteamIdNeverNamesAFile();

    void popUpOpensOnlyOnItems();
    void leavingClosesThePopUp();
    void picturesAreFetchedOncePerVisit();
    void pictureCacheLoadsOnlyKnownSchemes_data();
    void pictureCacheLoadsOnlyKnownSchemes();
    void hugePicturesAreDrawnAtTheirCellSize();
    void picturesAreDecodedForTheirArea_data();
    void picturesAreDecodedForTheirArea();
    void picturesAreDecodedOffTheUiThread();
    void pictureCacheKeepsToItsCapacity();
    void numbersAreReadAsDecimals_data();
    void numbersAreReadAsDecimals();
};

void InventoryTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    qputenv("QT_QUICK_CONTROLS_MATERIAL_THEME", "Dark"); // as the app's window sets it
}

void InventoryTest::requestsAndSavesTheInventory()
{
    Inventory inventory(inventoryOf(3));
    BackPack *view = inventory.openAndSettle();
    QVERIFY(view);
    QCOMPARE(view->title(), QStringLiteral("Inventory"));
    const QString expected = QStringLiteral("/IEconItems_730/GetPlayerItems/v0001/?key=%1&language=en&format=xml&SteamID=%2")
                                 .arg(inventory.harness.settings().steamApiKey, player);
    // Once to be shown, once as raw bytes to be saved.
    QCOMPARE(inventory.harness.server().requests(QStringLiteral("playerItems")), (QStringList{expected, expected}));
    QCOMPARE(inventory.harness.storage().read(playerFile).value_or(QByteArray()),
             inventory.harness.server().servedBody(QStringLiteral("steam/items/%1.xml").arg(player)));
    QCOMPARE(names(*view), positions(0, 3));
    QCOMPARE(view->cells()->imageAt(1), QStringLiteral("http://%1/images/items/ak47.png").arg(inventory.harness.server().hostAndPort()));
    QCOMPARE(view->returnURL(QStringLiteral("7")), view->cells()->imageAt(1));
    QCOMPARE(view->returnURL(QStringLiteral("07.0")), view->cells()->imageAt(1)); // compared as numbers
    QCOMPARE(view->returnURL(QStringLiteral("9999")), QString());
}

void InventoryTest::paging_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("buttons");
    QTest::newRow("0 items") << 0 << 0 << true;
    QTest::newRow("1 item") << 1 << 1 << false;
    QTest::newRow("25 items") << 25 << 1 << false;
    QTest::newRow("26 items") << 26 << 2 << true;
    QTest::newRow("51 items") << 51 << 3 << true;
}

void InventoryTest::paging()
{
    QFETCH(int, count);
    QFETCH(int, pages);
    QFETCH(bool, buttons);
    Inventory inventory(inventoryOf(count));
    BackPack *view = inventory.openAndSettle();
    QVERIFY(view);
    QCOMPARE(view->totalPages(), pages);
    QCOMPARE(view->currentPage(), 1);
    QCOMPARE(view->pagingVisible(), buttons);
    QCOMPARE(names(*view), positions(0, qMin(count, 25)));

    view->loadPrev();
    QCOMPARE(view->currentPage(), 1);
    for (int page = 2; page <= pages; ++page) {
        view->loadNext();
        QCOMPARE(view->currentPage(), page);
        const int first = (page - 1) * 25;
        QCOMPARE(names(*view), positions(first, qMin(count - first, 25)));
        for (int k = count - first; k < 25; ++k) {
            QCOMPARE(view->cells()->backgroundAt(k), emptyCell);
            QCOMPARE(view->cells()->imageAt(k), QString());
        }
    }
    const int last = qMax(pages, 1);
    view->loadNext();
    QCOMPARE(view->currentPage(), last);
    QCOMPARE(view->pageIndicator(), pages == 0 ? QStringLiteral("No items") : QStringLiteral("Page %1 of %2").arg(last).arg(pages));
    view->loadPrev();
    QCOMPARE(view->currentPage(), qMax(last - 1, 1));
    QCOMPARE(view->pagingVisible(), buttons);
    QCOMPARE(inventory.harness.server().requests(QStringLiteral("playerItems")).size(), 2);
}

void InventoryTest::emptyRepliesShowNoItems_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("replacesTheFile");
    QTest::newRow("no item") << QByteArray("<result><status>1</status><items></items></result>") << int(StandInServer::Fault::None) << true;
    QTest::newRow("no items element") << QByteArray("<result><status>15</status></result>") << int(StandInServer::Fault::None) << true;
    // No root at all: no inventory reply, so the last good copy stays.
    QTest::newRow("empty body") << QByteArray() << int(StandInServer::Fault::EmptyBody) << false;
}

void InventoryTest::emptyRepliesShowNoItems()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, fault);
    QFETCH(bool, replacesTheFile);
    Inventory inventory(reply);
    inventory.harness.storage().write(playerFile, inventoryOf(30));
    inventory.harness.server().setFault(QStringLiteral("playerItems"), StandInServer::Fault(fault));
    BackPack *view = inventory.openAndSettle();
    QVERIFY(view);
    QCOMPARE(view->totalPages(), 0);
    QVERIFY(view->pagingVisible());
    QCOMPARE(names(*view), positions(0, 0));
    QCOMPARE(view->cells()->backgroundAt(24), emptyCell);
    // An empty inventory replaces the cached one.
    QCOMPARE(inventory.harness.storage().read(playerFile).value_or(QByteArray("missing")),
             replacesTheFile ? reply : inventoryOf(30));
}

void InventoryTest::qualities_data()
{
    QTest::addColumn<QString>("quality");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("nameColor");
    QTest::newRow("0 normal") << "0" << "qrc:/assets/qualities/0.png" << "#ffffff";
    QTest::newRow("1 genuine") << "1" << "qrc:/assets/qualities/1.png" << "#4d7455";
    QTest::newRow("3 unusual") << "3" << "qrc:/assets/qualities/3.png" << "#8650ac";
    QTest::newRow("4 unique") << "4" << "qrc:/assets/qualities/4.png" << "#ffffff";
    QTest::newRow("9 strange") << "9" << "qrc:/assets/qualities/9.png" << "#cf6a32";
    QTest::newRow("12 tournament") << "12" << "qrc:/assets/qualities/12.png" << "#8650ac";
    QTest::newRow("13 last in the table") << "13" << "qrc:/assets/qualities/13.png" << "#ffffff";
    QTest::newRow("14 default colour") << "14" << "qrc:/assets/qualities/14.png" << "";
    QTest::newRow("20 default colour") << "20" << "qrc:/assets/qualities/20.png" << "";
    QTest::newRow("not a number") << "../x" << "qrc:/assets/qualities/0.png" << "";
}

void InventoryTest::qualities()
{
    QFETCH(QString, quality);
    QFETCH(QString, background);
    QFETCH(QString, nameColor);
    Inventory inventory(inventoryXml({Item{QStringLiteral("7"), quality, QStringLiteral("3"), QString()}}));
    BackPack *view = inventory.openAndSettle();
    QVERIFY(view);
    QCOMPARE(view->cells()->backgroundAt(0), background);
    view->openPopUp(QStringLiteral("0"));
    QVERIFY(view->popupOpen());
    QCOMPARE(view->popupName(), QStringLiteral("AK-47"));
    QCOMPARE(view->popupNameColor(), nameColor);
    QCOMPARE(view->popupLevel(), QStringLiteral("Level 3"));
    QVERIFY(QFile::exists(background.mid(3)));
}

void InventoryTest::counters_data()
{
    QTest::addColumn<QString>("defindex");
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("counter");
    QTest::addColumn<QString>("counter2");
    // Schema: 1 has no counter type attributes; 7 has "kill eater score type" 1; 500 has both
    // types (1 and 0); 4001 only "kill eater score type 2" = 5, a type the schema does not name.
    QTest::newRow("80 without the schema's type: type 0") << "1" << attribute(80, "590") << "Kills: 590" << "";
    QTest::newRow("80 with the schema's type 1") << "7" << attribute(80, "12") << "OCMVPs: 12" << "";
    QTest::newRow("294 with type 2 of the schema") << "500" << attribute(294, "7") << "" << "Kills: 7";
    QTest::newRow("both counters") << "500" << attribute(80, "3") + attribute(294, "4") << "OCMVPs: 3" << "Kills: 4";
    QTest::newRow("294 without the schema's type 2") << "7" << attribute(294, "9") << "" << "Kills: 9";
    QTest::newRow("type the schema does not name") << "4001" << attribute(294, "2") << "" << ": 2";
    QTest::newRow("item missing from the schema") << "1339" << attribute(80, "5") << "Kills: 5" << "";
    QTest::newRow("count in shortest form") << "1" << attribute(80, "0590.50") << "Kills: 590.5" << "";
    QTest::newRow("count not a number") << "1" << attribute(80, "many") << "Kills: NaN" << "";
    QTest::newRow("80 without a value") << "1" << "<attribute><defindex>80</defindex></attribute>" << "" << "";
    QTest::newRow("other attributes only") << "1" << attribute(6, "1138032640") << "" << "";
    QTest::newRow("empty attributes") << "1" << "" << "" << "";
    QTest::newRow("no attributes child") << "1" << "-" << "" << "";
}

void InventoryTest::counters()
{
    QFETCH(QString, defindex);
    QFETCH(QString, attributes);
    QFETCH(QString, counter);
    QFETCH(QString, counter2);
    Inventory inventory(inventoryXml({Item{defindex, QStringLiteral("9"), QStringLiteral("2"), attributes}}));
    BackPack *view = inventory.openAndSettle();
    QVERIFY(view);
    view->openPopUp(QStringLiteral("0"));
    QVERIFY(view->popupOpen());
    QCOMPARE(view->popupCounter(), counter);
    QCOMPARE(view->popupCounter2(), counter2);
}

// The real reply against the real schema: item 9 (defindex 1339) is not in the schema, item 12
// carries the kill counter.
void InventoryTest::realInventoryAgainstPackagedSchema()
{
    Inventory inventory(readFile(dataPath("GetPlayerItems-730.xml")));
    QVERIFY(inventory.harness.storage().write(QStringLiteral("mySchema.xml"), packagedSchema()));
    BackPack *view = inventory.openAndSettle();
    QVERIFY(view);
    QCOMPARE(view->totalPages(), 2);
    QCOMPARE(view->pageIndicator(), QStringLiteral("Page 1 of 2"));
    QCOMPARE(view->cells()->nameAt(9), QStringLiteral("9"));
    QCOMPARE(view->cells()->imageAt(9), QString());
    QCOMPARE(view->cells()->backgroundAt(9), QStringLiteral("qrc:/assets/qualities/4.png"));
    view->openPopUp(QStringLiteral("9"));
    QCOMPARE(view->popupName(), QString());
    view->closePopUp();

    view->openPopUp(QStringLiteral("12"));
    QCOMPARE(view->popupName(), QStringLiteral("USP-S"));
    QCOMPARE(view->popupNameColor(), QStringLiteral("#cf6a32"));
    QCOMPARE(view->popupLevel(), QStringLiteral("Level 1"));
    QCOMPARE(view->popupCounter(), QStringLiteral("Kills: 590"));
    QCOMPARE(view->popupCounter2(), QString());
    QVERIFY(view->popupImage().contains(QStringLiteral("weapon_usp_silencer")));
    view->closePopUp();

    view->loadNext();
    QCOMPARE(names(*view), positions(25, 9));
}

void InventoryTest::handsOverWithoutUsableSchema_data()
{
    QTest::addColumn<QByteArray>("schema");
    QTest::addColumn<bool>("missing");
    QTest::newRow("no file") << QByteArray() << true;
    QTest::newRow("empty file") << QByteArray() << false;
    QTest::newRow("not XML") << QByteArray("<result><items>") << false;
    QTest::newRow("another document") << QByteArray("<html><body>Sorry</body></html>") << false;
}

void InventoryTest::handsOverWithoutUsableSchema()
{
    QFETCH(QByteArray, schema);
    QFETCH(bool, missing);
    Inventory inventory(inventoryOf(3));
    if (missing)
        QVERIFY(inventory.harness.storage().remove(QStringLiteral("mySchema.xml")));
    else
        QVERIFY(inventory.harness.storage().write(QStringLiteral("mySchema.xml"), schema));
    inventory.open();
    QVERIFY(ScreenHarness::waitFor([&] { return inventory.harness.stack().currentKind() == u"viewsTools.ItemSchemaView"; }));
    QCOMPARE(inventory.harness.stack().kinds(), (QStringList{"viewsTools.MenuView", "viewsTools.ItemSchemaView"}));
    QCOMPARE(inventory.harness.server().requests(QStringLiteral("playerItems")).size(), 0);
}

void InventoryTest::offlineShowsAndRewritesTheCachedFile_data()
{
    QTest::addColumn<bool>("serverDown");
    QTest::newRow("no network") << true;
    QTest::newRow("server error") << false;
}

// The cached reply is shown, then read again and written back byte for byte.
void InventoryTest::offlineShowsAndRewritesTheCachedFile()
{
    QFETCH(bool, serverDown);
    Inventory inventory(inventoryOf(3));
    const QByteArray cached = inventoryOf(27);
    QVERIFY(inventory.harness.storage().write(playerFile, cached));
    const ino_t before = inodeOf(inventory.harness.storage().absolutePath(playerFile));
    if (serverDown)
        inventory.harness.server().stop();
    else
        inventory.harness.server().setFault(QStringLiteral("playerItems"), StandInServer::Fault::Http500);
    BackPack *view = inventory.openAndSettle(serverDown ? 0 : 1);
    QVERIFY(view);
    QVERIFY(ScreenHarness::waitFor([&] { return inodeOf(inventory.harness.storage().absolutePath(playerFile)) != before; }));
    QCOMPARE(view->totalPages(), 2);
    QCOMPARE(names(*view), positions(0, 25));
    QCOMPARE(inventory.harness.storage().read(playerFile).value_or(QByteArray()), cached);
    QCOMPARE(inventory.harness.server().requests(QStringLiteral("playerItems")).size(), serverDown ? 0 : 1);
}

void InventoryTest::stopsWhenServerAndCacheFail()
{
    Inventory inventory(inventoryOf(3));
    inventory.harness.server().setFault(QStringLiteral("playerItems"), StandInServer::Fault::Http500);
    BackPack *view = inventory.open();
    QVERIFY(ScreenHarness::waitFor([&] { return !view->myBusy(); }));
    QTest::qWait(200);
    QCOMPARE(inventory.harness.server().requests(QStringLiteral("playerItems")).size(), 1);
    QCOMPARE(view->pageIndicator(), QStringLiteral("Inventory unavailable"));
    QCOMPARE(names(*view), positions(0, 0));
    QVERIFY(!inventory.harness.storage().exists(playerFile));
}

void InventoryTest::unsafeSteamIdNeverNamesAFile_data()
{
    QTest::addColumn<QString>("steamId");
    QTest::addColumn<bool>("serverFails");
    QTest::newRow("climbs out") << "../../mySchema" << false;
    QTest::newRow("climbs out, offline") << "../../mySchema" << true;
    QTest::newRow("not only digits") << "7656119809200661x" << false;
    QTest::newRow("empty") << "" << true;
}

void InventoryTest::unsafeSteamIdNeverNamesAFile()
{
    QFETCH(QString, steamId);
    QFETCH(bool, serverFails);
    Inventory inventory(inventoryOf(2), QStringLiteral("_default"));
    inventory.record = statsRecord(steamId);
    if (serverFails)
        inventory.harness.server().setFault(QStringLiteral("playerItems"), StandInServer::Fault::Http500);
    const QByteArray schema = inventory.harness.storage().read(QStringLiteral("mySchema.xml")).value_or(QByteArray());
    BackPack *view = inventory.open();
    QVERIFY(ScreenHarness::waitFor([&] { return !view->myBusy(); }));
    QTest::qWait(200);
    QCOMPARE(inventory.harness.server().requests(QStringLiteral("playerItems")).size(), 1);
    QCOMPARE(QDir(inventory.harness.storageDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"mySchema.xml"});
    QCOMPARE(inventory.harness.storage().read(QStringLiteral("mySchema.xml")).value_or(QByteArray()), schema);
}

void InventoryTest::popUpOpensOnlyOnItems()
{
    Inventory inventory(inventoryOf(2));
    BackPack *view = inventory.openAndSettle();
    QVERIFY(view);
    view->openPopUp(view->cells()->nameAt(5)); // an empty cell
    QVERIFY(!view->popupOpen());
    view->openPopUp(QStringLiteral("99"));
    QVERIFY(!view->popupOpen());
    view->openPopUp(view->cells()->nameAt(1));
    QVERIFY(view->popupOpen());
    QCOMPARE(view->popupName(), QStringLiteral("AK-47"));
    view->openPopUp(view->cells()->nameAt(0)); // a tap while open only closes
    QVERIFY(!view->popupOpen());
}

void InventoryTest::leavingClosesThePopUp()
{
    Inventory inventory(inventoryOf(2));
    QPointer<BackPack> view = inventory.openAndSettle();
    QVERIFY(view);
    view->openPopUp(QStringLiteral("0"));
    QSignalSpy changed(view.data(), &BackPack::popupChanged);
    inventory.harness.stack().pop();
    QCOMPARE(changed.size(), 1);
    QVERIFY(!view || !view->popupOpen());
}

// Every picture of the visit, backgrounds, item pictures and the pop-up's, comes through the
// screen's own cache: shown again on another page or in the pop-up, it is not fetched again.
// A new visit has a new cache.
void InventoryTest::picturesAreFetchedOncePerVisit()
{
    Inventory inventory(inventoryOf(30));
    BackPack *view = inventory.openAndSettle();
    QVERIFY(view);
    QStringList warnings;
    QObject *page = inventory.harness.loadCurrentPage(&warnings);
    QVERIFY2(page, qPrintable(warnings.join(u'\n')));
    auto window = showInWindow(page);
    auto pictureRequests = [&] { return inventory.harness.server().requests(QStringLiteral("image")); };
    QVERIFY(ScreenHarness::waitFor([&] { return pictureRequests().size() == 4; }));

    view->loadNext();
    view->loadPrev();
    view->loadNext();
    view->openPopUp(QStringLiteral("26"));
    QVERIFY(ScreenHarness::waitFor([&] { return page->findChild<QObject *>(QStringLiteral("itemName")); }));
    QTest::qWait(100);
    QStringList requests = pictureRequests();
    requests.sort();
    QCOMPARE(requests, (QStringList{"/images/items/ak47.png", "/images/items/bayonet.png",
                                    "/images/items/deagle.png", "/images/items/knife.png"}));
    QCOMPARE(view->cache()->fetchCount(), 4);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));

    window.reset();
    inventory.harness.stack().pop();
    inventory.open();
    QVERIFY(inventory.view);
    inventory.harness.loadCurrentPage(&warnings);
    QVERIFY(ScreenHarness::waitFor([&] { return pictureRequests().size() == 8; }));
}

void InventoryTest::pictureCacheLoadsOnlyKnownSchemes_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("immediate");
    QTest::addColumn<bool>("fetched");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("packaged") << "qrc:/assets/qualities/3.png" << true << false << true;
    QTest::newRow("packaged, missing") << "qrc:/assets/qualities/nothing.png" << true << false << false;
    QTest::newRow("stand-in picture") << "http://{{HOST}}/images/items/ak47.png" << false << true << true;
    QTest::newRow("not found") << "http://{{HOST}}/nothing-here" << false << true << false;
    QTest::newRow("local file") << "file:///etc/hostname" << true << false << false;
    QTest::newRow("data address") << "data:image/png;base64,AAAA" << true << false << false;
}

// Each address is asked for at most once while the cache lives, loaded or not.
void InventoryTest::pictureCacheLoadsOnlyKnownSchemes()
{
    QFETCH(QString, address);
    QFETCH(bool, immediate);
    QFETCH(bool, fetched);
    QFETCH(bool, loaded);
    ScreenHarness harness(dataPath(QStringLiteral("standin")));
    const QUrl url(QString(address).replace(QStringLiteral("{{HOST}}"), harness.server().hostAndPort()));
    GOViews::PictureCache cache(harness.context().http);
    QSignalSpy ready(&cache, &GOViews::PictureCache::ready);

    const QSize area(64, 64);
    const QImage first = cache.image(url, area);
    QCOMPARE(cache.isLoading(url), !immediate);
    QCOMPARE(cache.image(url, area).isNull(), first.isNull());
    if (!immediate)
        QVERIFY(ready.wait());
    QCOMPARE(cache.image(url, area).isNull(), !loaded);
    QCOMPARE(cache.fetchCount(), fetched ? 1 : 0);
    QCOMPARE(harness.server().requests().size(), fetched ? 1 : 0);
}

// Pictures of 5600x5600 pixels are decoded for the cells (and the pop-up) that draw them, not
// at their own size, and the cache stays within its capacity.
void InventoryTest::hugePicturesAreDrawnAtTheirCellSize()
{
    Inventory inventory(inventoryOf(25));
    const QByteArray huge = pngOf(QSize(5600, 5600));
    for (const char *path : {"/images/items/deagle.png", "/images/items/ak47.png", "/images/items/knife.png", "/images/items/bayonet.png"})
        QVERIFY(inventory.harness.server().setPicture(QString::fromLatin1(path), huge));
    BackPack *view = inventory.openAndSettle();
    QVERIFY(view);
    QStringList warnings;
    QObject *page = inventory.harness.loadCurrentPage(&warnings);
    QVERIFY2(page, qPrintable(warnings.join(u'\n')));
    auto window = showInWindow(page);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QList<GOViews::CachedPicture *> pictures = picturesNamed(*window, QStringLiteral("image"));
    QCOMPARE(pictures.size(), 25);
    QVERIFY(ScreenHarness::waitFor([&] {
        return std::all_of(pictures.begin(), pictures.end(), [](auto *picture) { return picture->isReady(); });
    }, 30000));
    for (GOViews::CachedPicture *picture : pictures)
        QVERIFY2(decodedAtDrawnSize(*picture), qPrintable(picture->objectName()));
    QVERIFY(view->cache()->heldBytes() <= view->cache()->capacity());

    view->openPopUp(QStringLiteral("1"));
    GOViews::CachedPicture *popupPicture = nullptr;
    QVERIFY(ScreenHarness::waitFor([&] {
        const QList<GOViews::CachedPicture *> shown = picturesNamed(*window, QString());
        const auto found = std::find_if(shown.begin(), shown.end(), [&](auto *picture) {
            return picture->objectName().isEmpty() && picture->source() == QUrl(view->popupImage());
        });
        popupPicture = found == shown.end() ? nullptr : *found;
        return popupPicture && popupPicture->isReady();
    }, 30000));
    QVERIFY(decodedAtDrawnSize(*popupPicture));
    QVERIFY(popupPicture->pictureSize().width() > pictures.at(1)->pictureSize().width()); // its own size, not the cell's
    QCOMPARE(view->cache()->fetchCount(), 4);
    QVERIFY(view->cache()->heldBytes() <= view->cache()->capacity());
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
}

void InventoryTest::picturesAreDecodedForTheirArea_data()
{
    QTest::addColumn<QSize>("own");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<bool>("cover");
    QTest::addColumn<QSize>("decoded");
    QTest::newRow("square into a cell") << QSize(5600, 5600) << QSize(64, 80) << false << QSize(64, 64);
    QTest::newRow("wide, fitted") << QSize(4000, 1000) << QSize(100, 100) << false << QSize(100, 25);
    QTest::newRow("wide, covering") << QSize(4000, 1000) << QSize(100, 100) << true << QSize(400, 100);
    QTest::newRow("tall, fitted") << QSize(300, 6000) << QSize(100, 100) << false << QSize(5, 100);
    QTest::newRow("small, never enlarged") << QSize(128, 128) << QSize(300, 300) << false << QSize(128, 128);
}

void InventoryTest::picturesAreDecodedForTheirArea()
{
    QFETCH(QSize, own);
    QFETCH(QSize, area);
    QFETCH(bool, cover);
    QFETCH(QSize, decoded);
    ScreenHarness harness(dataPath(QStringLiteral("standin")));
    const QByteArray png = pngOf(own);
    QVERIFY(harness.server().setPicture(QStringLiteral("/images/own.png"), png));
    const QUrl url(QStringLiteral("http://%1/images/own.png").arg(harness.server().hostAndPort()));
    GOViews::PictureCache cache(harness.context().http);
    QSignalSpy ready(&cache, &GOViews::PictureCache::ready);
    const GOViews::PictureCache::Fit fit = cover ? GOViews::PictureCache::Fit::Cover : GOViews::PictureCache::Fit::Inside;
    QVERIFY(cache.image(url, area, fit).isNull());
    QVERIFY(ready.wait());
    QCOMPARE(cache.image(url, area, fit).size(), decoded);
    // The body and the picture at that size, nothing at the picture's own size.
    QCOMPARE(cache.heldBytes(), qint64(png.size()) + cache.image(url, area, fit).sizeInBytes());
}

// Asking for a downloaded picture never decodes it in the call: the call returns at once, the
// decode runs on a worker and ready() follows, for the first size and for each other one. A
// cache that goes while a decode runs drops its picture.
void InventoryTest::picturesAreDecodedOffTheUiThread()
{
    ScreenHarness harness(dataPath(QStringLiteral("standin")));
    QVERIFY(harness.server().setPicture(QStringLiteral("/images/big.png"), pngOf(QSize(3000, 3000))));
    QByteArray cut = pngOf(QSize(600, 600), true);
    cut.truncate(cut.size() / 2); // a picture by its header, not by its data
    QVERIFY(harness.server().setPicture(QStringLiteral("/images/cut.png"), cut));
    const QUrl url(QStringLiteral("http://%1/images/big.png").arg(harness.server().hostAndPort()));
    const QUrl cutUrl(QStringLiteral("http://%1/images/cut.png").arg(harness.server().hostAndPort()));
    const QSize cell(64, 64), popup(256, 256);

    auto cache = std::make_unique<GOViews::PictureCache>(harness.context().http);
    QSignalSpy ready(cache.get(), &GOViews::PictureCache::ready);
    QVERIFY(cache->image(url, cell).isNull());
    QVERIFY(ready.wait());
    QCOMPARE(cache->image(url, cell).size(), cell);

    QVERIFY(cache->image(url, popup).isNull());
    QVERIFY(cache->isDecoding(url, popup));
    QVERIFY(cache->image(url, popup).isNull()); // asked again meanwhile: one decode
    QVERIFY(ready.wait());
    QVERIFY(!cache->isDecoding(url, popup));
    QCOMPARE(cache->image(url, popup).size(), popup);
    QCOMPARE(cache->fetchCount(), 1);

    QVERIFY(cache->image(cutUrl, cell).isNull());
    QVERIFY(ready.wait());
    QVERIFY(cache->image(cutUrl, cell).isNull());
    QVERIFY(!cache->isLoading(cutUrl));
    QVERIFY(!cache->isDecoding(cutUrl, cell));
    QCOMPARE(cache->fetchCount(), 2);

    QVERIFY(cache->image(url, QSize(128, 128)).isNull());
    QVERIFY(cache->isDecoding(url, QSize(128, 128)));
    cache.reset();
}

// Bodies and decoded pictures together never exceed the capacity; what fell out is fetched
// again when asked for, and a body larger than the whole cache fails once, for good.
void InventoryTest::pictureCacheKeepsToItsCapacity()
{
    ScreenHarness harness(dataPath(QStringLiteral("standin")));
    GOViews::PictureCache cache(harness.context().http);
    cache.setCapacity(1024 * 1024);
    const QByteArray noise = pngOf(QSize(300, 300), true); // about 270 kB
    QVERIFY(noise.size() > 200 * 1024);
    QList<QUrl> urls;
    for (int i = 0; i < 8; ++i) {
        const QString path = QStringLiteral("/images/noise%1.png").arg(i);
        QVERIFY(harness.server().setPicture(path, noise));
        urls.append(QUrl(QStringLiteral("http://%1%2").arg(harness.server().hostAndPort(), path)));
    }
    QSignalSpy ready(&cache, &GOViews::PictureCache::ready);
    const QSize area(100, 100);
    for (const QUrl &url : urls) {
        cache.image(url, area);
        QVERIFY(ready.wait());
        QVERIFY(!cache.image(url, area).isNull());
        QVERIFY(cache.heldBytes() <= cache.capacity());
    }
    QCOMPARE(cache.fetchCount(), 8);
    QVERIFY(cache.image(urls.constFirst(), area).isNull()); // fell out: fetched again
    QVERIFY(cache.isLoading(urls.constFirst()));
    QVERIFY(ready.wait());
    QVERIFY(!cache.image(urls.constFirst(), area).isNull());
    QCOMPARE(cache.fetchCount(), 9);

    const QString tooLarge = QStringLiteral("/images/too-large.png");
    QVERIFY(harness.server().setPicture(tooLarge, pngOf(QSize(700, 700), true)));
    const QUrl tooLargeUrl(QStringLiteral("http://%1%2").arg(harness.server().hostAndPort(), tooLarge));
    cache.image(tooLargeUrl, area);
    QVERIFY(ready.wait());
    QVERIFY(cache.image(tooLargeUrl, area).isNull());
    QVERIFY(!cache.isLoading(tooLargeUrl));
    QCOMPARE(cache.fetchCount(), 10);
    QVERIFY(cache.heldBytes() <= cache.capacity());
}

void InventoryTest::numbersAreReadAsDecimals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("whole") << "80" << 80.0;
    QTest::newRow("blanks around") << " \t80\n" << 80.0;
    QTest::newRow("leading zeros") << "0080" << 80.0;
    QTest::newRow("point") << "80.0" << 80.0;
    QTest::newRow("exponent") << "8e1" << 80.0;
    QTest::newRow("plus") << "+80" << 80.0;
    QTest::newRow("minus") << "-1.5" << -1.5;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("blank") << "  " << 0.0;
    QTest::newRow("word") << "eighty" << nan;
    QTest::newRow("hexadecimal") << "0x50" << nan;
    QTest::newRow("trailing text") << "80 kills" << nan;
    QTest::newRow("infinity word") << "inf" << nan;
    QTest::newRow("too large") << "1e400" << std::numeric_limits<double>::infinity();
    QTest::newRow("too small") << "1e-400" << 0.0;
}

void InventoryTest::numbersAreReadAsDecimals()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    const double read = GOViews::BackPackSchema::readNumber(text);
    if (std::isnan(number))
        QVERIFY(std::isnan(read));
    else
        QCOMPARE(read, number);
}

QTEST_MAIN(InventoryTest)
#include "tst_inventory.moc"
