// The media screens against today's YouTube: the public feeds and oEmbed without a key, the
// Data API with one, each failure as its one-line state.
#include <QDir>
#include <QMutex>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTest>

#include "components/AddVideoPopUp.h"
#include "components/AddYoutubeChannelPopUp.h"
#include "components/AddYoutubePlaylistPopUp.h"
#include "platform/HttpGet.h"
#include "services/YouTubeRequests.h"
#include "store/PercentEscape.h"
#include "support/ScreenHarness.h"
#include "viewsMedia/ChannelDetails.h"
#include "viewsMedia/MediaView.h"
#include "viewsMedia/PlaylistDetails.h"
#include "viewsMedia/SearchVideos.h"
#include "viewsMedia/YoutubeChannelPlaylist.h"
#include "viewsMedia/YoutubePlaylist.h"

using testing_support::ScreenHarness;
using viewsMedia::ChannelDetails;
using viewsMedia::SearchVideos;

namespace {

const QString testKey = QStringLiteral("AIzaTEST-never-shown-0123456789");
const QString digitalFoundry = QStringLiteral("UC9PBzalIcEQCsiIkq36PyUA");
const QString google = QStringLiteral("UCK8sQmJBp8GCxrOtXWBpyEA");
const QString summit = QStringLiteral("PLOU2XLYxmsIKpaV8h0AGE05so0fAwwfTw");

QString todayData()
{
    return QStringLiteral(VORANDEL_MEDIA_TODAY_DATA);
}

// A harness in today's forms; with `key`, the Data API's.
std::unique_ptr<ScreenHarness> harnessFor(bool key)
{
    auto harness = std::make_unique<ScreenHarness>(todayData(), services::ServiceForms::Today);
    if (key)
        harness->settings().youtubeApiKey = testKey;
    harness->createDatabase();
    return harness;
}

QVariantMap channelRecord(const QString &channelID)
{
    return {{QStringLiteral("label"), QStringLiteral("A channel")},
            {QStringLiteral("channelID"), channelID},
            {QStringLiteral("thumbnail"), QStringLiteral("http://127.0.0.1:1/c.jpg")},
            {QStringLiteral("id"), 1},
            {QStringLiteral("className"), QStringLiteral("ChannelDetails")}};
}

ChannelDetails *openChannel(ScreenHarness &harness, const QString &channelID)
{
    return harness.push<ChannelDetails>(QStringLiteral("viewsMedia.ChannelDetails"), channelRecord(channelID));
}

// The query of every request of one operation, the key left out.
QStringList queries(ScreenHarness &harness, const QString &operation)
{
    QStringList out;
    for (QString target : harness.server().requests(operation))
        out.append(target.remove(QStringLiteral("&key=") + QString::fromLatin1(QUrl::toPercentEncoding(testKey))));
    return out;
}

// Collects every message the app logs while it lives, from any thread.
class LogWatch
{
public:
    LogWatch()
    {
        QMutexLocker locker(&s_mutex);
        s_lines.clear();
        m_previous = qInstallMessageHandler(&LogWatch::handle);
    }
    ~LogWatch() { qInstallMessageHandler(m_previous); }
    static QStringList lines()
    {
        QMutexLocker locker(&s_mutex);
        return s_lines;
    }

    // Empty when no line logged so far names the key, as itself or as a query's `key=`; else
    // the first line that does. Checks first that the watch still hears what is logged.
    static QString lineNamingTheKey()
    {
        const QString probe = QStringLiteral("log watch: still listening");
        qInfo().noquote() << probe;
        const QStringList all = lines();
        if (!all.contains(probe))
            return QStringLiteral("the log watch heard nothing");
        for (const QString &line : all) {
            if (line.contains(testKey) || line.contains(QLatin1String("key="), Qt::CaseInsensitive))
                return line;
        }
        return {};
    }

private:
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        QMutexLocker locker(&s_mutex);
        s_lines.append(message);
    }
    static inline QMutex s_mutex;
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

// Request objects built while it lives give up after `timeout`.
class ShortTimeouts
{
public:
    explicit ShortTimeouts(std::chrono::milliseconds timeout) { platform::HttpGet::setDefaultTimeoutForTesting(timeout); }
    ~ShortTimeouts() { platform::HttpGet::setDefaultTimeoutForTesting(std::chrono::milliseconds(0)); }
};

const char *const dataApiOperations[] = {"ytApiSearch", "ytApiChannels", "ytApiPlaylistItems", "ytApiPlaylists",
                                         "ytApiVideos"};

} // namespace

class MediaTodayTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Without a key a channel is its public feed: the latest 15, one page, and the list says so.
    void uploadsFromTheFeed_data()
    {
        QTest::addColumn<QString>("channelID");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("firstTitle");
        QTest::newRow("channel id") << digitalFoundry << "/feeds/videos.xml?channel_id=" + digitalFoundry
                                    << "Digital Foundry Games of 2024: The Oliver Mackenzie Collection!";
        // A channel the old screens stored is a legacy user name.
        QTest::newRow("stored user name") << "google" << "/feeds/videos.xml?user=google" << "The Google app: Questions Title";
    }

    void uploadsFromTheFeed()
    {
        QFETCH(QString, channelID);
        QFETCH(QString, request);
        QFETCH(QString, firstTitle);
        auto harness = harnessFor(false);
        ChannelDetails *channel = openChannel(*harness, channelID);
        QVERIFY(ScreenHarness::waitFor([&] { return channel->videosList()->count() == 15; }));
        QVERIFY(!channel->myBusy());
        QCOMPARE(harness->server().requests(QStringLiteral("ytFeed")), QStringList{request});
        QCOMPARE(channel->videosList()->labelAt(0), firstTitle);
        QVERIFY(channel->uploadsNote().contains(QLatin1String("15")));
        QVERIFY(channel->uploadsStateText().isEmpty());

        // The feed has no further page: scrolling to the end asks for nothing.
        channel->loadMore();
        QVERIFY(!channel->loading());
        QCOMPARE(harness->server().requests(QStringLiteral("ytFeed")).size(), 1);
    }

    void feedRowsAndPlayer()
    {
        auto harness = harnessFor(false);
        ChannelDetails *channel = openChannel(*harness, digitalFoundry);
        QVERIFY(ScreenHarness::waitFor([&] { return channel->videosList()->count() == 15; }));
        QCOMPARE(channel->videosList()->messageAt(0), QStringLiteral("January 01, 2025"));
        QCOMPARE(channel->videosList()->iconAt(0),
                 services::videoThumbnail(harness->settings(), QStringLiteral("W_S7iKZZdHw")).toString());
        channel->playVideo(0);
        QCOMPARE(harness->current()->record().toMap().value(QStringLiteral("url")).toString(), QStringLiteral("W_S7iKZZdHw"));
    }

    // Google's 404 page (a bad id, or one of the feeds' outages) is a state, not an empty list.
    void feedUnavailable()
    {
        auto harness = harnessFor(false);
        ChannelDetails *channel = openChannel(*harness, QStringLiteral("UCAAAAAAAAAAAAAAAAAAAAAA"));
        QVERIFY(ScreenHarness::waitFor([&] { return !channel->uploadsStateText().isEmpty(); }));
        QVERIFY(!channel->myBusy());
        QCOMPARE(channel->uploadsStateText(),
                 QStringLiteral("Could not load the uploads: not found, or YouTube's feeds are down."));
        QCOMPARE(channel->videosList()->count(), 0);
    }

    // A build without a key cannot search nor list a channel's playlists: it offers neither,
    // and says so once, in plain words, under the hub's menu.
    void searchAndPlaylistsOnlyWhereTheyCanWork_data()
    {
        QTest::addColumn<bool>("key");
        QTest::newRow("no key") << false;
        QTest::newRow("key") << true;
    }

    void searchAndPlaylistsOnlyWhereTheyCanWork()
    {
        QFETCH(bool, key);
        auto harness = harnessFor(key);
        const QString cannotSearch = QStringLiteral("This build of the app can't search YouTube.");

        auto *hub = harness->push<viewsMedia::MediaView>(QStringLiteral("viewsMedia.MediaView"));
        const QStringList added{"New playlist", "Add YouTube playlist", "Add YouTube channel"};
        QCOMPARE(hub->menuEntries(), key ? QStringList{"Search videos"} + added : added);
        const QString note = hub->menuNote();
        QCOMPARE(note, key ? QString() : cannotSearch);
        // The first entry is the first one shown.
        hub->triggerMenuEntry(0);
        if (key) {
            QCOMPARE(harness->stack().currentKind(), QStringLiteral("viewsMedia.SearchVideos"));
            harness->stack().pop();
        } else {
            QVERIFY(hub->playlistPopUpOpen());
            hub->closePopUp();
        }

        auto *mine = harness->push<viewsMedia::PlaylistDetails>(
            QStringLiteral("viewsMedia.PlaylistDetails"),
            QVariantMap{{QStringLiteral("label"), QStringLiteral("Mine")}, {QStringLiteral("id"), 7}});
        const QStringList own{"Add video by ID", "Delete playlist"};
        QCOMPARE(mine->menuEntries(), key ? QStringList{"Search videos"} + own : own);
        mine->triggerMenuEntry(key ? 1 : 0);
        QVERIFY(mine->popupOpen());
        mine->closePopUp();
        harness->stack().pop();

        ChannelDetails *channel = openChannel(*harness, digitalFoundry);
        QCOMPARE(channel->tabs().size(), key ? 2 : 1);
        channel->buttonBarHandler(1);
        QCOMPARE(channel->state() == QLatin1String("playlistState"), key);
        harness->stack().pop();

        // Reached anyway, the search says the same and asks YouTube nothing.
        auto *search = harness->push<SearchVideos>(QStringLiteral("viewsMedia.SearchVideos"));
        search->setSearchTxt(QStringLiteral("nuke"));
        search->searchVideo();
        QVERIFY(ScreenHarness::waitFor([&] { return !search->myBusy(); }));
        if (!key) {
            QCOMPARE(search->stateText(), cannotSearch);
            QVERIFY(harness->server().requests(QStringLiteral("ytApiPlaylists")).isEmpty());
            QVERIFY(harness->server().requests(QStringLiteral("ytApiSearch")).isEmpty());
            QVERIFY(harness->server().requests(QStringLiteral("ytSearch")).isEmpty());
        }
        // No builder's words reach the player.
        for (const QString &text : {search->stateText(), note})
            QVERIFY2(!text.contains(QLatin1String("VORANDEL_")), qPrintable(text));
    }

    void savedPlaylist_data()
    {
        QTest::addColumn<bool>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("request");
        QTest::addColumn<int>("rows");
        QTest::newRow("feed") << false << summit << "ytFeed" << "/feeds/videos.xml?playlist_id=" + summit << 3;
        QTest::newRow("feed, the old cut form") << false << "46A2F8C9B36B6FE7" << "ytFeed"
                                                << "/feeds/videos.xml?playlist_id=PL46A2F8C9B36B6FE7" << 0;
        QTest::newRow("Data API") << true << summit << "ytApiPlaylistItems"
                                  << "/youtube/v3/playlistItems?part=snippet%2CcontentDetails&playlistId=" + summit + "&maxResults=50"
                                  << 10;
    }

    void savedPlaylist()
    {
        QFETCH(bool, key);
        QFETCH(QString, stored);
        QFETCH(QString, operation);
        QFETCH(QString, request);
        QFETCH(int, rows);
        auto harness = harnessFor(key);
        auto *playlist = harness->push<viewsMedia::YoutubePlaylist>(
            QStringLiteral("viewsMedia.YoutubePlaylist"),
            QVariantMap{{QStringLiteral("label"), QStringLiteral("Saved")}, {QStringLiteral("id"), stored}});
        QVERIFY(ScreenHarness::waitFor([&] { return !playlist->myBusy(); }));
        QCOMPARE(queries(*harness, operation), QStringList{request});
        QCOMPARE(playlist->myList()->count(), rows);
        QCOMPARE(playlist->stateText().isEmpty(), rows > 0);
        if (rows > 0) {
            playlist->playVideo(0);
            QCOMPARE(harness->current()->record().toMap().value(QStringLiteral("url")).toString(),
                     QStringLiteral("CvTApw9X8aA"));
        }
    }

    // With a key the uploads are the uploads playlist, paged by token until it has none.
    void uploadsPagedByToken_data()
    {
        QTest::addColumn<QString>("channelID");
        QTest::addColumn<QString>("lookup");
        QTest::newRow("channel id") << google << "id=" + google;
        QTest::newRow("stored user name") << "google" << "forUsername=google";
    }

    void uploadsPagedByToken()
    {
        QFETCH(QString, channelID);
        QFETCH(QString, lookup);
        auto harness = harnessFor(true);
        ChannelDetails *channel = openChannel(*harness, channelID);
        QVERIFY(ScreenHarness::waitFor([&] { return channel->videosList()->count() == 10 && !channel->myBusy(); }));
        QCOMPARE(queries(*harness, QStringLiteral("ytApiChannels")),
                 QStringList{"/youtube/v3/channels?part=snippet%2CcontentDetails&" + lookup});
        const QString items = QStringLiteral("/youtube/v3/playlistItems?part=snippet%2CcontentDetails&playlistId=UUK8sQmJBp8GCxrOtXWBpyEA&maxResults=20");
        QVERIFY(channel->uploadsNote().isEmpty());

        channel->loadMore();
        QVERIFY(channel->loading());
        QVERIFY(ScreenHarness::waitFor([&] { return !channel->loading(); }));
        QCOMPARE(channel->videosList()->count(), 13);
        QCOMPARE(channel->videosList()->labelAt(12), QString::fromUtf8("Closing remarks - Pittsburgh ML Summit \xe2\x80\x98" "19"));
        // The last page has no token: no further page is asked for.
        channel->loadMore();
        QVERIFY(!channel->loading());
        QCOMPARE(queries(*harness, QStringLiteral("ytApiPlaylistItems")),
                 (QStringList{items, items + "&pageToken=CAoQAA"}));
        // Every Data API call carries the key.
        for (const QString &target : harness->server().requests())
            QVERIFY2(!target.startsWith(QLatin1String("/youtube/v3/")) || target.contains(QLatin1String("&key=")), qPrintable(target));
    }

    // A later page that fails leaves the pages before it to show; a page that names a token met
    // before ends the list instead of asking for ever.
    void channelPlaylistsLaterPageTrouble_data()
    {
        QTest::addColumn<bool>("failing");
        QTest::newRow("second page fails") << true;
        QTest::newRow("second page names its own token") << false;
    }
    void channelPlaylistsLaterPageTrouble()
    {
        QFETCH(bool, failing);
        auto harness = harnessFor(true);
        const QString secondPage = QStringLiteral("youtube-today/api/playlists/channel_") + google + QStringLiteral(".CAoQAA.json");
        if (failing) {
            harness->server().setFaultAfter(QStringLiteral("ytApiPlaylists"), 1, standin::StandInServer::Fault::Http500);
        } else {
            QByteArray body = harness->server().servedBody(secondPage);
            QVERIFY(body.contains("\"prevPageToken\": \"CAoQAQ\""));
            body.replace("\"prevPageToken\": \"CAoQAQ\"", "\"nextPageToken\": \"CAoQAA\"");
            QVERIFY(harness->server().setReply(secondPage, body));
        }
        ChannelDetails *channel = openChannel(*harness, google);
        channel->buttonBarHandler(1);
        const int expected = failing ? 10 : 12;
        QVERIFY(ScreenHarness::waitFor([&] { return queries(*harness, QStringLiteral("ytApiPlaylists")).size() == 2
                                                     && channel->playlistList()->count() == expected; }));
        QVERIFY(channel->playlistStateText().isEmpty());
        QCOMPARE(queries(*harness, QStringLiteral("ytApiPlaylists")).size(), 2);
    }

    void channelPlaylistsWithAKey()
    {
        auto harness = harnessFor(true);
        ChannelDetails *channel = openChannel(*harness, QStringLiteral("google"));
        QVERIFY(ScreenHarness::waitFor([&] { return !channel->myBusy(); }));
        channel->buttonBarHandler(1);
        // Every page of them, by the token each page names.
        QVERIFY(ScreenHarness::waitFor([&] { return channel->playlistList()->count() == 12; }));
        QVERIFY(channel->playlistStateText().isEmpty());
        QCOMPARE(channel->playlistList()->messageAt(0), QString::fromUtf8("Pittsburgh ML Summit \xe2\x80\x98" "19"));
        QCOMPARE(channel->playlistList()->messageAt(11), QStringLiteral("The Twelfth Playlist"));
        const QString playlists = "/youtube/v3/playlists?part=snippet%2CcontentDetails&channelId=" + google + "&maxResults=50";
        QCOMPARE(queries(*harness, QStringLiteral("ytApiPlaylists")), (QStringList{playlists, playlists + "&pageToken=CAoQAA"}));

        channel->playlistList_changeHandler(0);
        auto *playlist = harness->current<viewsMedia::YoutubeChannelPlaylist>();
        QVERIFY(playlist);
        QVERIFY(ScreenHarness::waitFor([&] { return playlist->videosList()->count() == 10 && !playlist->myBusy(); }));
        QCOMPARE(playlist->videosList()->iconAt(0), "http://" + harness->server().hostAndPort() + "/vi/CvTApw9X8aA/default.jpg");
        playlist->loadMore();
        QVERIFY(ScreenHarness::waitFor([&] { return playlist->videosList()->count() == 13 && !playlist->loading(); }));
        playlist->videosList_changeHandler(12);
        QCOMPARE(harness->current()->record().toMap().value(QStringLiteral("url")).toString(), QStringLiteral("Fu2bldybpkA"));
    }

    void channelWithoutPlaylists()
    {
        auto harness = harnessFor(true);
        ChannelDetails *channel = openChannel(*harness, QStringLiteral("UC_x5XG1OV2P6uZZ5FSM9Ttw"));
        channel->buttonBarHandler(1);
        QVERIFY(ScreenHarness::waitFor([&] { return !channel->playlistStateText().isEmpty(); }));
        QCOMPARE(channel->playlistStateText(), QStringLiteral("This channel has no playlists"));
    }

    void searchPagedWithAKey()
    {
        auto harness = harnessFor(true);
        auto *search = harness->push<SearchVideos>(QStringLiteral("viewsMedia.SearchVideos"));
        search->setSearchTxt(QStringLiteral("flutter & dart"));
        search->searchVideo();
        QVERIFY(ScreenHarness::waitFor([&] { return search->searchList()->count() == 5 && !search->myBusy(); }));
        QCOMPARE(search->searchList()->messageAt(0), QStringLiteral("by Google Developers"));
        QVERIFY(search->searchList()->labelAt(1).startsWith(QLatin1String("YouTube's API")));
        // Scrolled to its very end, the list asks for the next page, then for none.
        search->propertyChangeHandler(200, 500, 300);
        QVERIFY(ScreenHarness::waitFor([&] { return search->searchList()->count() == 6 && !search->myBusy(); }));
        search->propertyChangeHandler(300, 600, 300);
        const QString first = QStringLiteral("/youtube/v3/search?part=snippet&type=video&q=flutter%20%26%20dart&maxResults=20");
        QCOMPARE(queries(*harness, QStringLiteral("ytApiSearch")), (QStringList{first, first + "&pageToken=CAUQAA"}));
    }

    // A second search asks for its own first page, whatever page the one before had reached.
    void aNewSearchStartsOnItsFirstPage()
    {
        auto harness = harnessFor(true);
        auto *search = harness->push<SearchVideos>(QStringLiteral("viewsMedia.SearchVideos"));
        search->setSearchTxt(QStringLiteral("flutter & dart"));
        search->searchVideo();
        QVERIFY(ScreenHarness::waitFor([&] { return search->searchList()->count() == 5 && !search->myBusy(); }));
        search->setSearchTxt(QStringLiteral("counter strike"));
        search->searchVideo();
        QVERIFY(ScreenHarness::waitFor([&] {
            return harness->server().requests(QStringLiteral("ytApiSearch")).size() == 2 && !search->myBusy();
        }));
        QCOMPARE(queries(*harness, QStringLiteral("ytApiSearch")).constLast(),
                 QStringLiteral("/youtube/v3/search?part=snippet&type=video&q=counter%20strike&maxResults=20"));
        QCOMPARE(search->searchList()->count(), 5); // the new results, not added to the old ones
    }

    // A first page too short to fill its list asks for the next at once: such a list never
    // scrolls, so waiting for a scroll would leave it at its first page.
    void shortFirstPageLoadsTheNext_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("firstPage");
        QTest::addColumn<int>("all");
        QTest::newRow("search, a page of 5") << "viewsMedia.SearchVideos" << QVariantMap() << "ytApiSearch" << 5 << 6;
        QTest::newRow("channel uploads") << "viewsMedia.ChannelDetails" << channelRecord(QStringLiteral("google"))
                                         << "ytApiPlaylistItems" << 10 << 13;
        QTest::newRow("channel playlist") << "viewsMedia.YoutubeChannelPlaylist"
                                          << QVariantMap{{"id", summit}, {"title", "Summit"}} << "ytApiPlaylistItems"
                                          << 10 << 13;
    }

    void shortFirstPageLoadsTheNext()
    {
        QFETCH(QString, kind);
        QFETCH(QVariantMap, record);
        QFETCH(QString, operation);
        QFETCH(int, firstPage);
        QFETCH(int, all);
        auto harness = harnessFor(true);
        ui::Screen *screen = harness->push(kind, record);
        QVERIFY(harness->loadCurrentPage());
        // Taller than all the rows of both pages.
        QQuickItem *page = harness->showCurrentPage(QSize(360, 1400));
        QVERIFY(page);
        if (auto *search = qobject_cast<SearchVideos *>(screen)) {
            search->setSearchTxt(QStringLiteral("flutter & dart"));
            search->searchVideo();
        }
        const QString listName = kind.endsWith(QLatin1String("SearchVideos")) ? QStringLiteral("searchList")
                                                                               : QStringLiteral("videosList");
        QQuickItem *list = ScreenHarness::findItem(page, listName);
        QVERIFY(list);
        // No scroll: the list sits at its top all along.
        QVERIFY(ScreenHarness::waitFor([&] { return harness->server().requests(operation).size() == 2; }));
        QVERIFY(ScreenHarness::waitFor([&] { return list->property("count").toInt() == all; }));
        QCOMPARE(list->property("contentY").toReal() - list->property("originY").toReal(), 0.0);
        QVERIFY(firstPage < all);
        QCOMPARE(harness->server().requests(operation).last().contains(QLatin1String("pageToken=")), true);
        // The last page has no token: nothing more is asked for, however short the list.
        QVERIFY(ScreenHarness::waitFor([&] { return !screen->property("myBusy").toBool(); }));
        QCOMPARE(harness->server().requests(operation).size(), 2);
    }

    void searchFindsNothing()
    {
        auto harness = harnessFor(true);
        QVERIFY(harness->server().setReply(QStringLiteral("youtube-today/api/search/results.json"),
                                           "{\"kind\": \"youtube#searchListResponse\", \"pageInfo\": {\"totalResults\": 0}, \"items\": []}"));
        auto *search = harness->push<SearchVideos>(QStringLiteral("viewsMedia.SearchVideos"));
        search->searchVideo();
        QVERIFY(ScreenHarness::waitFor([&] { return !search->stateText().isEmpty(); }));
        QCOMPARE(search->stateText(), QStringLiteral("No videos found"));
    }

    // Each Data API error is its own line on every screen that reads the API, and none of
    // them shows or logs the key.
    void apiErrors_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("state");
        // The line names what failed before a cause every screen of the app words alike.
        QTest::addColumn<bool>("sharedCause");
        QTest::newRow("quota") << "quotaExceeded.json" << 403
                               << "The YouTube key has used up its daily quota; try again tomorrow" << false;
        QTest::newRow("key refused, 2019 form") << "keyInvalid_2019form.json" << 400
                                                << "YouTube refused this build's key" << false;
        QTest::newRow("key refused, current form") << "apiKeyInvalid.json" << 400
                                                   << "YouTube refused this build's key" << false;
        QTest::newRow("API not enabled") << "accessNotConfigured.json" << 403
                                         << "The YouTube Data API is not enabled for the key of this build" << false;
        QTest::newRow("429") << "rateLimited.json" << 429 << "the server is busy; try again later." << true;
    }

    void apiErrors()
    {
        QFETCH(QString, file);
        QFETCH(int, status);
        QFETCH(QString, state);
        QFETCH(bool, sharedCause);
        const auto expected = [&](const char *whatFailed) {
            return sharedCause ? QString::fromLatin1(whatFailed) + QStringLiteral(": ") + state : state;
        };
        LogWatch log;
        auto harness = harnessFor(true);
        const QString reply = QStringLiteral("youtube-today/errors/") + file;
        for (const char *operation : dataApiOperations)
            harness->server().setFaultReply(QLatin1String(operation), status, reply);

        auto *search = harness->push<SearchVideos>(QStringLiteral("viewsMedia.SearchVideos"));
        search->searchVideo();
        QVERIFY(ScreenHarness::waitFor([&] { return !search->stateText().isEmpty(); }));
        QCOMPARE(search->stateText(), expected("Could not load the search results"));
        harness->stack().pop();

        ChannelDetails *channel = openChannel(*harness, google);
        QVERIFY(ScreenHarness::waitFor([&] { return !channel->uploadsStateText().isEmpty(); }));
        QCOMPARE(channel->uploadsStateText(), expected("Could not load the uploads"));
        QVERIFY(!channel->myBusy());
        channel->buttonBarHandler(1);
        QVERIFY(ScreenHarness::waitFor([&] { return !channel->playlistStateText().isEmpty(); }));
        QCOMPARE(channel->playlistStateText(), expected("Could not load the playlists"));
        harness->stack().pop();

        auto *playlist = harness->push<viewsMedia::YoutubeChannelPlaylist>(
            QStringLiteral("viewsMedia.YoutubeChannelPlaylist"),
            QVariantMap{{QStringLiteral("id"), summit}, {QStringLiteral("title"), QStringLiteral("Summit")}});
        QVERIFY(ScreenHarness::waitFor([&] { return !playlist->stateText().isEmpty(); }));
        QCOMPARE(playlist->stateText(), expected("Could not load the videos"));
        harness->stack().pop();

        auto *mine = harness->push<viewsMedia::PlaylistDetails>(
            QStringLiteral("viewsMedia.PlaylistDetails"),
            QVariantMap{{QStringLiteral("label"), QStringLiteral("Mine")}, {QStringLiteral("id"), 1}});
        mine->openPopUp();
        mine->popup()->setVideoIDTxt(QStringLiteral("D-lhorsDlUQ"));
        mine->popup()->addVideo();
        QVERIFY(ScreenHarness::waitFor([&] { return !mine->popup()->stateText().isEmpty(); }));
        QCOMPARE(mine->popup()->stateText(), expected("Could not look it up on YouTube"));
        QVERIFY(mine->popupOpen());
        QVERIFY(harness->query(QStringLiteral("SELECT * FROM users_videos")).isEmpty());

        const QString keyLine = LogWatch::lineNamingTheKey();
        QVERIFY2(keyLine.isEmpty(), qPrintable(keyLine));
    }

    // No failure of a keyed request logs the key: no answer, a server error, a dropped
    // connection or a server that stops half-way.
    void keyNeverLoggedOnFailure_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("server error") << int(standin::StandInServer::Fault::Http500);
        QTest::newRow("connection dropped") << int(standin::StandInServer::Fault::DropConnection);
        QTest::newRow("body cut short") << int(standin::StandInServer::Fault::Truncated);
        QTest::newRow("time-out") << int(standin::StandInServer::Fault::Stall);
    }

    void keyNeverLoggedOnFailure()
    {
        QFETCH(int, fault);
        const ShortTimeouts timeouts(std::chrono::milliseconds(300));
        LogWatch log;
        auto harness = harnessFor(true);
        for (const char *operation : dataApiOperations)
            harness->server().setFault(QLatin1String(operation), standin::StandInServer::Fault(fault));

        auto *search = harness->push<SearchVideos>(QStringLiteral("viewsMedia.SearchVideos"));
        search->searchVideo();
        QVERIFY(ScreenHarness::waitFor([&] { return !search->stateText().isEmpty(); }));
        harness->stack().pop();
        ChannelDetails *channel = openChannel(*harness, google);
        QVERIFY(ScreenHarness::waitFor([&] { return !channel->uploadsStateText().isEmpty(); }));
        channel->buttonBarHandler(1);
        QVERIFY(ScreenHarness::waitFor([&] { return !channel->playlistStateText().isEmpty(); }));
        harness->stack().pop();

        QVERIFY(!harness->server().requests(QStringLiteral("ytApiSearch")).isEmpty()); // the key was in use
        const QString keyLine = LogWatch::lineNamingTheKey();
        QVERIFY2(keyLine.isEmpty(), qPrintable(keyLine));
    }

    void addChannel_data()
    {
        QTest::addColumn<bool>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("channelID");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("thumbnail");
        // The channel page asked for, when one is: a handle or custom name without a key.
        QTest::addColumn<QString>("page");
        const QString feedPicture = QStringLiteral("http://%1/vi/W_S7iKZZdHw/hqdefault.jpg");
        const QString apiPicture = QStringLiteral("http://%1/ytc/AMLnZu_31rROBnB8bq9EJfk82OnclHISQ3Hrx6i1oWLai5o=s88-c-k-c0x00ffffff-no-rj");
        QTest::newRow("feed, channel id") << false << digitalFoundry << digitalFoundry << "Digital Foundry"
                                          << feedPicture << "";
        // The feed of a legacy user name gives the channel id, which is stored.
        QTest::newRow("feed, user name") << false << " google " << google << "Google Author"
                                         << "http://%1/vi/5shykyfmb28/hqdefault.jpg" << "";
        QTest::newRow("feed, handle read from its page") << false << "@digitalfoundry" << digitalFoundry
                                                         << "Digital Foundry" << feedPicture << "/@digitalfoundry";
        QTest::newRow("feed, pasted handle address") << false << "https://www.youtube.com/@digitalfoundry/videos"
                                                     << digitalFoundry << "Digital Foundry" << feedPicture
                                                     << "/@digitalfoundry";
        QTest::newRow("feed, custom name address") << false << "youtube.com/c/DigitalFoundry/" << digitalFoundry
                                                   << "Digital Foundry" << feedPicture << "/c/DigitalFoundry";
        QTest::newRow("feed, channel address") << false << "m.youtube.com/channel/" + digitalFoundry + "?si=x"
                                               << digitalFoundry << "Digital Foundry" << feedPicture << "";
        QTest::newRow("feed, user address") << false << "http://www.youtube.com/user/google" << google
                                            << "Google Author" << "http://%1/vi/5shykyfmb28/hqdefault.jpg" << "";
        QTest::newRow("Data API, handle") << true << "@google" << google << "Google" << apiPicture << "";
        QTest::newRow("Data API, handle address") << true << "https://youtube.com/@google" << google << "Google"
                                                  << apiPicture << "";
        // The Data API knows no custom names: the page gives the id, the API the rest.
        QTest::newRow("Data API, custom name address") << true << "https://www.youtube.com/c/google" << google
                                                       << "Google" << apiPicture << "/c/google";
    }

    void addChannel()
    {
        QFETCH(bool, key);
        QFETCH(QString, typed);
        QFETCH(QString, channelID);
        QFETCH(QString, name);
        QFETCH(QString, thumbnail);
        QFETCH(QString, page);
        auto harness = harnessFor(key);
        auto *hub = harness->push<viewsMedia::MediaView>(QStringLiteral("viewsMedia.MediaView"));
        hub->openChannelPopup();
        hub->channelPopUp()->setVideoIDTxt(typed);
        hub->channelPopUp()->addVideo();
        QVERIFY(ScreenHarness::waitFor([&] { return !hub->channelPopUpOpen(); }));
        const QVariantList rows = harness->query(QStringLiteral("SELECT channelID, channelName, thumbnail FROM users_ytchannels"));
        QCOMPARE(rows.size(), 1);
        const QVariantMap row = rows.first().toMap();
        QCOMPARE(row.value(QStringLiteral("channelID")).toString(), channelID);
        QCOMPARE(store::unescape(row.value(QStringLiteral("channelName")).toString()), name);
        QCOMPARE(row.value(QStringLiteral("thumbnail")).toString(), thumbnail.arg(harness->server().hostAndPort()));
        const QString channelPage = QStringLiteral("ytChannelPage");
        QCOMPARE(harness->server().requests(channelPage), page.isEmpty() ? QStringList() : QStringList{page});
        // The page is asked for with the consent cookie: without it YouTube shows its consent page.
        for (const QString &cookie : harness->server().cookies(channelPage))
            QCOMPARE(cookie, QStringLiteral("SOCS=CAI"));
    }

    // What the pop-up says when a channel cannot be added; it stays open and nothing is saved.
    void addChannelFails_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("fault"); // of the channel page
        QTest::addColumn<QString>("state");
        const int none = int(standin::StandInServer::Fault::None);
        const QString notFound = QStringLiteral("Could not look it up on YouTube: not found.");
        const QString feedNotFound = QStringLiteral("Could not look it up on YouTube: not found, or YouTube's feeds are down.");
        const QString serverError = QStringLiteral("Could not look it up on YouTube: the server had a problem; try again later.");
        QTest::newRow("unknown handle") << "@nosuchhandle" << none << notFound;
        QTest::newRow("a page without a canonical link") << "@nocanonical" << none << notFound;
        QTest::newRow("a page far too large") << "@digitalfoundry" << int(standin::StandInServer::Fault::Huge) << serverError;
        QTest::newRow("a page that is no page") << "@digitalfoundry" << int(standin::StandInServer::Fault::WrongRoot)
                                                << notFound;
        // A bad id and the feeds' outages both answer 404.
        QTest::newRow("unknown channel id") << "UCAAAAAAAAAAAAAAAAAAAAAA" << none << feedNotFound;
        QTest::newRow("unknown user name") << "nosuchuser" << none << feedNotFound;
        QTest::newRow("the page's channel has no feed") << "youtube.com/c/google" << none << feedNotFound;
        QTest::newRow("another site") << "https://youtube.com.evil.example/@digitalfoundry" << none << notFound;
        QTest::newRow("a video's address") << "https://youtu.be/D-lhorsDlUQ" << none << notFound;
    }

    void addChannelFails()
    {
        QFETCH(QString, typed);
        QFETCH(int, fault);
        QFETCH(QString, state);
        auto harness = harnessFor(false);
        harness->server().setFault(QStringLiteral("ytChannelPage"), standin::StandInServer::Fault(fault));
        auto *hub = harness->push<viewsMedia::MediaView>(QStringLiteral("viewsMedia.MediaView"));
        hub->openChannelPopup();
        hub->channelPopUp()->setVideoIDTxt(typed);
        hub->channelPopUp()->addVideo();
        QVERIFY(ScreenHarness::waitFor([&] { return !hub->channelPopUp()->stateText().isEmpty(); }));
        QCOMPARE(hub->channelPopUp()->stateText(), state);
        QVERIFY(!hub->channelPopUp()->busy());
        QVERIFY(hub->channelPopUpOpen());
        QVERIFY(harness->query(QStringLiteral("SELECT * FROM users_ytchannels")).isEmpty());
    }

    // A channel page is about 1 MB: one of several is refused unread, canonical link or not.
    void oversizedChannelPageRefused()
    {
        auto harness = harnessFor(false);
        QByteArray page = harness->server().servedBody(QStringLiteral("youtube-today/channel-pages/handle_digitalfoundry.html"));
        QVERIFY(page.contains("rel=\"canonical\""));
        page.append(QByteArray(6 * 1024 * 1024, ' '));
        QVERIFY(harness->server().setReply(QStringLiteral("youtube-today/channel-pages/handle_large.html"), page));
        auto *hub = harness->push<viewsMedia::MediaView>(QStringLiteral("viewsMedia.MediaView"));
        hub->openChannelPopup();
        hub->channelPopUp()->setVideoIDTxt(QStringLiteral("@large"));
        hub->channelPopUp()->addVideo();
        QVERIFY(ScreenHarness::waitFor([&] { return !hub->channelPopUp()->stateText().isEmpty(); }));
        QCOMPARE(hub->channelPopUp()->stateText(),
                 QStringLiteral("Could not look it up on YouTube: the server had a problem; try again later."));
        QVERIFY(harness->server().requests(QStringLiteral("ytFeed")).isEmpty());
        QVERIFY(harness->query(QStringLiteral("SELECT * FROM users_ytchannels")).isEmpty());
    }

    // Sent to the consent host all the same (the cookie refused, say), the look-up does not
    // follow to another origin, and reads nothing from a page that names no channel.
    void consentRedirectNotFollowed()
    {
        auto harness = harnessFor(false);
        standin::StandInServer &server = harness->server();
        const QString consent = "http://localhost:" + QString::number(server.port())
            + "/m?continue=https%3A%2F%2Fwww.youtube.com%2F%40digitalfoundry&gl=DE&m=0&pc=yt&cm=2&hl=en&src=1";
        server.setFaultRedirect(QStringLiteral("ytChannelPage"), consent);
        auto *hub = harness->push<viewsMedia::MediaView>(QStringLiteral("viewsMedia.MediaView"));
        hub->openChannelPopup();
        hub->channelPopUp()->setVideoIDTxt(QStringLiteral("@digitalfoundry"));
        hub->channelPopUp()->addVideo();
        QVERIFY(ScreenHarness::waitFor([&] { return !hub->channelPopUp()->stateText().isEmpty(); }));
        QCOMPARE(hub->channelPopUp()->stateText(),
                 QStringLiteral("Could not look it up on YouTube: the server had a problem; try again later."));
        QCOMPARE(server.requests(QStringLiteral("ytChannelPage")).size(), 1);
        QVERIFY(server.requests(QStringLiteral("ytConsent")).isEmpty());
        QVERIFY(server.requests(QStringLiteral("ytFeed")).isEmpty());
        QVERIFY(harness->query(QStringLiteral("SELECT * FROM users_ytchannels")).isEmpty());
    }

    void addPlaylist_data()
    {
        QTest::addColumn<bool>("key");
        QTest::addColumn<QString>("typed");
        QTest::newRow("feed") << false << summit;
        QTest::newRow("Data API") << true << summit;
        QTest::newRow("feed, pasted address") << false << "https://www.youtube.com/playlist?list=" + summit;
        QTest::newRow("Data API, a video in the list") << true << "youtube.com/watch?v=CvTApw9X8aA&list=" + summit;
    }

    // Today's ids are stored whole: the old cut would lose half of them.
    void addPlaylist()
    {
        QFETCH(bool, key);
        QFETCH(QString, typed);
        auto harness = harnessFor(key);
        auto *hub = harness->push<viewsMedia::MediaView>(QStringLiteral("viewsMedia.MediaView"));
        hub->openPopUpYT();
        hub->ytPlaylistPopUp()->setVideoIDTxt(typed);
        hub->ytPlaylistPopUp()->addVideo();
        QVERIFY(ScreenHarness::waitFor([&] { return !hub->ytPlaylistPopUpOpen(); }));
        const QVariantList rows = harness->query(QStringLiteral("SELECT playlistID, name FROM users_ytplaylists"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().toMap().value(QStringLiteral("playlistID")).toString(), summit);
        QCOMPARE(store::unescape(rows.first().toMap().value(QStringLiteral("name")).toString()),
                 QString::fromUtf8("Pittsburgh ML Summit \xe2\x80\x98" "19"));
    }

    void addVideo_data()
    {
        QTest::addColumn<bool>("key");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("typed");
        QTest::newRow("oEmbed") << false << "ytOEmbed" << "Google for Developers" << "D-lhorsDlUQ";
        QTest::newRow("Data API") << true << "ytApiVideos" << "Google Developers" << "D-lhorsDlUQ";
        // The id of a pasted address is stored, not the address.
        QTest::newRow("oEmbed, short address") << false << "ytOEmbed" << "Google for Developers"
                                               << " https://youtu.be/D-lhorsDlUQ?si=abc ";
        QTest::newRow("Data API, watch address") << true << "ytApiVideos" << "Google Developers"
                                                 << "https://m.youtube.com/watch?v=D-lhorsDlUQ&t=42s";
    }

    void addVideo()
    {
        QFETCH(bool, key);
        QFETCH(QString, operation);
        QFETCH(QString, author);
        QFETCH(QString, typed);
        auto harness = harnessFor(key);
        auto *mine = harness->push<viewsMedia::PlaylistDetails>(
            QStringLiteral("viewsMedia.PlaylistDetails"),
            QVariantMap{{QStringLiteral("label"), QStringLiteral("Mine")}, {QStringLiteral("id"), 7}});
        mine->openPopUp();
        mine->popup()->setVideoIDTxt(typed);
        mine->popup()->addVideo();
        QVERIFY(ScreenHarness::waitFor([&] { return !mine->popupOpen(); }));
        QCOMPARE(harness->server().requests(operation).size(), 1);
        const QVariantList rows = harness->query(QStringLiteral("SELECT videoID, playlistID, name, author FROM users_videos"));
        QCOMPARE(rows.size(), 1);
        const QVariantMap row = rows.first().toMap();
        QCOMPARE(row.value(QStringLiteral("videoID")).toString(), QStringLiteral("D-lhorsDlUQ"));
        QCOMPARE(row.value(QStringLiteral("playlistID")).toString(), QStringLiteral("7"));
        QCOMPARE(store::unescape(row.value(QStringLiteral("name")).toString()),
                 QStringLiteral("What are Actions on Google (Assistant on Air)"));
        QCOMPARE(row.value(QStringLiteral("author")).toString(), author);
    }

    // oEmbed answers 404 for an unknown video, 401 or 403 for a private one or one that may not
    // be embedded, 400 for a malformed id: nothing saved, and the pop-up says it is not found
    // rather than asking to try again later.
    void unknownVideo_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("404") << 404 << QByteArray();
        QTest::newRow("401") << 401 << QByteArray("Unauthorized");
        QTest::newRow("403") << 403 << QByteArray("Forbidden");
        QTest::newRow("400") << 400 << QByteArray("Bad Request");
    }
    void unknownVideo()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        auto harness = harnessFor(false);
        if (!body.isEmpty()) {
            QVERIFY(harness->server().setReply(QStringLiteral("oembed-errors/reply.txt"), body));
            harness->server().setFaultReply(QStringLiteral("ytOEmbed"), status, QStringLiteral("oembed-errors/reply.txt"));
        }
        auto *mine = harness->push<viewsMedia::PlaylistDetails>(
            QStringLiteral("viewsMedia.PlaylistDetails"),
            QVariantMap{{QStringLiteral("label"), QStringLiteral("Mine")}, {QStringLiteral("id"), 7}});
        mine->openPopUp();
        mine->popup()->setVideoIDTxt(QStringLiteral("nosuchvideo"));
        mine->popup()->addVideo();
        QVERIFY(ScreenHarness::waitFor([&] { return !mine->popup()->stateText().isEmpty(); }));
        QVERIFY(mine->popupOpen());
        QCOMPARE(mine->popup()->stateText(), QStringLiteral("Could not look it up on YouTube: not found."));
        QVERIFY(harness->query(QStringLiteral("SELECT * FROM users_videos")).isEmpty());
    }

    // Each page loads without a QML warning in today's states.
    void pagesLoad()
    {
        auto harness = harnessFor(false);
        ChannelDetails *channel = openChannel(*harness, digitalFoundry);
        QVERIFY(ScreenHarness::waitFor([&] { return channel->videosList()->count() == 15; }));
        QStringList warnings;
        QVERIFY(harness->loadCurrentPage(&warnings));
        // Without a key there is no playlists tab, and the page shows no tab bar.
        QCOMPARE(channel->tabs().size(), 1);
        QQuickItem *tabBar = ScreenHarness::findItem(harness->showCurrentPage(), QStringLiteral("myButtonBar"));
        QVERIFY(tabBar && !tabBar->isVisible());
        harness->stack().pop();
        auto *search = harness->push<SearchVideos>(QStringLiteral("viewsMedia.SearchVideos"));
        QVERIFY(harness->loadCurrentPage(&warnings));
        search->searchVideo();
        QVERIFY(ScreenHarness::waitFor([&] { return !search->stateText().isEmpty(); }));
        warnings += harness->pageWarnings();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    }

    // The demo's data fills every media screen in today's forms, with a key and without.
    void demoData_data()
    {
        QTest::addColumn<bool>("key");
        QTest::newRow("no key") << false;
        QTest::newRow("key") << true;
    }

    void demoData()
    {
        QFETCH(bool, key);
        ScreenHarness harness(QString(), services::ServiceForms::Today);
        if (key)
            harness.settings().youtubeApiKey = testKey;
        QVERIFY(harness.createDatabase());
        auto *hub = harness.push<viewsMedia::MediaView>(QStringLiteral("viewsMedia.MediaView"));
        QVERIFY(ScreenHarness::waitFor([&] { return hub->channelList()->count() == 1; }));
        hub->openChannel(0); // the built-in channel
        auto *channel = harness.current<ChannelDetails>();
        QVERIFY(channel);
        QVERIFY(ScreenHarness::waitFor([&] { return channel->videosList()->count() >= 5 && !channel->myBusy(); }));
        if (key) {
            channel->loadMore();
            QVERIFY(ScreenHarness::waitFor([&] { return channel->videosList()->count() == 8 && !channel->loading(); }));
            channel->buttonBarHandler(1);
            QVERIFY(ScreenHarness::waitFor([&] { return channel->playlistList()->count() == 1; }));
            channel->playlistList_changeHandler(0);
            auto *playlist = harness.current<viewsMedia::YoutubeChannelPlaylist>();
            QVERIFY(playlist);
            QVERIFY(ScreenHarness::waitFor([&] { return playlist->videosList()->count() == 3; }));
            harness.stack().pop();
        } else {
            QCOMPARE(channel->videosList()->count(), 8);
        }
        harness.stack().pop();
        auto *saved = harness.push<viewsMedia::YoutubePlaylist>(
            QStringLiteral("viewsMedia.YoutubePlaylist"),
            QVariantMap{{QStringLiteral("label"), QStringLiteral("Saved")}, {QStringLiteral("id"), summit}});
        QVERIFY(ScreenHarness::waitFor([&] { return saved->myList()->count() > 0; }));
        harness.stack().pop();
        auto *search = harness.push<SearchVideos>(QStringLiteral("viewsMedia.SearchVideos"));
        search->searchVideo();
        QVERIFY(ScreenHarness::waitFor([&] { return search->searchList()->count() > 0 || !search->stateText().isEmpty(); }));
        QCOMPARE(search->searchList()->count() > 0, key);
    }

    // Pictures of today's states for a look (saved beside the test, or in VORANDEL_SCREENSHOT_DIR).
    void pictures_data()
    {
        QTest::addColumn<bool>("key");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("name");
        QTest::newRow("feed uploads") << false << 0 << "today-channel-feed";
        QTest::newRow("no playlists tab without a key") << false << 1 << "today-channel-no-playlists-tab";
        QTest::newRow("Data API uploads") << true << 0 << "today-channel-api";
        QTest::newRow("Data API playlists") << true << 1 << "today-channel-playlists-api";
    }

    void pictures()
    {
        QFETCH(bool, key);
        QFETCH(int, tab);
        QFETCH(QString, name);
        auto harness = harnessFor(key);
        ChannelDetails *channel = openChannel(*harness, key ? QStringLiteral("google") : digitalFoundry);
        QVERIFY(ScreenHarness::waitFor([&] { return !channel->myBusy(); }));
        if (tab == 1 && !key) {
            QCOMPARE(channel->tabs().size(), 1);
        } else if (tab == 1) {
            channel->buttonBarHandler(1);
            QVERIFY(ScreenHarness::waitFor([&] { return channel->playlistList()->count() > 0 || !channel->playlistStateText().isEmpty(); }));
        }
        QVERIFY(harness->loadCurrentPage());
        QVERIFY(harness->showCurrentPage());
        const QImage image = harness->window()->grabWindow();
        QVERIFY(!image.isNull());
        const QString folder = qEnvironmentVariable("VORANDEL_SCREENSHOT_DIR", QDir::currentPath());
        QVERIFY(image.save(QDir(folder).filePath(name + QStringLiteral(".png"))));
    }
};

QTEST_MAIN(MediaTodayTest)
#include "tst_media_today.moc"
