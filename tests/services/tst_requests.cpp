#include <QRegularExpression>
#include <QTest>

#include "services/Settings.h"
#include "services/SteamRequests.h"
#include "services/YouTubeRequests.h"
#include "services/YouTubeTodayRequests.h"

using namespace services;
Q_DECLARE_METATYPE(services::ServiceForms)

namespace {

const QString SteamId = QStringLiteral("76561198092006615");
const QString Key = QStringLiteral("ABCDEF0123456789ABCDEF0123456789");

// The hosts of a default build, with a known key.
Settings realHosts()
{
    Settings settings;
    settings.steamApiKey = Key;
    settings.steamWebApiHost = QStringLiteral("api.steampowered.com");
    settings.steamCommunityHost = QStringLiteral("steamcommunity.com");
    settings.youtubeGDataHost = QStringLiteral("gdata.youtube.com");
    settings.youtubeThumbnailHost = QStringLiteral("i.ytimg.com");
    settings.youtubeEmbedHost = QStringLiteral("www.youtube.com");
    return settings;
}

void compareAddress(const QUrl &url, const QString &expected)
{
    QVERIFY2(url.isValid(), qPrintable(url.errorString()));
    QCOMPARE(url.toString(QUrl::FullyEncoded), expected);
    QCOMPARE(QString::fromLatin1(url.toEncoded()), expected);
}

} // namespace

class TestRequests : public QObject
{
    Q_OBJECT

private slots:
    void addresses_data();
    void addresses();
    void pathValuesStayOneSegment_data();
    void pathValuesStayOneSegment();
    void everyPathValueIsEncoded_data();
    void everyPathValueIsEncoded();
    void searchText_data();
    void searchText();
    void standInSettings_data();
    void standInSettings();
    void buildSettings();
    void todayBuildAsksOverHttps_data();
    void todayBuildAsksOverHttps();
};

