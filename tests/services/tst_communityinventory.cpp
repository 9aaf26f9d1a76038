// Today's community inventory: its addresses and its reader, against real replies and the
// documented error replies.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "services/CommunityInventory.h"
#include "services/Settings.h"
#include "services/SteamRequests.h"

using namespace services;
using Outcome = InventoryPage::Outcome;
Q_DECLARE_METATYPE(services::InventoryPage::Outcome)

namespace {

const QString SteamId = QStringLiteral("76561198092006615");

QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(VORANDEL_TEST_DATA "/items/today/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing fixture");
}

Settings today()
{
    Settings settings;
    settings.forms = ServiceForms::Today;
    settings.steamApiKey = QStringLiteral("ABCDEF0123456789ABCDEF0123456789");
    settings.steamWebApiHost = QStringLiteral("api.steampowered.com");
    settings.steamCommunityHost = QStringLiteral("steamcommunity.com");
    settings.inventoryPictureHost = QStringLiteral("community.fastly.steamstatic.com");
    return settings;
}

// Two descriptions with the same classid and different instanceids, and one asset of each.
const QByteArray sameClassTwoInstances = R"({"assets":[
  {"assetid":"1","classid":"10","instanceid":"2","amount":"1"},
  {"assetid":"2","classid":"10","instanceid":"1","amount":"1"},
  {"assetid":"3","classid":"99","instanceid":"0","amount":"1"}],
 "descriptions":[
  {"classid":"10","instanceid":"1","name":"First","icon_url":"a","tags":[]},
  {"classid":"10","instanceid":"2","name":"Second","icon_url":"b",
   "tags":[{"category":"Quality","internal_name":"strange","localized_category_name":"Category","localized_tag_name":"StatTrak\u2122"}]}],
 "total_inventory_count":3,"success":1})";

} // namespace

class CommunityInventoryTest : public QObject
{
    Q_OBJECT

private slots:
    void addresses_data();
    void addresses();
    void outcomes_data();
    void outcomes();
    void joinsAssetsToDescriptions();
    void readsTagsByCategoryNotByLabel();
    void mergedPagesReadBackWhole();
};

void CommunityInventoryTest::addresses_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("expected");
    const Settings s = today();
    const QString base = QStringLiteral("https://steamcommunity.com/inventory/76561198092006615/730/2?l=english");
    QTest::newRow("first page") << playerItems(s, SteamId) << base + "&count=2000";
    QTest::newRow("next page") << playerItems(s, SteamId, "46153215276") << base + "&count=2000&start_assetid=46153215276";
    QTest::newRow("without count") << playerItems(s, SteamId, {}, false) << base;
    QTest::newRow("next page without count") << playerItems(s, SteamId, "7", false) << base + "&start_assetid=7";
    QTest::newRow("typed id stays one segment") << playerItems(s, "1/../x?y")
        << QStringLiteral("https://steamcommunity.com/inventory/1%2F..%2Fx%3Fy/730/2?l=english&count=2000");
    QTest::newRow("picture") << inventoryPicture(s, "i0CoZ81Ui0m-9KwlBY1L_18myu", "96fx96f")
        << QStringLiteral("https://community.fastly.steamstatic.com/economy/image/i0CoZ81Ui0m-9KwlBY1L_18myu/96fx96f");
    Settings standIn = Settings::pointingAt("127.0.0.1:8080", ServiceForms::Today);
    QTest::newRow("stand-in") << playerItems(standIn, SteamId)
        << QStringLiteral("http://127.0.0.1:8080/inventory/76561198092006615/730/2?l=english&count=2000");
    QTest::newRow("seed form unchanged") << playerItems(Settings::pointingAt("127.0.0.1:8080"), SteamId)
        << QStringLiteral("http://127.0.0.1:8080/IEconItems_730/GetPlayerItems/v0001/?key=0123456789ABCDEF0123456789ABCDEF"
                          "&language=en&format=xml&SteamID=76561198092006615");
}

void CommunityInventoryTest::addresses()
{
    QFETCH(QUrl, url);
    QFETCH(QString, expected);
    QVERIFY2(url.isValid(), qPrintable(url.errorString()));
    QCOMPARE(QString::fromLatin1(url.toEncoded()), expected);
}

