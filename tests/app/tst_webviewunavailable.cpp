// Where the app cannot build a web view, its own factory hands out none (never a test double)
// and says why in the log; each web view screen then shows a line in the view's place.
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

#include "platform/WebViewLayer.h"
#include "platform/Xml.h"
#include "support/ScreenHarness.h"
#include "ui/WebViewScreen.h"

using testing_support::ScreenHarness;

namespace {

// Turns a piece of XML into the kind of record the article screens are pushed with. The parsed
// document is a temporary, so the root has to remain usable after it is gone.
QVariant item(const QByteArray &xml)
{
    return QVariant::fromValue(platform::xml::Document::parse(xml).root());
}

} // namespace

// Covers both sides of one rule: the message line is shown exactly when the screen got no web
// view. Controller state and loaded page are both checked, since either could be wrong alone.
class WebViewUnavailableTest : public QObject
{
    Q_OBJECT

private slots:
    // withWindow selects the cause of the failure: no window at all, or a window that no QML
    // engine belongs to. The RSS and group event screens take the same <item> record.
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
        ScreenHarness harness;
        QVERIFY(harness.createDatabase());
        // Made directly in C++, so no QML engine is attached to it. It is passed to the factory
        // only in the last row.
        QQuickWindow plainWindow;
        platform::QuickWebViewFactory appFactory;
        if (withWindow)
            appFactory.setWindow(&plainWindow);
        // Has to come before the push, because the screen asks for its web view while it is being
        // pushed.
        harness.webViews().createWith(&appFactory);

        // Announced before the push that logs the warning. The test fails if it never comes, and
        // ".+" demands a reason after the colon.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Web view unavailable: .+")));
        auto *screen = harness.push<ui::WebViewScreen>(kind, record);
        QVERIFY(screen);
        QCOMPARE(screen->webView(), nullptr);
        // Nothing may be counted as created, which rules out a view that was made and then
        // withheld from the screen.
        QCOMPARE(harness.webViews().createdCount(), 0);
        QVERIFY(screen->webViewUnavailable());

        QVERIFY(harness.loadCurrentPage());
        QQuickItem *page = harness.showCurrentPage();
        QVERIFY(page);
        QQuickItem *line = page->findChild<QQuickItem *>(QStringLiteral("webViewUnavailable"));
        QVERIFY(line);
        QVERIFY(line->isVisible());
        QCOMPARE(line->property("text").toString(), QStringLiteral("The web view is unavailable."));
    }

    // With a web view, the line stays hidden.
    void noLineWhereTheWebViewIsThere()
    {
        // createWith() is not called here, so the harness's own way of making web views stays in
        // place and the screen does get one.
        ScreenHarness harness;
        QVERIFY(harness.createDatabase());
        auto *screen = harness.push<ui::WebViewScreen>(
            QStringLiteral("viewsNews.RSSDetails"), item("<item><title>T</title><description>x</description></item>"));
        QVERIFY(screen && screen->webView());
        QVERIFY(!screen->webViewUnavailable());
        QVERIFY(harness.loadCurrentPage());
        QQuickItem *page = harness.showCurrentPage();
        QVERIFY(page);
        QQuickItem *line = page->findChild<QQuickItem *>(QStringLiteral("webViewUnavailable"));
        // The line must exist and be hidden. Checking only that nothing is visible would also pass
        // if the item were renamed or removed.
        QVERIFY(line);
        QVERIFY(!line->isVisible());
    }
};

QTEST_MAIN(WebViewUnavailableTest)
#include "tst_webviewunavailable.moc"
