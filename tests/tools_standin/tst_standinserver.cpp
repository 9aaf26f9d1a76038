#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

#include <QElapsedTimer>
#include <optional>

#include "tools/standin/StandInServer.h"

using standin::StandInServer;
using Fault = StandInServer::Fault;

Q_DECLARE_METATYPE(StandInServer::Fault)

namespace {

struct Reply
{
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray contentType;
    QByteArray body;
};

// A raw exchange, so that no client tidies the target before it is sent.
struct RawReply
{
    int status = 0;
    QByteArray body;
};

int countEntries(const QByteArray &feed)
{
    QXmlStreamReader xml(feed);
    int entries = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("entry"))
            ++entries;
    }
    return xml.hasError() ? -1 : entries;
}

QStringList entryTitles(const QByteArray &feed)
{
    QXmlStreamReader xml(feed);
    QStringList titles;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("title"))
            titles.append(xml.readElementText());
    }
    return titles;
}

QByteArray feedWithEntries(int count)
{
    QByteArray feed = "<?xml version='1.0' encoding='UTF-8'?>\n<feed xmlns='http://www.w3.org/2005/Atom'>\n"
                      "  <title>head</title>\n";
    for (int i = 1; i <= count; ++i)
        feed += "  <entry>\n    <title>" + QByteArray::number(i) + "</title>\n  </entry>\n";
    return feed + "</feed>\n";
}

} // namespace

class TestStandInServer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void filesServedByteForByte_data();
    void filesServedByteForByte();
    void missingFileIs404AndDefaultAnswers();
    void overlayAnswersFirstWhereItHasTheFile();
    void placeholdersAndPictureHosts();
    void feedsArePaged_data();
    void feedsArePaged();
    void newsKeepsOnlyTaggedItems_data();
    void newsKeepsOnlyTaggedItems();
    void faults_data();
    void faults();
    void faultHitsOnlyItsOperation();
    void delayAnswersAfterItsTime();
    void trickleSendsTheBodyByteByByte();
    void stallHoldsTheRestUntilStop();
    void setPictureServesTheGivenBytes();
    void requestsRecordedInOrderAsReceived();
    void pathTraversalRefused_data();
    void pathTraversalRefused();
    void encodedNamesFindTheirFiles();
    void picturesAndPlayerPage();
    void setReplyStaysInside();
    void stopCutsDelaysShortAndRestarts();
    void communityInventory_data();
    void communityInventory();
    void endlessInventoryNeverEnds();
    void faultAfterNormalAnswers();

private:
    Reply get(const QString &target, const QByteArray &referer = QByteArray());
    RawReply rawGet(const QByteArray &target);
    void write(const QString &relative, const QByteArray &bytes);

    QTemporaryDir m_root;
    QString m_data;
    std::unique_ptr<StandInServer> m_server;
    QNetworkAccessManager m_network;
};

void TestStandInServer::init()
{
    QVERIFY(m_root.isValid());
    m_data = m_root.filePath(QStringLiteral("data"));
    QDir(m_data).removeRecursively();
    QVERIFY(QDir().mkpath(m_data));
    m_server = std::make_unique<StandInServer>(m_data);
    QVERIFY(m_server->start());
    QVERIFY(m_server->port() != 0);
    QCOMPARE(m_server->hostAndPort(), QStringLiteral("127.0.0.1:%1").arg(m_server->port()));
}

void TestStandInServer::cleanup()
{
    m_server.reset();
}

Reply TestStandInServer::get(const QString &target, const QByteArray &referer)
{
    const QUrl url = QUrl::fromEncoded("http://" + m_server->hostAndPort().toLatin1() + target.toLatin1(),
                                       QUrl::StrictMode);
    QNetworkRequest request(url);
    if (!referer.isEmpty())
        request.setRawHeader("Referer", referer);
    QNetworkReply *reply = m_network.get(request);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    Reply result;
    if (!reply->isFinished()) {
        result.error = QNetworkReply::TimeoutError;
        reply->abort();
    } else {
        result.error = reply->error();
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        result.body = reply->readAll();
    }
    reply->deleteLater();
    return result;
}

RawReply TestStandInServer::rawGet(const QByteArray &target)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), m_server->port());
    RawReply result;
    if (!socket.waitForConnected(10000))
        return result;
    socket.write("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    QByteArray all;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(10000))
        all += socket.readAll();
    all += socket.readAll();
    const qsizetype headerEnd = all.indexOf("\r\n\r\n");
    const QList<QByteArray> statusLine = all.left(all.indexOf("\r\n")).split(' ');
    result.status = statusLine.value(1).toInt();
    result.body = headerEnd < 0 ? QByteArray() : all.mid(headerEnd + 4);
    return result;
}

