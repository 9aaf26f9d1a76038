#include <QStandardPaths>
#include <QTest>

#include "NewsTestSupport.h"
#include "viewsNews/ArticlePage.h"
#include "viewsNews/NewsItemDetails.h"
#include "viewsNews/RSSDetails.h"

using testing_support::ScreenHarness;
using namespace newsTests;

namespace {

// The style head of every article page, written out once by hand.
const QString head = QStringLiteral(
    "<head><style type='text/css'>body {background-color:#223956;}body {color:white;}body {padding:10px;}"
    "body {font-size:100%}body {font-family:helvetica;}a:link {color:#FFFFFF;}a:visited {color:#FFFFFF;}"
    "a:hover {color:#FFFFFF;}a:active {color:#FFFFFF;}</style></head>");

QVariant newsItem(const QByteArray &children)
{
    return QVariant::fromValue(parse("<newsitem>" + children + "</newsitem>"));
}

QVariant rssItem(const QByteArray &children)
{
    return QVariant::fromValue(parse("<item>" + children + "</item>"));
}

} // namespace

// The article page, the web view's placement and its lifecycle, and the RSS item's link.
class ArticlesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
    }

    void pageIsTheStyleHeadThenTheBody_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("expected");
        QTest::newRow("HTML body")
            << QByteArray("<contents>&lt;p&gt;Hi &lt;a href=\"http://x/\"&gt;there&lt;/a&gt;&lt;/p&gt;</contents>")
            << head + "<p>Hi <a href=\"http://x/\">there</a></p>";
        QTest::newRow("body with its own html, head and style")
            << QByteArray("<contents><![CDATA[<html><head><style>p{color:red}</style></head><body><p>R</p></body></html>]]></contents>")
            << head + "<html><head><style>p{color:red}</style></head><body><p>R</p></body></html>";
        QTest::newRow("plain text with entities") << QByteArray("<contents>A &amp;amp; B</contents>") << head + "A &amp; B";
        QTest::newRow("no contents") << QByteArray("<title>Empty</title>") << head;
    }

    void pageIsTheStyleHeadThenTheBody()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, expected);
        QCOMPARE(viewsNews::articlePage(QString(), 100), head);
        ScreenHarness harness(dataDir());
        auto *article = harness.push<viewsNews::NewsItemDetails>(QStringLiteral("viewsNews.NewsItemDetails"),
                                                                 newsItem(contents));
        QVERIFY(article);
        QCOMPARE(article->fontPercent(), 100);
        QVERIFY(harness.webViews().lastView());
        QCOMPARE(harness.webViews().lastView()->html(), expected);
    }

    // The article's text grows with the reader's text size, as the app's own text does.
    void articleTextFollowsTheFontScale_data()
    {
        QTest::addColumn<qreal>("fontScale");
        QTest::addColumn<int>("percent");
        QTest::newRow("designed size") << 1.0 << 100;
        QTest::newRow("one and a half") << 1.5 << 150;
        QTest::newRow("twice") << 2.0 << 200;
    }

    void articleTextFollowsTheFontScale()
    {
        QFETCH(qreal, fontScale);
        QFETCH(int, percent);
        ScreenHarness harness(dataDir());
        harness.display().setFontScale(fontScale);
        auto *article = harness.push<viewsNews::NewsItemDetails>(QStringLiteral("viewsNews.NewsItemDetails"),
                                                                 newsItem("<contents>Text</contents>"));
        QVERIFY(article);
        QCOMPARE(article->fontPercent(), percent);
        QVERIFY(harness.webViews().lastView());
        QVERIFY(harness.webViews().lastView()->html().contains(QStringLiteral("body {font-size:%1%}").arg(percent)));
    }

    void webViewCoversThePlaceholder_data()
    {
        QTest::addColumn<int>("density");
        QTest::addColumn<QRectF>("placeholder");
        QTest::addColumn<QRect>("expected");
        QTest::addColumn<QRectF>("resized");
        QTest::addColumn<QRect>("expectedAfterResize");
        const QRectF portrait(0, 0, 360, 584);
        const QRectF landscape(0, 0, 640, 304);
        QTest::newRow("160") << 160 << portrait << QRect(0, 56, 360, 584) << landscape << QRect(0, 56, 640, 304);
        QTest::newRow("240") << 240 << portrait << QRect(0, 84, 540, 876) << landscape << QRect(0, 84, 960, 456);
        QTest::newRow("320") << 320 << portrait << QRect(0, 112, 720, 1168) << landscape << QRect(0, 112, 1280, 608);
        QTest::newRow("240, inset") << 240 << QRectF(8, 12, 344, 560) << QRect(12, 102, 516, 840)
                                    << QRectF(10, 0, 100, 50) << QRect(15, 84, 150, 75);
    }

    void webViewCoversThePlaceholder()
    {
        QFETCH(int, density);
        QFETCH(QRectF, placeholder);
        QFETCH(QRect, expected);
        QFETCH(QRectF, resized);
        QFETCH(QRect, expectedAfterResize);
        ScreenHarness harness(dataDir());
        harness.display().setDensityClass(density);
        auto *article = harness.push<viewsNews::NewsItemDetails>(QStringLiteral("viewsNews.NewsItemDetails"),
                                                                 newsItem("<contents>x</contents>"));
        article->setPlaceholder(placeholder.x(), placeholder.y(), placeholder.width(), placeholder.height());
        QCOMPARE(harness.webViews().lastView()->geometry(), expected);
        article->setPlaceholder(resized.x(), resized.y(), resized.width(), resized.height());
        QCOMPARE(harness.webViews().lastView()->geometry(), expectedAfterResize);
        QCOMPARE(harness.webViews().liveViews(), 1);
    }

    void oneWebViewWhileActiveNoneAfter_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariant>("record");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        QTest::newRow("NewsItemDetails") << "viewsNews.NewsItemDetails"
                                         << newsItem("<title>Update</title><contents>news body</contents>")
                                         << "Update" << "news body";
        QTest::newRow("RSSDetails") << "viewsNews.RSSDetails"
                                    << rssItem("<title>Post</title><description>rss body</description>")
                                    << "Post" << "rss body";
        QTest::newRow("EventDetails") << "viewsTools.EventDetails"
                                      << rssItem("<title>Event</title><description>event body</description>")
                                      << "Event" << "event body";
    }

    void oneWebViewWhileActiveNoneAfter()
    {
        QFETCH(QString, kind);
        QFETCH(QVariant, record);
        QFETCH(QString, title);
        QFETCH(QString, body);
        ScreenHarness harness(dataDir());
        QCOMPARE(harness.webViews().liveViews(), 0);
        harness.push(kind, record);
        QCOMPARE(harness.current()->title(), title);
        QCOMPARE(harness.webViews().liveViews(), 1);
        QCOMPARE(harness.webViews().lastView()->html(), head + body);

        // Covered by another screen, then popped: never a web view over the next screen.
        harness.stack().push(QStringLiteral("viewsTools.AboutView"));
        QCOMPARE(harness.webViews().liveViews(), 0);
        harness.stack().pop();
        QCOMPARE(harness.webViews().liveViews(), 1);
        QCOMPARE(harness.webViews().createdCount(), 2);
        QCOMPARE(harness.webViews().lastView()->loadCount(), 1);
        QCOMPARE(harness.webViews().lastView()->html(), head + body);

        harness.current()->back();
        QCOMPARE(harness.stack().currentKind(), QStringLiteral("viewsTools.MenuView"));
        QCOMPARE(harness.webViews().liveViews(), 0);
    }

    void actionButtonOpensTheItemLink_data()
    {
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<QList<QUrl>>("opened");
        QTest::newRow("link") << QByteArray("<link>http://blog.example/arms-deal</link>")
                              << QList<QUrl>{QUrl("http://blog.example/arms-deal")};
        QTest::newRow("link on its own lines") << QByteArray("<link>\n    https://blog.example/a?b=1&amp;c=2\n  </link>")
                                               << QList<QUrl>{QUrl("https://blog.example/a?b=1&c=2")};
        QTest::newRow("no link") << QByteArray() << QList<QUrl>{};
        QTest::newRow("empty link") << QByteArray("<link></link>") << QList<QUrl>{};
        QTest::newRow("script") << QByteArray("<link>javascript:alert(1)</link>") << QList<QUrl>{};
        QTest::newRow("local file") << QByteArray("<link>file:///etc/passwd</link>") << QList<QUrl>{};
        QTest::newRow("inline data") << QByteArray("<link>data:text/html,x</link>") << QList<QUrl>{};
        QTest::newRow("steam: address") << QByteArray("<link>steam://openurl/https://store.example.com/</link>")
                                        << QList<QUrl>{QUrl("steam://openurl/https://store.example.com/")};
    }

    void actionButtonOpensTheItemLink()
    {
        QFETCH(QByteArray, link);
        QFETCH(QList<QUrl>, opened);
        ScreenHarness harness(dataDir());
        auto *details = harness.push<viewsNews::RSSDetails>(
            QStringLiteral("viewsNews.RSSDetails"), rssItem("<title>T</title><description>D</description>" + link));
        details->openInBrowser();
        QCOMPARE(harness.browser().opened, opened);
        QCOMPARE(harness.current(), details);
        QCOMPARE(harness.webViews().liveViews(), 1);
        QCOMPARE(harness.webViews().lastView()->loadCount(), 1);
        QCOMPARE(harness.webViews().lastView()->html(), head + "D");
    }

    // Web links open inside the news and RSS pages; what the web view cannot show goes to the
    // system after a tap, but never a local file, the app's resources, inline data or a script.
    void linksTheViewCannotShowGoToTheSystem_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariant>("record");
        QTest::addColumn<QUrl>("target");
        QTest::addColumn<bool>("handedOn");   // a tapped link's address reaches the system
        QTest::addColumn<bool>("screenHandsOn"); // the screen hands the address on when it is reported
        const QList<std::pair<const char *, QVariant>> screens{
            {"viewsNews.NewsItemDetails", newsItem("<title>T</title><contents>x</contents>")},
            {"viewsNews.RSSDetails", rssItem("<title>T</title><description>x</description>")}};
        struct Target
        {
            const char *address;
            bool handedOn;
            bool screenHandsOn;
        };
        const QList<Target> targets{
            {"http://blog.example/next", false, true},
            {"https://store.example.com/app/730", false, true},
            {"steam://rungameid/730", true, true},
            {"mailto:news@example.com", true, true},
            {"file:///etc/passwd", false, false},
            {"FILE://host/etc/passwd", false, false},
            {"data:text/html,<b>x</b>", false, false},
            {"qrc:/qt/qml/Vorandel/app/Main.qml", false, false},
            {"javascript:alert(1)", false, false},
            {"javascript://host/%0Aalert(1)", false, false}};
        for (const auto &[kind, record] : screens) {
            for (const Target &target : targets) {
                QTest::addRow("%s, %s", kind, target.address)
                    << QString::fromLatin1(kind) << record << QUrl(QString::fromLatin1(target.address)) << target.handedOn
                    << target.screenHandsOn;
            }
        }
    }

    void linksTheViewCannotShowGoToTheSystem()
    {
        QFETCH(QString, kind);
        QFETCH(QVariant, record);
        QFETCH(QUrl, target);
        QFETCH(bool, handedOn);
        QFETCH(bool, screenHandsOn);
        ScreenHarness harness(dataDir());
        harness.push(kind, record);
        testing_support::RecordingWebView *view = harness.webViews().lastView();
        QVERIFY(view && !view->interceptsNavigation());
        view->simulatePageNavigation(target);
        QCOMPARE(harness.browser().opened, handedOn ? QList<QUrl>{target} : QList<QUrl>{});

        // The page's own navigations (a script, no tap) never leave the app.
        harness.browser().opened.clear();
        view->simulatePageNavigation(target, false);
        QCOMPARE(harness.browser().opened, QList<QUrl>{});

        // Whatever a web view reports, the screen refuses local files, resources, inline data
        // and scripts itself.
        view->simulateReport(target);
        QCOMPARE(harness.browser().opened, screenHandsOn ? QList<QUrl>{target} : QList<QUrl>{});
        QCOMPARE(view->loadCount(), 1);
    }

    void pagesLoadWithoutWarnings_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariant>("record");
        QTest::newRow("NewsItemDetails") << "viewsNews.NewsItemDetails" << newsItem("<title>T</title>");
        QTest::newRow("RSSDetails") << "viewsNews.RSSDetails" << rssItem("<title>T</title>");
        QTest::newRow("EventDetails") << "viewsTools.EventDetails" << rssItem("<title>T</title>");
    }

    void pagesLoadWithoutWarnings()
    {
        QFETCH(QString, kind);
        QFETCH(QVariant, record);
        ScreenHarness harness(dataDir());
        harness.push(kind, record);
        QStringList warnings;
        QObject *page = harness.loadCurrentPage(&warnings);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
        QVERIFY(page);
    }
};

QTEST_MAIN(ArticlesTest)
#include "tst_articles.moc"