void TestRequests::addresses_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("expected");

    const Settings real = realHosts();
    const QString k = QStringLiteral("key=") + Key;
    QTest::newRow("player stats") << playerStats(real, SteamId)
        << "https://api.steampowered.com/ISteamUserStats/GetUserStatsForGame/v2?" + k
               + "&language=en&format=xml&appid=730&SteamID=76561198092006615";
    QTest::newRow("item schema") << itemSchema(real)
        << "https://api.steampowered.com/IEconItems_730/GetSchema/v0002/?" + k + "&language=en&format=xml";
    QTest::newRow("player items") << playerItems(real, SteamId)
        << "https://api.steampowered.com/IEconItems_730/GetPlayerItems/v0001/?" + k
               + "&language=en&format=xml&SteamID=76561198092006615";
    QTest::newRow("news") << news(real, false)
        << QStringLiteral("http://api.steampowered.com/ISteamNews/GetNewsForApp/v0002?format=XML&appid=730");
    QTest::newRow("news updates") << news(real, true)
        << QStringLiteral("http://api.steampowered.com/ISteamNews/GetNewsForApp/v0002?format=XML&appid=730&feeds=steam_updates");
    QTest::newRow("community profile") << communityProfile(real, QStringLiteral("sonofthor"))
        << QStringLiteral("http://steamcommunity.com/id/sonofthor?xml=1");
    QTest::newRow("css stats") << cssStats(real, SteamId)
        << QStringLiteral("http://steamcommunity.com/profiles/76561198092006615/stats/CS:S?xml=1");
    QTest::newRow("css stats backup") << cssStatsBackup(real, SteamId)
        << QStringLiteral("http://steamcommunity.com/profiles/76561198092006615/stats/CS:S/?xml=1");
    QTest::newRow("group events") << groupEvents(real, QStringLiteral("Valve"))
        << QStringLiteral("http://steamcommunity.com/groups/Valve/rss");
    QTest::newRow("playlist by id") << playlistById(real, QStringLiteral("46A2F8C9B36B6FE7"))
        << QStringLiteral("https://gdata.youtube.com/feeds/api/playlists/46A2F8C9B36B6FE7?v=2");
    QTest::newRow("channel playlist page") << channelPlaylistPage(real, QStringLiteral("46A2F8C9B36B6FE7"), 21)
        << QStringLiteral("http://gdata.youtube.com/feeds/api/playlists/46A2F8C9B36B6FE7?max-results=20&start-index=21");
    QTest::newRow("user profile") << userProfile(real, QStringLiteral("valve"))
        << QStringLiteral("https://gdata.youtube.com/feeds/api/users/valve");
    QTest::newRow("user uploads") << userUploads(real, QStringLiteral("valve"), 41)
        << QStringLiteral("https://gdata.youtube.com/feeds/api/users/valve/uploads?max-results=20&start-index=41");
    QTest::newRow("user playlists") << userPlaylists(real, QStringLiteral("valve"))
        << QStringLiteral("https://gdata.youtube.com/feeds/api/users/valve/playlists?max-results=50&start-index=1");
    QTest::newRow("video search") << videoSearch(real, QStringLiteral("counter strike"))
        << QStringLiteral("https://gdata.youtube.com/feeds/api/videos?q=counter%20strike&start-index=1&max-results=30&v=2");
    QTest::newRow("video by id") << videoById(real, QStringLiteral("UMFI1hdm96E"))
        << QStringLiteral("https://gdata.youtube.com/feeds/api/videos/UMFI1hdm96E?v=2");
    QTest::newRow("video thumbnail") << videoThumbnail(real, QStringLiteral("UMFI1hdm96E"))
        << QStringLiteral("http://i.ytimg.com/vi/UMFI1hdm96E/default.jpg");
    QTest::newRow("built-in channel picture") << builtInChannelPicture(real)
        << QStringLiteral("https://i.ytimg.com/i/g0FSqPeiGD_lIiPaaAehQg/1.jpg");
    QTest::newRow("embedded player") << embeddedPlayer(real, QStringLiteral("UMFI1hdm96E"))
        << QStringLiteral("http://www.youtube.com/embed/UMFI1hdm96E");

    Settings today = realHosts();
    today.forms = ServiceForms::Today;
    QTest::newRow("today news") << news(today, false)
        << QStringLiteral("https://api.steampowered.com/ISteamNews/GetNewsForApp/v0002?format=XML&appid=730");
    QTest::newRow("today news updates") << news(today, true)
        << QStringLiteral("https://api.steampowered.com/ISteamNews/GetNewsForApp/v0002?format=XML&appid=730"
                          "&feeds=steam_community_announcements&tags=patchnotes");
    QTest::newRow("today community profile") << communityProfile(today, QStringLiteral("sonofthor"))
        << QStringLiteral("https://steamcommunity.com/id/sonofthor?xml=1");
    QTest::newRow("today group events") << groupEvents(today, QStringLiteral("Valve"))
        << QStringLiteral("https://steamcommunity.com/groups/Valve/rss");
    QTest::newRow("today video thumbnail") << videoThumbnail(today, QStringLiteral("UMFI1hdm96E"))
        << QStringLiteral("https://i.ytimg.com/vi/UMFI1hdm96E/default.jpg");
    QTest::newRow("today built-in channel picture") << builtInChannelPicture(today)
        << QStringLiteral("https://i.ytimg.com/vi/edYCtaNueQY/hqdefault.jpg");
    QTest::newRow("today embedded player") << embeddedPlayer(today, QStringLiteral("UMFI1hdm96E"))
        << QStringLiteral("https://www.youtube.com/embed/UMFI1hdm96E");

    const Settings local = Settings::pointingAt(QStringLiteral("127.0.0.1:8080"));
    const QString lk = QStringLiteral("key=") + local.steamApiKey;
    QTest::newRow("stand-in player stats") << playerStats(local, SteamId)
        << "http://127.0.0.1:8080/ISteamUserStats/GetUserStatsForGame/v2?" + lk
               + "&language=en&format=xml&appid=730&SteamID=76561198092006615";
    QTest::newRow("stand-in item schema") << itemSchema(local)
        << "http://127.0.0.1:8080/IEconItems_730/GetSchema/v0002/?" + lk + "&language=en&format=xml";
    QTest::newRow("stand-in player items") << playerItems(local, SteamId)
        << "http://127.0.0.1:8080/IEconItems_730/GetPlayerItems/v0001/?" + lk
               + "&language=en&format=xml&SteamID=76561198092006615";
    QTest::newRow("stand-in news updates") << news(local, true)
        << QStringLiteral("http://127.0.0.1:8080/ISteamNews/GetNewsForApp/v0002?format=XML&appid=730&feeds=steam_updates");
    const Settings localToday = Settings::pointingAt(QStringLiteral("127.0.0.1:8080"), ServiceForms::Today);
    QTest::newRow("stand-in today news updates") << news(localToday, true)
        << QStringLiteral("http://127.0.0.1:8080/ISteamNews/GetNewsForApp/v0002?format=XML&appid=730"
                          "&feeds=steam_community_announcements&tags=patchnotes");
    QTest::newRow("stand-in today css stats") << cssStats(localToday, SteamId)
        << QStringLiteral("http://127.0.0.1:8080/profiles/76561198092006615/stats/CS:S?xml=1");
    QTest::newRow("stand-in today built-in channel picture") << builtInChannelPicture(localToday)
        << QStringLiteral("http://127.0.0.1:8080/vi/edYCtaNueQY/hqdefault.jpg");
    QTest::newRow("stand-in today embedded player") << embeddedPlayer(localToday, QStringLiteral("UMFI1hdm96E"))
        << QStringLiteral("http://127.0.0.1:8080/embed/UMFI1hdm96E");
    QTest::newRow("stand-in community profile") << communityProfile(local, QStringLiteral("sonofthor"))
        << QStringLiteral("http://127.0.0.1:8080/id/sonofthor?xml=1");
    QTest::newRow("stand-in css stats backup") << cssStatsBackup(local, SteamId)
        << QStringLiteral("http://127.0.0.1:8080/profiles/76561198092006615/stats/CS:S/?xml=1");
    QTest::newRow("stand-in group events") << groupEvents(local, QStringLiteral("hlportal"))
        << QStringLiteral("http://127.0.0.1:8080/groups/hlportal/rss");
    QTest::newRow("stand-in user uploads") << userUploads(local, QStringLiteral("valve"), 1)
        << QStringLiteral("http://127.0.0.1:8080/feeds/api/users/valve/uploads?max-results=20&start-index=1");
    QTest::newRow("stand-in built-in channel picture") << builtInChannelPicture(local)
        << QStringLiteral("http://127.0.0.1:8080/i/g0FSqPeiGD_lIiPaaAehQg/1.jpg");
    QTest::newRow("stand-in embedded player") << embeddedPlayer(local, QStringLiteral("UMFI1hdm96E"))
        << QStringLiteral("http://127.0.0.1:8080/embed/UMFI1hdm96E");
}

