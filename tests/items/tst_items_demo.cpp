// The item screens on the demo data, as a player meets them: the real schema downloaded and
// listed, an item's details, the demo player's real inventory and its kill counter. Each page
// loads without a QML warning; with VORANDEL_SCREENSHOT_DIR set, each is saved as a picture.
#include <QtTest>

#include "GOViews/BackPack.h"
#include "ItemsTestSupport.h"
#include "platform/Xml.h"
#include "support/ScreenHarness.h"
#include "viewsTools/ItemDetailsView.h"
#include "viewsTools/ItemSchemaView.h"

using testing_support::ScreenHarness;
using namespace items_testing;

namespace {

// The pictures below `root` whose address names a host other than the stand-in.
QList<QQuickItem *> outsidePictures(QQuickItem *root)
{
    QList<QQuickItem *> found;
    const QUrl source = root->inherits("QQuickImage") ? root->property("source").toUrl() : QUrl();
    if (source.isValid() && !source.host().isEmpty() && source.host() != QLatin1String("127.0.0.1"))
        found.append(root);
    for (QQuickItem *child : root->childItems())
        found.append(outsidePictures(child));
    return found;
}

// Every such picture has been refused: the warning each refusal gives has come.
bool outsidePicturesRefused(QObject *page)
{
    constexpr int imageError = 3; // Image.Error
    const QList<QQuickItem *> pictures = outsidePictures(qobject_cast<QQuickItem *>(page));
    return !pictures.isEmpty() && std::all_of(pictures.cbegin(), pictures.cend(), [](QQuickItem *picture) {
        return picture->property("status").toInt() == imageError;
    });
}

} // namespace

class ItemsDemoTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Test mode makes QStandardPaths give separate test locations, so a run does not write
        // among the user's own files.
        QStandardPaths::setTestModeEnabled(true);
        // The Material style reads this variable when it is loaded, so it has to be set before the
        // first page.
        qputenv("QT_QUICK_CONTROLS_MATERIAL_THEME", "Dark");
    }

    void schemaDetailsAndInventory()
    {
        ScreenHarness harness;
        QStringList warnings;

        auto *schema = harness.push<viewsTools::ItemSchemaView>(QStringLiteral("viewsTools.ItemSchemaView"));
        QObject *page = harness.loadCurrentPage(&warnings);
        QVERIFY2(page, qPrintable(warnings.join(u'\n')));
        auto window = showInWindow(page);
        // The count alone could be reached while the download flag is still on; the picture is
        // meant to show the finished list.
        QVERIFY(ScreenHarness::waitFor([&] { return schema->myList()->count() == 563 && !schema->downloadingGroup(); }));
        QTest::qWait(500);
        saveScreenshot(*window, QStringLiteral("item-schema.png"));
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));

        // The handler that normally receives the pop-up's answer is called directly, so the filter
        // runs without the pop-up being opened.
        schema->popup_closeHandler(QVariantMap{{QStringLiteral("searchTerm"), QStringLiteral("knife")}});
        QVERIFY(schema->myList()->count() > 0);
        // Fewer than 563 rows, but more than none, shows that the term really filtered the list.
        QCOMPARE(schema->myList()->count() < 563, true);
        schema->openItem(0);
        // The window shows the page of the screen being left, so it is let go before the next page
        // is loaded.
        window.reset();
        page = harness.loadCurrentPage(&warnings);
        QVERIFY2(page, qPrintable(warnings.join(u'\n')));
        window = showInWindow(page, {360, 590});
        QTest::qWait(400);
        saveScreenshot(*window, QStringLiteral("item-details.png"));
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
        QVERIFY(harness.ads().isVisible());

        window.reset();
        // Two screens were pushed, the schema and the details, so two pops lead back to where the
        // harness began.
        harness.stack().pop();
        harness.stack().pop();
        const QByteArray stats = harness.server().servedBody(QStringLiteral("steam/stats/76561198092006615.xml"));
        // The parsed Document is a temporary that ends with this statement; only its root node
        // goes on, inside the variant.
        const QVariant record = QVariant::fromValue(platform::xml::Document::parse(stats).root());
        auto *inventory = harness.push<GOViews::BackPack>(QStringLiteral("GOViews.BackPack"), record);
        QVERIFY(inventory);
        page = harness.loadCurrentPage(&warnings);
        QVERIFY2(page, qPrintable(warnings.join(u'\n')));
        window = showInWindow(page);
        QVERIFY(ScreenHarness::waitFor([&] { return inventory->totalPages() == 2 && !inventory->myBusy(); }));
        // At least one picture must have been asked of the cache, otherwise the saved inventory
        // would show empty cells.
        QVERIFY(ScreenHarness::waitFor([&] { return inventory->cache()->fetchCount() > 0; }));
        QTest::qWait(600);
        saveScreenshot(*window, QStringLiteral("inventory.png"));

        // The cell is named by its number as text, and the counter line below belongs to that
        // cell.
        inventory->openPopUp(QStringLiteral("12"));
        QCOMPARE(inventory->popupCounter(), QStringLiteral("Kills: 590"));
        QTest::qWait(500);
        saveScreenshot(*window, QStringLiteral("inventory-item-popup.png"));
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    }

    // Today's forms on the same demo data: the demo player's community inventory (two pages
    // served, 30 items) and the schema screen that lists the packaged copy.
    void todayInventoryAndSchema()
    {
        ScreenHarness harness({}, services::ServiceForms::Today);
        QStringList warnings;
        const QByteArray stats = harness.server().servedBody(QStringLiteral("steam/stats/76561198092006615.xml"));
        const QVariant record = QVariant::fromValue(platform::xml::Document::parse(stats).root());
        auto *inventory = harness.push<GOViews::BackPack>(QStringLiteral("GOViews.BackPack"), record);
        QVERIFY(inventory);
        QObject *page = harness.loadCurrentPage(&warnings);
        QVERIFY2(page, qPrintable(warnings.join(u'\n')));
        auto window = showInWindow(page);
        QVERIFY(ScreenHarness::waitFor([&] { return inventory->totalPages() == 2 && !inventory->myBusy(); }));
        QCOMPARE(inventory->stateText(), QString());
        QCOMPARE(harness.server().requests(QStringLiteral("inventory")).size(), 2);
        // Every picture of the first page loads through the screen's cache.
        QVERIFY(ScreenHarness::waitFor([&] {
            for (int k = 0; k < GOViews::BackPackCells::cellCount; ++k) {
                if (inventory->cache()->image(QUrl(inventory->cells()->imageAt(k)), QSize(64, 64)).isNull())
                    return false;
            }
            return true;
        }));
        saveScreenshot(*window, QStringLiteral("inventory-today.png"));

        inventory->openPopUp(QStringLiteral("3"));
        QCOMPARE(inventory->popupName(), QStringLiteral("StatTrak\u2122 Demo SMG | Copper Lines"));
        QCOMPARE(inventory->popupRarity(), QStringLiteral("Restricted"));
        QCOMPARE(inventory->cells()->backgroundAt(3), QStringLiteral("qrc:/assets/qualities/9.png"));
        QVERIFY(ScreenHarness::waitFor([&] {
            auto *popup = page->findChild<QObject *>(QStringLiteral("itemPopUp"));
            return popup && popup->property("opened").toBool()
                && !inventory->cache()->image(QUrl(inventory->popupImage()), QSize(128, 128)).isNull();
        }));
        saveScreenshot(*window, QStringLiteral("inventory-today-popup.png"));
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));

        window.reset();
        harness.stack().pop();
        // Where the catalogue's host has none, the packaged copy stands in.
        harness.server().setFault(QStringLiteral("catalogue"), standin::StandInServer::Fault::Http404);
        auto *schema = harness.push<viewsTools::ItemSchemaView>(QStringLiteral("viewsTools.ItemSchemaView"));
        page = harness.loadCurrentPage(&warnings);
        QVERIFY2(page, qPrintable(warnings.join(u'\n')));
        window = showInWindow(page);
        QVERIFY(ScreenHarness::waitFor([&] { return schema->myList()->count() > 0 && !schema->downloadingGroup(); }));
        QCOMPARE(harness.server().requests(QStringLiteral("itemSchema")).size(), 0);
        // The packaged copy names the real picture host, which a test never reaches: each
        // shown row's picture is refused, with a warning whenever its load ends (rows built
        // later as well).
        harness.allowQmlWarning(
            QRegularExpression(QStringLiteral("ItemSchemaView\\.qml:.*Protocol \"outside-the-stand-in\" is unknown")));
        QVERIFY(ScreenHarness::waitFor([&] { return outsidePicturesRefused(page); }));
        saveScreenshot(*window, QStringLiteral("item-schema-today.png"));
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    }

    // Today's forms: the demo's item catalogue, every picture from the stand-in, and an item's
    // details.
    void todaySchemaListsTheCatalogue()
    {
        ScreenHarness harness({}, services::ServiceForms::Today);
        QStringList warnings;
        auto *schema = harness.push<viewsTools::ItemSchemaView>(QStringLiteral("viewsTools.ItemSchemaView"));
        QObject *page = harness.loadCurrentPage(&warnings);
        QVERIFY2(page, qPrintable(warnings.join(u'\n')));
        auto window = showInWindow(page);
        QVERIFY(ScreenHarness::waitFor([&] { return schema->myList()->count() == 18 && !schema->downloadingGroup(); }));
        QCOMPARE(harness.server().requests(QStringLiteral("catalogue")).size(), 12);
        QCOMPARE(harness.server().requests(QStringLiteral("itemSchema")).size(), 0);
        QCOMPARE(schema->notice(), QString());
        const QString standIn = QStringLiteral("http://%1/").arg(harness.server().hostAndPort());
        for (int row = 0; row < schema->myList()->count(); ++row)
            QVERIFY2(schema->myList()->iconAt(row).startsWith(standIn), qPrintable(schema->myList()->iconAt(row)));
        saveScreenshot(*window, QStringLiteral("item-catalogue-today.png"));
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));

        window.reset();
        schema->openItem(2);
        auto *details = harness.current<viewsTools::ItemDetailsView>();
        QVERIFY(details);
        QCOMPARE(details->itemName(), QStringLiteral("AK-47 | Harbour Lights"));
        QCOMPARE(details->rarity(), QStringLiteral("Classified"));
        page = harness.loadCurrentPage(&warnings);
        QVERIFY2(page, qPrintable(warnings.join(u'\n')));
        window = showInWindow(page);
        saveScreenshot(*window, QStringLiteral("item-catalogue-details-today.png"));
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    }
};

// The class is declared in a source file, so the moc output has to be included after it; without
// that the Q_OBJECT members would be undefined at link time.
QTEST_MAIN(ItemsDemoTest)
#include "tst_items_demo.moc"