void TestStandInServer::write(const QString &relative, const QByteArray &bytes)
{
    QVERIFY(m_server->setReply(relative, bytes));
}

void TestStandInServer::filesServedByteForByte_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("operation");

    const QString key = QStringLiteral("key=0123456789ABCDEF0123456789ABCDEF&language=en&format=xml");
    QTest::newRow("player stats")
        << "/ISteamUserStats/GetUserStatsForGame/v2?" + key + "&appid=730&SteamID=76561198092006615"
        << QStringLiteral("steam/stats/76561198092006615.xml") << QStringLiteral("playerStats");
    QTest::newRow("item schema") << "/IEconItems_730/GetSchema/v0002/?" + key
                                 << QStringLiteral("steam/schema.xml") << QStringLiteral("itemSchema");
    QTest::newRow("player items") << "/IEconItems_730/GetPlayerItems/v0001/?" + key + "&SteamID=76561198092006615"
                                  << QStringLiteral("steam/items/76561198092006615.xml") << QStringLiteral("playerItems");
    QTest::newRow("news") << QStringLiteral("/ISteamNews/GetNewsForApp/v0002?format=XML&appid=730")
                          << QStringLiteral("steam/news.xml") << QStringLiteral("news");
    QTest::newRow("news updates")
        << QStringLiteral("/ISteamNews/GetNewsForApp/v0002?format=XML&appid=730&feeds=steam_updates")
        << QStringLiteral("steam/news-updates.xml") << QStringLiteral("news");
    QTest::newRow("profile") << QStringLiteral("/id/sonofthor?xml=1")
                             << QStringLiteral("community/profiles/sonofthor.xml") << QStringLiteral("profile");
    QTest::newRow("css stats") << QStringLiteral("/profiles/76561198092006615/stats/CS:S?xml=1")
                               << QStringLiteral("community/css/76561198092006615.xml") << QStringLiteral("cssStats");
    QTest::newRow("css stats backup") << QStringLiteral("/profiles/76561198092006615/stats/CS:S/?xml=1")
                                      << QStringLiteral("community/css/76561198092006615.xml")
                                      << QStringLiteral("cssStats");
    QTest::newRow("group events") << QStringLiteral("/groups/hlportal/rss")
                                  << QStringLiteral("community/groups/hlportal.xml") << QStringLiteral("groupEvents");
    QTest::newRow("playlist by id") << QStringLiteral("/feeds/api/playlists/46A2F8C9B36B6FE7?v=2")
                                    << QStringLiteral("youtube/playlist/46A2F8C9B36B6FE7.xml")
                                    << QStringLiteral("ytPlaylist");
    QTest::newRow("user profile") << QStringLiteral("/feeds/api/users/valve")
                                  << QStringLiteral("youtube/users/valve.xml") << QStringLiteral("ytUser");
    QTest::newRow("user playlists") << QStringLiteral("/feeds/api/users/valve/playlists")
                                    << QStringLiteral("youtube/playlists/valve.xml") << QStringLiteral("ytUserPlaylists");
    QTest::newRow("video by id") << QStringLiteral("/feeds/api/videos/UMFI1hdm96E?v=2")
                                 << QStringLiteral("youtube/videos/UMFI1hdm96E.xml") << QStringLiteral("ytVideo");
    QTest::newRow("search") << QStringLiteral("/feeds/api/videos?q=aim%20map&v=2")
                            << QStringLiteral("youtube/search.xml") << QStringLiteral("ytSearch");
    QTest::newRow("blog feed") << QStringLiteral("/blog/feed") << QStringLiteral("rss/blog/feed.xml")
                               << QStringLiteral("rss");
    QTest::newRow("announcements") << QStringLiteral(
        "/ISteamNews/GetNewsForApp/v0002?format=XML&appid=730&feeds=steam_community_announcements")
                                   << QStringLiteral("steam/news-announcements.xml") << QStringLiteral("news");
    QTest::newRow("game announcements RSS") << QStringLiteral("/games/CSGO/rss/")
                                            << QStringLiteral("community/games/CSGO.xml") << QStringLiteral("gameRss");
    QTest::newRow("game announcements RSS, no slash") << QStringLiteral("/games/CSGO/rss")
                                                      << QStringLiteral("community/games/CSGO.xml")
                                                      << QStringLiteral("gameRss");
    QTest::newRow("typed feed with a query") << QStringLiteral("/feeds/news.rss?lang=en")
                                             << QStringLiteral("rss/feeds/news.rss.xml") << QStringLiteral("rss");
}

