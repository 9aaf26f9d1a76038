#include <QtQuickTest/quicktest.h>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QtTest>

#include "ItemsTestSupport.h"
#include "services/CatalogueDownload.h"
#include "services/ItemCatalogue.h"
#include "support/ScreenHarness.h"
#include "viewsTools/ItemDetailsView.h"
#include "viewsTools/ItemSchemaView.h"

using services::ItemCatalogue;
using services::ServiceForms;
using standin::StandInServer;
using testing_support::ScreenHarness;
using viewsTools::ItemDetailsView;
using viewsTools::ItemSchemaView;
using namespace items_testing;

// The Item Schema screen in today's forms: today's item catalogue, downloaded file by file
// from the stand-in, cached, listed, searched and opened.
namespace {

const QString schemaKind = QStringLiteral("viewsTools.ItemSchemaView");
const QString catalogueCache = QStringLiteral("itemCatalogue.json");
const int catalogueItemCount = 18;
const int packagedItemCount = 563;

QByteArray catalogueFixture(const char *file)
{
    return readFile(dataPath(QStringLiteral("catalogue/")) + QLatin1String(file));
}

// The stand-in serves the hand-written catalogue, every file on its own path.
void serveCatalogue(ScreenHarness &harness)
{
    for (const ItemCatalogue::FileKind &file : ItemCatalogue::files())
        QVERIFY(harness.server().setReply(QStringLiteral("catalogue/") + QLatin1String(file.file), catalogueFixture(file.file)));
}

QByteArray servedCatalogue(ScreenHarness &harness)
{
    QList<std::pair<QByteArray, QByteArray>> bodies;
    for (const ItemCatalogue::FileKind &file : ItemCatalogue::files())
        bodies.append({QByteArray(file.file), harness.server().servedBody(QStringLiteral("catalogue/") + QLatin1String(file.file))});
    return ItemCatalogue::combine(bodies);
}

QByteArray cached(ScreenHarness &harness)
{
    return harness.storage().read(catalogueCache).value_or(QByteArray());
}

QStringList labels(const ui::RowListModel &list)
{
    QStringList result;
    for (int row = 0; row < list.count(); ++row)
        result.append(list.labelAt(row));
    return result;
}

bool settlesAt(ItemSchemaView *view, int count)
{
    QPointer<ItemSchemaView> guard(view);
    return ScreenHarness::waitFor([&] { return guard && !guard->downloadingGroup() && guard->myList()->count() == count; });
}

// Repeater rows are items of the page's tree, not QObject children of the page.
QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

QVariantMap searchRecord(const QString &term)
{
    return {{QStringLiteral("searchTerm"), term}};
}

} // namespace

class ItemCatalogueScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void firstStartDownloadsAndCachesTheCatalogue();
    void listsTheCachedCatalogueWithoutRequest();
    void aBadReplyKeepsTheGoodCache_data();
    void aBadReplyKeepsTheGoodCache();
    void noCatalogueAtAllListsThePackagedSchema_data();
    void noCatalogueAtAllListsThePackagedSchema();
    void aCatalogueLaterReplacesThePackagedSchema();
    void leavingDuringDownloadStillWritesTheCache();
    void theSeedFormsNeverAskForTheCatalogue();

    void search_data();
    void search();
    void searchDoesNotSurviveTheDetailsScreen();

    void detailsShowWhatTheCatalogueGives();
    void detailsOfAnItemWithLittle();

    void standInAnswersAsGitHubPages();
    void pagesLoadWithoutWarnings();
};

void ItemCatalogueScreenTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    qputenv("QT_QUICK_CONTROLS_MATERIAL_THEME", "Dark");
}

