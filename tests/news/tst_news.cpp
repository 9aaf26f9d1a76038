/*
 * Drives the News screens through a ScreenHarness, which supplies a local HTTP server, a database
 * and the stack of views. The usual path is: create the database, set the server's replies or
 * faults, open the News list, pick a row or type a feed address, then wait until the view is idle
 * and compare its rows, its state text, the server's request log and the users_rss table. Replies
 * arrive through the event loop, so results are awaited with waitFor and not read straight after a
 * call. A harness is local to one test, so tests share no rows or requests; the exception is
 * process state such as TZ, which has to be put back. Replies and faults must be set before the
 * view that asks for them is opened.
 */
#include <QStandardPaths>
#include <QTest>

#include "NewsTestSupport.h"
#include "services/Settings.h"
#include "viewsNews/AddFeedView.h"
#include "viewsNews/NewsDetails.h"
#include "viewsNews/NewsRows.h"
#include "viewsNews/NewsSource.h"
#include "viewsNews/NewsView.h"
#include "viewsNews/RSSDetails.h"
#include "viewsNews/RSSView.h"

using testing_support::ScreenHarness;
using Fault = standin::StandInServer::Fault;
using namespace newsTests;

// The News list, adding feeds, and the two readers' lists.
class NewsTest : public QObject
{
    Q_OBJECT

private:
    // Opens the News list over the menu and waits for its rows.
    viewsNews::NewsView *openNews(ScreenHarness &harness, int expectedRows)
    {
        // The rows come in after the push, so the view is handed out once the count matches. A
        // null result means either that the view did not open or that the count was not reached in
        // time; callers check it with QVERIFY before using it. expectedRows includes the three
        // built-in sources, so two saved feeds make it 5.
        auto *news = harness.push<viewsNews::NewsView>(QStringLiteral("viewsNews.NewsView"));
        if (!news || !ScreenHarness::waitFor([&] { return news->newsList()->count() == expectedRows; }))
            return nullptr;
        return news;
    }

    // Stacks the form on top of the News list, so that going back or saving a feed has a list to
    // return to. It waits for exactly 3 rows and therefore works just with a database that holds
    // no saved feeds yet.
    viewsNews::AddFeedView *openAddFeed(ScreenHarness &harness)
    {
        if (!openNews(harness, 3))
            return nullptr;
        return harness.push<viewsNews::AddFeedView>(QStringLiteral("viewsNews.AddFeedView"));
    }

    // The state line as the current page shows it (empty when hidden).
    QString shownStateText(ScreenHarness &harness)
    {
        // Reads the label in the loaded page, not the view's own stateText(), so a test can
        // compare the two and notice a broken binding. A page without such a label also gives an
        // empty string, just as a hidden label does.
        QObject *page = harness.loadCurrentPage();
        QObject *label = page ? page->findChild<QObject *>(QStringLiteral("stateText")) : nullptr;
        if (!label || !label->property("visible").toBool())
            return {};
        return label->property("text").toString();
    }

