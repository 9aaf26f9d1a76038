#include <algorithm>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

#include "tools/standin/StandInServer.h"

// The demo data is what the demo build and most screen tests run on: check that it is laid out
// for the stand-in and that its files point at one another.
namespace {

// The texts of every element with this local name, in document order; nullopt when the body
// is not well-formed.
std::optional<QStringList> texts(const QByteArray &xml, QStringView localName)
{
    QXmlStreamReader reader(xml);
    QStringList found;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == localName)
            found.append(reader.readElementText(QXmlStreamReader::IncludeChildElements));
    }
    if (reader.hasError())
        return std::nullopt;
    return found;
}

QString rootName(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    return reader.readNextStartElement() ? reader.name().toString() : QString();
}

} // namespace

class TestDemoData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyFileIsServedWellFormed();
    void demoPlayerHasEveryReply();
    void playerWithoutSourceStatsIsRefused();
    void profilesThatCannotBeAdded_data();
    void profilesThatCannotBeAdded();
    void everyGroupOfTheDemoPlayerHasEvents();
    void todaysProfilesNameGroupsByIdWithTheirDetails_data();
    void todaysProfilesNameGroupsByIdWithTheirDetails();
    void uploadsFillThreePages();
    void everyChannelPlaylistHasItsFeed();
    void everyFoundVideoCanBeAddedById();
    void everyChannelPageNamesAChannelWithAFeed();
    void feedsForTheNewsScreens();

private:
    QByteArray get(const QString &target, int *status = nullptr, const QByteArray &cookie = {});

    std::unique_ptr<standin::StandInServer> m_server;
    QNetworkAccessManager m_network;
};

void TestDemoData::initTestCase()
{
    m_server = std::make_unique<standin::StandInServer>(QStringLiteral(VORANDEL_DEMO_DATA));
    QVERIFY(m_server->start());
}

QByteArray TestDemoData::get(const QString &target, int *status, const QByteArray &cookie)
{
    const QUrl url = QUrl::fromEncoded("http://" + m_server->hostAndPort().toLatin1() + target.toLatin1());
    QNetworkRequest request(url);
    if (!cookie.isEmpty())
        request.setRawHeader("Cookie", cookie);
    QNetworkReply *reply = m_network.get(request);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    if (status)
        *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    delete reply;
    return body;
}

