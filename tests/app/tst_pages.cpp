// Every page of the app loads with its controller and no QML warning, even when the screen
// was handed an empty data record; laid out on a phone, every control has an accessible name
// and role, every text can be read whole (at the designed text size, one and a half times it
// and twice it), no text reads what it shows as markup and none is drawn below the smallest
// size. Where the app's own factory cannot build a web view, it hands out none (never a test
// double) and says why in the log, and each web view page shows a line in the view's place.
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include "app/AllScreens.h"
#include "app/Shell.h"
#include "platform/WebViewLayer.h"
#include "platform/Xml.h"
#include "support/AccessibilityAudit.h"
#include "support/ScreenHarness.h"
#include "support/TextFormatAudit.h"
#include "ui/ScreenRegistry.h"
#include "ui/WebViewScreen.h"

namespace {

QVariant item(const QByteArray &xml)
{
    return QVariant::fromValue(platform::xml::Document::parse(xml).root());
}

} // namespace

class PagesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // The bundled faces, so texts are measured as the app draws them.
        app::prepareApplication(app::RunOptions{});
    }

    void everyPageLoads_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qreal>("fontScale");
        ui::ScreenRegistry registry;
        app::registerAllScreens(registry);
        for (const qreal fontScale : {1.0, 1.5, 2.0}) {
            for (const QString &kind : registry.kinds())
                QTest::addRow("%s at %g", qPrintable(kind), fontScale) << kind << fontScale;
        }
    }

    void everyPageLoads()
    {
        QFETCH(QString, kind);
        QFETCH(qreal, fontScale);
        testing_support::ScreenHarness harness;
        QVERIFY(harness.createDatabase());
        harness.display().setFontScale(fontScale);
        if (kind != QLatin1String("viewsTools.MenuView"))
            harness.stack().push(kind);
        QCOMPARE(harness.stack().currentKind(), kind);
        QStringList warnings;
        QObject *page = harness.loadCurrentPage(&warnings);
        if (harness.stack().currentKind() != kind) {
            // The screen handed over to another one while loading (as the inventory does
            // without a schema); its page went with it.
            QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
            return;
        }
        QVERIFY2(page, qPrintable(warnings.join(QLatin1Char('\n'))));
        // Let the screen's first loads arrive while its page shows them.
        QTest::qWait(200);
        QQuickItem *shown = harness.showCurrentPage();
        QVERIFY(shown);
        warnings = harness.pageWarnings();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));

        const QQuickItem *title = testing_support::ScreenHarness::findItem(shown, QStringLiteral("titleText"));
        QVERIFY(title);
        // The title grows up to what the bar's height holds.
        QCOMPARE(qvariant_cast<QFont>(title->property("font")).pixelSize(), qMin(qRound(26 * fontScale), 40));

        const QStringList problems = testing_support::accessibilityProblems(shown);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        const QStringList clipped = testing_support::clippedTexts(shown);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
        const QStringList markup = testing_support::markupTexts(shown);
        QVERIFY2(markup.isEmpty(), qPrintable(markup.join(QLatin1Char('\n'))));
        // No text shrinks or is set below the theme's smallest size.
        const QStringList small = testing_support::textsSmallerThan(shown, qRound(11 * fontScale));
        QVERIFY2(small.isEmpty(), qPrintable(small.join(QLatin1Char('\n'))));
    }

    void screensSayTheWebViewIsUnavailable_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariant>("record");
        QTest::addColumn<bool>("withWindow");
        const QVariant article = item("<newsitem><title>T</title><contents>x</contents></newsitem>");
        const QVariant rssItem = item("<item><title>T</title><description>x</description></item>");
        const QVariant video(QVariantMap{{QStringLiteral("title"), QStringLiteral("T")}, {QStringLiteral("url"), QStringLiteral("abc")}});
        QTest::newRow("Steam news article, no window") << "viewsNews.NewsItemDetails" << article << false;
        QTest::newRow("RSS article, no window") << "viewsNews.RSSDetails" << rssItem << false;
        QTest::newRow("group event, no window") << "viewsTools.EventDetails" << rssItem << false;
        QTest::newRow("player, no window") << "viewsMedia.VideoDetails" << video << false;
        QTest::newRow("player, a window without a QML engine") << "viewsMedia.VideoDetails" << video << true;
    }

    void screensSayTheWebViewIsUnavailable()
    {
        QFETCH(QString, kind);
        QFETCH(QVariant, record);
        QFETCH(bool, withWindow);
        testing_support::ScreenHarness harness;
        QVERIFY(harness.createDatabase());
        QQuickWindow plainWindow;
        platform::QuickWebViewFactory appFactory;
        if (withWindow)
            appFactory.setWindow(&plainWindow);
        harness.webViews().createWith(&appFactory);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Web view unavailable: .+")));
        auto *screen = harness.push<ui::WebViewScreen>(kind, record);
        QVERIFY(screen);
        QCOMPARE(screen->webView(), nullptr);
        QCOMPARE(harness.webViews().createdCount(), 0);
        QVERIFY(screen->webViewUnavailable());

        QVERIFY(harness.loadCurrentPage());
        QQuickItem *page = harness.showCurrentPage();
        QVERIFY(page);
        QQuickItem *line = testing_support::ScreenHarness::findItem(page, QStringLiteral("webViewUnavailable"));
        QVERIFY(line);
        QVERIFY(line->isVisible());
        QCOMPARE(line->property("text").toString(), QStringLiteral("The web view is unavailable."));
    }

    // With a web view, the line stays hidden.
    void noLineWhereTheWebViewIsThere()
    {
        testing_support::ScreenHarness harness;
        QVERIFY(harness.createDatabase());
        auto *screen = harness.push<ui::WebViewScreen>(
            QStringLiteral("viewsNews.RSSDetails"), item("<item><title>T</title><description>x</description></item>"));
        QVERIFY(screen && screen->webView());
        QVERIFY(!screen->webViewUnavailable());
        QVERIFY(harness.loadCurrentPage());
        QQuickItem *page = harness.showCurrentPage();
        QVERIFY(page);
        QQuickItem *line = testing_support::ScreenHarness::findItem(page, QStringLiteral("webViewUnavailable"));
        QVERIFY(line);
        QVERIFY(!line->isVisible());
    }
};

QTEST_MAIN(PagesTest)
#include "tst_pages.moc"