// CRLF, a BOM-less UTF-8 letter and CDATA reach the client exactly as stored.
void TestStandInServer::filesServedByteForByte()
{
    QFETCH(QString, target);
    QFETCH(QString, file);
    QFETCH(QString, operation);

    const QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<r>\r\n\t<f><![CDATA[" + file.toUtf8()
        + " caf\xC3\xA9]]></f>\r\n</r>\r\n";
    write(file, bytes);
    const Reply reply = get(target);
    QCOMPARE(reply.error, QNetworkReply::NoError);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.body, bytes);
    QVERIFY(reply.contentType.startsWith("text/xml"));
    QCOMPARE(m_server->requests(operation), QStringList{target});
}

void TestStandInServer::missingFileIs404AndDefaultAnswers()
{
    QCOMPARE(get(QStringLiteral("/id/nobody?xml=1")).status, 404);
    QCOMPARE(get(QStringLiteral("/IEconItems_730/GetSchema/v0002/")).status, 404);
    QCOMPARE(get(QStringLiteral("/ISteamUserStats/GetUserStatsForGame/v2?appid=730")).status, 404); // no SteamID

    const QByteArray notFound = "<response><error><![CDATA[The specified profile could not be found.]]></error></response>";
    write(QStringLiteral("community/profiles/_default.xml"), notFound);
    write(QStringLiteral("community/profiles/alice.xml"), "<profile/>");
    QCOMPARE(get(QStringLiteral("/id/nobody?xml=1")).body, notFound);
    QCOMPARE(get(QStringLiteral("/id/alice?xml=1")).body, QByteArray("<profile/>"));
}

// Today's replies to requests that did not change (a profile's groups by id alone) lie in a
// folder of their own; the rest is served from the data directory as always.
void TestStandInServer::overlayAnswersFirstWhereItHasTheFile()
{
    write(QStringLiteral("community/profiles/alice.xml"), "<profile>seed</profile>");
    write(QStringLiteral("community/profiles/bob.xml"), "<profile>bob</profile>");
    write(QStringLiteral("community/profiles/_default.xml"), "<response/>");
    write(QStringLiteral("today/community/profiles/alice.xml"), "<profile>today {{HOST}}</profile>");
    QCOMPARE(get(QStringLiteral("/id/alice?xml=1")).body, QByteArray("<profile>seed</profile>"));

    m_server->setOverlay(QStringLiteral("today"));
    QCOMPARE(get(QStringLiteral("/id/alice?xml=1")).body, "<profile>today " + m_server->hostAndPort().toLatin1() + "</profile>");
    QCOMPARE(get(QStringLiteral("/id/bob?xml=1")).body, QByteArray("<profile>bob</profile>"));
    QCOMPARE(get(QStringLiteral("/id/nobody?xml=1")).body, QByteArray("<response/>"));

    m_server->setOverlay(QString());
    QCOMPARE(get(QStringLiteral("/id/alice?xml=1")).body, QByteArray("<profile>seed</profile>"));
}

void TestStandInServer::placeholdersAndPictureHosts()
{
    const QByteArray stored = "<profile><avatarFull>http://media.steampowered.com/a/b_full.jpg</avatarFull>"
                              "<thumb url='http://i.ytimg.com/vi/x/2.jpg'/><own>http://{{HOST}}/images/p.png</own>"
                              "<link>http://gdata.youtube.com/feeds/api/videos/x</link></profile>";
    write(QStringLiteral("community/profiles/p.xml"), stored);
    const QByteArray host = m_server->hostAndPort().toLatin1();
    const QByteArray expected = "<profile><avatarFull>http://" + host + "/a/b_full.jpg</avatarFull>"
        "<thumb url='http://" + host + "/vi/x/2.jpg'/><own>http://" + host + "/images/p.png</own>"
        "<link>http://gdata.youtube.com/feeds/api/videos/x</link></profile>";
    QCOMPARE(get(QStringLiteral("/id/p?xml=1")).body, expected);
    QCOMPARE(m_server->servedBody(QStringLiteral("community/profiles/p.xml")), expected);

    m_server->setRewritePictureHosts(false);
    QByteArray placeholdersOnly = stored;
    placeholdersOnly.replace("{{HOST}}", host);
    QCOMPARE(get(QStringLiteral("/id/p?xml=1")).body, placeholdersOnly);
}

void TestStandInServer::feedsArePaged_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("titles");

    auto range = [](int from, int to) {
        QStringList titles{QStringLiteral("head")};
        for (int i = from; i <= to; ++i)
            titles.append(QString::number(i));
        return titles;
    };
    QTest::newRow("first page") << QStringLiteral("/feeds/api/users/valve/uploads?max-results=20&start-index=1")
                                << range(1, 20);
    QTest::newRow("second page") << QStringLiteral("/feeds/api/users/valve/uploads?max-results=20&start-index=21")
                                 << range(21, 40);
    QTest::newRow("last, short page") << QStringLiteral("/feeds/api/users/valve/uploads?max-results=20&start-index=41")
                                      << range(41, 45);
    QTest::newRow("past the end") << QStringLiteral("/feeds/api/users/valve/uploads?max-results=20&start-index=61")
                                  << range(1, 0);
    QTest::newRow("no paging asked") << QStringLiteral("/feeds/api/users/valve/uploads") << range(1, 45);
    QTest::newRow("start only") << QStringLiteral("/feeds/api/users/valve/uploads?start-index=44") << range(44, 45);
}