void TestRequests::addresses()
{
    QFETCH(QUrl, url);
    QFETCH(QString, expected);
    compareAddress(url, expected);
}

void TestRequests::pathValuesStayOneSegment_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected"); // empty: no address can be formed

    const QString before = QStringLiteral("http://steamcommunity.com/id/");
    const QString after = QStringLiteral("?xml=1");
    QTest::newRow("parent then name") << QStringLiteral("../x") << before + "..%2Fx" + after;
    QTest::newRow("slash") << QStringLiteral("a/b") << before + "a%2Fb" + after;
    QTest::newRow("query") << QStringLiteral("1?x=2") << before + "1%3Fx=2" + after;
    QTest::newRow("fragment") << QStringLiteral("#") << before + "%23" + after;
    QTest::newRow("percent") << QStringLiteral("%") << before + "%25" + after;
    QTest::newRow("encoded letter stays typed") << QStringLiteral("%41") << before + "%2541" + after;
    QTest::newRow("space") << QStringLiteral("Son of Thor") << before + "Son%20of%20Thor" + after;
    QTest::newRow("backslash") << QStringLiteral("a\\b") << before + "a%5Cb" + after;
    QTest::newRow("cyrillic") << QStringLiteral("\u0416") << before + "%D0%96" + after;
    QTest::newRow("e acute") << QStringLiteral("caf\u00E9") << before + "caf%C3%A9" + after;
    QTest::newRow("plain name") << QStringLiteral("Son_of-Thor.~") << before + "Son_of-Thor.~" + after;
    QTest::newRow("segment characters") << QStringLiteral("a:b@c!$&'()*+,;=") << before + "a:b@c!$&'()*+,;=" + after;
    QTest::newRow("three dots") << QStringLiteral("...") << before + "..." + after;
    QTest::newRow("empty") << QString() << before + after;
    QTest::newRow("dot") << QStringLiteral(".") << QString();
    QTest::newRow("dot dot") << QStringLiteral("..") << QString();
}

