#include <QtTest>

#include "services/CatalogueDownload.h"
#include "services/ItemCatalogue.h"
#include "services/Settings.h"

using services::ItemCatalogue;

namespace {

QByteArray fixture(const char *file)
{
    QFile in(QStringLiteral(VORANDEL_TEST_DATA "/items/catalogue/") + QLatin1String(file));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// The cache file's form around one file's array.
QByteArray cacheOf(const char *file, const QByteArray &array)
{
    return ItemCatalogue::combine({{QByteArray(file), array}});
}

std::shared_ptr<const ItemCatalogue> readOne(const QByteArray &array, const char *file = "skins.json")
{
    return ItemCatalogue::read(cacheOf(file, array));
}

QString text(std::string_view view)
{
    return ItemCatalogue::text(view);
}

QStringList names(const QList<ItemCatalogue::Ref> &refs)
{
    QStringList all;
    for (const ItemCatalogue::Ref &ref : refs)
        all.append(text(ref.name));
    return all;
}

} // namespace

class ItemCatalogueTest : public QObject
{
    Q_OBJECT

private slots:
    void readsEveryFieldOfASkin();
    void readsEveryFileAsItsKind();
    void oddFields_data();
    void oddFields();
    void refusedCaches_data();
    void refusedCaches();
    void catalogueFiles_data();
    void catalogueFiles();
    void hugeTextsAreCut();
    void searchByName_data();
    void searchByName();
    void picturesOnTheirHost_data();
    void picturesOnTheirHost();
    void catalogueFolder_data();
    void catalogueFolder();
};

void ItemCatalogueTest::readsEveryFieldOfASkin()
{
    const auto catalogue = readOne(fixture("skins.json"));
    QVERIFY(catalogue);
    QCOMPARE(catalogue->size(), 4);
    const ItemCatalogue::Item &ak = catalogue->item(0);
    QCOMPARE(ak.kind, ItemCatalogue::Kind::Skin);
    QCOMPARE(text(ak.id), QStringLiteral("skin-900001"));
    QCOMPARE(text(ak.name), QStringLiteral("AK-47 | Harbour Lights"));
    QCOMPARE(text(ak.description), QStringLiteral("Painted with a night-time harbour in blue and amber.\\n\\n<i>Every light is a ship coming home</i>"));
    QCOMPARE(text(ak.rarity), QStringLiteral("Classified"));
    QCOMPARE(text(ak.rarityColor), QStringLiteral("#d32ce6"));
    QCOMPARE(text(ak.weapon), QStringLiteral("AK-47"));
    QCOMPARE(text(ak.category), QStringLiteral("Rifles"));
    QCOMPARE(text(ak.pattern), QStringLiteral("Harbour Lights"));
    QCOMPARE(text(ak.team), QStringLiteral("Terrorist"));
    QCOMPARE(ak.minFloat, 0.0);
    QCOMPARE(ak.maxFloat, 0.7);
    QVERIFY(ak.stattrak);
    QVERIFY(!ak.souvenir);
    QCOMPARE(names(catalogue->collections(ak)), QStringList{QStringLiteral("The Harbour Collection")});
    QCOMPARE(names(catalogue->cases(ak)), QStringList{QStringLiteral("Demo Weapon Case")});
    QCOMPARE(text(catalogue->cases(ak).first().image),
             QStringLiteral("https://raw.githubusercontent.com/ByMykel/counter-strike-image-tracker/main/static/panorama/"
                            "images/econ/weapon_cases/crate_demo_1_png.png"));
    QVERIFY(text(ak.image).endsWith(QStringLiteral("/weapon_ak47_cu_ak47_harbour_light_png.png")));

    const ItemCatalogue::Item &deagle = catalogue->item(1);
    QVERIFY(!deagle.stattrak);
    QVERIFY(deagle.souvenir);
    QCOMPARE(deagle.minFloat, 0.06);
    QCOMPARE(names(catalogue->cases(deagle)), QStringList{QStringLiteral("Demo Major Souvenir Package")});
    // The knife's description is null, its collections an empty list.
    QCOMPARE(text(catalogue->item(2).description), QString());
    QCOMPARE(catalogue->collections(catalogue->item(2)).size(), 0);
}

void ItemCatalogueTest::readsEveryFileAsItsKind()
{
    QList<std::pair<QByteArray, QByteArray>> bodies;
    for (const ItemCatalogue::FileKind &file : ItemCatalogue::files())
        bodies.append({QByteArray(file.file), fixture(file.file)});
    // An unknown file is passed over; the others keep their order.
    bodies.insert(1, {QByteArrayLiteral("all.json"), QByteArrayLiteral("[{\"name\":\"Unknown\"}]")});
    const auto catalogue = ItemCatalogue::read(ItemCatalogue::combine(bodies));
    QVERIFY(catalogue);
    QCOMPARE(catalogue->size(), 18);
    QStringList kinds;
    for (qsizetype i = 0; i < catalogue->size(); ++i) {
        const QString kind = ItemCatalogue::kindLabel(catalogue->item(i).kind);
        if (kinds.isEmpty() || kinds.constLast() != kind)
            kinds.append(kind);
    }
    QCOMPARE(kinds, (QStringList{"Weapon", "Skin", "Sticker", "Case", "Agent", "Charm", "Collectible", "Music Kit",
                                 "Key", "Patch", "Graffiti", "Tool"}));
    QCOMPARE(text(catalogue->item(catalogue->size() - 1).name), QStringLiteral("Name Tag"));
}

// Each row: one item's JSON, and what its name, rarity, colour, floats and flags read as.
void ItemCatalogueTest::oddFields_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("rarity");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<double>("minFloat");
    QTest::addColumn<double>("maxFloat");
    QTest::addColumn<bool>("stattrak");
    QTest::addColumn<int>("collections");

