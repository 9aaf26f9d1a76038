// Today's YouTube forms: the addresses, and each reader against real replies (and the few
// written by hand where no real capture exists).
#include <QFile>
#include <QTest>

#include "services/YouTubeReplies.h"
#include "services/YouTubeServices.h"
#include "services/YouTubeTodayRequests.h"

using namespace services;

namespace {

QByteArray reply(const QString &relative)
{
    QFile file(QStringLiteral(VORANDEL_TEST_DATA "/media-today/youtube-today/") + relative);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test file %s", qPrintable(relative));
    return file.readAll();
}

Settings withKey()
{
    Settings settings = Settings::pointingAt(QStringLiteral("127.0.0.1:9"), ServiceForms::Today,
                                             QStringLiteral("test-key"));
    settings.schemeOverride.clear();
    settings.youtubeFeedHost = QStringLiteral("www.youtube.com");
    settings.youtubeDataApiHost = QStringLiteral("www.googleapis.com");
    settings.youtubeChannelPageHost = QStringLiteral("www.youtube.com");
    return settings;
}

HttpReply httpReply(int status, const QByteArray &body, const QByteArray &type = "application/json; charset=UTF-8")
{
    return {true, status, type, body};
}

} // namespace

Q_DECLARE_METATYPE(services::YouTubeProblem)