void CommunityInventoryTest::outcomes_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("moreItems");
    QTest::addColumn<QString>("lastAssetId");

    QTest::newRow("CS page with more") << 200 << fixture("inventory_730_2025_asset_properties.json") << Outcome::Items << 2 << true
                                       << "46153215276";
    QTest::newRow("middle page") << 200 << fixture("inventory_753_middle_page_subset_JustAzul.json") << Outcome::Items << 3
                                 << true << "21954816374";
    QTest::newRow("final page") << 200 << fixture("inventory_753_final_page_subset_JustAzul.json") << Outcome::Items << 3
                                << false << QString();
    QTest::newRow("empty inventory") << 200 << fixture("inventory_730_empty_handwritten.json") << Outcome::Items << 0 << false
                                     << QString();
    QTest::newRow("items hidden") << 200 << fixture("inventory_730_hidden_handwritten.json") << Outcome::Hidden << 0 << false
                                  << QString();
    QTest::newRow("items hidden, empty lists") << 200 << QByteArray(R"({"assets":[],"descriptions":[],"total_inventory_count":2,"success":1})")
                                               << Outcome::Hidden << 0 << false << QString();
    QTest::newRow("empty lists, count 0") << 200 << QByteArray(R"({"assets":[],"descriptions":[],"total_inventory_count":0,"success":1})")
                                          << Outcome::Items << 0 << false << QString();
    QTest::newRow("Steam failed, EResult 55") << 500 << fixture("unavailable_EResult55_HTTP500_body_handwritten.json")
                                              << Outcome::Unavailable << 0 << false << QString();
    QTest::newRow("Steam failed, EResult 20") << 500 << fixture("unavailable_EResult20_HTTP500_body_handwritten.json")
                                              << Outcome::Unavailable << 0 << false << QString();
    // Other results, and numbers that only begin like those, still mean the game is not owned.
    QTest::newRow("EResult 5") << 500 << QByteArray(R"({"error":"EYldRefreshAppIfNecessary failed with EResult 5"})")
                               << Outcome::NotOwned << 0 << false << QString();
    QTest::newRow("EResult 550") << 500 << QByteArray(R"({"error":"EYldRefreshAppIfNecessary failed with EResult 550"})")
                                 << Outcome::NotOwned << 0 << false << QString();
    QTest::newRow("EResult 200") << 500 << QByteArray(R"({"error":"failed with EResult 200"})") << Outcome::NotOwned << 0
                                 << false << QString();
    QTest::newRow("error not a text") << 500 << QByteArray(R"({"error":55})") << Outcome::NotOwned << 0 << false << QString();
    QTest::newRow("EResult 55 with 200") << 200 << fixture("unavailable_EResult55_HTTP500_body_handwritten.json")
                                         << Outcome::Failed << 0 << false << QString();
    QTest::newRow("private") << 403 << fixture("private_inventory_HTTP403_body.txt") << Outcome::Private << 0 << false << QString();
    QTest::newRow("not owned") << 500 << fixture("not_owned_HTTP500_body_handwritten.json") << Outcome::NotOwned << 0 << false
                               << QString();
    QTest::newRow("count refused") << 400 << fixture("count_refused_HTTP400_body_handwritten.txt") << Outcome::CountRefused << 0
                                   << false << QString();
    QTest::newRow("too many requests") << 429 << QByteArray("null") << Outcome::Busy << 0 << false << QString();
    QTest::newRow("too many requests, empty") << 429 << QByteArray() << Outcome::Busy << 0 << false << QString();
    QTest::newRow("403 page, not null") << 403 << QByteArray("<html>Access denied</html>") << Outcome::Failed << 0 << false
                                        << QString();
    QTest::newRow("400 with a body") << 400 << QByteArray("{\"error\":\"x\"}") << Outcome::Failed << 0 << false << QString();
    QTest::newRow("500 text") << 500 << QByteArray("Internal Server Error") << Outcome::Failed << 0 << false << QString();
    QTest::newRow("503") << 503 << fixture("inventory_730_2025_asset_properties.json") << Outcome::Failed << 0 << false << QString();
    QTest::newRow("200 null") << 200 << QByteArray("null") << Outcome::Failed << 0 << false << QString();
    QTest::newRow("200 empty") << 200 << QByteArray() << Outcome::Failed << 0 << false << QString();
    QTest::newRow("200 html") << 200 << QByteArray("<html><body>Steam</body></html>") << Outcome::Failed << 0 << false
                              << QString();
    QTest::newRow("success 0") << 200 << QByteArray("{\"success\":0}") << Outcome::Failed << 0 << false << QString();
    QTest::newRow("success false, error") << 200 << QByteArray("{\"success\":false,\"error\":\"x\"}") << Outcome::Failed << 0
                                          << false << QString();
    QTest::newRow("assets not a list") << 200 << QByteArray("{\"success\":1,\"assets\":{}}") << Outcome::Failed << 0 << false
                                       << QString();
    // Assets that could be read, beside a list that is not one: the reply is not what it seems.
    const QByteArray assets = R"("assets":[{"assetid":"1","classid":"10","instanceid":"0"}])";
    QTest::newRow("descriptions not a list") << 200 << "{\"success\":1," + assets + ",\"descriptions\":{\"10_0\":{}}}"
                                             << Outcome::Failed << 0 << false << QString();
    QTest::newRow("descriptions a number") << 200 << "{\"success\":1," + assets + ",\"descriptions\":0}" << Outcome::Failed
                                           << 0 << false << QString();
    QTest::newRow("asset properties not a list") << 200 << "{\"success\":1," + assets + ",\"asset_properties\":{}}"
                                                 << Outcome::Failed << 0 << false << QString();
    QTest::newRow("lists present, empty") << 200 << "{\"success\":1," + assets + ",\"descriptions\":[],\"asset_properties\":[]}"
                                          << Outcome::Items << 1 << false << QString();
    QTest::newRow("cut off") << 200 << fixture("inventory_730_2025_asset_properties.json").left(4000) << Outcome::Failed << 0
                             << false << QString();
    QTest::newRow("list of odd entries") << 200 << QByteArray(R"({"success":1,"assets":[1,"x",null,{}],"descriptions":[2]})")
                                         << Outcome::Items << 4 << false << QString();
}