void ItemCatalogueScreenTest::firstStartDownloadsAndCachesTheCatalogue()
{
    ScreenHarness harness(dataPath(QStringLiteral("standin")), ServiceForms::Today);
    serveCatalogue(harness);
    auto *view = harness.push<ItemSchemaView>(schemaKind);
    QSignalSpy busy(view, &ItemSchemaView::myBusyChanged);
    QVERIFY(ScreenHarness::waitFor([&] { return view->downloadingGroup(); }));
    QVERIFY(settlesAt(view, catalogueItemCount));

    QCOMPARE(cached(harness), servedCatalogue(harness));
    QStringList expected;
    for (const ItemCatalogue::FileKind &file : ItemCatalogue::files())
        expected.append(QStringLiteral("/CSGO-API/api/en/") + QLatin1String(file.file));
    QCOMPARE(harness.server().requests(QStringLiteral("catalogue")), expected);
    QCOMPARE(harness.server().requests(QStringLiteral("itemSchema")).size(), 0);
    QVERIFY(busy.size() >= 2); // shown by the progress, hidden at the end
    QVERIFY(!view->myBusy());
    QCOMPARE(view->notice(), QString());
    QCOMPARE(view->summary(), QStringLiteral("18 items"));
    QVERIFY(!harness.storage().exists(QStringLiteral("mySchema.xml")));

    const ui::RowListModel &list = *view->myList();
    QCOMPARE(list.labelAt(0), QStringLiteral("AK-47"));
    QCOMPARE(list.messageAt(0), QStringLiteral("Weapon \u00B7 Rifles"));
    QCOMPARE(list.labelAt(2), QStringLiteral("AK-47 | Harbour Lights"));
    QCOMPARE(list.messageAt(2), QStringLiteral("Skin \u00B7 Rifles"));
    QCOMPARE(list.data(list.index(2), ui::RowListModel::AccentRole).toString(), QStringLiteral("#d32ce6"));
    QCOMPARE(list.iconAt(2), QStringLiteral("http://%1/ByMykel/counter-strike-image-tracker/main/static/panorama/images/econ/"
                                            "default_generated/weapon_ak47_cu_ak47_harbour_light_png.png")
                                 .arg(harness.server().hostAndPort()));
    QCOMPARE(list.messageAt(6), QStringLiteral("Sticker"));
    QCOMPARE(list.labelAt(catalogueItemCount - 1), QStringLiteral("Name Tag"));
    QCOMPARE(list.data(list.index(catalogueItemCount - 1), ui::RowListModel::AccentRole).toString(), QString());
}

void ItemCatalogueScreenTest::listsTheCachedCatalogueWithoutRequest()
{
    ScreenHarness harness(dataPath(QStringLiteral("standin")), ServiceForms::Today);
    serveCatalogue(harness);
    QVERIFY(harness.storage().write(catalogueCache, servedCatalogue(harness)));
    auto *view = harness.push<ItemSchemaView>(schemaKind);
    QVERIFY(settlesAt(view, catalogueItemCount));
    QCOMPARE(harness.server().requests(QStringLiteral("catalogue")).size(), 0);
    QVERIFY(!view->myBusy());
}

// Each row spoils the forced download one way; the cached catalogue stays, byte for byte, and
// stays listed.
void ItemCatalogueScreenTest::aBadReplyKeepsTheGoodCache_data()
{
    QTest::addColumn<QString>("spoil");
    QTest::newRow("no network") << "down";
    QTest::newRow("HTTP 500") << "500";
    QTest::newRow("connection dropped") << "drop";
    QTest::newRow("a file cut short") << "cut";
    QTest::newRow("a file missing: GitHub Pages' 404 page") << "missing";
    QTest::newRow("a file an empty array") << "empty";
    QTest::newRow("a refusal page with status 200") << "refusal";
    QTest::newRow("a file too large") << "huge";
}