void TestRequests::pathValuesStayOneSegment()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const QUrl url = communityProfile(realHosts(), name);
    if (expected.isEmpty()) {
        QVERIFY(url.isEmpty());
        return;
    }
    compareAddress(url, expected);
    QCOMPARE(url.query(QUrl::FullyEncoded), QStringLiteral("xml=1"));
    QVERIFY(url.fragment().isNull());
}

void TestRequests::everyPathValueIsEncoded_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("expectedPath");

    const Settings s = realHosts();
    const QString v = QStringLiteral("../x?y#z");
    const QString e = QStringLiteral("..%2Fx%3Fy%23z");
    QTest::newRow("player stats") << playerStats(s, v) << QStringLiteral("/ISteamUserStats/GetUserStatsForGame/v2");
    QTest::newRow("player items") << playerItems(s, v) << QStringLiteral("/IEconItems_730/GetPlayerItems/v0001/");
    QTest::newRow("community profile") << communityProfile(s, v) << "/id/" + e;
    QTest::newRow("css stats") << cssStats(s, v) << "/profiles/" + e + "/stats/CS:S";
    QTest::newRow("css stats backup") << cssStatsBackup(s, v) << "/profiles/" + e + "/stats/CS:S/";
    QTest::newRow("group events") << groupEvents(s, v) << "/groups/" + e + "/rss";
    QTest::newRow("playlist by id") << playlistById(s, v) << "/feeds/api/playlists/" + e;
    QTest::newRow("channel playlist page") << channelPlaylistPage(s, v, 1) << "/feeds/api/playlists/" + e;
    QTest::newRow("user profile") << userProfile(s, v) << "/feeds/api/users/" + e;
    QTest::newRow("user uploads") << userUploads(s, v, 1) << "/feeds/api/users/" + e + "/uploads";
    QTest::newRow("user playlists") << userPlaylists(s, v) << "/feeds/api/users/" + e + "/playlists";
    QTest::newRow("video by id") << videoById(s, v) << "/feeds/api/videos/" + e;
    QTest::newRow("video thumbnail") << videoThumbnail(s, v) << "/vi/" + e + "/default.jpg";
    QTest::newRow("embedded player") << embeddedPlayer(s, v) << "/embed/" + e;
}

// A hostile value changes neither the path around it nor the query, and never adds a fragment.
void TestRequests::everyPathValueIsEncoded()
{
    QFETCH(QUrl, url);
    QFETCH(QString, expectedPath);
    QVERIFY(url.isValid());
    QCOMPARE(url.path(QUrl::FullyEncoded), expectedPath);
    QVERIFY(!url.hasFragment());
    const QString query = url.query(QUrl::FullyEncoded);
    QVERIFY2(!query.contains(u'#') && !query.contains(u'?') && !query.contains(u'/'), qPrintable(query));
    if (query.contains(QLatin1String("SteamID=")))
        QVERIFY2(query.endsWith(QLatin1String("SteamID=..%2Fx%3Fy%23z")), qPrintable(query));
}