class YouTubeTodayTest : public QObject
{
    Q_OBJECT

private slots:
    void addresses_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("expected");
        const Settings s = withKey();
        QTest::newRow("channel feed") << channelFeed(s, "UC9PBzalIcEQCsiIkq36PyUA")
                                      << "https://www.youtube.com/feeds/videos.xml?channel_id=UC9PBzalIcEQCsiIkq36PyUA";
        QTest::newRow("a stored user name reads the user feed")
            << feedForChannel(s, "valve") << "https://www.youtube.com/feeds/videos.xml?user=valve";
        QTest::newRow("a user name that looks almost like an id")
            << feedForChannel(s, "UCshort") << "https://www.youtube.com/feeds/videos.xml?user=UCshort";
        QTest::newRow("playlist feed") << services::playlistFeed(s, "PL a&b")
                                       << "https://www.youtube.com/feeds/videos.xml?playlist_id=PL%20a%26b";
        QTest::newRow("oEmbed") << videoOEmbed(s, "D-lhorsDlUQ")
                                << "https://www.youtube.com/oembed?url=https%3A%2F%2Fwww.youtube.com%2Fwatch%3Fv%3DD-lhorsDlUQ&format=json";
        QTest::newRow("channel by handle") << apiChannels(s, "@google")
                                           << "https://www.googleapis.com/youtube/v3/channels?part=snippet%2CcontentDetails&forHandle=%40google&key=test-key";
        QTest::newRow("channel by user name") << apiChannels(s, "google")
                                              << "https://www.googleapis.com/youtube/v3/channels?part=snippet%2CcontentDetails&forUsername=google&key=test-key";
        QTest::newRow("channel by id") << apiChannels(s, "UCK8sQmJBp8GCxrOtXWBpyEA")
                                       << "https://www.googleapis.com/youtube/v3/channels?part=snippet%2CcontentDetails&id=UCK8sQmJBp8GCxrOtXWBpyEA&key=test-key";
        QTest::newRow("uploads, first page") << apiPlaylistItems(s, "UUK8", 20)
                                             << "https://www.googleapis.com/youtube/v3/playlistItems?part=snippet%2CcontentDetails&playlistId=UUK8&maxResults=20&key=test-key";
        QTest::newRow("uploads, next page") << apiPlaylistItems(s, "UUK8", 20, "CAoQAA")
                                            << "https://www.googleapis.com/youtube/v3/playlistItems?part=snippet%2CcontentDetails&playlistId=UUK8&maxResults=20&pageToken=CAoQAA&key=test-key";
        QTest::newRow("search") << apiSearch(s, "a b&c")
                                << "https://www.googleapis.com/youtube/v3/search?part=snippet&type=video&q=a%20b%26c&maxResults=20&key=test-key";
        QTest::newRow("video") << apiVideoById(s, "D-lhorsDlUQ")
                               << "https://www.googleapis.com/youtube/v3/videos?part=snippet%2CcontentDetails%2Cstatistics&id=D-lhorsDlUQ&key=test-key";
        QTest::newRow("channel page by handle")
            << channelPage(s, {YouTubeChannelName::Kind::Handle, "@google"}) << "https://www.youtube.com/@google";
        QTest::newRow("channel page by custom name")
            << channelPage(s, {YouTubeChannelName::Kind::CustomName, "GoogleDevelopers"})
            << "https://www.youtube.com/c/GoogleDevelopers";
        QTest::newRow("no page for a channel id")
            << channelPage(s, {YouTubeChannelName::Kind::ChannelId, "UCK8sQmJBp8GCxrOtXWBpyEA"}) << "";
        QTest::newRow("channel playlists") << apiChannelPlaylists(s, "UCK8sQmJBp8GCxrOtXWBpyEA")
                                           << "https://www.googleapis.com/youtube/v3/playlists?part=snippet%2CcontentDetails&channelId=UCK8sQmJBp8GCxrOtXWBpyEA&maxResults=50&key=test-key";
    }

    void addresses()
    {
        QFETCH(QUrl, url);
        QFETCH(QString, expected);
        QCOMPARE(url.toString(QUrl::FullyEncoded), expected);
    }

    void storedPlaylistIds_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("full");
        QTest::newRow("the old cut form") << "46A2F8C9B36B6FE7" << "PL46A2F8C9B36B6FE7";
        QTest::newRow("a whole id of today") << "PLOU2XLYxmsIKpaV8h0AGE05so0fAwwfTw" << "PLOU2XLYxmsIKpaV8h0AGE05so0fAwwfTw";
        QTest::newRow("an uploads playlist") << "UUK8sQmJBp8GCxrOtXWBpyEA" << "UUK8sQmJBp8GCxrOtXWBpyEA";
    }

    void storedPlaylistIds()
    {
        QFETCH(QString, stored);
        QFETCH(QString, full);
        QCOMPARE(fullPlaylistId(stored), full);
    }

    void channelFeedOf2025()
    {
        const std::optional<AtomFeed> feed = readAtomFeed(reply("feeds/channel/UC9PBzalIcEQCsiIkq36PyUA.xml"));
        QVERIFY(feed);
        // The feed-level id comes without "UC"; it is put back.
        QCOMPARE(feed->channelId, QStringLiteral("UC9PBzalIcEQCsiIkq36PyUA"));
        QCOMPARE(feed->title, QStringLiteral("Digital Foundry"));
        QCOMPARE(feed->videos.size(), 15);
        const YouTubeVideo &first = feed->videos.constFirst();
        QCOMPARE(first.videoId, QStringLiteral("W_S7iKZZdHw"));
        QCOMPARE(first.title, QStringLiteral("Digital Foundry Games of 2024: The Oliver Mackenzie Collection!"));
        QCOMPARE(first.author, QStringLiteral("Digital Foundry"));
        QCOMPARE(first.published, QStringLiteral("2025-01-01T16:07:24+00:00"));
        QCOMPARE(first.thumbnail, QStringLiteral("https://i4.ytimg.com/vi/W_S7iKZZdHw/hqdefault.jpg"));
        QVERIFY(first.duration.isEmpty());
    }

    void userFeedWithLeadingNewline()
    {
        const std::optional<AtomFeed> feed = readAtomFeed(reply("feeds/user/google.xml"));
        QVERIFY(feed);
        QCOMPARE(feed->channelId, QStringLiteral("UCK8sQmJBp8GCxrOtXWBpyEA"));
        QCOMPARE(feed->author, QStringLiteral("Google Author"));
        QCOMPARE(feed->videos.size(), 15);
        QCOMPARE(feed->videos.constFirst().videoId, QStringLiteral("5shykyfmb28"));
    }

    void playlistFeedByHand()
    {
        const std::optional<AtomFeed> feed = readAtomFeed(reply("feeds/playlist/PLOU2XLYxmsIKpaV8h0AGE05so0fAwwfTw.xml"));
        QVERIFY(feed);
        QCOMPARE(feed->playlistId, QStringLiteral("PLOU2XLYxmsIKpaV8h0AGE05so0fAwwfTw"));
        QCOMPARE(feed->title, QString::fromUtf8("Pittsburgh ML Summit \xe2\x80\x98" "19"));
        QCOMPARE(feed->videos.size(), 3);
    }

    // Elements are told apart by namespace URI, not by prefix.
    void feedNamespaces_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("isFeed");
        QTest::addColumn<QString>("videoId");
        QTest::newRow("other prefixes, same URIs")
            << QByteArray("<a:feed xmlns:a='http://www.w3.org/2005/Atom' xmlns:y='http://www.youtube.com/xml/schemas/2015'>"
                          "<a:entry><y:videoId>abc</y:videoId><a:title>T</a:title></a:entry></a:feed>")
            << true << "abc";
        QTest::newRow("a yt prefix bound to another URI")
            << QByteArray("<feed xmlns='http://www.w3.org/2005/Atom' xmlns:yt='urn:other'>"
                          "<entry><yt:videoId>abc</yt:videoId></entry></feed>")
            << true << "";
        QTest::newRow("a feed outside the Atom namespace") << QByteArray("<feed><entry/></feed>") << false << "";
        QTest::newRow("Google's 404 page")
            << QByteArray("<!DOCTYPE html>\n<html lang=en><title>Error 404 (Not Found)!!1</title>") << false << "";
        QTest::newRow("empty") << QByteArray() << false << "";
    }

    void feedNamespaces()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, isFeed);
        QFETCH(QString, videoId);
        const std::optional<AtomFeed> feed = readAtomFeed(body);
        QCOMPARE(feed.has_value(), isFeed);
        if (feed)
            QCOMPARE(feed->videos.isEmpty() ? QString() : feed->videos.constFirst().videoId, videoId);
    }

    void feedProblems_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<YouTubeProblem>("problem");
        const QByteArray feed = reply("feeds/user/google.xml");
        QTest::newRow("a feed") << 200 << QByteArray("text/xml; charset=UTF-8") << feed << YouTubeProblem::None;
        // The two look alike, and the line says so.
        QTest::newRow("404 page: bad id or outage")
            << 404 << QByteArray("text/html; charset=UTF-8") << QByteArray("<html><title>Error 404 (Not Found)!!1</title></html>")
            << YouTubeProblem::FeedNotFound;
        QTest::newRow("500 page") << 500 << QByteArray("text/html") << QByteArray("<html/>") << YouTubeProblem::Unavailable;
        QTest::newRow("a feed sent as HTML") << 200 << QByteArray("text/html") << feed << YouTubeProblem::Unavailable;
        QTest::newRow("429") << 429 << QByteArray("text/html") << QByteArray() << YouTubeProblem::RateLimited;
    }

    void feedProblems()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, body);
        QFETCH(YouTubeProblem, problem);
        QCOMPARE(feedProblem(httpReply(status, body, type)), problem);
    }

    // The canonical link of the page's head names the channel; anything else names none.
    void channelPages_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("channelId");
        const QByteArray link = "<link rel=\"canonical\" href=\"https://www.youtube.com/channel/UC9PBzalIcEQCsiIkq36PyUA\">";
        const auto inHead = [](const QByteArray &head) { return "<html><head><title>x</title>" + head + "</head><body></body></html>"; };
        QTest::newRow("the fixture page") << reply("channel-pages/handle_digitalfoundry.html") << "UC9PBzalIcEQCsiIkq36PyUA";
        QTest::newRow("a page without its canonical link, one in the body")
            << reply("channel-pages/handle_nocanonical.html") << "";
        QTest::newRow("plain link") << inHead(link) << "UC9PBzalIcEQCsiIkq36PyUA";
        QTest::newRow("href first, single quotes, self-closed")
            << inHead("<LINK href='https://www.youtube.com/channel/UC9PBzalIcEQCsiIkq36PyUA/' rel='canonical' />")
            << "UC9PBzalIcEQCsiIkq36PyUA";
        QTest::newRow("unquoted rel") << inHead("<link rel=canonical href=\"https://youtube.com/channel/UC9PBzalIcEQCsiIkq36PyUA\">")
                                      << "UC9PBzalIcEQCsiIkq36PyUA";
        QTest::newRow("another rel first")
            << inHead("<link rel=\"alternate\" href=\"https://www.youtube.com/channel/UCAAAAAAAAAAAAAAAAAAAAAA\">" + link)
            << "UC9PBzalIcEQCsiIkq36PyUA";
        QTest::newRow("canonical of a video page")
            << inHead("<link rel=\"canonical\" href=\"https://www.youtube.com/watch?v=D-lhorsDlUQ\">") << "";
        QTest::newRow("canonical on another host")
            << inHead("<link rel=\"canonical\" href=\"https://evil.example/channel/UC9PBzalIcEQCsiIkq36PyUA\">") << "";
        QTest::newRow("a short channel id")
            << inHead("<link rel=\"canonical\" href=\"https://www.youtube.com/channel/UCshort\">") << "";
        QTest::newRow("no head end, link unclosed") << QByteArray("<html><head><link rel=\"canonical\" href=\"https://www") << "";
        QTest::newRow("empty") << QByteArray() << "";
        QTest::newRow("not HTML") << QByteArray("\x00\xff{\"a\": 1}", 10) << "";
    }

    void channelPages()
    {
        QFETCH(QByteArray, page);
        QFETCH(QString, channelId);
        QCOMPARE(readCanonicalChannelId(page).value_or(QString()), channelId);
        const YouTubeProblem expected = channelId.isEmpty() ? YouTubeProblem::NotFound : YouTubeProblem::None;
        QCOMPARE(channelPageProblem(httpReply(200, page, "text/html; charset=utf-8")), expected);
    }

    void channelPageProblems_data()
    {
        QTest::addColumn<HttpReply>("reply");
        QTest::addColumn<YouTubeProblem>("problem");
        QTest::newRow("unknown handle") << httpReply(404, "<html/>", "text/html") << YouTubeProblem::NotFound;
        QTest::newRow("sent to the consent host") << httpReply(302, "", "text/html") << YouTubeProblem::Unavailable;
        QTest::newRow("server error") << httpReply(500, "", "text/html") << YouTubeProblem::Unavailable;
        QTest::newRow("rate limited") << httpReply(429, "", "text/html") << YouTubeProblem::RateLimited;
        QTest::newRow("no answer") << HttpReply{} << YouTubeProblem::NoConnection;
    }

    void channelPageProblems()
    {
        QFETCH(HttpReply, reply);
        QFETCH(YouTubeProblem, problem);
        QCOMPARE(channelPageProblem(reply), problem);
    }

    void oEmbed()
    {
        const std::optional<YouTubeVideo> video = readOEmbed(reply("oembed/D-lhorsDlUQ.json"));
        QVERIFY(video);
        QCOMPARE(video->title, QStringLiteral("What are Actions on Google (Assistant on Air)"));
        QCOMPARE(video->author, QStringLiteral("Google for Developers"));
        QCOMPARE(video->thumbnail, QStringLiteral("https://i.ytimg.com/vi/D-lhorsDlUQ/hqdefault.jpg"));
        QVERIFY(!readOEmbed("Not Found"));
        QVERIFY(!readOEmbed("{\"title\": \"no author\"}"));
    }

    // The uploads (or any playlist) by page token; the last page has none.
    void playlistItemPages()
    {
        const std::optional<VideoPage> first = readPlaylistItems(reply("api/playlistItems/UUK8sQmJBp8GCxrOtXWBpyEA.json"));
        QVERIFY(first);
        QCOMPARE(first->nextPageToken, QStringLiteral("CAoQAA"));
        QCOMPARE(first->videos.size(), 10);
        QCOMPARE(first->videos.constFirst().title,
                 QString::fromUtf8("Welcome from Google Developers - Pittsburgh ML Summit \xe2\x80\x98" "19"));
        QCOMPARE(first->videos.constFirst().videoId, QStringLiteral("CvTApw9X8aA"));
        QCOMPARE(first->videos.constFirst().thumbnail, QStringLiteral("https://i.ytimg.com/vi/CvTApw9X8aA/default.jpg"));
        QVERIFY(first->videos.constFirst().published.startsWith(QLatin1String("2019-")));

        const std::optional<VideoPage> last = readPlaylistItems(reply("api/playlistItems/UUK8sQmJBp8GCxrOtXWBpyEA.CAoQAA.json"));
        QVERIFY(last);
        QVERIFY(last->nextPageToken.isEmpty());
        QCOMPARE(last->videos.size(), 3);
        QCOMPARE(last->videos.constLast().videoId, QStringLiteral("Fu2bldybpkA"));
    }

    // A video made private or deleted after it was added stays listed with no pictures (or, when
    // the status is asked for, as private): such rows are left out, the page's others kept.
    void unplayableRowsLeftOut()
    {
        const std::optional<VideoPage> last = readPlaylistItems(reply("api/playlistItems/PLOU2XLYxmsIKpaV8h0AGE05so0fAwwfTw.CAoQAA.json"));
        QVERIFY(last);
        QCOMPARE(last->videos.size(), 3);
        for (const YouTubeVideo &video : last->videos) {
            QVERIFY(video.title != QLatin1String("Private video") && video.title != QLatin1String("Deleted video"));
            QVERIFY(!video.thumbnail.isEmpty());
        }
        const QByteArray picture = "\"thumbnails\": {\"default\": {\"url\": \"https://i.ytimg.com/vi/v/default.jpg\"}}";
        const std::optional<VideoPage> statuses = readPlaylistItems(
            "{\"items\": [{\"snippet\": {\"title\": \"Private video\", " + picture
            + ", \"resourceId\": {\"videoId\": \"v1\"}}, \"status\": {\"privacyStatus\": \"private\"}},"
              " {\"snippet\": {\"title\": \"Kept\", " + picture
            + ", \"resourceId\": {\"videoId\": \"v2\"}}, \"status\": {\"privacyStatus\": \"unlisted\"}}]}");
        QVERIFY(statuses);
        QCOMPARE(statuses->videos.size(), 1);
        QCOMPARE(statuses->videos.constFirst().videoId, QStringLiteral("v2"));
    }

    void searchPages()
    {
        const std::optional<VideoPage> page = readSearch(reply("api/search/results.json"));
        QVERIFY(page);
        QCOMPARE(page->nextPageToken, QStringLiteral("CAUQAA"));
        QCOMPARE(page->videos.size(), 5);
        QCOMPARE(page->videos.at(0).videoId, QStringLiteral("LrQWzOkC0XQ"));
        QCOMPARE(page->videos.at(0).author, QStringLiteral("Google Developers"));
        // Search titles come HTML-escaped.
        QVERIFY(page->videos.at(1).title.startsWith(QLatin1String("YouTube's API")));
        const std::optional<VideoPage> last = readSearch(reply("api/search/results.CAUQAA.json"));
        QVERIFY(last && last->nextPageToken.isEmpty() && last->videos.size() == 1);
    }

    void videoWithDuration()
    {
        const std::optional<QList<YouTubeVideo>> videos = readVideos(reply("api/videos/D-lhorsDlUQ.json"));
        QVERIFY(videos && videos->size() == 1);
        QCOMPARE(videos->constFirst().duration, QStringLiteral("PT21M7S"));
        QCOMPARE(videos->constFirst().author, QStringLiteral("Google Developers"));
        QVERIFY(readVideos("{\"kind\": \"youtube#videoListResponse\", \"items\": []}")->isEmpty());
    }

    void channelsAndPlaylists()
    {
        const std::optional<QList<YouTubeChannel>> channels = readChannels(reply("api/channels/handle_google.json"));
        QVERIFY(channels && channels->size() == 2);
        QCOMPARE(channels->constFirst().channelId, QStringLiteral("UCK8sQmJBp8GCxrOtXWBpyEA"));
        QCOMPARE(channels->constFirst().uploadsPlaylistId, QStringLiteral("UUK8sQmJBp8GCxrOtXWBpyEA"));
        QVERIFY(channels->constFirst().thumbnail.startsWith(QLatin1String("https://yt3.ggpht.com/")));
        // No match: 200 without items.
        QVERIFY(readChannels("{\"kind\": \"youtube#channelListResponse\", \"pageInfo\": {\"totalResults\": 0}}")->isEmpty());

        const std::optional<QList<YouTubePlaylist>> playlists = readPlaylists(reply("api/playlists/channel_UCK8sQmJBp8GCxrOtXWBpyEA.json"));
        QVERIFY(playlists && playlists->size() == 10);
        QCOMPARE(playlists->constFirst().playlistId, QStringLiteral("PLOU2XLYxmsIKpaV8h0AGE05so0fAwwfTw"));
        QCOMPARE(playlists->constFirst().thumbnail, QStringLiteral("https://i.ytimg.com/vi/CvTApw9X8aA/default.jpg"));
    }

    void apiErrors_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<YouTubeProblem>("problem");
        QTest::newRow("quota") << 403 << reply("errors/quotaExceeded.json") << YouTubeProblem::QuotaExceeded;
        QTest::newRow("key refused, 2019 form") << 400 << reply("errors/keyInvalid_2019form.json") << YouTubeProblem::KeyRefused;
        QTest::newRow("key refused, current form") << 400 << reply("errors/apiKeyInvalid.json") << YouTubeProblem::KeyRefused;
        QTest::newRow("API not enabled") << 403 << reply("errors/accessNotConfigured.json") << YouTubeProblem::ApiNotEnabled;
        QTest::newRow("429") << 429 << reply("errors/rateLimited.json") << YouTubeProblem::RateLimited;
        QTest::newRow("playlist not found") << 404 << reply("errors/playlistNotFound.json") << YouTubeProblem::NotFound;
        QTest::newRow("channel not found") << 404 << reply("errors/channelNotFound.json") << YouTubeProblem::NotFound;
        QTest::newRow("500 page") << 500 << QByteArray("<html>oops</html>") << YouTubeProblem::Unavailable;
        QTest::newRow("success") << 200 << reply("api/videos/D-lhorsDlUQ.json") << YouTubeProblem::None;
    }

    void apiErrors()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(YouTubeProblem, problem);
        QCOMPARE(apiProblem(httpReply(status, body)), problem);
        // An error body is no list, whatever status it came with.
        if (problem != YouTubeProblem::None && body.startsWith('{'))
            QVERIFY(!readPlaylistItems(body));
    }

    void brokenBodies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not JSON") << QByteArray("<html/>");
        QTest::newRow("array") << QByteArray("[]");
        QTest::newRow("items not a list") << QByteArray("{\"items\": 3}");
        QTest::newRow("truncated") << reply("api/search/results.json").left(300);
    }

    void brokenBodies()
    {
        QFETCH(QByteArray, body);
        QVERIFY(!readPlaylistItems(body));
        QVERIFY(!readSearch(body));
        QVERIFY(!readVideos(body));
        QVERIFY(!readChannels(body));
        QVERIFY(!readPlaylists(body));
        QVERIFY(!readOEmbed(body));
    }

    // Items without what a row needs are left out, the rest kept.
    void itemsWithoutIds()
    {
        const std::optional<VideoPage> page = readSearch(
            "{\"items\": [{\"id\": {\"kind\": \"youtube#channel\", \"channelId\": \"UC1\"}}, \"x\",\n                          {\"id\": {\"videoId\": \"v1\"}, \"snippet\": {\"title\": \"A &amp; B\"}}]}");
        QVERIFY(page);
        QCOMPARE(page->videos.size(), 1);
        QCOMPARE(page->videos.constFirst().title, QStringLiteral("A & B"));
    }
};

QTEST_GUILESS_MAIN(YouTubeTodayTest)
#include "tst_youtube_today.moc"