void ItemCatalogueScreenTest::aBadReplyKeepsTheGoodCache()
{
    QFETCH(QString, spoil);
    ScreenHarness harness(dataPath(QStringLiteral("standin")), ServiceForms::Today);
    serveCatalogue(harness);
    const QByteArray good = servedCatalogue(harness);
    QVERIFY(harness.storage().write(catalogueCache, good));
    auto *view = harness.push<ItemSchemaView>(schemaKind);
    QVERIFY(settlesAt(view, catalogueItemCount));

    StandInServer &server = harness.server();
    const QString catalogue = QStringLiteral("catalogue");
    if (spoil == QLatin1String("down"))
        server.stop();
    else if (spoil == QLatin1String("500"))
        server.setFault(catalogue, StandInServer::Fault::Http500);
    else if (spoil == QLatin1String("drop"))
        server.setFaultAfter(catalogue, 3, StandInServer::Fault::DropConnection);
    else if (spoil == QLatin1String("cut"))
        server.setFaultAfter(catalogue, 1, StandInServer::Fault::Truncated);
    else if (spoil == QLatin1String("missing"))
        QVERIFY(QFile::remove(harness.dataDir() + QStringLiteral("/catalogue/keys.json")));
    else if (spoil == QLatin1String("empty"))
        QVERIFY(server.setReply(QStringLiteral("catalogue/tools.json"), "[]"));
    else if (spoil == QLatin1String("refusal"))
        QVERIFY(server.setReply(QStringLiteral("catalogue/agents.json"), "<html><body>Rate limited</body></html>"));
    else if (spoil == QLatin1String("huge"))
        server.setFaultAfter(catalogue, 2, StandInServer::Fault::Huge);

    QSignalSpy ended(&harness.schemaDownload().catalogue(), &services::CatalogueDownload::failed);
    view->downloadSchemaHandler();
    QVERIFY(view->downloadingGroup());
    QVERIFY(ended.wait(20000));
    QVERIFY(settlesAt(view, catalogueItemCount));
    QCOMPARE(cached(harness), good);
    QCOMPARE(view->notice(), QString());
    QVERIFY(!view->myBusy());
}

// Without a catalogue in the cache and none to be had, the packaged schema is listed (and
// cached as the schema's copy), with its notice.
void ItemCatalogueScreenTest::noCatalogueAtAllListsThePackagedSchema_data()
{
    QTest::addColumn<bool>("serverDown");
    QTest::addColumn<bool>("unreadableCache");
    QTest::newRow("no network") << true << false;
    QTest::newRow("the host has no catalogue") << false << false;
    QTest::newRow("no network, the cache unreadable") << true << true;
}

void ItemCatalogueScreenTest::noCatalogueAtAllListsThePackagedSchema()
{
    QFETCH(bool, serverDown);
    QFETCH(bool, unreadableCache);
    ScreenHarness harness(dataPath(QStringLiteral("standin")), ServiceForms::Today);
    harness.allowQmlWarning(QRegularExpression(QStringLiteral("\"outside-the-stand-in\" is unknown")));
    if (unreadableCache)
        QVERIFY(harness.storage().write(catalogueCache, "{\"skins.json\":[{\"name\":\"A\""));
    if (serverDown)
        harness.server().stop();
    auto *view = harness.push<ItemSchemaView>(schemaKind);
    QVERIFY(settlesAt(view, packagedItemCount));
    QCOMPARE(view->notice(), ItemSchemaView::packagedCopyNotice());
    QCOMPARE(harness.storage().read(QStringLiteral("mySchema.xml")).value_or(QByteArray()), packagedSchema());
    if (!serverDown)
        QCOMPARE(harness.server().requests(QStringLiteral("catalogue")).size(), 1); // the first file was missing
    QCOMPARE(harness.server().requests(QStringLiteral("itemSchema")).size(), 0);
    // The packaged schema is searched as ever, by its picture paths.
    view->popup_closeHandler(searchRecord(QStringLiteral("weapon_ak47")));
    QVERIFY(view->myList()->count() >= 1);
}

void ItemCatalogueScreenTest::aCatalogueLaterReplacesThePackagedSchema()
{
    ScreenHarness harness(dataPath(QStringLiteral("standin")), ServiceForms::Today);
    harness.allowQmlWarning(QRegularExpression(QStringLiteral("\"outside-the-stand-in\" is unknown")));
    auto *view = harness.push<ItemSchemaView>(schemaKind);
    QVERIFY(settlesAt(view, packagedItemCount));
    serveCatalogue(harness);
    view->downloadSchemaHandler();
    QVERIFY(settlesAt(view, catalogueItemCount));
    QCOMPARE(view->notice(), QString());
    QCOMPARE(cached(harness), servedCatalogue(harness));
}

