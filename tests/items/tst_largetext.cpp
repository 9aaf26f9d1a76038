// The items screens at every text size the app takes: each text is shown whole, the words
// that say the inventory grid is the saved copy and an item's wear value included.
#include <QtQuickTest/quicktest.h>
#include <QtTest>

#include "GOViews/BackPack.h"
#include "ItemsTestSupport.h"
#include "platform/AppStorage.h"
#include "platform/Xml.h"
#include "support/AccessibilityAudit.h"
#include "support/ScreenHarness.h"
#include "viewsTools/ItemSchemaView.h"

using services::ServiceForms;
using testing_support::ScreenHarness;
using namespace items_testing;

namespace {

const QString player = QStringLiteral("76561198092006615");

// The id goes into the markup unescaped, so it must hold no XML special characters; digits are
// fine.
QVariant statsRecord(const QString &steamId)
{
    const QByteArray xml = "<playerstats><steamID>" + steamId.toUtf8() + "</steamID><stats/></playerstats>";
    return QVariant::fromValue(platform::xml::Document::parse(xml).root());
}

// Gives one line per cut text and an empty string when nothing is cut, so the result serves both
// as the condition and as the failure message.
QString cutTexts(QQuickWindow *window)
{
    return testing_support::clippedTexts(window->contentItem()).join(u'\n');
}

} // namespace

class LargeTextTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Both tests' data slots call this. Qt Test takes a slot ending in _data as a data source and
    // does not run it as a test.
    static void textSizes_data()
    {
        QTest::addColumn<double>("fontScale");
        QTest::newRow("designed") << 1.0;
        QTest::newRow("large") << 1.5;
        QTest::newRow("largest") << 2.0;
    }

    void inventoryShownFromTheSavedCopy_data() { textSizes_data(); }
    void inventoryShownFromTheSavedCopy()
    {
        QFETCH(double, fontScale);
        ScreenHarness harness(dataPath(QStringLiteral("standin")), ServiceForms::Today);
        harness.display().setFontScale(fontScale);
        // The copy has to be stored before the screen is pushed, because the screen turns to it
        // once its own request is refused.
        QVERIFY(harness.storage().write(QStringLiteral("backpacks/") + player + QStringLiteral(".json"),
                                        readFile(dataPath(QStringLiteral("today/inventory_730_2025_asset_properties.json")))));
        QVERIFY(harness.server().setReply(QStringLiteral("community/inventory/") + player + QStringLiteral(".json"), "null"));
        // The reply's HTTP status comes from this second file: a 403 with the body null is the
        // refusal that brings up the saved copy.
        QVERIFY(harness.server().setReply(QStringLiteral("community/inventory/") + player + QStringLiteral(".status"), "403"));
        auto *view = harness.push<GOViews::BackPack>(QStringLiteral("GOViews.BackPack"), statsRecord(player));
        QVERIFY(view);
        QVERIFY(ScreenHarness::waitFor([&] { return !view->myBusy(); }));
        // Without this check the measurement below could pass on a screen that never showed the
        // words about the saved copy.
        QVERIFY(view->stateText().endsWith(QStringLiteral(" (showing the saved copy)")));
        QStringList warnings;
        QObject *page = harness.loadCurrentPage(&warnings);
        QVERIFY2(page, qPrintable(warnings.join(u'\n')));
        QQuickItem *shown = harness.showCurrentPage();
        QVERIFY(shown);
        QQuickWindow *window = shown->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Qt Quick settles layouts in the polish step, so texts measured earlier could still have
        // provisional sizes.
        QVERIFY(QQuickTest::qWaitForPolish(window));
        QString cut = cutTexts(window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));

        view->openPopUp(QStringLiteral("0"));
        QObject *exterior = nullptr;
        // The lookup is repeated on each try because the text may not exist until the popup is
        // built; the capture by reference leaves the found object in exterior.
        QVERIFY(ScreenHarness::waitFor([&] {
            exterior = page->findChild<QObject *>(QStringLiteral("exterior"));
            return exterior && exterior->property("visible").toBool();
        }));
        // All 18 decimals are looked for, since a shortened value would be narrower and make the
        // check for cut text easier to pass.
        QVERIFY(exterior->property("text").toString().contains(QStringLiteral("0.111641205847263336")));
        QObject *popup = page->findChild<QObject *>(QStringLiteral("itemPopUp"));
        QVERIFY(popup);
        // A popup counts as opened only after its enter transition has ended, so nothing is
        // measured in mid-animation.
        QVERIFY(ScreenHarness::waitFor([&] { return popup->property("opened").toBool(); }));
        QVERIFY(QQuickTest::qWaitForPolish(window));
        cut = cutTexts(window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
    }

    void itemSchemaNotice_data() { textSizes_data(); }
    void itemSchemaNotice()
    {
        QFETCH(double, fontScale);
        ScreenHarness harness(dataPath(QStringLiteral("standin")), ServiceForms::Today);
        harness.display().setFontScale(fontScale);
        // The packaged copy names the real picture hosts, which the harness refuses.
        harness.allowQmlWarning(QRegularExpression(QStringLiteral("\"outside-the-stand-in\" is unknown")));
        auto *view = harness.push<viewsTools::ItemSchemaView>(QStringLiteral("viewsTools.ItemSchemaView"));
        QVERIFY(view);
        QVERIFY(ScreenHarness::waitFor([&] { return view->myList()->count() > 0 && !view->downloadingGroup(); }));
        QStringList warnings;
        QObject *page = harness.loadCurrentPage(&warnings);
        QVERIFY2(page, qPrintable(warnings.join(u'\n')));
        QQuickItem *shown = harness.showCurrentPage();
        QVERIFY(shown);
        QQuickWindow *window = shown->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(QQuickTest::qWaitForPolish(window));
        auto *notice = page->findChild<QQuickItem *>(QStringLiteral("schemaNotice"));
        // Makes sure the notice is on the screen, so that an empty result below really covers it.
        QVERIFY(notice && notice->isVisible());
        const QString cut = cutTexts(window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
    }
};

// The moc include that follows is needed because a class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(LargeTextTest)
#include "tst_largetext.moc"