void TestRequests::searchText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("q");

    QTest::newRow("spaces") << QStringLiteral("counter strike go") << QStringLiteral("counter%20strike%20go");
    QTest::newRow("ampersand") << QStringLiteral("a&v=1") << QStringLiteral("a%26v%3D1");
    QTest::newRow("hash") << QStringLiteral("#1 frag") << QStringLiteral("%231%20frag");
    QTest::newRow("e acute") << QStringLiteral("\u00E9t\u00E9") << QStringLiteral("%C3%A9t%C3%A9");
    QTest::newRow("plus") << QStringLiteral("c++") << QStringLiteral("c%2B%2B");
    QTest::newRow("percent") << QStringLiteral("100%") << QStringLiteral("100%25");
    QTest::newRow("unreserved") << QStringLiteral("AK-47_m4a1.~") << QStringLiteral("AK-47_m4a1.~");
    QTest::newRow("slash and question mark") << QStringLiteral("a/b?") << QStringLiteral("a%2Fb%3F");
    QTest::newRow("empty") << QString() << QString();
}

void TestRequests::searchText()
{
    QFETCH(QString, text);
    QFETCH(QString, q);
    const QUrl url = videoSearch(realHosts(), text);
    compareAddress(url, "https://gdata.youtube.com/feeds/api/videos?q=" + q + "&start-index=1&max-results=30&v=2");
}

void TestRequests::standInSettings_data()
{
    QTest::addColumn<ServiceForms>("forms");
    QTest::addColumn<QString>("blogFeed");
    QTest::newRow("seed") << ServiceForms::Seed << QStringLiteral("http://127.0.0.1:4242/blog/feed");
    QTest::newRow("today") << ServiceForms::Today << QStringLiteral("http://127.0.0.1:4242/games/CSGO/rss/");
}

void TestRequests::standInSettings()
{
    QFETCH(ServiceForms, forms);
    QFETCH(QString, blogFeed);
    const Settings s = Settings::pointingAt(QStringLiteral("127.0.0.1:4242"), forms);
    QCOMPARE(s.forms, forms);
    for (const QString &host : {s.steamWebApiHost, s.steamCommunityHost, s.youtubeGDataHost, s.youtubeThumbnailHost,
                                s.youtubeEmbedHost, s.youtubeFeedHost, s.youtubeDataApiHost, s.inventoryPictureHost,
                                s.newsImageHost, s.youtubeChannelPageHost})
        QCOMPARE(host, QStringLiteral("127.0.0.1:4242"));
    QCOMPARE(s.schemeOverride, QStringLiteral("http"));
    QCOMPARE(s.blogFeedUrl, blogFeed);
    QVERIFY(s.youtubeApiKey.isEmpty());
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-Fa-f]{32}$")).match(s.steamApiKey).hasMatch());
}

void TestRequests::buildSettings()
{
    const Settings s = Settings::fromBuild();
    QVERIFY(s.schemeOverride.isEmpty());
    QVERIFY(!s.steamWebApiHost.isEmpty());
    QVERIFY(!s.youtubeEmbedHost.isEmpty());
    QVERIFY(!s.blogFeedUrl.isEmpty());
    QCOMPARE(s.forms, Settings::buildForms());
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-Fa-f]{32}$")).match(s.steamApiKey).hasMatch());
    // Without an override the key goes over HTTPS.
    QCOMPARE(playerStats(s, SteamId).scheme(), QStringLiteral("https"));
}