void ItemCatalogueScreenTest::leavingDuringDownloadStillWritesTheCache()
{
    ScreenHarness harness(dataPath(QStringLiteral("standin")), ServiceForms::Today);
    serveCatalogue(harness);
    harness.server().setFault(QStringLiteral("catalogue"), StandInServer::Fault::Delay, 50);
    auto *view = harness.push<ItemSchemaView>(schemaKind);
    QVERIFY(ScreenHarness::waitFor([&] { return view->downloadingGroup(); }));
    harness.stack().pop();
    QCOMPARE(harness.stack().currentKind(), QStringLiteral("viewsTools.MenuView"));
    QVERIFY(ScreenHarness::waitFor([&] { return harness.storage().exists(catalogueCache); }, 20000));
    QCOMPARE(cached(harness), servedCatalogue(harness));

    // Coming back lists it from the cache.
    auto *again = harness.push<ItemSchemaView>(schemaKind);
    QVERIFY(settlesAt(again, catalogueItemCount));
    QCOMPARE(harness.server().requests(QStringLiteral("catalogue")).size(), int(ItemCatalogue::files().size()));
}

void ItemCatalogueScreenTest::theSeedFormsNeverAskForTheCatalogue()
{
    ScreenHarness harness(dataPath(QStringLiteral("standin")), ServiceForms::Seed);
    serveCatalogue(harness);
    QVERIFY(harness.storage().write(catalogueCache, servedCatalogue(harness)));
    auto *view = harness.push<ItemSchemaView>(schemaKind);
    QVERIFY(ScreenHarness::waitFor([&] { return !view->downloadingGroup() && view->myList()->count() == 10; }));
    QCOMPARE(harness.server().requests(QStringLiteral("catalogue")).size(), 0);
    QCOMPARE(view->myList()->data(view->myList()->index(0), ui::RowListModel::AccentRole).toString(), QString());
}

void ItemCatalogueScreenTest::search_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("stateText");
    QTest::newRow("a weapon's name, any case") << "desert eagle"
                                               << QStringList{"Desert Eagle", "Desert Eagle | Copper Lines"} << "";
    QTest::newRow("a case") << "Demo Weapon" << QStringList{"Demo Weapon Case"} << "";
    QTest::newRow("a word of many kinds") << "stand-in"
                                          << QStringList{"Sticker | Stand-In Team | Demo Major 2026", "Lieutenant Demo | Stand-In Unit",
                                                         "Charm | Little Stand-In", "Music Kit | The Stand-Ins, Offline",
                                                         "Sealed Graffiti | Stand-In"}
                                          << "";
    QTest::newRow("a star") << QString::fromUtf8("\u2605") << QStringList{QString::fromUtf8("\u2605 Karambit | Demo Fade")} << "";
    QTest::newRow("nothing") << "Redline" << QStringList{} << QString::fromUtf8("No item\u2019s name contains \u201CRedline\u201D.");
}

void ItemCatalogueScreenTest::search()
{
    QFETCH(QString, term);
    QFETCH(QStringList, expected);
    QFETCH(QString, stateText);
    ScreenHarness harness(dataPath(QStringLiteral("standin")), ServiceForms::Today);
    serveCatalogue(harness);
    QVERIFY(harness.storage().write(catalogueCache, servedCatalogue(harness)));
    auto *view = harness.push<ItemSchemaView>(schemaKind);
    QVERIFY(settlesAt(view, catalogueItemCount));
    view->popup_closeHandler(searchRecord(term));
    QCOMPARE(labels(*view->myList()), expected);
    QCOMPARE(view->stateText(), stateText);
    // Every search starts from the whole catalogue; cancel keeps the list.
    view->popup_closeHandler(searchRecord(QStringLiteral("AK-47")));
    QCOMPARE(labels(*view->myList()), (QStringList{"AK-47", "AK-47 | Harbour Lights"}));
    view->popup_closeHandler(QVariant());
    QCOMPARE(view->myList()->count(), 2);
}