void CommunityInventoryTest::outcomes()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(Outcome, outcome);
    QFETCH(int, items);
    QFETCH(bool, moreItems);
    QFETCH(QString, lastAssetId);

    const InventoryPage page = readInventoryPage(status, body);
    QCOMPARE(page.outcome, outcome);
    QCOMPARE(page.items.size(), items);
    QCOMPARE(page.moreItems, moreItems);
    QCOMPARE(page.lastAssetId, lastAssetId);
}

void CommunityInventoryTest::joinsAssetsToDescriptions()
{
    const InventoryPage page = readInventoryPage(200, sameClassTwoInstances);
    QCOMPARE(page.items.size(), 3);
    QCOMPARE(page.items.at(0).name, QStringLiteral("Second"));
    QCOMPARE(page.items.at(0).quality, QStringLiteral("strange"));
    QCOMPARE(page.items.at(1).name, QStringLiteral("First"));
    // An asset without its description keeps its place, with nothing to draw.
    QCOMPARE(page.items.at(2).assetId, QStringLiteral("3"));
    QVERIFY(page.items.at(2).name.isEmpty());
    QVERIFY(page.items.at(2).iconUrl.isEmpty());

    // Several assets may share one description.
    const InventoryPage shared = readInventoryPage(200, fixture("inventory_753_middle_page_subset_JustAzul.json"));
    QCOMPARE(shared.items.size(), 3);
    for (const InventoryItem &item : shared.items)
        QCOMPARE(item.name, QStringLiteral("SubGun"));
    QCOMPARE(shared.items.at(2).assetId, QStringLiteral("27234381055"));
}