void TestRequests::todayBuildAsksOverHttps_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("host");

    // The build's own hosts and keys, in today's forms whatever the build was configured with.
    Settings s = Settings::fromBuild();
    s.forms = ServiceForms::Today;
    const QString v = QStringLiteral("x");
    const QString api = s.steamWebApiHost;
    const QString community = s.steamCommunityHost;
    const QString gdata = s.youtubeGDataHost;
    const QString thumbnails = s.youtubeThumbnailHost;
    const QString feeds = s.youtubeFeedHost;
    const QString dataApi = s.youtubeDataApiHost;
    QTest::newRow("player stats") << playerStats(s, SteamId) << api;
    QTest::newRow("item schema") << itemSchema(s) << api;
    QTest::newRow("inventory") << playerItems(s, SteamId) << community;
    QTest::newRow("inventory, next page") << playerItems(s, SteamId, QStringLiteral("123"), false) << community;
    QTest::newRow("inventory picture") << inventoryPicture(s, v, "96fx96f") << s.inventoryPictureHost;
    QTest::newRow("news") << news(s, false) << api;
    QTest::newRow("news updates") << news(s, true) << api;
    QTest::newRow("community profile") << communityProfile(s, v) << community;
    QTest::newRow("css stats") << cssStats(s, SteamId) << community;
    QTest::newRow("css stats backup") << cssStatsBackup(s, SteamId) << community;
    QTest::newRow("group events") << groupEvents(s, v) << community;
    QTest::newRow("playlist by id") << playlistById(s, v) << gdata;
    QTest::newRow("channel playlist page") << channelPlaylistPage(s, v, 21) << gdata;
    QTest::newRow("user profile") << userProfile(s, v) << gdata;
    QTest::newRow("user uploads") << userUploads(s, v, 1) << gdata;
    QTest::newRow("user playlists") << userPlaylists(s, v) << gdata;
    QTest::newRow("video search") << videoSearch(s, v) << gdata;
    QTest::newRow("video by id") << videoById(s, v) << gdata;
    QTest::newRow("video thumbnail") << videoThumbnail(s, v) << thumbnails;
    QTest::newRow("built-in channel picture") << builtInChannelPicture(s) << thumbnails;
    QTest::newRow("embedded player") << embeddedPlayer(s, v) << s.youtubeEmbedHost;
    QTest::newRow("channel feed") << channelFeed(s, QStringLiteral("UC9PBzalIcEQCsiIkq36PyUA")) << feeds;
    QTest::newRow("user feed") << userFeed(s, v) << feeds;
    QTest::newRow("playlist feed") << playlistFeed(s, v) << feeds;
    QTest::newRow("feed of a stored channel") << feedForChannel(s, v) << feeds;
    QTest::newRow("oEmbed") << videoOEmbed(s, v) << feeds;
    QTest::newRow("channels") << apiChannels(s, QStringLiteral("@h")) << dataApi;
    QTest::newRow("playlist items") << apiPlaylistItems(s, v, 20, QStringLiteral("t")) << dataApi;
    QTest::newRow("channel playlists") << apiChannelPlaylists(s, v) << dataApi;
    QTest::newRow("playlist") << apiPlaylistById(s, v) << dataApi;
    QTest::newRow("video") << apiVideoById(s, v) << dataApi;
    QTest::newRow("search") << apiSearch(s, v) << dataApi;
    QTest::newRow("channel page") << channelPage(s, {YouTubeChannelName::Kind::Handle, QStringLiteral("@h")})
                                  << s.youtubeChannelPageHost;
    // The blog address is the forms' own unless the build names one.
    if (Settings::buildForms() == ServiceForms::Today)
        QTest::newRow("blog feed") << QUrl(s.blogFeedUrl) << QUrl(s.blogFeedUrl).authority();
}

void TestRequests::todayBuildAsksOverHttps()
{
    QFETCH(QUrl, url);
    QFETCH(QString, host);
    QVERIFY2(url.isValid(), qPrintable(url.errorString()));
    QCOMPARE(url.scheme(), QStringLiteral("https"));
    QCOMPARE(url.authority(), host);
}

QTEST_APPLESS_MAIN(TestRequests)
#include "tst_requests.moc"