void TestStandInServer::feedsArePaged()
{
    QFETCH(QString, target);
    QFETCH(QStringList, titles);
    write(QStringLiteral("youtube/uploads/valve.xml"), feedWithEntries(45));
    const Reply reply = get(target);
    QCOMPARE(reply.status, 200);
    QCOMPARE(countEntries(reply.body), titles.size() - 1); // still well-formed
    QCOMPARE(entryTitles(reply.body), titles);
}

void TestStandInServer::newsKeepsOnlyTaggedItems_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("count");
    const QStringList all{"Patch", "Event", "Both", "Untagged"};
    QTest::newRow("no tags asked") << QString() << all << QStringLiteral("4");
    QTest::newRow("patch notes") << QStringLiteral("&tags=patchnotes") << QStringList{"Patch", "Both"}
                                 << QStringLiteral("2");
    QTest::newRow("key in capitals") << QStringLiteral("&TAGS=patchnotes") << QStringList{"Patch", "Both"}
                                     << QStringLiteral("2");
    QTest::newRow("another tag") << QStringLiteral("&tags=event") << QStringList{"Event", "Both"}
                                 << QStringLiteral("2");
    QTest::newRow("part of a tag is none") << QStringLiteral("&tags=patch") << QStringList{} << QStringLiteral("0");
    QTest::newRow("tag nobody has") << QStringLiteral("&tags=sale") << QStringList{} << QStringLiteral("0");
    QTest::newRow("empty value") << QStringLiteral("&tags=") << all << QStringLiteral("4");
}

// GetNewsForApp's `tags` keeps the items whose tags include it, whatever the feed.
void TestStandInServer::newsKeepsOnlyTaggedItems()
{
    QFETCH(QString, query);
    QFETCH(QStringList, titles);
    QFETCH(QString, count);
    const auto item = [](const char *title, QByteArrayList tags) {
        QByteArray xml = QByteArray("\t\t<newsitem>\n\t\t\t<title>") + title + "</title>\n\t\t\t<appid>730</appid>\n";
        if (!tags.isEmpty()) {
            xml += "\t\t\t<tags>\n";
            for (const QByteArray &tag : tags)
                xml += "\t\t\t\t<tag>" + tag + "</tag>\n";
            xml += "\t\t\t</tags>\n";
        }
        return xml + "\t\t</newsitem>\n";
    };
    const QByteArray news = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<appnews>\n\t<appid>730</appid>\n\t<newsitems>\n"
        + item("Patch", {"patchnotes"}) + item("Event", {"event"}) + item("Both", {"event", "patchnotes"})
        + item("Untagged", {}) + "\t</newsitems>\n\t<count>4</count>\n</appnews>\n";
    write(QStringLiteral("steam/news-announcements.xml"), news);
    write(QStringLiteral("steam/news.xml"), news);
    for (const QString &feeds : {QStringLiteral("&feeds=steam_community_announcements"), QString()}) {
        const Reply reply = get("/ISteamNews/GetNewsForApp/v0002?format=XML&appid=730" + feeds + query);
        QCOMPARE(reply.status, 200);
        QCOMPARE(entryTitles(reply.body), titles);
        QXmlStreamReader xml(reply.body);
        QString counted;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("count"))
                counted = xml.readElementText();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(counted, count);
    }
}

void TestStandInServer::faults_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("status");         // 0: no HTTP response at all
    QTest::addColumn<bool>("networkError");  // the client reports a failure
    QTest::addColumn<QString>("bodyIs");     // "file", "empty", "malformed", "html", "huge", "half", "any"

    QTest::newRow("none") << Fault::None << 200 << false << QStringLiteral("file");
    QTest::newRow("500") << Fault::Http500 << 500 << true << QStringLiteral("any");
    QTest::newRow("404") << Fault::Http404 << 404 << true << QStringLiteral("any");
    QTest::newRow("drop connection") << Fault::DropConnection << 0 << true << QStringLiteral("empty");
    QTest::newRow("malformed xml") << Fault::MalformedXml << 200 << false << QStringLiteral("malformed");
    QTest::newRow("empty body") << Fault::EmptyBody << 200 << false << QStringLiteral("empty");
    QTest::newRow("wrong root") << Fault::WrongRoot << 200 << false << QStringLiteral("html");
    QTest::newRow("truncated") << Fault::Truncated << 200 << true << QStringLiteral("half");
    QTest::newRow("huge") << Fault::Huge << 200 << false << QStringLiteral("huge");
}