void ItemCatalogueScreenTest::searchDoesNotSurviveTheDetailsScreen()
{
    ScreenHarness harness(dataPath(QStringLiteral("standin")), ServiceForms::Today);
    serveCatalogue(harness);
    QVERIFY(harness.storage().write(catalogueCache, servedCatalogue(harness)));
    auto *view = harness.push<ItemSchemaView>(schemaKind);
    QVERIFY(settlesAt(view, catalogueItemCount));
    view->popup_closeHandler(searchRecord(QStringLiteral("case")));
    QCOMPARE(labels(*view->myList()), (QStringList{"Demo Weapon Case", "Demo Case Key"}));
    view->openItem(1);
    QCOMPARE(harness.current<ItemDetailsView>()->itemName(), QStringLiteral("Demo Case Key"));
    harness.stack().pop();
    QVERIFY(settlesAt(harness.current<ItemSchemaView>(), catalogueItemCount));
}

void ItemCatalogueScreenTest::detailsShowWhatTheCatalogueGives()
{
    ScreenHarness harness(dataPath(QStringLiteral("standin")), ServiceForms::Today);
    serveCatalogue(harness);
    QVERIFY(harness.storage().write(catalogueCache, servedCatalogue(harness)));
    auto *view = harness.push<ItemSchemaView>(schemaKind);
    QVERIFY(settlesAt(view, catalogueItemCount));
    view->popup_closeHandler(searchRecord(QStringLiteral("Harbour")));
    view->openItem(0);
    auto *details = harness.current<ItemDetailsView>();
    QVERIFY(details);
    QCOMPARE(details->title(), QStringLiteral("Item Details"));
    QCOMPARE(details->itemName(), QStringLiteral("AK-47 | Harbour Lights"));
    QCOMPARE(details->itemType(), QStringLiteral("Skin"));
    QCOMPARE(details->rarity(), QStringLiteral("Classified"));
    QCOMPARE(details->rarityColor(), QStringLiteral("#d32ce6"));
    QCOMPARE(details->itemDescription(),
             QStringLiteral("Painted with a night-time harbour in blue and amber.\n\nEvery light is a ship coming home"));
    QCOMPARE(details->picture(), view->myList()->iconAt(0));
    QVERIFY(details->picture().startsWith(QStringLiteral("http://%1/").arg(harness.server().hostAndPort())));
    const QList<ItemDetailsView::Fact> expected{
        {"Weapon", "AK-47"},
        {"Category", "Rifles"},
        {"Pattern", "Harbour Lights"},
        {"Wear range", QString::fromUtf8("0.00 \u2013 0.70")},
        {"Also as", QString::fromUtf8("StatTrak\u2122")},
        {"Team", "Terrorist"},
        {"Collections", "The Harbour Collection"},
        {"Cases", "Demo Weapon Case"},
    };
    QVariantList rows;
    for (const ItemDetailsView::Fact &fact : expected)
        rows.append(QVariantMap{{"caption", fact.caption}, {"value", fact.value}});
    QCOMPARE(details->facts(), rows);
    QVERIFY(harness.ads().isVisible());
}

void ItemCatalogueScreenTest::detailsOfAnItemWithLittle()
{
    const auto catalogue = ItemCatalogue::read(ItemCatalogue::combine(
        {{"stickers.json", R"([{"name":"Sticker | Bare","description":"<span style='color:#ffd700;'>Gold &amp; more.</span><br/><br/>Second line."}])"},
         {"skins.json", R"([{"name":"Range","min_float":0.565,"max_float":0.6,"souvenir":true,"stattrak":true,"crates":[{"name":"A"},{"name":"B"}]}])"}}));
    QVERIFY(catalogue);
    // Items in the order of the cache file's files.
    QCOMPARE(ItemDetailsView::catalogueFacts({catalogue, 0}), QList<ItemDetailsView::Fact>{});
    const QList<ItemDetailsView::Fact> range{{"Wear range", QString::fromUtf8("0.565 \u2013 0.60")},
                                             {"Also as", QString::fromUtf8("StatTrak\u2122, Souvenir")},
                                             {"Cases", "A\nB"}};
    QCOMPARE(ItemDetailsView::catalogueFacts({catalogue, 1}), range);
    QCOMPARE(ItemDetailsView::plainDescription(ItemCatalogue::text(catalogue->item(0).description)),
             QStringLiteral("Gold & more.\n\nSecond line."));
    QCOMPARE(ItemDetailsView::catalogueFacts({catalogue, 7}), QList<ItemDetailsView::Fact>{});
}