    QTest::newRow("name only") << QByteArray(R"({"name":"Plain"})") << "Plain" << "" << "" << -1.0 << -1.0 << false << 0;
    QTest::newRow("nulls") << QByteArray(R"({"name":"N","rarity":null,"weapon":null,"min_float":null,"max_float":null,"stattrak":null,"collections":null,"crates":null,"description":null,"image":null})")
                           << "N" << "" << "" << -1.0 << -1.0 << false << 0;
    QTest::newRow("wrong types") << QByteArray(R"({"name":"W","rarity":"Covert","weapon":7,"min_float":"0.1","max_float":true,"stattrak":"true","collections":{"name":"x"},"image":42})")
                                 << "W" << "" << "" << -1.0 << -1.0 << false << 0;
    QTest::newRow("rarity without colour") << QByteArray(R"({"name":"R","rarity":{"id":"r","name":"Remarkable"}})")
                                           << "R" << "Remarkable" << "" << -1.0 << -1.0 << false << 0;
    QTest::newRow("malformed colour") << QByteArray(R"({"name":"C","rarity":{"name":"Covert","color":"red"}})")
                                      << "C" << "Covert" << "" << -1.0 << -1.0 << false << 0;
    QTest::newRow("colour of other length") << QByteArray(R"({"name":"C","rarity":{"name":"Covert","color":"#eb4b4b00"}})")
                                            << "C" << "Covert" << "" << -1.0 << -1.0 << false << 0;
    QTest::newRow("floats as integers") << QByteArray(R"({"name":"F","min_float":0,"max_float":1})")
                                        << "F" << "" << "" << 0.0 << 1.0 << false << 0;
    QTest::newRow("floats out of range") << QByteArray(R"({"name":"F","min_float":-0.5,"max_float":7})")
                                         << "F" << "" << "" << -1.0 << -1.0 << false << 0;
    QTest::newRow("collections with odd entries") << QByteArray(R"({"name":"L","collections":[null,7,{"id":"a"},{"name":"Kept","image":null},"x"]})")
                                                  << "L" << "" << "" << -1.0 << -1.0 << false << 1;
    QTest::newRow("unicode and escapes") << QByteArray(R"({"name":"\u2605 Karambit \"Fade\"","stattrak":true})")
                                         << QString::fromUtf8("\u2605 Karambit \"Fade\"") << "" << "" << -1.0 << -1.0 << true << 0;
}

