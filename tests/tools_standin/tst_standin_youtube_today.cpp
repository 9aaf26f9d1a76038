// The stand-in's answers in today's YouTube forms: which file each request reads, what a missing
// file gives, paging by token, the key check and file replies as faults.
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QTimer>

#include "tools/standin/StandInServer.h"

namespace {

struct Answer
{
    int status = 0;
    QByteArray type;
    QByteArray body;
};

} // namespace

class StandInYouTubeTodayTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<standin::StandInServer> m_server;
    QNetworkAccessManager m_network;

    Answer get(const QString &target)
    {
        const QUrl url = QUrl::fromEncoded("http://" + m_server->hostAndPort().toLatin1() + target.toLatin1());
        QNetworkReply *reply = m_network.get(QNetworkRequest(url));
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                      reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), reply->readAll()};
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