// GitHub Pages, the catalogue's host: each file on its own path as JSON, and a file it does
// not hold as its HTML 404 page.
void ItemCatalogueScreenTest::standInAnswersAsGitHubPages()
{
    ScreenHarness harness(dataPath(QStringLiteral("standin")), ServiceForms::Today);
    serveCatalogue(harness);
    QNetworkAccessManager network;
    const auto get = [&](const QString &path) {
        QNetworkReply *reply = network.get(QNetworkRequest(QUrl(QStringLiteral("http://%1%2").arg(harness.server().hostAndPort(), path))));
        QSignalSpy finished(reply, &QNetworkReply::finished);
        if (!reply->isFinished())
            finished.wait(10000);
        reply->deleteLater();
        return std::tuple{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                          reply->header(QNetworkRequest::ContentTypeHeader).toString(), reply->readAll()};
    };
    const auto [status, type, body] = get(QStringLiteral("/CSGO-API/api/en/skins.json"));
    QCOMPARE(status, 200);
    QVERIFY(type.startsWith(QStringLiteral("application/json")));
    QCOMPARE(body, catalogueFixture("skins.json"));
    for (const QString &missing : {QStringLiteral("/CSGO-API/api/en/all.json"), QStringLiteral("/CSGO-API/api/en/skins"),
                                   QStringLiteral("/CSGO-API/api/en/..%2Fskins.json")}) {
        const auto [status404, type404, page] = get(missing);
        QCOMPARE(status404, 404);
        QVERIFY(type404.startsWith(QStringLiteral("text/html")));
        QVERIFY(page.contains("Page not found &middot; GitHub Pages"));
        QVERIFY(!ItemCatalogue::isCatalogueFile(page));
    }
}

void ItemCatalogueScreenTest::pagesLoadWithoutWarnings()
{
    ScreenHarness harness(dataPath(QStringLiteral("standin")), ServiceForms::Today);
    serveCatalogue(harness);
    auto *view = harness.push<ItemSchemaView>(schemaKind);
    QStringList warnings;
    QObject *page = harness.loadCurrentPage(&warnings);
    QVERIFY2(page, qPrintable(warnings.join(u'\n')));
    auto window = showInWindow(page);
    QVERIFY(settlesAt(view, catalogueItemCount));
    QVERIFY(QQuickTest::qWaitForPolish(window.get()));
    saveScreenshot(*window, QStringLiteral("item-catalogue.png"));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));

    view->openItem(2);
    window.reset();
    page = harness.loadCurrentPage(&warnings);
    QVERIFY2(page, qPrintable(warnings.join(u'\n')));
    window = showInWindow(page);
    QVERIFY(QQuickTest::qWaitForPolish(window.get()));
    auto *rarity = page->findChild<QQuickItem *>(QStringLiteral("itemRarity"));
    QVERIFY(rarity && rarity->isVisible());
    QCOMPARE(rarity->property("color").value<QColor>(), QColor(QStringLiteral("#d32ce6")));
    QVERIFY(findItem(qobject_cast<QQuickItem *>(page), QStringLiteral("itemFactWear range")));
    saveScreenshot(*window, QStringLiteral("item-catalogue-details.png"));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
}

QTEST_MAIN(ItemCatalogueScreenTest)
#include "tst_itemcatalogue_screen.moc"