void ItemCatalogueTest::oddFields()
{
    QFETCH(QByteArray, item);
    QFETCH(QString, name);
    QFETCH(QString, rarity);
    QFETCH(QString, colour);
    QFETCH(double, minFloat);
    QFETCH(double, maxFloat);
    QFETCH(bool, stattrak);
    QFETCH(int, collections);
    // A nameless entry and a non-object beside it are passed over.
    const auto catalogue = readOne("[" + item + R"(,{"id":"nameless"},{"name":""},null,3,"text"])");
    QVERIFY(catalogue);
    QCOMPARE(catalogue->size(), 1);
    const ItemCatalogue::Item &read = catalogue->item(0);
    QCOMPARE(text(read.name), name);
    QCOMPARE(text(read.rarity), rarity);
    QCOMPARE(text(read.rarityColor), colour);
    QCOMPARE(read.minFloat, minFloat);
    QCOMPARE(read.maxFloat, maxFloat);
    QCOMPARE(read.stattrak, stattrak);
    QCOMPARE(catalogue->collections(read).size(), collections);
}

void ItemCatalogueTest::refusedCaches_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not JSON") << QByteArray("<html><body>404</body></html>");
    QTest::newRow("an array, not the cache's object") << QByteArray(R"([{"name":"A"}])");
    QTest::newRow("cut short") << cacheOf("skins.json", fixture("skins.json")).chopped(40);
    QTest::newRow("no known file") << QByteArray(R"({"all.json":[{"name":"A"}]})");
    QTest::newRow("files without items") << QByteArray(R"({"skins.json":[],"stickers.json":null,"keys.json":{"name":"A"}})");
    QTest::newRow("only nameless items") << QByteArray(R"({"skins.json":[{"id":"a"},{"name":null}]})");
    QTest::newRow("invalid UTF-8") << QByteArray("{\"skins.json\":[{\"name\":\"\xff\xfe\"}]}");
}

void ItemCatalogueTest::refusedCaches()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!ItemCatalogue::read(bytes));
}

void ItemCatalogueTest::catalogueFiles_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("a real file's form") << fixture("skins.json") << true;
    QTest::newRow("one named item among others") << QByteArray(R"([null,{"id":"x"},{"name":"A"}])") << true;
    QTest::newRow("empty array") << QByteArray("[]") << false;
    QTest::newRow("null") << QByteArray("null") << false;
    QTest::newRow("an object") << QByteArray(R"({"name":"A"})") << false;
    QTest::newRow("GitHub Pages' 404 page") << QByteArray("<!DOCTYPE html><html><title>Page not found</title></html>") << false;
    QTest::newRow("cut short") << fixture("skins.json").left(300) << false;
    QTest::newRow("empty body") << QByteArray() << false;
    QTest::newRow("trailing garbage") << QByteArray(R"([{"name":"A"}] x)") << false;
    QTest::newRow("a name given twice, the second not a text") << QByteArray(R"([{"name":"A","name":1}])") << true;
    QTest::newRow("a name given twice, the second empty") << QByteArray(R"([{"name":"A","name":""}])") << true;
}

void ItemCatalogueTest::catalogueFiles()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, accepted);
    QCOMPARE(ItemCatalogue::isCatalogueFile(body), accepted);
    if (accepted) // what the download takes, its cache must read back
        QVERIFY(ItemCatalogue::read(ItemCatalogue::combine({{"skins.json", body}})));
}

void ItemCatalogueTest::hugeTextsAreCut()
{
    // A name and a description of megabytes, the name ending in multi-byte characters.
    const QByteArray longName = QByteArray(ItemCatalogue::longestName - 1, 'a') + QByteArray("\u00e9\u00e9\u00e9");
    const QByteArray longText(4 * 1024 * 1024, 'd');
    const auto catalogue = readOne(R"([{"name":")" + longName + R"(","description":")" + longText + R"("}])");
    QVERIFY(catalogue);
    const ItemCatalogue::Item &item = catalogue->item(0);
    QCOMPARE(item.name.size(), ItemCatalogue::longestName - 1); // not inside the "é" that straddles the cut
    QCOMPARE(item.description.size(), ItemCatalogue::longestText);
    QCOMPARE(text(item.name), QString(qsizetype(ItemCatalogue::longestName - 1), QLatin1Char('a')));
}