void TestDemoData::everyFileIsServedWellFormed()
{
    QDirIterator it(QStringLiteral(VORANDEL_DEMO_DATA), {QStringLiteral("*.xml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    const QString base = QStringLiteral(VORANDEL_DEMO_DATA) + QLatin1Char('/');
    int files = 0;
    while (it.hasNext()) {
        const QString relative = it.next().mid(base.size());
        const QByteArray body = m_server->servedBody(relative);
        QVERIFY2(!body.isEmpty(), qPrintable(relative));
        QVERIFY2(!body.contains("{{HOST}}"), qPrintable(relative));
        // A web page in place of a feed is there on purpose; every other file must parse.
        if (!body.trimmed().startsWith("<!DOCTYPE html"))
            QVERIFY2(texts(body, u"none").has_value(), qPrintable(relative));
        ++files;
    }
    QVERIFY(files > 20);
}

void TestDemoData::demoPlayerHasEveryReply()
{
    const QByteArray profile = get(QStringLiteral("/id/demoplayer?xml=1"));
    QCOMPARE(texts(profile, u"privacyState").value(), QStringList{QStringLiteral("public")});
    const QString steamId = texts(profile, u"steamID64").value().value(0);
    QCOMPARE(steamId, QStringLiteral("76561198092006615"));
    QVERIFY(texts(profile, u"avatarFull").value().value(0).startsWith("http://" + m_server->hostAndPort() + '/'));

    const QByteArray stats = get("/ISteamUserStats/GetUserStatsForGame/v2?appid=730&SteamID=" + steamId);
    QCOMPARE(texts(stats, u"steamID").value(), QStringList{steamId});
    QVERIFY(texts(stats, u"stat").value().size() > 100);
    QVERIFY(texts(get("/IEconItems_730/GetPlayerItems/v0001/?SteamID=" + steamId), u"item").value().size() > 25);
    QVERIFY(texts(get(QStringLiteral("/IEconItems_730/GetSchema/v0002/")), u"item").value().size() > 500);

    const QByteArray css = get("/profiles/" + steamId + "/stats/CS:S?xml=1");
    QCOMPARE(rootName(css), QStringLiteral("playerstats"));
    QVERIFY(texts(css, u"error").value().isEmpty());
    for (const char16_t *figure : {u"kills", u"deaths", u"timeplayedfmt", u"stars", u"wins", u"rounds", u"shots",
                                   u"shotshit", u"kdratio", u"winpct", u"shotpct"})
        QVERIFY2(!texts(css, figure).value().isEmpty(), qPrintable(QString::fromUtf16(figure)));
    QVERIFY(texts(css, u"achievement").value().size() >= 10);
    QCOMPARE(get("/profiles/" + steamId + "/stats/CS:S/?xml=1"), css);
}

void TestDemoData::playerWithoutSourceStatsIsRefused()
{
    const QByteArray profile = get(QStringLiteral("/id/sonofthor?xml=1"));
    const QString steamId = texts(profile, u"steamID64").value().value(0);
    QCOMPARE(steamId, QStringLiteral("76561197983311154"));
    QCOMPARE(texts(get("/profiles/" + steamId + "/stats/CS:S?xml=1"), u"error").value(),
             QStringList{QStringLiteral("Invalid game specified.")});
}

void TestDemoData::profilesThatCannotBeAdded_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("privacyState");
    QTest::newRow("friends only") << QStringLiteral("privateplayer") << QStringLiteral("friendsonly");
    QTest::newRow("unknown name") << QStringLiteral("no-such-player") << QString();
}

void TestDemoData::profilesThatCannotBeAdded()
{
    QFETCH(QString, name);
    QFETCH(QString, privacyState);
    int status = 0;
    const QByteArray reply = get("/id/" + name + "?xml=1", &status);
    QCOMPARE(status, 200);
    QCOMPARE(texts(reply, u"privacyState").value().value(0), privacyState);
}

void TestDemoData::everyGroupOfTheDemoPlayerHasEvents()
{
    const QStringList groupUrls = texts(get(QStringLiteral("/id/demoplayer?xml=1")), u"groupURL").value();
    QVERIFY(groupUrls.size() >= 3);
    for (const QString &group : groupUrls) {
        const QByteArray feed = get("/groups/" + group + "/rss");
        QCOMPARE(rootName(feed), QStringLiteral("rss"));
        QVERIFY2(!texts(feed, u"item").value().isEmpty(), qPrintable(group));
        QCOMPARE(texts(feed, u"pubDate").value().size(), texts(feed, u"item").value().size());
    }
}

void TestDemoData::todaysProfilesNameGroupsByIdWithTheirDetails_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("demo player") << QStringLiteral("demoplayer");
    QTest::newRow("sonofthor") << QStringLiteral("sonofthor");
}

// As today's site: the primary group in full, every other one by its id alone, looked up on its
// own page; the same groups as the seed's profile lists.
void TestDemoData::todaysProfilesNameGroupsByIdWithTheirDetails()
{
    QFETCH(QString, name);
    const QByteArray seed = get("/id/" + name + "?xml=1");
    m_server->setOverlay(QStringLiteral("today"));
    const QByteArray today = get("/id/" + name + "?xml=1");
    m_server->setOverlay(QString());
    QCOMPARE(texts(today, u"steamID64").value(), texts(seed, u"steamID64").value());
    const QStringList ids = texts(today, u"groupID64").value();
    QCOMPARE(ids, texts(seed, u"groupID64").value());
    QCOMPARE(texts(today, u"groupURL").value().size(), 1);
    const QStringList seedUrls = texts(seed, u"groupURL").value();
    const QStringList seedNames = texts(seed, u"groupName").value();
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const QByteArray details = get("/gid/" + ids.at(i) + "/memberslistxml/?xml=1");
        QCOMPARE(rootName(details), QStringLiteral("memberList"));
        QCOMPARE(texts(details, u"groupID64").value(), QStringList{ids.at(i)});
        QCOMPARE(texts(details, u"groupURL").value(), QStringList{seedUrls.at(i)});
        QCOMPARE(texts(details, u"groupName").value(), QStringList{seedNames.at(i)});
        QVERIFY(texts(details, u"steamID64").value().contains(texts(seed, u"steamID64").value().value(0)));
    }
}

void TestDemoData::uploadsFillThreePages()
{
    const QByteArray all = get(QStringLiteral("/feeds/api/users/valve/uploads"));
    const QStringList ids = texts(all, u"id").value().mid(1); // the feed's own id comes first
    QVERIFY(ids.size() >= 45);
    for (const QString &id : ids) {
        QVERIFY2(id.startsWith(QLatin1String("http://gdata.youtube.com/feeds/api/videos/")), qPrintable(id));
        QCOMPARE(id.size(), 42 + 11);
    }
    const QByteArray third = get(QStringLiteral("/feeds/api/users/valve/uploads?max-results=20&start-index=41"));
    QCOMPARE(texts(third, u"entry").value().size(), ids.size() - 40);
    QCOMPARE(texts(get(QStringLiteral("/feeds/api/users/valve")), u"username").value(), QStringList{QStringLiteral("valve")});
}

