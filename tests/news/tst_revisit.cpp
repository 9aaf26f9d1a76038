#include <QStandardPaths>
#include <QTest>

#include "NewsTestSupport.h"
#include "platform/HttpCache.h"
#include "viewsNews/RSSView.h"

using testing_support::ScreenHarness;
using namespace newsTests;

// A feed the reader shows again after a detail screen: asked for again with the validators of
// the first reply, answered 304, and listed as before from the HTTP cache.
class RevisitTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void feedRevisitIsConditional()
    {
        ScreenHarness harness(dataDir());
        QVERIFY(platform::attachHttpCache(harness.context().http.network(), harness.storage(),
                                          platform::HttpCacheUse::Requests));
        const QVariantMap source{{"label", "Blog"},
                                 {"url", QStringLiteral("http://%1/blog/feed").arg(harness.server().hostAndPort())},
                                 {"myClass", "viewsNews.RSSView"},
                                 {"id", qint64(1)}};
        auto *rss = harness.push<viewsNews::RSSView>(QStringLiteral("viewsNews.RSSView"), source);
        QVERIFY(rss);
        QVERIFY(ScreenHarness::waitFor([&] { return !rss->myBusy() && rss->newsList()->count() > 0; }));
        const QStringList first = labels(*rss->newsList());

        rss->openItem(0);
        QCOMPARE(harness.stack().currentKind(), QStringLiteral("viewsNews.RSSDetails"));
        harness.stack().pop();
        rss = harness.current<viewsNews::RSSView>();
        QVERIFY(rss);
        QVERIFY(ScreenHarness::waitFor([&] { return !rss->myBusy() && rss->newsList()->count() > 0; }));

        QCOMPARE(labels(*rss->newsList()), first);
        QCOMPARE(harness.server().statuses(QStringLiteral("rss")), (QList<int>{200, 304}));
        const QStringList tags = harness.server().headerValues(QStringLiteral("rss"), "If-None-Match");
        QVERIFY(tags.at(0).isEmpty());
        QVERIFY(!tags.at(1).isEmpty());
    }
};

QTEST_MAIN(RevisitTest)
#include "tst_revisit.moc"