void ItemCatalogueTest::searchByName_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<QList<qsizetype>>("rows");
    QTest::newRow("empty term keeps all") << QString() << QList<qsizetype>{0, 1, 2, 3};
    QTest::newRow("any case") << QStringLiteral("desert EAGLE") << QList<qsizetype>{1};
    QTest::newRow("inside names") << QStringLiteral("a") << QList<qsizetype>{0, 1, 2, 3};
    QTest::newRow("weapon and skin") << QStringLiteral("| ") << QList<qsizetype>{0, 1, 2, 3};
    QTest::newRow("non-ASCII") << QString::fromUtf8("\u2605 kar") << QList<qsizetype>{2};
    QTest::newRow("across two names") << QStringLiteral("LightsDesert") << QList<qsizetype>{};
    QTest::newRow("end of the last name") << QStringLiteral("sketch") << QList<qsizetype>{3};
    QTest::newRow("no match") << QStringLiteral("Dragon") << QList<qsizetype>{};
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QList<qsizetype>{};
}

void ItemCatalogueTest::searchByName()
{
    QFETCH(QString, term);
    QFETCH(QList<qsizetype>, rows);
    const auto catalogue = readOne(fixture("skins.json"));
    QVERIFY(catalogue);
    QCOMPARE(catalogue->matching(term), rows);
}

void ItemCatalogueTest::picturesOnTheirHost_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("picture");
    QTest::newRow("the catalogue's host") << "https://raw.githubusercontent.com/o/r/main/a%20b/x_png.png"
                                          << "http://127.0.0.1:9/o/r/main/a%20b/x_png.png";
    QTest::newRow("with a query") << "https://raw.githubusercontent.com/x.png?v=2" << "http://127.0.0.1:9/x.png?v=2";
    QTest::newRow("plain http") << "http://elsewhere.example/x.png" << "http://127.0.0.1:9/x.png";
    QTest::newRow("a local file") << "file:///etc/passwd" << "";
    QTest::newRow("a resource") << "qrc:/assets/mySchema.xml" << "";
    QTest::newRow("inline data") << "data:image/png;base64,AAAA" << "";
    QTest::newRow("a path alone") << "/images/x.png" << "";
    QTest::newRow("empty") << "" << "";
}

void ItemCatalogueTest::picturesOnTheirHost()
{
    QFETCH(QString, address);
    QFETCH(QString, picture);
    const services::Settings settings = services::Settings::pointingAt(QStringLiteral("127.0.0.1:9"), services::ServiceForms::Today);
    QCOMPARE(services::cataloguePicture(settings, address), picture);
    services::Settings real = settings;
    real.schemeOverride.clear();
    real.itemPictureHost = QStringLiteral("raw.githubusercontent.com");
    if (!picture.isEmpty())
        QVERIFY(services::cataloguePicture(real, address).startsWith(QStringLiteral("https://raw.githubusercontent.com/")));
}

void ItemCatalogueTest::catalogueFolder_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("folder");
    QTest::newRow("the build's default") << "https://bymykel.github.io/CSGO-API/api/en/" << "https://bymykel.github.io/CSGO-API/api/en/";
    QTest::newRow("not http") << "ftp://bymykel.github.io/CSGO-API/api/en/" << "";
    QTest::newRow("no host") << "https:///CSGO-API/" << "";
    QTest::newRow("empty") << "" << "";
}

void ItemCatalogueTest::catalogueFolder()
{
    QFETCH(QString, setting);
    QFETCH(QString, folder);
    services::Settings settings;
    settings.forms = services::ServiceForms::Today;
    settings.itemCatalogueUrl = setting;
    QCOMPARE(services::catalogueFolder(settings).toString(), folder);
}

QTEST_MAIN(ItemCatalogueTest)
#include "tst_itemcatalogue.moc"
