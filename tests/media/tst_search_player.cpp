// The video search, its options pop-up, and the player.
#include <QPointer>
#include <QStandardPaths>
#include <QTest>

#include "MediaTestSupport.h"
#include "services/YouTubeRequests.h"
#include "store/PercentEscape.h"
#include "viewsMedia/SearchVideos.h"
#include "viewsMedia/VideoDetails.h"

using namespace media_tests;
using viewsMedia::SearchVideos;
using viewsMedia::VideoDetails;
using Fault = standin::StandInServer::Fault;

namespace {

// Pushes the search page, sets the text, starts the search and waits until the page is no longer
// busy. Null means the push failed or the wait ran out. A page that comes back only shows that the
// search ended: a failed reply clears the busy flag too, so callers that need results check the
// row count themselves.
SearchVideos *searchFor(ScreenHarness &harness, const QString &text)
{
    auto *search = harness.push<SearchVideos>(QStringLiteral("viewsMedia.SearchVideos"));
    if (!search)
        return nullptr;
    search->setSearchTxt(text);
    search->searchVideo();
    // This wait can't pass too early, because searchVideo() raises the busy flag before it
    // returns, as searchResults() checks.
    const bool found = ScreenHarness::waitFor([&] { return !search->myBusy(); });
    return found ? search : nullptr;
}

// Reads the labels as they are at the moment of the call, so openOptions() has to succeed first or
// the list may still be filling.
QStringList optionLabels(SearchVideos *search)
{
    QStringList labels;
    for (int row = 0; row < search->popup()->optionsList()->count(); ++row)
        labels.append(search->popup()->optionsList()->labelAt(row));
    return labels;
}

// Opens the options of a found video and waits for them to hold `expected` rows.
bool openOptions(SearchVideos *search, int row, int expected)
{
    search->openPopUp(row);
    // The pop-up has to be open as soon as openPopUp() returns, while its rows may arrive later
    // and are waited for. The count must match exactly. Call this only with the pop-up closed,
    // since openPopUp() on an open one closes it and the check fails.
    return search->popupOpen()
        && ScreenHarness::waitFor([&] { return search->popup()->optionsList()->count() == expected; });
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with a matching _data function once per row
// of its table. Every test builds its own ScreenHarness, so no database, server reply or page
// stack carries over from one to the next.
class SearchPlayerTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, so standard paths resolve to Qt's test locations and not to
    // the user's own data before any harness is built.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The query column holds the text as it must appear on the wire, already percent-encoded.
    void searchRequest_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        QTest::newRow("spaces") << "counter strike" << "q=counter%20strike";
        // A bare ampersand would end the q parameter, and the server would see only the first
        // word.
        QTest::newRow("ampersand") << "ninjas & pirates" << "q=ninjas%20%26%20pirates";
        QTest::newRow("hash") << "#1 ace" << "q=%231%20ace";
        // Encoding works on UTF-8 bytes, not on characters: é is C3 A9 and Ж is D0 96, so each
        // gives two escapes.
        QTest::newRow("non-ASCII") << "été Ж" << "q=%C3%A9t%C3%A9%20%D0%96";
        // A plus left as it is may be read as a space by servers that decode queries as form data,
        // so it has to travel as %2B.
        QTest::newRow("plus and equals") << "a+b=c" << "q=a%2Bb%3Dc";
        QTest::newRow("unreserved stay") << "A-z_0.9~" << "q=A-z_0.9~";
        // Empty text still sends a request, with an empty q.
        QTest::newRow("empty") << "" << "q=";
    }
    void searchRequest()
    {
        QFETCH(QString, text);
        QFETCH(QString, query);
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        SearchVideos *search = searchFor(harness, text);
        QVERIFY(search);
        // Comparing with a list of one also proves that a single search sends exactly one request.
        // The order of the parameters counts as well.
        QCOMPARE(harness.server().requests(QStringLiteral("ytSearch")),
                 QStringList{QStringLiteral("/feeds/api/videos?") + query
                             + QStringLiteral("&start-index=1&max-results=30&v=2")});
    }

