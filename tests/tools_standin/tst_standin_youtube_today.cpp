// The stand-in's answers in today's YouTube forms: which file each request reads, what a missing
// file gives, paging by token, the key check and file replies as faults.
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include "tools/standin/StandInServer.h"

namespace {

struct Answer
{
    int status = 0;
    QByteArray type;
    QByteArray body;
    QByteArray location;
};

} // namespace

class StandInYouTubeTodayTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<standin::StandInServer> m_server;
    QNetworkAccessManager m_network;

    // Redirects are not followed: they are part of the answer.
    Answer get(const QString &target, const QByteArray &cookie = {})
    {
        const QUrl url = QUrl::fromEncoded("http://" + m_server->hostAndPort().toLatin1() + target.toLatin1());
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        if (!cookie.isEmpty())
            request.setRawHeader("Cookie", cookie);
        QNetworkReply *reply = m_network.get(request);
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                      reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), reply->readAll(),
                      reply->rawHeader("Location")};
        delete reply;
        return answer;
    }

private slots:
    void initTestCase()
    {
        m_server = std::make_unique<standin::StandInServer>(QStringLiteral(VORANDEL_TEST_DATA "/media-today"));
        QVERIFY(m_server->start());
    }

    void init()
    {
        m_server->clearFaults();
        m_server->clearRequests();
    }

    void routes_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contains");
        QTest::newRow("channel feed") << "/feeds/videos.xml?channel_id=UC9PBzalIcEQCsiIkq36PyUA" << "ytFeed" << 200
                                      << QByteArray("<title>Digital Foundry</title>");
        QTest::newRow("user feed") << "/feeds/videos.xml?user=google" << "ytFeed" << 200 << QByteArray("yt:channel:UCK8sQmJBp8GCxrOtXWBpyEA");
        QTest::newRow("playlist feed") << "/feeds/videos.xml?playlist_id=PLOU2XLYxmsIKpaV8h0AGE05so0fAwwfTw" << "ytFeed"
                                       << 200 << QByteArray("yt:playlistId");
        QTest::newRow("unknown feed: Google's 404 page") << "/feeds/videos.xml?channel_id=UCnone" << "ytFeed" << 404
                                                         << QByteArray("Error 404 (Not Found)!!1");
        QTest::newRow("a feed name that leaves its folder") << "/feeds/videos.xml?user=..%2F..%2Fx" << "ytFeed" << 404
                                                            << QByteArray();
        QTest::newRow("oEmbed") << "/oembed?url=https%3A%2F%2Fwww.youtube.com%2Fwatch%3Fv%3DD-lhorsDlUQ&format=json"
                                << "ytOEmbed" << 200 << QByteArray("\"author_name\"");
        QTest::newRow("oEmbed of an unknown video") << "/oembed?url=https%3A%2F%2Fwww.youtube.com%2Fwatch%3Fv%3Dnone&format=json"
                                                    << "ytOEmbed" << 404 << QByteArray("Not Found");
        QTest::newRow("channel by handle") << "/youtube/v3/channels?part=snippet&forHandle=%40google&key=k"
                                           << "ytApiChannels" << 200 << QByteArray("UUK8sQmJBp8GCxrOtXWBpyEA");
        QTest::newRow("no such channel: no items") << "/youtube/v3/channels?part=snippet&forUsername=nobody&key=k"
                                                   << "ytApiChannels" << 200 << QByteArray("\"totalResults\": 0");
        QTest::newRow("first page") << "/youtube/v3/playlistItems?part=snippet&playlistId=UUK8sQmJBp8GCxrOtXWBpyEA&maxResults=20&key=k"
                                    << "ytApiPlaylistItems" << 200 << QByteArray("\"nextPageToken\": \"CAoQAA\"");
        QTest::newRow("page by token") << "/youtube/v3/playlistItems?part=snippet&playlistId=UUK8sQmJBp8GCxrOtXWBpyEA&maxResults=20&pageToken=CAoQAA&key=k"
                                       << "ytApiPlaylistItems" << 200 << QByteArray("\"prevPageToken\": \"CAoQAQ\"");
        QTest::newRow("unknown playlist") << "/youtube/v3/playlistItems?playlistId=PLnone&key=k" << "ytApiPlaylistItems"
                                          << 404 << QByteArray("playlistNotFound");
        QTest::newRow("search, any text") << "/youtube/v3/search?part=snippet&q=a%20b&key=k" << "ytApiSearch" << 200
                                          << QByteArray("CAUQAA");
        QTest::newRow("a channel picture of yt3.ggpht.com")
            << "/ytc/AMLnZu_31rROBnB8bq9EJfk82OnclHISQ3Hrx6i1oWLai5o=s88-c-k-c0x00ffffff-no-rj" << "image" << 200
            << QByteArray("PNG");
        QTest::newRow("a custom channel picture of yt3.ggpht.com")
            << "/Xq1nZ8KM3rN_T0kUQz8vA5l2E7a=s240-c-k-c0x00ffffff-no-rj" << "image" << 200 << QByteArray("PNG");
        QTest::newRow("without a key") << "/youtube/v3/search?part=snippet&q=x" << "ytApiSearch" << 400
                                       << QByteArray("API_KEY_INVALID");
    }

    void routes()
    {
        QFETCH(QString, target);
        QFETCH(QString, operation);
        QFETCH(int, status);
        QFETCH(QByteArray, contains);
        const Answer answer = get(target);
        QCOMPARE(answer.status, status);
        QVERIFY2(answer.body.contains(contains), answer.body.left(200).constData());
        QCOMPARE(m_server->requests(operation), QStringList{target});
    }

    // A channel's page answers as YouTube does: with the consent cookie, the page and its
    // canonical link; without it, a redirect to the consent host; an unknown handle, 404.
    void channelPages_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("cookie");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contains");
        const QByteArray canonical = R"(<link rel="canonical" href="https://www.youtube.com/channel/UC9PBzalIcEQCsiIkq36PyUA">)";
        QTest::newRow("handle, with consent") << "/@digitalfoundry" << QByteArray("SOCS=CAI") << 200 << canonical;
        QTest::newRow("custom name, with consent") << "/c/DigitalFoundry" << QByteArray("SOCS=CAI") << 200 << canonical;
        QTest::newRow("consent among other cookies")
            << "/@digitalfoundry" << QByteArray("PREF=hl=en; SOCS=CAESEwgDEgk; YSC=x") << 200 << canonical;
        QTest::newRow("unknown handle") << "/@nosuchhandle" << QByteArray("SOCS=CAI") << 404 << QByteArray("isn't available");
        QTest::newRow("no cookie") << "/@digitalfoundry" << QByteArray() << 302 << QByteArray();
        QTest::newRow("other cookies only") << "/@digitalfoundry" << QByteArray("PREF=hl=en") << 302 << QByteArray();
        QTest::newRow("an empty consent cookie") << "/c/DigitalFoundry" << QByteArray("SOCS=") << 302 << QByteArray();
    }

    void channelPages()
    {
        QFETCH(QString, target);
        QFETCH(QByteArray, cookie);
        QFETCH(int, status);
        QFETCH(QByteArray, contains);
        const Answer answer = get(target, cookie);
        QCOMPARE(answer.status, status);
        QVERIFY2(answer.body.contains(contains), answer.body.left(200).constData());
        QCOMPARE(m_server->requests(QStringLiteral("ytChannelPage")), QStringList{target});
        QCOMPARE(m_server->cookies(QStringLiteral("ytChannelPage")), QStringList{QString::fromLatin1(cookie)});
        if (status == 200)
            QVERIFY(answer.type.startsWith("text/html"));
        if (status != 302)
            return;
        // To the consent page, on another origin, with the page asked for to continue to.
        const QUrl consent(QString::fromLatin1(answer.location));
        QCOMPARE(consent.host(), QStringLiteral("localhost"));
        QCOMPARE(consent.port(), int(m_server->port()));
        QCOMPARE(consent.path(), QStringLiteral("/m"));
        QCOMPARE(QUrlQuery(consent).queryItemValue(QStringLiteral("continue"), QUrl::FullyDecoded),
                 "http://" + m_server->hostAndPort() + target);
        const Answer page = get(consent.path() + "?" + consent.query(QUrl::FullyEncoded));
        QCOMPARE(page.status, 200);
        QVERIFY(page.body.contains("Before you continue to YouTube"));
        QVERIFY(!page.body.contains("rel=\"canonical\""));
    }

    void contentTypesAndPictureHosts()
    {
        const Answer feed = get(QStringLiteral("/feeds/videos.xml?user=google"));
        QVERIFY(feed.type.startsWith("text/xml"));
        const Answer json = get(QStringLiteral("/youtube/v3/channels?id=UCK8sQmJBp8GCxrOtXWBpyEA&key=k"));
        QVERIFY(json.type.startsWith("application/json"));
        // Channel pictures load from the stand-in too.
        QVERIFY(!json.body.contains("yt3.ggpht.com"));
        QVERIFY(json.body.contains("http://" + m_server->hostAndPort().toLatin1() + "/ytc/"));
    }

    void fileRepliesAsFaults()
    {
        m_server->setFaultReply(QStringLiteral("ytApiSearch"), 403, QStringLiteral("youtube-today/errors/quotaExceeded.json"));
        const Answer answer = get(QStringLiteral("/youtube/v3/search?q=x&key=k"));
        QCOMPARE(answer.status, 403);
        QVERIFY(answer.body.contains("quotaExceeded"));
        QVERIFY(answer.type.startsWith("application/json"));
        // Other operations answer as before.
        QCOMPARE(get(QStringLiteral("/youtube/v3/videos?id=D-lhorsDlUQ&key=k")).status, 200);
        m_server->clearFaults();
        QCOMPARE(get(QStringLiteral("/youtube/v3/search?q=x&key=k")).status, 200);
    }
};

QTEST_GUILESS_MAIN(StandInYouTubeTodayTest)
#include "tst_standin_youtube_today.moc"