void TestStandInServer::faults()
{
    QFETCH(Fault, fault);
    QFETCH(int, status);
    QFETCH(bool, networkError);
    QFETCH(QString, bodyIs);

    const QByteArray stored = "<?xml version=\"1.0\"?>\n<profile><privacyState>public</privacyState>"
        + QByteArray(4000, ' ') + "</profile>\n";
    write(QStringLiteral("community/profiles/alice.xml"), stored);
    m_server->setFault(QStringLiteral("profile"), fault);

    const Reply reply = get(QStringLiteral("/id/alice?xml=1"));
    QCOMPARE(reply.status, status);
    if (bodyIs == QLatin1String("half")) {
        // The client notices the cut either as an error or, when the close comes with the last
        // bytes, only by the short body.
        QVERIFY2(reply.error != QNetworkReply::NoError || reply.body.size() < stored.size(),
                 qPrintable(QString::number(reply.body.size())));
        QVERIFY(stored.startsWith(reply.body));
        return;
    }
    QCOMPARE(reply.error != QNetworkReply::NoError, networkError);
    if (bodyIs == QLatin1String("file")) {
        QCOMPARE(reply.body, stored);
    } else if (bodyIs == QLatin1String("empty")) {
        QVERIFY(reply.body.isEmpty());
    } else if (bodyIs == QLatin1String("malformed")) {
        QVERIFY(!reply.body.isEmpty());
        QCOMPARE(countEntries(reply.body), -1);
    } else if (bodyIs == QLatin1String("html")) {
        QXmlStreamReader xml(reply.body);
        xml.readNextStartElement();
        QCOMPARE(xml.name(), QLatin1String("html"));
    } else if (bodyIs == QLatin1String("huge")) {
        QCOMPARE(reply.body.size(), 50LL * 1024 * 1024);
        QVERIFY(reply.body.startsWith("<?xml"));
        QVERIFY(reply.body.endsWith("</huge>\n"));
    }
    if (fault == Fault::Truncated)
        QVERIFY(reply.body.size() < stored.size());

    // The fault stays until cleared.
    QCOMPARE(get(QStringLiteral("/id/alice?xml=1")).status, status);
    m_server->clearFaults();
    QCOMPARE(get(QStringLiteral("/id/alice?xml=1")).body, stored);
}

void TestStandInServer::faultHitsOnlyItsOperation()
{
    write(QStringLiteral("steam/news.xml"), "<appnews/>");
    write(QStringLiteral("community/profiles/alice.xml"), "<profile/>");
    m_server->setFault(QStringLiteral("news"), Fault::Http500);
    QCOMPARE(get(QStringLiteral("/ISteamNews/GetNewsForApp/v0002?format=XML&appid=730")).status, 500);
    QCOMPARE(get(QStringLiteral("/id/alice?xml=1")).status, 200);
    QCOMPARE(get(QStringLiteral("/images/a.jpg")).status, 200);
    m_server->setFault(QStringLiteral("news"), Fault::None);
    QCOMPARE(get(QStringLiteral("/ISteamNews/GetNewsForApp/v0002?format=XML&appid=730")).status, 200);
}

void TestStandInServer::delayAnswersAfterItsTime()
{
    write(QStringLiteral("community/profiles/alice.xml"), "<profile/>");
    m_server->setFault(QStringLiteral("profile"), Fault::Delay, 300);
    QElapsedTimer timer;
    timer.start();
    const Reply reply = get(QStringLiteral("/id/alice?xml=1"));
    QVERIFY(timer.elapsed() >= 300);
    QCOMPARE(reply.body, QByteArray("<profile/>"));

    // A delay before another fault.
    m_server->setFault(QStringLiteral("profile"), Fault::Http500, 200);
    timer.restart();
    QCOMPARE(get(QStringLiteral("/id/alice?xml=1")).status, 500);
    QVERIFY(timer.elapsed() >= 200);
}