void TestDemoData::everyChannelPlaylistHasItsFeed()
{
    const QStringList playlists = texts(get(QStringLiteral("/feeds/api/users/valve/playlists?max-results=50&start-index=1")),
                                        u"playlistId").value();
    QVERIFY(playlists.size() >= 3);
    for (const QString &id : playlists) {
        const QByteArray page = get("/feeds/api/playlists/" + id + "?max-results=20&start-index=1");
        QVERIFY2(!texts(page, u"entry").value().isEmpty(), qPrintable(id));
        QVERIFY2(!texts(page, u"title").value().value(0).isEmpty(), qPrintable(id));
    }
}

void TestDemoData::everyFoundVideoCanBeAddedById()
{
    const QStringList found = texts(get(QStringLiteral("/feeds/api/videos?q=&start-index=1&max-results=30&v=2")),
                                    u"videoid").value();
    QVERIFY(found.size() >= 10);
    for (const QString &id : found) {
        const QByteArray entry = get("/feeds/api/videos/" + id + "?v=2");
        QCOMPARE(rootName(entry), QStringLiteral("entry"));
        QVERIFY2(!texts(entry, u"name").value().isEmpty(), qPrintable(id));
    }
}

// Each channel page of today's demo (a handle to try without a key) names, by its canonical
// link, a channel whose feed the demo has.
void TestDemoData::everyChannelPageNamesAChannelWithAFeed()
{
    const QString folder = QStringLiteral(VORANDEL_DEMO_DATA "/youtube-today/channel-pages");
    const QStringList pages = QDir(folder).entryList({QStringLiteral("handle_*.html")}, QDir::Files);
    QVERIFY(pages.contains(QStringLiteral("handle_valve.html")));
    static const QRegularExpression canonical(
        QStringLiteral("<link rel=\"canonical\" href=\"https://www.youtube.com/channel/(UC[A-Za-z0-9_-]{22})\">"));
    for (const QString &page : pages) {
        const QString handle = page.mid(7).chopped(5);
        int status = 0;
        const QByteArray body = get("/@" + handle, &status, "SOCS=CAI");
        QCOMPARE(status, 200);
        const QString channelId = canonical.match(QString::fromUtf8(body)).captured(1);
        QVERIFY2(!channelId.isEmpty(), qPrintable(page));
        const QByteArray feed = get("/feeds/videos.xml?channel_id=" + channelId, &status);
        QCOMPARE(status, 200);
        QVERIFY2(!texts(feed, u"entry").value().isEmpty(), qPrintable(channelId));
    }
}

void TestDemoData::feedsForTheNewsScreens()
{
    for (const char *feed : {"/blog/feed", "/community", "/games/CSGO/rss/"}) {
        const QByteArray rss = get(QString::fromLatin1(feed));
        QCOMPARE(rootName(rss), QStringLiteral("rss"));
        QVERIFY(!texts(rss, u"item").value().isEmpty());
    }
    for (const char *news : {"/ISteamNews/GetNewsForApp/v0002?format=XML&appid=730",
                             "/ISteamNews/GetNewsForApp/v0002?format=XML&appid=730&feeds=steam_updates"}) {
        const QByteArray reply = get(QString::fromLatin1(news));
        QCOMPARE(rootName(reply), QStringLiteral("appnews"));
        QVERIFY(texts(reply, u"newsitem").value().size() >= 3);
        QCOMPARE(texts(reply, u"date").value().size(), texts(reply, u"contents").value().size());
    }
    const QStringList updateFeeds = texts(get(QStringLiteral(
        "/ISteamNews/GetNewsForApp/v0002?format=XML&appid=730&feeds=steam_updates")), u"feedname").value();
    QCOMPARE(updateFeeds.count(QStringLiteral("steam_updates")), updateFeeds.size());
    // Today's updates are the announcements tagged as patch notes.
    const QByteArray patchNotes = get(QStringLiteral(
        "/ISteamNews/GetNewsForApp/v0002?format=XML&appid=730&feeds=steam_community_announcements&tags=patchnotes"));
    QVERIFY(!texts(patchNotes, u"newsitem").value().isEmpty());
    QCOMPARE(texts(patchNotes, u"tag").value().count(QStringLiteral("patchnotes")),
             texts(patchNotes, u"newsitem").value().size());
    // Today's announcements are BBCode; the list of all feeds carries them too.
    for (const char *news : {"/ISteamNews/GetNewsForApp/v0002?format=XML&appid=730&feeds=steam_community_announcements",
                             "/ISteamNews/GetNewsForApp/v0002?format=XML&appid=730"}) {
        const QStringList bodies = texts(get(QString::fromLatin1(news)), u"contents").value();
        QVERIFY2(std::any_of(bodies.cbegin(), bodies.cend(),
                             [](const QString &body) { return body.contains(QLatin1String("{STEAM_CLAN_IMAGE}")); }),
                 news);
    }
}

QTEST_GUILESS_MAIN(TestDemoData)
#include "tst_demodata.moc"