    // The host and port belong to the given harness, so an address must not be kept for another
    // one. The path is appended as it is and has to begin with a slash.
    QString address(ScreenHarness &harness, const QString &path)
    {
        return QStringLiteral("http://") + harness.server().hostAndPort() + path;
    }

private slots:
    // Qt Test runs this once before the first test. Test mode moves the writable standard paths to
    // separate places, and has to be on before a harness asks for one, or the tests could touch
    // the user's own data.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
    }

    // Takes the settings from the build instead of from a harness, so it checks the addresses the
    // program would really ask. No server is involved and no request is sent.
    void builtInSourcesOfTheBuild()
    {
        const services::Settings settings = services::Settings::fromBuild();
        const QVariantList sources = viewsNews::builtInSources(settings);
        QCOMPARE(sources.size(), 3);
        // Today's forms ask over HTTPS, and for the announcements tagged as patch notes.
        const bool today = services::Settings::buildForms() == services::ServiceForms::Today;
        const QString api = (today ? QStringLiteral("https://") : QStringLiteral("http://")) + settings.steamWebApiHost;
        const QString updates = today ? QStringLiteral("&feeds=steam_community_announcements&tags=patchnotes")
                                      : QStringLiteral("&feeds=steam_updates");
        const QList<QStringList> expected{
            {QStringLiteral("Counter Strike Official Blog"), settings.blogFeedUrl, QStringLiteral("viewsNews.RSSView")},
            {QStringLiteral("CS:GO Updates"),
             api + QStringLiteral("/ISteamNews/GetNewsForApp/v0002?format=XML&appid=730") + updates,
             QStringLiteral("viewsNews.NewsDetails")},
            {QStringLiteral("CS:GO News"), api + QStringLiteral("/ISteamNews/GetNewsForApp/v0002?format=XML&appid=730"),
             QStringLiteral("viewsNews.NewsDetails")},
        };
        // The expected blog address below is read from the same settings, so two empty strings
        // would compare equal. This line rules that out.
        QVERIFY(!settings.blogFeedUrl.isEmpty());
        for (int i = 0; i < 3; ++i) {
            const QVariantMap source = sources.at(i).toMap();
            QCOMPARE(source.value(QStringLiteral("label")).toString(), expected.at(i).at(0));
            QCOMPARE(source.value(QStringLiteral("url")).toString(), expected.at(i).at(1));
            QCOMPARE(source.value(QStringLiteral("myClass")).toString(), expected.at(i).at(2));
            // Saved feeds carry their row id in the record and built-in sources must not. The blog
            // record without an id cannot be deleted, as blogCannotBeDeleted checks.
            QVERIFY(!source.contains(QStringLiteral("id")));
        }
    }

    // With nothing saved the list holds the built-in sources alone, with empty messages and, for
    // the first row, no icon.
    void newsListStartsWithBuiltInSources()
    {
        ScreenHarness harness(dataDir());
        QVERIFY(harness.createDatabase());
        auto *news = openNews(harness, 3);
        QVERIFY(news);
        QCOMPARE(news->title(), QStringLiteral("News"));
        QCOMPARE(labels(*news->newsList()),
                 (QStringList{"Counter Strike Official Blog", "CS:GO Updates", "CS:GO News"}));
        QCOMPARE(messages(*news->newsList()), (QStringList{"", "", ""}));
        QCOMPARE(news->newsList()->iconAt(0), QString());
    }

    // The rows are written with SQL in their stored form, so this checks the reading side alone:
    // name and description are unescaped for the list, the address is passed on untouched.
    void savedFeedsFollowInSavedOrder()
    {
        ScreenHarness harness(dataDir());
        QVERIFY(harness.createDatabase());
        // "%27" is an apostrophe, "%20" a space and "%25" a percent sign, so "100%25%20fresh" must
        // show as "100% fresh". The address has a bare space on purpose: it would change if the
        // address were escaped or unescaped too.
        harness.query(QStringLiteral("INSERT INTO users_rss (name, description, url) VALUES (?, ?, ?)"),
                      {QStringLiteral("Joe%27s%20News"), QStringLiteral("100%25%20fresh"), QStringLiteral("http://a/b c")});
        // "%u0416" is the four-digit form for a character beyond Latin-1, here U+0416. The
        // description is a null string and has to come out as an empty message.
        harness.query(QStringLiteral("INSERT INTO users_rss (name, description, url) VALUES (?, ?, ?)"),
                      {QStringLiteral("%u0416"), QString(), QStringLiteral("http://x")});
        // Three built-in sources plus two saved feeds make 5 rows. The mid(3) calls below skip the
        // built-in ones.
        auto *news = openNews(harness, 5);
        QVERIFY(news);
        QCOMPARE(labels(*news->newsList()).mid(3), (QStringList{"Joe's News", "Ж"}));
        QCOMPARE(messages(*news->newsList()).mid(3), (QStringList{"100% fresh", ""}));
        const QVariantMap first = news->newsList()->recordAt(3).toMap();
        QCOMPARE(first.value(QStringLiteral("url")).toString(), QStringLiteral("http://a/b c"));
        // The first insert into the new table gets id 1. The record must carry it, since the id
        // tells apart two saved feeds with the same address when one is deleted.
        QCOMPARE(first.value(QStringLiteral("id")).toLongLong(), 1);
        QCOMPARE(first.value(QStringLiteral("myClass")).toString(), QStringLiteral("viewsNews.RSSView"));
    }

    // Rows 0 to 2 are the built-in sources and row 3 is the feed saved by the test. "operation" is
    // the name under which the server logs a request, and "request" is the path with its query,
    // without the host. The updates row expects the seed forms' query.
    void tappingASourceOpensItsReader_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("request");
        QTest::newRow("blog") << 0 << "viewsNews.RSSView" << "rss" << "/blog/feed";
        QTest::newRow("updates") << 1 << "viewsNews.NewsDetails" << "news"
                                 << "/ISteamNews/GetNewsForApp/v0002?format=XML&appid=730&feeds=steam_updates";
        QTest::newRow("all news") << 2 << "viewsNews.NewsDetails" << "news"
                                  << "/ISteamNews/GetNewsForApp/v0002?format=XML&appid=730";
        QTest::newRow("saved feed") << 3 << "viewsNews.RSSView" << "rss" << "/saved/feed";
    }

    void tappingASourceOpensItsReader()
    {
        QFETCH(int, row);
        QFETCH(QString, reader);
        QFETCH(QString, operation);
        QFETCH(QString, request);
        ScreenHarness harness(dataDir());
        QVERIFY(harness.createDatabase());
        // The address has to point at this harness's own server, as the test looks for the saved
        // feed's request in that server's log.
        harness.query(QStringLiteral("INSERT INTO users_rss (name, description, url) VALUES ('Saved', '', ?)"),
                      {address(harness, QStringLiteral("/saved/feed"))});
        auto *news = openNews(harness, 4);
        QVERIFY(news);
        // Read before the tap, while the list is on top, so the reader's record is compared with
        // what the row held when it was opened.
        const QVariant source = news->newsList()->recordAt(row);
        // Empties the log so that it holds just what the tap causes. The comparison at the end
        // wants a list of exactly one request, and an earlier one of the same operation would
        // spoil it.
        harness.server().clearRequests();
        news->openSource(row);
        QCOMPARE(harness.stack().currentKind(), reader);
        QCOMPARE(harness.current()->record(), source);
        QCOMPARE(harness.current()->title(), source.toMap().value(QStringLiteral("label")).toString());
        // The reader, its record and its title are there as soon as openSource returns, but the
        // request reaches the server later and must be awaited.
        QVERIFY(ScreenHarness::waitFor([&] { return !harness.server().requests(operation).isEmpty(); }));
        QCOMPARE(harness.server().requests(operation), QStringList{request});
    }

    // The version must equal 2 as a number: "2", "2.0" and "2.00" pass, while "1.99", "2.01" and
    // "20" do not, which rules out both rounding and a test for a leading "2". The Atom row
    // carries version="2.0" on another root element, so the version alone is not enough.
    void versionCheck_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("saved");
        // The attribute text goes straight after "<rss", so it must bring its own leading space.
        // An empty text leaves the attribute out altogether, which is a different case from
        // version="".
        const auto rss = [](const char *versionAttribute) {
            return QByteArray("<?xml version=\"1.0\"?><rss") + versionAttribute
                + "><channel><title>T</title><description>D</description></channel></rss>";
        };
        QTest::newRow("2.0") << rss(" version=\"2.0\"") << true;
        QTest::newRow("2") << rss(" version=\"2\"") << true;
        QTest::newRow("2.00") << rss(" version=\"2.00\"") << true;
        QTest::newRow("0.91") << rss(" version=\"0.91\"") << false;
        QTest::newRow("0.92") << rss(" version=\"0.92\"") << false;
        QTest::newRow("1.0") << rss(" version=\"1.0\"") << false;
        QTest::newRow("1.99") << rss(" version=\"1.99\"") << false;
        QTest::newRow("2.01") << rss(" version=\"2.01\"") << false;
        QTest::newRow("2.1") << rss(" version=\"2.1\"") << false;
        QTest::newRow("3.0") << rss(" version=\"3.0\"") << false;
        QTest::newRow("20") << rss(" version=\"20\"") << false;
        QTest::newRow("no number") << rss(" version=\"two\"") << false;
        QTest::newRow("empty version") << rss(" version=\"\"") << false;
        QTest::newRow("no version") << rss("") << false;
        QTest::newRow("Atom") << QByteArray("<?xml version=\"1.0\"?><feed xmlns=\"http://www.w3.org/2005/Atom\" "
                                            "version=\"2.0\"><title>T</title></feed>")
                              << false;
        QTest::newRow("HTML page") << QByteArray("<html><head><title>Blog</title></head><body><p>Hi</p></body></html>")
                                   << false;
    }

    // Runs the whole path from the typed address to the database for one body. An accepted feed is
    // stored and the form gives way to the News list; a refused one opens the pop-up and stores
    // nothing.
    void versionCheck()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, saved);
        ScreenHarness harness(dataDir());
        QVERIFY(harness.createDatabase());
        // Replies are set by file name: the address path "/candidate/feed" is answered from
        // "rss/candidate/feed.xml". It has to be in place before loadRSS sends the request.
        QVERIFY(harness.server().setReply(QStringLiteral("rss/candidate/feed.xml"), body));
        auto *add = openAddFeed(harness);
        QVERIFY(add);
        const QString typed = address(harness, QStringLiteral("/candidate/feed"));
        add->setFeedURL(typed);
        add->loadRSS();
        // Nothing between loadRSS and this check runs the event loop, so the reply cannot have
        // been handled yet and the form must still be busy.
        QVERIFY(add->myBusy());
        if (saved) {
            // The form leaves by itself after saving, so from here on the results are read from
            // the database and the list and no longer through add.
            QVERIFY(ScreenHarness::waitFor([&] { return harness.stack().currentKind() == "viewsNews.NewsView"; }));
            const QVariantList rows = harness.query(QStringLiteral("SELECT name, description, url FROM users_rss"));
            QCOMPARE(rows.size(), 1);
            // Unlike name and description, the address is stored exactly as typed, without
            // escaping.
            QCOMPARE(rows.at(0).toMap().value(QStringLiteral("url")).toString(), typed);
            auto *news = harness.current<viewsNews::NewsView>();
            // The list has to pick up the new row after the return: 3 built-in sources plus the
            // saved one make 4, which puts the new feed at index 3.
            QVERIFY(ScreenHarness::waitFor([&] { return news->newsList()->count() == 4; }));
            QCOMPARE(news->newsList()->labelAt(3), QStringLiteral("T"));
        } else {
            // The pop-up is the sign that the reply has been judged. After it the form must be
            // idle, still on top and still hold the typed address, so the user can correct it.
            QVERIFY(ScreenHarness::waitFor([&] { return add->popupOpen(); }));
            QVERIFY(!add->myBusy());
            QCOMPARE(harness.current(), add);
            QCOMPARE(add->feedURL(), typed);
            QVERIFY(harness.query(QStringLiteral("SELECT * FROM users_rss")).isEmpty());
        }
    }

    // Pairs the text in the feed with its stored form. Characters up to U+00FF that need escaping
    // become "%XX" and those above become "%uXXXX": é (U+00E9) gives "%E9" and Ж (U+0416) gives
    // "%u0416". A percent sign is escaped as well, so "%41 stays" is stored as "%2541%20stays" and
    // does not come back as "A stays".
    void savedFeedTextIsEscaped_data()
    {
        QTest::addColumn<QByteArray>("channel");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("storedTitle");
        QTest::addColumn<QString>("storedDescription");
        QTest::newRow("apostrophe") << QByteArray("<channel><title>Joe's News</title><description>It's on</description></channel>")
                                    << "Joe's News" << "It's on" << "Joe%27s%20News" << "It%27s%20on";
        QTest::newRow("percent") << QByteArray("<channel><title>100% Fresh</title><description>%41 stays</description></channel>")
                                 << "100% Fresh" << "%41 stays" << "100%25%20Fresh" << "%2541%20stays";
        QTest::newRow("non-ASCII") << QByteArray("<channel><title><![CDATA[Ærø Жук]]></title><description>é</description></channel>")
                                   << "Ærø Жук" << "é" << "%C6r%F8%20%u0416%u0443%u043A" << "%E9";
        // A missing description and an empty one must end up the same: an empty string in the
        // table and an empty message in the list.
        QTest::newRow("no description") << QByteArray("<channel><title>Plain</title></channel>")
                                        << "Plain" << "" << "Plain" << "";
        QTest::newRow("empty description") << QByteArray("<channel><title>Plain</title><description/></channel>")
                                           << "Plain" << "" << "Plain" << "";
        // Without a channel the version is still 2.0, so the feed is accepted and saved with an
        // empty name and description.
        QTest::newRow("no channel") << QByteArray() << "" << "" << "" << "";
    }

    // Checks both directions of the escaping: the database must hold the escaped text, and the
    // News list must show the text as the feed had it.
    void savedFeedTextIsEscaped()
    {
        QFETCH(QByteArray, channel);
        QFETCH(QString, title);
        QFETCH(QString, description);
        QFETCH(QString, storedTitle);
        QFETCH(QString, storedDescription);
        ScreenHarness harness(dataDir());
        QVERIFY(harness.createDatabase());
        // The channel bytes come from string literals with non-ASCII characters, so the wrapper
        // declares UTF-8 for the parser. The version is always 2.0 here, which keeps the version
        // check out of the result.
        QVERIFY(harness.server().setReply(QStringLiteral("rss/candidate.xml"),
                                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss version=\"2.0\">" + channel
                                              + "</rss>"));
        auto *add = openAddFeed(harness);
        QVERIFY(add);
        add->setFeedURL(address(harness, QStringLiteral("/candidate")));
        add->loadRSS();
        QVERIFY(ScreenHarness::waitFor([&] { return harness.stack().currentKind() == "viewsNews.NewsView"; }));
        const QVariantList rows = harness.query(QStringLiteral("SELECT name, description FROM users_rss"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).toMap().value(QStringLiteral("name")).toString(), storedTitle);
        QCOMPARE(rows.at(0).toMap().value(QStringLiteral("description")).toString(), storedDescription);
        auto *news = harness.current<viewsNews::NewsView>();
        // Wait for the reloaded list before reading index 3; until the fourth row is there that
        // index has no saved feed to read.
        QVERIFY(ScreenHarness::waitFor([&] { return news->newsList()->count() == 4; }));
        QCOMPARE(news->newsList()->labelAt(3), title);
        QCOMPARE(news->newsList()->messageAt(3), description);
    }

    // "typed" has three forms: an empty string leaves the field as it opens, a path starting with
    // a slash goes to the harness's server, and anything else is entered as it stands. The
    // malformed and empty bodies show that a reply that arrives but cannot be used ends in the
    // same pop-up as a failed request.
    void failedRequestOpensPopUp_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Fault>("fault");
        const QString blog = QStringLiteral("/blog/feed");
        QTest::newRow("untouched field") << QString() << Fault::None;
        QTest::newRow("HTTP 500") << blog << Fault::Http500;
        QTest::newRow("HTTP 404") << blog << Fault::Http404;
        QTest::newRow("dropped") << blog << Fault::DropConnection;
        QTest::newRow("malformed") << blog << Fault::MalformedXml;
        QTest::newRow("empty body") << blog << Fault::EmptyBody;
        // A valid RSS 2.0 file, but not on the web.
        QTest::newRow("local file") << QStringLiteral("file://" VORANDEL_TEST_DATA "/news/rss/blog/feed.xml")
                                    << Fault::None;
    }

    // Whatever the cause, the outcome must be the same: pop-up open, form idle and still on top,
    // field unchanged, nothing stored.
    void failedRequestOpensPopUp()
    {
        QFETCH(QString, typed);
        QFETCH(Fault, fault);
        ScreenHarness harness(dataDir());
        QVERIFY(harness.createDatabase());
        // The fault applies to requests logged as "rss" and must be set before loadRSS.
        // Fault::None leaves the server answering normally, so in those rows the failure has to
        // come from the address.
        harness.server().setFault(QStringLiteral("rss"), fault);
        auto *add = openAddFeed(harness);
        QVERIFY(add);
        QCOMPARE(add->feedURL(), QStringLiteral("http://"));
        // "/blog/feed" needs the host and port, which are not known until the harness runs, so the
        // data rows cannot hold the full address. The file address is used unchanged.
        if (typed.startsWith(QLatin1Char('/')))
            add->setFeedURL(address(harness, typed));
        else if (!typed.isEmpty())
            add->setFeedURL(typed);
        const QString field = add->feedURL();
        add->loadRSS();
        QVERIFY(ScreenHarness::waitFor([&] { return add->popupOpen(); }));
        QVERIFY(!add->myBusy());
        QCOMPARE(add->feedURL(), field);
        QCOMPARE(harness.current(), add);
        QVERIFY(harness.query(QStringLiteral("SELECT * FROM users_rss")).isEmpty());
    }

    // Needs no database, as it neither opens the list nor loads a feed. Closing a closed pop-up
    // must leave it closed.
    void popUpOpensAndClosesOnRequest()
    {
        ScreenHarness harness(dataDir());
        auto *add = harness.push<viewsNews::AddFeedView>(QStringLiteral("viewsNews.AddFeedView"));
        QVERIFY(add);
        QCOMPARE(add->title(), QStringLiteral("Add New RSS Feed"));
        add->closePopUp();
        QVERIFY(!add->popupOpen());
        add->openPopUp();
        QVERIFY(add->popupOpen());
        // openPopUp toggles: called while the pop-up is open, it closes it. A caller that wants
        // the pop-up open must know that it is closed.
        add->openPopUp();
        QVERIFY(!add->popupOpen());
        add->openPopUp();
        add->closePopUp();
        QVERIFY(!add->popupOpen());
    }

    void feedFieldIsResetOnEveryActivation()
    {
        ScreenHarness harness(dataDir());
        QVERIFY(harness.createDatabase());
        auto *add = openAddFeed(harness);
        QVERIFY(add);
        add->setFeedURL(QStringLiteral("http://typed.example/feed"));
        add->back();
        QCOMPARE(harness.stack().currentKind(), QStringLiteral("viewsNews.NewsView"));
        // Pushed directly and not through openAddFeed, since the News list is already on top after
        // back().
        auto *again = harness.push<viewsNews::AddFeedView>(QStringLiteral("viewsNews.AddFeedView"));
        QCOMPARE(again->feedURL(), QStringLiteral("http://"));
        QVERIFY(harness.query(QStringLiteral("SELECT * FROM users_rss")).isEmpty());
    }

    // Follows the third built-in source from the list through its reader to one article. The
    // titles must keep the order of the reply.
    void steamNewsInReplyOrder()
    {
        ScreenHarness harness(dataDir());
        QVERIFY(harness.createDatabase());
        auto *news = openNews(harness, 3);
        QVERIFY(news);
        news->openSource(2);
        auto *details = harness.current<viewsNews::NewsDetails>();
        QVERIFY(details);
        // The reader is busy from the moment it opens. This has to be checked before the wait
        // below, which runs the event loop and lets the reply in.
        QVERIFY(details->myBusy());
        QVERIFY(ScreenHarness::waitFor([&] { return !details->myBusy(); }));
        QCOMPARE(labels(*details->newsList()),
                 (QStringList{"Winter Offensive Weapon Case", "Operation Bravo ends", "Release Notes for 12/4/2013"}));
        // The times have the format checked in dateText, where the zone shifts them, so these
        // values hold for the zone the tests are run in.
        QCOMPARE(messages(*details->newsList()),
                 (QStringList{"19 Dec 2013 @ 00:00:00", "10 Dec 2013 @ 00:00:00", "5 Dec 2013 @ 00:00:00"}));
        QCOMPARE(details->stateText(), QString());
        // With items in the list the page must show no state line, in addition to the view having
        // no text for one.
        QCOMPARE(shownStateText(harness), QString());
        // Index 1 is the second article. Its title must become the title of the opened view, which
        // shows that the right record was passed on.
        details->openItem(1);
        QCOMPARE(harness.stack().currentKind(), QStringLiteral("viewsNews.NewsItemDetails"));
        QCOMPARE(harness.current()->title(), QStringLiteral("Operation Bravo ends"));
    }

    // The updates source of each form: today's asks for the announcements tagged as patch notes,
    // and the list holds only those.
    void updatesOfEachForm_data()
    {
        QTest::addColumn<services::ServiceForms>("forms");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QStringList>("titles");
        const QString news = QStringLiteral("/ISteamNews/GetNewsForApp/v0002?format=XML&appid=730");
        // Both rows share this part of the request; the forms differ in what follows it and in the
        // articles that come back.
        QTest::newRow("seed") << services::ServiceForms::Seed << news + "&feeds=steam_updates"
                              << QStringList{"Winter Offensive Weapon Case", "Release Notes for 12/4/2013"};
        QTest::newRow("today") << services::ServiceForms::Today
                               << news + "&feeds=steam_community_announcements&tags=patchnotes"
                               << QStringList{"Autumn Update", "Old HTML announcement"};
    }

    void updatesOfEachForm()
    {
        QFETCH(services::ServiceForms, forms);
        QFETCH(QString, request);
        QFETCH(QStringList, titles);
        // The forms go to the harness, so its settings decide which address the updates source
        // gets. Source 1 is opened from the list, as a user would do it.
        ScreenHarness harness(dataDir(), forms);
        QVERIFY(harness.createDatabase());
        auto *news = openNews(harness, 3);
        QVERIFY(news);
        news->openSource(1);
        auto *details = harness.current<viewsNews::NewsDetails>();
        QVERIFY(details);
        QCOMPARE(details->title(), QStringLiteral("CS:GO Updates"));
        QVERIFY(ScreenHarness::waitFor([&] { return !details->myBusy(); }));
        // A list of one request shows that the reader asked once, with exactly the query of its
        // form. The check comes after the wait, when the reply has been handled.
        QCOMPARE(harness.server().requests(QStringLiteral("news")), QStringList{request});
        QCOMPARE(labels(*details->newsList()), titles);
        QCOMPARE(details->stateText(), QString());
    }

    // The message depends on the kind of failure. A dropped connection and a reply that is cut
    // short both count as no connection, a complete reply that is not well formed counts as
    // unreadable, and a good reply without items is no failure but has a text of its own.
    void steamNewsFailures_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("stateText");
        QTest::newRow("HTTP 500") << Fault::Http500 << QByteArray()
                                  << "Could not load the news: the server had a problem; try again later.";
        QTest::newRow("HTTP 404") << Fault::Http404 << QByteArray()
                                  << "Could not load the news: not found.";
        QTest::newRow("dropped") << Fault::DropConnection << QByteArray() << "Could not load the news: no connection.";
        QTest::newRow("cut short") << Fault::Truncated << QByteArray() << "Could not load the news: no connection.";
        QTest::newRow("malformed") << Fault::MalformedXml << QByteArray()
                                   << "Could not load the news: the reply could not be read.";
        QTest::newRow("no news items") << Fault::None
                                       << QByteArray("<appnews><appid>730</appid><newsitems></newsitems></appnews>")
                                       << "No news to show.";
    }

    // Opens the reader directly with a built-in record, so neither the database nor the News list
    // is needed.
    void steamNewsFailures()
    {
        QFETCH(Fault, fault);
        QFETCH(QByteArray, reply);
        QFETCH(QString, stateText);
        ScreenHarness harness(dataDir());
        // An empty column means that the server keeps its usual reply and the fault alone decides
        // what happens. Setting it regardless would replace that reply with an empty body.
        if (!reply.isEmpty())
            QVERIFY(harness.server().setReply(QStringLiteral("steam/news.xml"), reply));
        harness.server().setFault(QStringLiteral("news"), fault);
        // The record comes from the harness's settings, so its address leads to the local server.
        // Index 2 is the news source without a feed filter.
        const QVariantMap source = viewsNews::builtInSources(harness.settings()).at(2).toMap();
        auto *details = harness.push<viewsNews::NewsDetails>(QStringLiteral("viewsNews.NewsDetails"), source);
        QVERIFY(ScreenHarness::waitFor([&] { return !details->myBusy(); }));
        QCOMPARE(details->newsList()->count(), 0);
        // A dropped connection is retried once by the network stack, so at least one request.
        QVERIFY(!harness.server().requests(QStringLiteral("news")).isEmpty());
        QCOMPARE(details->stateText(), stateText);
        // The same text is checked twice, in the view and in the page's visible label, because a
        // correct property is of no use if the page does not show it.
        QCOMPARE(shownStateText(harness), stateText);
    }

    // Row 0 opens the RSS reader and row 2 the Steam news reader. Each has its own opening words,
    // "this feed" or "the news", before the same reason.
    void offlineReadersSayWhy_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("stateText");
        QTest::newRow("blog") << 0 << "Could not load this feed: no connection.";
        QTest::newRow("news") << 2 << "Could not load the news: no connection.";
    }

    void offlineReadersSayWhy()
    {
        QFETCH(int, row);
        QFETCH(QString, stateText);
        ScreenHarness harness(dataDir(), services::ServiceForms::Today);
        // The record must name this harness's server, so that the stopped port is the one the
        // reader tries.
        const QVariant source = viewsNews::builtInSources(harness.settings()).at(row);
        harness.server().stop(); // nothing listens on the port any more
        // The kind of reader is taken from the record, just as the row decides it in the News
        // list.
        harness.push(source.toMap().value(QStringLiteral("myClass")).toString(), source);
        // The two rows open different view types, so busy and stateText are read as properties by
        // name and no cast is needed.
        QVERIFY(ScreenHarness::waitFor([&] { return !harness.current()->property("myBusy").toBool(); }));
        QCOMPARE(harness.current()->property("stateText").toString(), stateText);
    }

    // The zones are POSIX TZ strings, whose sign is the reverse of the usual UTC offset: "JST-9"
    // is nine hours ahead of UTC and "EST5" five behind. Date 0 therefore gives 09:00 on 1 January
    // 1970 in the first and 19:00 on 31 December 1969 in the second. 1387467000 is 55800 seconds,
    // or 15:30 hours, after midnight UTC on 19 December 2013. A missing, non-numeric or far too
    // large date gives an empty text.
    void dateText_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QByteArray>("date");
        QTest::addColumn<QString>("expected");
        QTest::newRow("epoch, UTC") << QByteArray("UTC") << QByteArray("0") << "1 Jan 1970 @ 00:00:00";
        QTest::newRow("epoch, UTC+9") << QByteArray("JST-9") << QByteArray("0") << "1 Jan 1970 @ 09:00:00";
        QTest::newRow("epoch, UTC-5") << QByteArray("EST5") << QByteArray("0") << "31 Dec 1969 @ 19:00:00";
        QTest::newRow("afternoon") << QByteArray("UTC") << QByteArray("1387467000") << "19 Dec 2013 @ 15:30:00";
        QTest::newRow("no date") << QByteArray("UTC") << QByteArray() << "";
        QTest::newRow("no number") << QByteArray("UTC") << QByteArray("yesterday") << "";
        QTest::newRow("far future") << QByteArray("UTC") << QByteArray("99999999999999999") << "";
    }

    // Calls the message function directly on a parsed item, without a view, a server or a
    // database.
    void dateText()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QByteArray, date);
        QFETCH(QString, expected);
        const QByteArray previous = qgetenv("TZ");
        // The zone belongs to the whole process. tzset makes the C library read TZ again, so it
        // has to follow each change of the variable.
        qputenv("TZ", zone);
        tzset();
        // A null array builds an item with no date element at all. The test is isNull and not
        // isEmpty, so an empty date element could be added as a separate case.
        const QByteArray item = date.isNull() ? QByteArray("<newsitem><title>t</title></newsitem>")
                                              : "<newsitem><date>" + date + "</date></newsitem>";
        const QString text = viewsNews::NewsDetailsInnerClass0::myMessageFunction(QVariant::fromValue(parse(item)));
        // TZ is written back before the comparison, because a failing QCOMPARE returns from the
        // function at once and would leave the changed zone to the tests that follow.
        qputenv("TZ", previous);
        tzset();
        QCOMPARE(text, expected);
    }

    // The RSS reader shows the date as text in the feed's own style, offset included, whereas the
    // Steam news reader formats a number of seconds as local time.
    void rssItemsAsTheFeedWritesThem()
    {
        ScreenHarness harness(dataDir());
        QVERIFY(harness.createDatabase());
        auto *news = openNews(harness, 3);
        QVERIFY(news);
        news->openSource(0);
        auto *rss = harness.current<viewsNews::RSSView>();
        QVERIFY(rss);
        // The record of a built-in source decides this, not the reply, so it can be checked before
        // the feed has loaded.
        QVERIFY(!rss->canDelete());
        QVERIFY(ScreenHarness::waitFor([&] { return !rss->myBusy(); }));
        QCOMPARE(labels(*rss->newsList()), (QStringList{"Winter Offensive", "Arms Deal"}));
        QCOMPARE(messages(*rss->newsList()),
                 (QStringList{"Wed, 18 Dec 2013 22:00:11 +0000", "Wed, 14 Aug 2013 01:07:40 +0000"}));
        rss->openItem(1);
        QCOMPARE(harness.stack().currentKind(), QStringLiteral("viewsNews.RSSDetails"));
        QCOMPARE(harness.current()->title(), QStringLiteral("Arms Deal"));
    }

    // A feed can be loaded and still have nothing to list: an empty channel and a missing channel
    // give the same text. Failures have texts of their own, so an empty list alone does not tell
    // the cases apart.
    void rssFeedShapes_data()
    {
        QTest::addColumn<QByteArray>("feed");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("stateText");
        const QString empty = QStringLiteral("This feed has no items.");
        QTest::newRow("one item") << QByteArray("<rss version=\"2.0\"><channel><item><title>Only</title></item></channel></rss>")
                                  << Fault::None << QStringList{"Only"} << QString();
        // An item without a title still takes up a row, with an empty label. Dropping it would
        // move the indexes of the items after it.
        QTest::newRow("item without title") << QByteArray("<rss version=\"2.0\"><channel><item><pubDate>x</pubDate></item></channel></rss>")
                                            << Fault::None << QStringList{""} << QString();
        QTest::newRow("no items") << QByteArray("<rss version=\"2.0\"><channel><title>Empty</title></channel></rss>")
                                  << Fault::None << QStringList{} << empty;
        QTest::newRow("no channel") << QByteArray("<rss version=\"2.0\"></rss>") << Fault::None << QStringList{} << empty;
        QTest::newRow("HTTP 500") << QByteArray() << Fault::Http500 << QStringList{}
                                  << "Could not load this feed: the server had a problem; try again later.";
        QTest::newRow("malformed") << QByteArray() << Fault::MalformedXml << QStringList{}
                                   << "Could not load this feed: the reply could not be read.";
    }

    // Compares the rows, the requests and the state text for one feed body or one fault.
    void rssFeedShapes()
    {
        QFETCH(QByteArray, feed);
        QFETCH(Fault, fault);
        QFETCH(QStringList, titles);
        QFETCH(QString, stateText);
        ScreenHarness harness(dataDir());
        if (!feed.isEmpty())
            QVERIFY(harness.server().setReply(QStringLiteral("rss/shape.xml"), feed));
        harness.server().setFault(QStringLiteral("rss"), fault);
        // Built by hand with the keys a saved feed's record has, including an id. The reader needs
        // just this record to load, so no database is created.
        const QVariantMap source{{"label", "Shape"}, {"url", address(harness, QStringLiteral("/shape"))},
                                 {"myClass", "viewsNews.RSSView"}, {"id", qint64(1)}};
        auto *rss = harness.push<viewsNews::RSSView>(QStringLiteral("viewsNews.RSSView"), source);
        QVERIFY(ScreenHarness::waitFor([&] { return !rss->myBusy(); }));
        QCOMPARE(labels(*rss->newsList()), titles);
        // One request is expected in each case, also after HTTP 500 or an unreadable reply: the
        // reader does not try again by itself.
        QCOMPARE(harness.server().requests(QStringLiteral("rss")), QStringList{"/shape"});
        QCOMPARE(rss->stateText(), stateText);
        QCOMPARE(shownStateText(harness), stateText);
    }

    // The two forms fetch the blog from different paths, and the server logs them under different
    // operations, "rss" and "gameRss". That is why the operation is a column here.
    void blogOfEachForm_data()
    {
        QTest::addColumn<services::ServiceForms>("forms");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("seed") << services::ServiceForms::Seed << "rss" << "/blog/feed"
                              << QStringList{"Winter Offensive", "Arms Deal"};
        QTest::newRow("today") << services::ServiceForms::Today << "gameRss" << "/games/CSGO/rss/"
                               << QStringList{"The Autumn Map Update", "Release Notes for 9/18/2025"};
    }

    // Follows the blog from the list to its first article for one form. The label stays the same
    // in both forms, although the address behind it changes.
    void blogOfEachForm()
    {
        QFETCH(services::ServiceForms, forms);
        QFETCH(QString, operation);
        QFETCH(QString, request);
        QFETCH(QStringList, titles);
        ScreenHarness harness(dataDir(), forms);
        QVERIFY(harness.createDatabase());
        auto *news = openNews(harness, 3);
        QVERIFY(news);
        QCOMPARE(news->newsList()->labelAt(0), QStringLiteral("Counter Strike Official Blog"));
        news->openSource(0);
        auto *rss = harness.current<viewsNews::RSSView>();
        QVERIFY(rss);
        QVERIFY(ScreenHarness::waitFor([&] { return !rss->myBusy(); }));
        // Looked up under the form's own operation; under the other name the log would have no
        // entry for this request.
        QCOMPARE(harness.server().requests(operation), QStringList{request});
        QCOMPARE(labels(*rss->newsList()), titles);
        QCOMPARE(rss->stateText(), QString());
        // The article's title must be that of row 0, which ties the opened record to the row that
        // was picked.
        rss->openItem(0);
        auto *article = harness.current<viewsNews::RSSDetails>();
        QVERIFY(article);
        QCOMPARE(article->title(), titles.at(0));
    }

    // The demo's blog and its first Steam news article, as each form shows them.
    void demoNewsOfEachForm_data()
    {
        QTest::addColumn<services::ServiceForms>("forms");
        QTest::addColumn<QString>("firstPost");
        QTest::addColumn<QStringList>("inArticle"); // {{HOST}} stands for the stand-in
        // The same article reaches the web view in two ways. With the seed forms the
        // square-bracket tags and the image placeholder are still in the text; with today's forms
        // it has HTML headings, lists, images and links, and the addresses lead to the server.
        QTest::newRow("seed") << services::ServiceForms::Seed << "Winter Offensive"
                              << QStringList{"[h2]MAPS[/h2]", "[img src=\"{STEAM_CLAN_IMAGE}/3381077/"};
        QTest::newRow("today") << services::ServiceForms::Today << "The Autumn Map Update"
                               << QStringList{"<h2>MAPS</h2><ul><li><p>Added <i>Grail</i>",
                                              "<img src=\"http://{{HOST}}/images/3381077/autumn_update_header.png\">",
                                              "<a href=\"http://{{HOST}}/games/CSGO/rss/\">announcements feed</a>",
                                              "<ol><li>Molotovs now spread more evenly on stairs.</li>"};
    }

    void demoNewsOfEachForm()
    {
        QFETCH(services::ServiceForms, forms);
        QFETCH(QString, firstPost);
        QFETCH(QStringList, inArticle);
        // The first argument is empty where the other tests pass dataDir(), so the content is the
        // demo's and not the test data.
        ScreenHarness harness({}, forms);
        QVERIFY(harness.createDatabase());
        auto *news = openNews(harness, 3);
        QVERIFY(news);
        news->openSource(0);
        auto *rss = harness.current<viewsNews::RSSView>();
        QVERIFY(ScreenHarness::waitFor([&] { return !rss->myBusy(); }));
        QCOMPARE(rss->newsList()->labelAt(0), firstPost);
        // Goes back to the same list to visit the second source. The list is fetched from the
        // harness again and its 3 rows are awaited before one is opened.
        rss->back();
        news = harness.current<viewsNews::NewsView>();
        QVERIFY(ScreenHarness::waitFor([&] { return news->newsList()->count() == 3; }));
        news->openSource(2);
        auto *details = harness.current<viewsNews::NewsDetails>();
        QVERIFY(ScreenHarness::waitFor([&] { return !details->myBusy(); }));
        QCOMPARE(details->newsList()->labelAt(0), QStringLiteral("The Autumn Map Update"));
        details->openItem(0);
        // The article is shown in a web view, so its text is read from there. Check that one
        // exists before using the pointer.
        QVERIFY(harness.webViews().lastView());
        const QString html = harness.webViews().lastView()->html();
        // Each piece is a copy, because the host marker in it is replaced by the address of the
        // running server, whose port is not known when the data rows are written.
        for (QString piece : inArticle) {
            piece.replace(QStringLiteral("{{HOST}}"), harness.server().hostAndPort());
            // On failure the message prints the piece and the whole page, since a plain false
            // would not show how the text differs.
            QVERIFY2(html.contains(piece), qPrintable(piece + QStringLiteral("\nnot in\n") + html));
        }
    }

    // Two of the three saved feeds have the same address, so the test fails if feeds are deleted
    // by address and not by id.
    void deleteRemovesOnlyThatFeed()
    {
        ScreenHarness harness(dataDir());
        QVERIFY(harness.createDatabase());
        const QString blog = harness.settings().blogFeedUrl;
        // "First" and "Second" get the blog's address, which also shows that sharing it with a
        // built-in source does not stop a saved feed from being deletable. "Other" has its own
        // address. They receive the ids 1, 2 and 3.
        for (const char *name : {"First", "Second", "Other"}) {
            harness.query(QStringLiteral("INSERT INTO users_rss (name, description, url) VALUES (?, '', ?)"),
                          {QString::fromLatin1(name), name == QByteArray("Other") ? address(harness, "/x") : blog});
        }
        auto *news = openNews(harness, 6);
        QVERIFY(news);
        // Rows 0 to 2 are built in and "First" is row 3, so row 4 is "Second", with id 2.
        news->openSource(4);
        auto *rss = harness.current<viewsNews::RSSView>();
        QVERIFY(rss && rss->canDelete());
        rss->deleteRSS();
        // Deleting closes the reader by itself, so the return to the list is the sign that it is
        // done; rss is not used after this point.
        QVERIFY(ScreenHarness::waitFor([&] { return harness.stack().currentKind() == "viewsNews.NewsView"; }));
        QVariantList ids;
        for (const QVariant &row : harness.query(QStringLiteral("SELECT id FROM users_rss")))
            ids.append(row.toMap().value(QStringLiteral("id")));
        // Id 2 is gone, while id 1 with the same address stays. The expected values are qint64 to
        // match the type the query returns.
        QCOMPARE(ids, (QVariantList{qint64(1), qint64(3)}));
        news = harness.current<viewsNews::NewsView>();
        // Three built-in and two remaining feeds make 5. The list must have dropped the row by
        // itself, without being opened anew by the test.
        QVERIFY(ScreenHarness::waitFor([&] { return news->newsList()->count() == 5; }));
        QCOMPARE(labels(*news->newsList()),
                 (QStringList{"Counter Strike Official Blog", "CS:GO Updates", "CS:GO News", "First", "Other"}));
    }

    // deleteRSS must do nothing for a record without an id, even if it is called although
    // canDelete is false.
    void blogCannotBeDeleted()
    {
        ScreenHarness harness(dataDir());
        QVERIFY(harness.createDatabase());
        // One saved feed is needed, so that a delete that hits the wrong row would show up in the
        // count.
        harness.query(QStringLiteral("INSERT INTO users_rss (name, description, url) VALUES ('Saved', '', 'x')"));
        const QVariantMap blog = viewsNews::builtInSources(harness.settings()).at(0).toMap();
        auto *rss = harness.push<viewsNews::RSSView>(QStringLiteral("viewsNews.RSSView"), blog);
        QVERIFY(!rss->canDelete());
        QVERIFY(ScreenHarness::waitFor([&] { return !rss->myBusy(); }));
        rss->deleteRSS();
        // There is no event to wait for when nothing should happen. The 200 ms let the event loop
        // run, so that a late deletion or page change would be seen by the checks below.
        QTest::qWait(200);
        QCOMPARE(harness.current(), rss);
        QCOMPARE(harness.query(QStringLiteral("SELECT * FROM users_rss")).size(), 1);
    }

    // The two readers get an address on the local machine's port 1 and not on the harness's
    // server, so the test does not depend on the content of a reply. The other two pages need no
    // record.
    void pagesLoadWithoutWarnings_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariant>("record");
        QTest::newRow("NewsView") << "viewsNews.NewsView" << QVariant();
        QTest::newRow("AddFeedView") << "viewsNews.AddFeedView" << QVariant();
        QTest::newRow("NewsDetails") << "viewsNews.NewsDetails"
                                     << QVariant(QVariantMap{{"label", "CS:GO News"}, {"url", "http://127.0.0.1:1/"}});
        QTest::newRow("RSSView") << "viewsNews.RSSView"
                                 << QVariant(QVariantMap{{"label", "Blog"}, {"url", "http://127.0.0.1:1/"}});
    }

    // Loads the page of each view and collects the warnings given meanwhile, which catches faults
    // such as a binding to a missing property that would not stop the page from loading.
    void pagesLoadWithoutWarnings()
    {
        QFETCH(QString, kind);
        QFETCH(QVariant, record);
        ScreenHarness harness(dataDir());
        QVERIFY(harness.createDatabase());
        harness.push(kind, record);
        QStringList warnings;
        QObject *page = harness.loadCurrentPage(&warnings);
        // The warnings are checked before the page pointer, so that a page that fails to load is
        // reported with its reasons and not just as a null pointer.
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
        QVERIFY(page);
    }
};

// Supplies main() with an application object and runs the private slots as tests. The moc output
// is included below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(NewsTest)
#include "tst_news.moc"