void TestStandInServer::trickleSendsTheBodyByteByByte()
{
    const QByteArray stored("<profile>slow</profile>");
    write(QStringLiteral("community/profiles/alice.xml"), stored);
    m_server->setFault(QStringLiteral("profile"), Fault::Trickle, 5);
    QNetworkReply *reply = m_network.get(QNetworkRequest(QUrl("http://" + m_server->hostAndPort() + "/id/alice?xml=1")));
    int pieces = 0;
    connect(reply, &QNetworkReply::readyRead, this, [&pieces] { ++pieces; });
    QVERIFY(QTest::qWaitFor([&] { return reply->isFinished(); }, 30000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(), stored.size());
    QCOMPARE(reply->readAll(), stored);
    QVERIFY(pieces > 1); // not all at once
    reply->deleteLater();
}

void TestStandInServer::stallHoldsTheRestUntilStop()
{
    const QByteArray stored = "<profile>" + QByteArray(2000, 'x') + "</profile>";
    write(QStringLiteral("community/profiles/alice.xml"), stored);
    m_server->setFault(QStringLiteral("profile"), Fault::Stall);
    QNetworkReply *reply = m_network.get(QNetworkRequest(QUrl("http://" + m_server->hostAndPort() + "/id/alice?xml=1")));
    QByteArray received;
    connect(reply, &QNetworkReply::readyRead, this, [&] { received += reply->readAll(); });
    QVERIFY(QTest::qWaitFor([&] { return received.size() == stored.size() / 2; }, 30000));
    QVERIFY(!reply->isFinished());
    m_server->stop(); // releases the held connection
    QVERIFY(QTest::qWaitFor([&] { return reply->isFinished(); }, 30000));
    QCOMPARE(received + reply->readAll(), stored.left(stored.size() / 2));
    reply->deleteLater();
}

void TestStandInServer::setPictureServesTheGivenBytes()
{
    const QByteArray bytes("\x89PNG not really");
    QVERIFY(m_server->setPicture(QStringLiteral("/images/big.png"), bytes));
    QVERIFY(!m_server->setPicture(QStringLiteral("/id/alice"), bytes));
    const Reply reply = get(QStringLiteral("/images/big.png"));
    QCOMPARE(reply.body, bytes);
    QCOMPARE(reply.contentType, QByteArray("image/png"));
    QVERIFY(get(QStringLiteral("/images/other.png")).body != bytes);
}

void TestStandInServer::requestsRecordedInOrderAsReceived()
{
    const QStringList targets{
        QStringLiteral("/id/a%2Fb?xml=1"),
        QStringLiteral("/feeds/api/videos?q=a%20b%26c%23%C3%A9&start-index=1&max-results=30&v=2"),
        QStringLiteral("/vi/UMFI1hdm96E/default.jpg"),
        QStringLiteral("/profiles/76561198092006615/stats/CS:S/?xml=1"),
        QStringLiteral("/blog/feed"),
        QStringLiteral("/id/a%2Fb?xml=1"),
    };
    for (const QString &target : targets)
        get(target);
    QCOMPARE(m_server->requests(), targets);
    QCOMPARE(m_server->requests(QStringLiteral("profile")), (QStringList{targets.at(0), targets.at(5)}));
    QCOMPARE(m_server->requests(QStringLiteral("image")), QStringList{targets.at(2)});
    m_server->clearRequests();
    QVERIFY(m_server->requests().isEmpty());
}

void TestStandInServer::pathTraversalRefused_data()
{
    QTest::addColumn<QByteArray>("target");

    QTest::newRow("encoded slashes in a name") << QByteArray("/id/..%2F..%2Fsecret?xml=1");
    QTest::newRow("literal dot segments") << QByteArray("/id/../../secret");
    QTest::newRow("encoded dot segments") << QByteArray("/%2E%2E/secret");
    QTest::newRow("feed path") << QByteArray("/rss/../../secret");
    QTest::newRow("video id") << QByteArray("/feeds/api/videos/..%2F..%2F..%2Fsecret?v=2");
    QTest::newRow("steam id in the query")
        << QByteArray("/ISteamUserStats/GetUserStatsForGame/v2?appid=730&SteamID=..%2F..%2F..%2Fsecret");
    QTest::newRow("backslash") << QByteArray("/id/..%5C..%5Csecret?xml=1");
    QTest::newRow("link out of the data directory") << QByteArray("/id/linked?xml=1");
    QTest::newRow("not a path") << QByteArray("secret");
}

void TestStandInServer::pathTraversalRefused()
{
    QFETCH(QByteArray, target);
    QFile secret(m_root.filePath(QStringLiteral("secret.xml")));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("<secret>do not serve</secret>");
    secret.close();
    QDir().mkpath(m_data + QStringLiteral("/community/profiles"));
    QFile::link(secret.fileName(), m_data + QStringLiteral("/community/profiles/linked.xml"));

    const RawReply reply = rawGet(target);
    QVERIFY2(reply.status >= 400, qPrintable(QString::number(reply.status)));
    QVERIFY(!reply.body.contains("do not serve"));
}

void TestStandInServer::encodedNamesFindTheirFiles()
{
    write(QStringLiteral("community/profiles/Son of Thor.xml"), "<spaces/>");
    write(QStringLiteral("community/groups/caf\u00E9.xml"), "<accent/>");
    write(QStringLiteral("community/profiles/..x.xml"), "<dots/>");
    QCOMPARE(get(QStringLiteral("/id/Son%20of%20Thor?xml=1")).body, QByteArray("<spaces/>"));
    QCOMPARE(get(QStringLiteral("/groups/caf%C3%A9/rss")).body, QByteArray("<accent/>"));
    QCOMPARE(get(QStringLiteral("/id/..x?xml=1")).body, QByteArray("<dots/>"));
}

void TestStandInServer::picturesAndPlayerPage()
{
    const Reply avatar = get(QStringLiteral("/steamcommunity/public/images/avatars/b8/b8_full.jpg"));
    QCOMPARE(avatar.status, 200);
    QCOMPARE(avatar.contentType, QByteArray("image/png"));
    QImage image;
    QVERIFY(image.loadFromData(avatar.body));
    QVERIFY(!image.isNull());
    QCOMPARE(get(QStringLiteral("/steamcommunity/public/images/avatars/b8/b8_full.jpg")).body, avatar.body);
    QVERIFY(get(QStringLiteral("/images/items/other.png")).body != avatar.body);
    QCOMPARE(get(QStringLiteral("/i/g0FSqPeiGD_lIiPaaAehQg/1.jpg")).contentType, QByteArray("image/png"));

    const QByteArray app = "https://vorandel.app/";
    const Reply player = get(QStringLiteral("/embed/UMFI1hdm96E"), app);
    QCOMPARE(player.status, 200);
    QVERIFY(player.contentType.startsWith("text/html"));
    QVERIFY(player.body.contains("UMFI1hdm96E"));
    QVERIFY(get(QStringLiteral("/embed/%3Cscript%3E"), app).body.contains("&lt;script&gt;"));
    // A page that names no app gets the player's configuration error, as from the real player.
    const Reply refused = get(QStringLiteral("/embed/UMFI1hdm96E"));
    QCOMPARE(refused.status, 200);
    QVERIFY(refused.body.contains("Error 153"));
    QVERIFY(!refused.body.contains("UMFI1hdm96E"));
    QCOMPARE(m_server->referers(QStringLiteral("embed")), (QStringList{QString::fromLatin1(app), QString::fromLatin1(app), QString()}));
}

void TestStandInServer::setReplyStaysInside()
{
    QVERIFY(!m_server->setReply(QStringLiteral("../outside.xml"), "x"));
    QVERIFY(!m_server->setReply(QStringLiteral("a/../../outside.xml"), "x"));
    QVERIFY(!m_server->setReply(m_root.filePath(QStringLiteral("outside.xml")), "x"));
    QVERIFY(!QFile::exists(m_root.filePath(QStringLiteral("outside.xml"))));
    QVERIFY(m_server->setReply(QStringLiteral("rss/deep/er/feed.xml"), "<rss/>"));
    QCOMPARE(get(QStringLiteral("/deep/er/feed")).body, QByteArray("<rss/>"));
}

void TestStandInServer::stopCutsDelaysShortAndRestarts()
{
    write(QStringLiteral("steam/news.xml"), "<appnews/>");
    m_server->setFault(QStringLiteral("news"), Fault::Delay, 120000);
    const QUrl url = QUrl::fromEncoded("http://" + m_server->hostAndPort().toLatin1()
                                       + "/ISteamNews/GetNewsForApp/v0002?format=XML&appid=730");
    QNetworkReply *pending = m_network.get(QNetworkRequest(url));
    QTRY_COMPARE(m_server->requests(QStringLiteral("news")).size(), 1);
    m_server->stop(); // returns although the delay has far to go
    QVERIFY(!m_server->isRunning());
    QTRY_VERIFY(pending->isFinished());
    QVERIFY(pending->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200);
    delete pending;

    QVERIFY(m_server->start());
    m_server->clearFaults();
    QCOMPARE(get(QStringLiteral("/ISteamNews/GetNewsForApp/v0002?format=XML&appid=730")).body, QByteArray("<appnews/>"));
}

// Today's community inventory: a file per page, the status beside it, Steam's 400 `null` for a
// `count` above the cap.
void TestStandInServer::communityInventory_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("cap");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");

    const QString base = QStringLiteral("/inventory/76561198092006615/730/2?l=english");
    QTest::newRow("first page") << base + "&count=2000" << 2000 << 200 << QByteArray("{\"page\":1}");
    QTest::newRow("next page") << base + "&count=2000&start_assetid=77" << 2000 << 200 << QByteArray("{\"page\":2}");
    QTest::newRow("count above the cap") << base + "&count=2000" << 1000 << 400 << QByteArray("null");
    QTest::newRow("count not a number") << base + "&count=lots" << 2000 << 400 << QByteArray("null");
    QTest::newRow("without count") << base << 1000 << 200 << QByteArray("{\"page\":1}");
    QTest::newRow("status beside the page") << QStringLiteral("/inventory/1/730/2?l=english") << 2000 << 403 << QByteArray("null");
    QTest::newRow("no such page") << base + "&start_assetid=78" << 2000 << 404 << QByteArray("Not Found\n");
    QTest::newRow("asset id leaving its folder") << base + "&start_assetid=.." << 2000 << 404 << QByteArray("Not Found\n");
    QTest::newRow("another game") << QStringLiteral("/inventory/76561198092006615/440/2") << 2000 << 404
                                  << QByteArray("Not Found\n");
}