    void searchResults()
    {
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        auto *search = harness.push<SearchVideos>(QStringLiteral("viewsMedia.SearchVideos"));
        QVERIFY(search);
        QCOMPARE(search->title(), QStringLiteral("Search Videos"));
        // Opening the page starts no search by itself.
        QVERIFY(!search->myBusy());
        search->setSearchTxt(QStringLiteral("inferno"));
        search->searchVideo();
        // No events are processed between the call and this check, so the flag must be set inside
        // searchVideo() and not when the reply comes.
        QVERIFY(search->myBusy());
        QVERIFY(ScreenHarness::waitFor([&] { return search->searchList()->count() == 30; }));
        QVERIFY(!search->myBusy());
        // The same model pointer is read after the two later searches, so a search must refill
        // this list and not swap it for another.
        const ui::RowListModel *list = search->searchList();
        QCOMPARE(list->labelAt(0), QStringLiteral("Found video 1"));
        QCOMPARE(list->messageAt(0), QStringLiteral("by author1"));
        QCOMPARE(list->labelAt(29), QStringLiteral("Found video 30"));
        const QString videoId = list->recordAt(0).toMap().value(QStringLiteral("videoID")).toString();
        QCOMPARE(videoId.size(), 11);
        QCOMPARE(list->iconAt(0), services::videoThumbnail(harness.settings(), videoId).toString());
        MEDIA_VERIFY_PAGE_LOADS(harness);

        // A failed search keeps the results; a later reply replaces them.
        harness.server().setFault(QStringLiteral("ytSearch"), Fault::Http500);
        // The row count isn't expected to change here, so the end of the busy state is the only
        // sign that the failed reply was handled.
        search->searchVideo();
        QVERIFY(ScreenHarness::waitFor([&] { return !search->myBusy(); }));
        QCOMPARE(list->count(), 30);
        // The entry has a title and an author but no video ID or media group, and it must still
        // give a row.
        const QString single = QStringLiteral("<?xml version='1.0'?><feed xmlns='http://www.w3.org/2005/Atom'><entry>"
                                              "<title>Only</title><author><name>me</name></author></entry></feed>");
        QVERIFY(harness.server().setReply(QStringLiteral("youtube/search.xml"), single.toUtf8()));
        harness.server().clearFaults();
        search->searchVideo();
        // Going from 30 rows to 1 shows replacement; appending would give 31.
        QVERIFY(ScreenHarness::waitFor([&] { return list->count() == 1; }));
        QCOMPARE(list->messageAt(0), QStringLiteral("by me"));
    }

    void leavingEmptiesTheSearch()
    {
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        SearchVideos *search = searchFor(harness, QStringLiteral("nuke"));
        QVERIFY(search && search->searchList()->count() == 30);
        // With no playlists of the user's own, playing the video is the only option.
        QVERIFY(openOptions(search, 0, 1));
        // A QPointer turns null if the page is destroyed on leaving, so the check below fails
        // cleanly instead of reading a dead object.
        QPointer<SearchVideos> left = search;
        search->popup()->choose(0);
        QCOMPARE(harness.stack().currentKind(), QStringLiteral("viewsMedia.VideoDetails"));
        QVERIFY(left && left->searchTxt().isEmpty() && !left->popupOpen());
        harness.stack().pop();
        // The page is asked for again after the pop, so the checks apply to whatever now tops the
        // stack.
        search = harness.current<SearchVideos>();
        QVERIFY(search);
        QVERIFY(search->searchTxt().isEmpty());
        QCOMPARE(search->searchList()->count(), 0);
    }

    void options_data()
    {
        QTest::addColumn<QStringList>("playlists");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("no own playlists") << QStringList{} << QStringList{QStringLiteral("Play Video")};
        // The playing option comes first, then one per playlist in the order they were inserted.
        // The second name mixes a percent sign, quotes and accents to show that it survives
        // storage and display unchanged.
        QTest::newRow("two own playlists")
            << QStringList{QStringLiteral("Aces"), QStringLiteral("100% \"Bob's\" été")}
            << QStringList{QStringLiteral("Play Video"), QStringLiteral("Add to 'Aces'"),
                           QStringLiteral("Add to '100% \"Bob's\" été'")};
    }
    void options()
    {
        QFETCH(QStringList, playlists);
        QFETCH(QStringList, labels);
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        // Names are stored escaped while the expected labels are plain, so the pop-up has to
        // unescape them.
        for (const QString &name : playlists)
            harness.query(QStringLiteral("INSERT INTO users_playlists (name) VALUES (?)"), {store::escape(name)});
        SearchVideos *search = searchFor(harness, QStringLiteral("x"));
        QVERIFY(search);
        QVERIFY(openOptions(search, 3, labels.size()));
        QCOMPARE(optionLabels(search), labels);
        MEDIA_VERIFY_PAGE_LOADS(harness);

        // Rebuilt on each opening: a playlist made meanwhile shows the next time.
        search->closePopUp();
        QVERIFY(!search->popupOpen());
        harness.query(QStringLiteral("INSERT INTO users_playlists (name) VALUES ('Later')"));
        QVERIFY(openOptions(search, 3, labels.size() + 1));
        QCOMPARE(optionLabels(search).last(), QStringLiteral("Add to 'Later'"));
        // The pop-up is still open from the step before, so this second call closes it.
        search->openPopUp(3);
        QVERIFY(!search->popupOpen());
        // Opening and closing the options must not store any video.
        QVERIFY(harness.query(QStringLiteral("SELECT * FROM users_videos")).isEmpty());
    }