void CommunityInventoryTest::readsTagsByCategoryNotByLabel()
{
    const InventoryPage page = readInventoryPage(200, fixture("inventory_730_2025_asset_properties.json"));
    QCOMPARE(page.totalCount, 325);
    QCOMPARE(page.items.size(), 2);

    const InventoryItem &skin = page.items.at(0);
    QCOMPARE(skin.assetId, QStringLiteral("46153215277"));
    QCOMPARE(skin.name, QStringLiteral("MP7 | Short Ochre"));
    QCOMPARE(skin.nameColor, QStringLiteral("#d2d2d2"));
    QCOMPARE(skin.type, QStringLiteral("Consumer Grade SMG"));
    QVERIFY(skin.iconUrl.startsWith(QStringLiteral("i0CoZ81Ui0m-9KwlBY1L_18myuGuq1wfhWSaZgMttyVfPaERSR0W")));
    // Category "Quality" is labelled "Category", category "Rarity" is labelled "Quality".
    QCOMPARE(skin.quality, QStringLiteral("normal"));
    QCOMPARE(skin.rarity, QStringLiteral("Consumer Grade"));
    QCOMPARE(skin.rarityColor, QStringLiteral("#b0c3d9"));
    QCOMPARE(skin.exterior, QStringLiteral("Minimal Wear"));
    QCOMPARE(skin.wear, QStringLiteral("0.111641205847263336"));

    const InventoryItem &container = page.items.at(1);
    QCOMPARE(container.name, QStringLiteral("Dreams & Nightmares Case"));
    QCOMPARE(container.rarity, QStringLiteral("Base Grade"));
    QVERIFY(container.exterior.isEmpty());
    QVERIFY(container.wear.isEmpty());
}

void CommunityInventoryTest::mergedPagesReadBackWhole()
{
    const QByteArray first = fixture("inventory_753_middle_page_subset_JustAzul.json");
    QCOMPARE(mergedInventoryReply({first}), first);

    const QByteArray merged = mergedInventoryReply(
        {first, fixture("inventory_753_final_page_subset_JustAzul.json"), fixture("inventory_730_2025_asset_properties.json")});
    const InventoryPage page = readInventoryPage(200, merged);
    QCOMPARE(page.outcome, Outcome::Items);
    QCOMPARE(page.items.size(), 8);
    QVERIFY(!page.moreItems);
    QVERIFY(page.lastAssetId.isEmpty());
    QCOMPARE(page.items.at(0).assetId, QStringLiteral("27234541754"));
    QCOMPARE(page.items.at(6).name, QStringLiteral("MP7 | Short Ochre"));
    QCOMPARE(page.items.at(6).wear, QStringLiteral("0.111641205847263336"));
    QCOMPARE(page.totalCount, 77073);
    QCOMPARE(QJsonDocument::fromJson(merged).object().value("descriptions").toArray().size(), 4);
    // Descriptions shared between pages are kept once.
    const QByteArray twice = mergedInventoryReply({first, first});
    QCOMPARE(QJsonDocument::fromJson(twice).object().value("descriptions").toArray().size(), 1);
    QCOMPARE(readInventoryPage(200, twice).items.size(), 6);

    // Descriptions are one per classid and instanceid: two of one class on two pages both stay.
    const QByteArray strangeOne = R"({"assets":[{"assetid":"1","classid":"10","instanceid":"2","amount":"1"}],
        "descriptions":[{"classid":"10","instanceid":"2","name":"Second","tags":[]}],"success":1,
        "more_items":1,"last_assetid":"1"})";
    const QByteArray plainOne = R"({"assets":[{"assetid":"2","classid":"10","instanceid":"1","amount":"1"}],
        "descriptions":[{"classid":"10","instanceid":"1","name":"First","tags":[]}],"success":1})";
    const InventoryPage sameClass = readInventoryPage(200, mergedInventoryReply({strangeOne, plainOne}));
    QCOMPARE(sameClass.items.size(), 2);
    QCOMPARE(sameClass.items.at(0).name, QStringLiteral("Second"));
    QCOMPARE(sameClass.items.at(1).name, QStringLiteral("First"));
}

QTEST_GUILESS_MAIN(CommunityInventoryTest)
#include "tst_communityinventory.moc"