void TestStandInServer::communityInventory()
{
    QFETCH(QString, target);
    QFETCH(int, cap);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    write(QStringLiteral("community/inventory/76561198092006615.json"), "{\"page\":1}");
    write(QStringLiteral("community/inventory/76561198092006615/77.json"), "{\"page\":2}");
    write(QStringLiteral("community/inventory/1.json"), "null");
    write(QStringLiteral("community/inventory/1.status"), "403\n");
    m_server->setInventoryCountCap(cap);

    const RawReply reply = rawGet(target.toLatin1());
    QCOMPARE(reply.status, status);
    QCOMPARE(reply.body, body);
    if (!target.contains(QLatin1String("/440/")))
        QCOMPARE(m_server->requests(QStringLiteral("inventory")), QStringList{target});
    const Reply picture = get(QStringLiteral("/economy/image/i0CoZ81Ui0m-9KwlBY1L/128fx128f"));
    QCOMPARE(picture.status, 200);
    QVERIFY(!QImage::fromData(picture.body).isNull());
}

// The hostile server: each page new assets and a new `last_assetid`, `more_items` for ever,
// whatever the files say; 0 serves the files again.
void TestStandInServer::endlessInventoryNeverEnds()
{
    write(QStringLiteral("community/inventory/5.json"), "{\"page\":1}");
    m_server->setEndlessInventory(3);
    const QString base = QStringLiteral("/inventory/5/730/2?l=english&count=2000");
    QString start;
    QStringList assetIds;
    for (int page = 0; page < 3; ++page) {
        const Reply reply = get(start.isEmpty() ? base : base + "&start_assetid=" + start);
        QCOMPARE(reply.status, 200);
        QVERIFY(reply.contentType.startsWith("application/json"));
        const QJsonObject object = QJsonDocument::fromJson(reply.body).object();
        QCOMPARE(object.value("success").toInt(), 1);
        QCOMPARE(object.value("more_items").toInt(), 1);
        QCOMPARE(object.value("descriptions").toArray().size(), 1);
        const QJsonArray assets = object.value("assets").toArray();
        QCOMPARE(assets.size(), 3);
        for (const QJsonValue &asset : assets)
            assetIds.append(asset.toObject().value("assetid").toString());
        start = object.value("last_assetid").toString();
        QCOMPARE(start, assetIds.constLast());
    }
    QCOMPARE(assetIds, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    // The count cap still holds.
    m_server->setInventoryCountCap(1000);
    QCOMPARE(get(base).status, 400);
    m_server->setEndlessInventory(0);
    QCOMPARE(get(QStringLiteral("/inventory/5/730/2?l=english")).body, QByteArray("{\"page\":1}"));
}

void TestStandInServer::faultAfterNormalAnswers()
{
    write(QStringLiteral("community/inventory/5.json"), "{\"page\":1}");
    m_server->setFaultAfter(QStringLiteral("inventory"), 2, StandInServer::Fault::Http500);
    const QString target = QStringLiteral("/inventory/5/730/2?l=english");
    QCOMPARE(get(target).status, 200);
    QCOMPARE(get(target).status, 200);
    QCOMPARE(get(target).status, 500);
    QCOMPARE(get(target).status, 500);
    // Other operations are not counted.
    m_server->setFaultAfter(QStringLiteral("inventory"), 1, StandInServer::Fault::Http404);
    QCOMPARE(get(QStringLiteral("/economy/image/x/128fx128f")).status, 200);
    QCOMPARE(get(target).status, 200);
    QCOMPARE(get(target).status, 404);
}

QTEST_GUILESS_MAIN(TestStandInServer)
#include "tst_standinserver.moc"