    void playOption()
    {
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        SearchVideos *search = searchFor(harness, QStringLiteral("x"));
        QVERIFY(search);
        // The record is copied before the choice, because leaving the page empties the result
        // list.
        const QVariantMap found = search->searchList()->recordAt(4).toMap();
        QVERIFY(openOptions(search, 4, 1));
        search->popup()->choose(0);
        QCOMPARE(harness.stack().currentKind(), QStringLiteral("viewsMedia.VideoDetails"));
        // The player gets the bare video ID under the key "url". Whole maps are compared, so an
        // extra key would fail too.
        QCOMPARE(harness.current()->record().toMap(),
                 (QVariantMap{{QStringLiteral("title"), found.value(QStringLiteral("title"))},
                              {QStringLiteral("url"), found.value(QStringLiteral("videoID"))}}));
    }

    // Each choice of a playlist stores one row, so the same video twice gives two.
    void addToOwnPlaylist()
    {
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase({QStringLiteral("INSERT INTO users_playlists (name) VALUES ('One')"),
                                        QStringLiteral("INSERT INTO users_playlists (name) VALUES ('Two')")}));
        const QString title = QStringLiteral("100% \"pure\" l'été Ж");
        // The title contains quotes, so it is HTML-escaped before it goes into the XML and should
        // come out of the parser in its plain form.
        const QString reply = QStringLiteral("<?xml version='1.0'?><feed xmlns='http://www.w3.org/2005/Atom' "
                                             "xmlns:media='http://search.yahoo.com/mrss/' "
                                             "xmlns:yt='http://gdata.youtube.com/schemas/2007'><entry><title>%1</title>"
                                             "<author><name>Ünï</name></author><media:group><yt:videoid>Pct0Quote0X"
                                             "</yt:videoid></media:group></entry></feed>")
                                  .arg(title.toHtmlEscaped());
        QVERIFY(harness.server().setReply(QStringLiteral("youtube/search.xml"), reply.toUtf8()));
        SearchVideos *search = searchFor(harness, QStringLiteral("pure"));
        QVERIFY(search && search->searchList()->count() == 1);
        // Zero stands for no playlist chosen yet.
        QCOMPARE(search->chosenPlaylistID(), 0);
        for (int added = 1; added <= 2; ++added) {
            QVERIFY(openOptions(search, 0, 3));
            // Row 0 plays the video and row 1 is 'One', so row 2 is 'Two', the second playlist
            // inserted, which is stored as playlistID 2.
            search->popup()->choose(2);
            QVERIFY(!search->popupOpen());
            // Adding to a playlist closes the pop-up but stays on the search page, unlike playing.
            QCOMPARE(harness.current(), search);
            QVERIFY(ScreenHarness::waitFor(
                [&] { return harness.query(QStringLiteral("SELECT * FROM users_videos")).size() == added; }));
        }
        QCOMPARE(search->chosenPlaylistID(), 2);
        const QVariantMap row = harness.query(QStringLiteral("SELECT * FROM users_videos")).first().toMap();
        QCOMPARE(row.value(QStringLiteral("videoID")).toString(), QStringLiteral("Pct0Quote0X"));
        QCOMPARE(row.value(QStringLiteral("playlistID")).toString(), QStringLiteral("2"));
        // The title is stored escaped, whereas the author below is stored as plain text. Code that
        // reads these rows has to treat the two columns differently.
        QCOMPARE(row.value(QStringLiteral("name")).toString(), store::escape(title));
        QCOMPARE(row.value(QStringLiteral("author")).toString(), QStringLiteral("Ünï"));
    }

    // The placeholder is in units of 1/160 inch, and the expected rectangle is in device pixels.
    // The scale is the density divided by 160, and the content starts 56 units down. At 320 the
    // scale is 2, so x is 8 * 2 = 16, y is (10 + 56) * 2 = 132, and the size is 344 * 2 = 688 by
    // 194 * 2 = 388.
    void player_data()
    {
        QTest::addColumn<int>("densityClass");
        QTest::addColumn<QRectF>("placeholder");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("160 dpi") << 160 << QRectF(0, 0, 360, 584) << QRect(0, 56, 360, 584);
        QTest::newRow("240 dpi") << 240 << QRectF(0, 0, 360, 584) << QRect(0, 84, 540, 876);
        QTest::newRow("320 dpi, inset") << 320 << QRectF(8, 10, 344, 194) << QRect(16, 132, 688, 388);
    }
    void player()
    {
        QFETCH(int, densityClass);
        QFETCH(QRectF, placeholder);
        QFETCH(QRect, expected);
        ScreenHarness harness(mediaData());
        // The density is set before the page is pushed, so the web view is created under it.
        harness.display().setDensityClass(densityClass);
        QVERIFY(!harness.keepAwake().isHeld());
        auto *player = harness.push<VideoDetails>(
            QStringLiteral("viewsMedia.VideoDetails"),
            QVariantMap{{QStringLiteral("title"), QStringLiteral("Nuke \"B\" 100%")},
                        {QStringLiteral("url"), QStringLiteral("UMFI1hdm96E")}});
        QVERIFY(player);
        QCOMPARE(player->title(), QStringLiteral("Nuke \"B\" 100%"));
        // The screen is kept awake from the push until the page is popped, as the checks at the
        // end confirm.
        QVERIFY(harness.keepAwake().isHeld());
        QCOMPARE(harness.webViews().liveViews(), 1);
        testing_support::RecordingWebView *view = harness.webViews().lastView();
        QVERIFY(view);
        QCOMPARE(view->url(), services::embeddedPlayer(harness.settings(), QStringLiteral("UMFI1hdm96E")));
        QCOMPARE(view->url().path(), QStringLiteral("/embed/UMFI1hdm96E"));
        QVERIFY(!view->url().hasQuery());

        player->setPlaceholder(placeholder.x(), placeholder.y(), placeholder.width(), placeholder.height());
        QCOMPARE(view->geometry(), expected);
        // Turning the device places it again over the new content area.
        player->setPlaceholder(0, 0, placeholder.height(), placeholder.width());
        // Only the size is compared, since the origin was reset to 0, 0. At 240 the swapped 584 by
        // 360 becomes 876 by 540.
        QCOMPARE(view->geometry().size(), expected.size().transposed());

        // Popping must remove the native view along with the page. The view pointer isn't used
        // after this.
        harness.stack().pop();
        QCOMPARE(harness.webViews().liveViews(), 0);
        QVERIFY(!harness.keepAwake().isHeld());
    }

    // Today's player wants the page to name the app that embeds it; the seed's never asked.
    void playerNamesTheApp_data()
    {
        // The enum travels through the table as an int and is cast back when the harness is built,
        // which avoids registering it as a metatype.
        QTest::addColumn<int>("forms");
        QTest::addColumn<bool>("namesTheApp");
        QTest::newRow("seed") << int(services::ServiceForms::Seed) << false;
        QTest::newRow("today") << int(services::ServiceForms::Today) << true;
    }
    void playerNamesTheApp()
    {
        QFETCH(int, forms);
        QFETCH(bool, namesTheApp);
        ScreenHarness harness(mediaData(), services::ServiceForms(forms));
        harness.push<VideoDetails>(QStringLiteral("viewsMedia.VideoDetails"),
                                   QVariantMap{{QStringLiteral("title"), QStringLiteral("T")},
                                               {QStringLiteral("url"), QStringLiteral("UMFI1hdm96E")}});
        testing_support::RecordingWebView *view = harness.webViews().lastView();
        QVERIFY(view);
        QCOMPARE(view->url(), services::embeddedPlayer(harness.settings(), QStringLiteral("UMFI1hdm96E")));
        // For the seed forms the referrer must be an empty URL, not merely a different one.
        QCOMPARE(view->referrer(), namesTheApp ? services::embeddedPlayerReferrer(harness.settings()) : QUrl());
        if (namesTheApp) {
            // The settings are copied, so clearing the scheme override leaves the harness as it
            // was and lets the referrer be checked in its https form.
            services::Settings real = harness.settings();
            real.schemeOverride.clear();
            QCOMPARE(services::embeddedPlayerReferrer(real), QUrl(QStringLiteral("https://vorandel.app/")));
        }
    }

    void playerPageLoads()
    {
        ScreenHarness harness(mediaData());
        harness.push<VideoDetails>(QStringLiteral("viewsMedia.VideoDetails"),
                                   QVariantMap{{QStringLiteral("title"), QStringLiteral("T")},
                                               {QStringLiteral("url"), QStringLiteral("UMFI1hdm96E")}});
        // No placeholder has been set, so the page is checked in the state it has right after the
        // push.
        MEDIA_VERIFY_PAGE_LOADS(harness);
    }
};

// The class declares Q_OBJECT inside a .cpp file, so its moc output has to be included after it;
// without that the meta-object is undefined and linking fails.
QTEST_MAIN(SearchPlayerTest)
#include "tst_search_player.moc"
