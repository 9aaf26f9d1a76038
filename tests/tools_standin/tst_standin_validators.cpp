// The validators the stand-in sends, host by host as the real ones do, and its answers to
// conditional requests.
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>

#include "tools/standin/StandInServer.h"

using standin::StandInServer;

namespace {

struct Reply
{
    int status = 0;
    QByteArray etag;
    QByteArray lastModified;
    QByteArray body;
};

const QByteArray feed = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Blog</title>"
                        "<item><title>One</title></item></channel></rss>\n";
const QByteArray news = "<?xml version=\"1.0\"?><appnews><appid>730</appid><newsitems/></appnews>\n";
const QByteArray videos = "{\"kind\":\"youtube#videoListResponse\",\"etag\":\"x\",\"items\":[]}";

} // namespace

class TestStandInValidators : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void validatorsByHost_data();
    void validatorsByHost();
    void conditionalRequests_data();
    void conditionalRequests();
    void changedFileAnswersWhole();

private:
    Reply get(const QString &path, const QList<QPair<QByteArray, QByteArray>> &headers = {});

    QTemporaryDir m_dir;
    std::unique_ptr<StandInServer> m_server;
    QNetworkAccessManager m_network;
};

void TestStandInValidators::init()
{
    m_server = std::make_unique<StandInServer>(m_dir.path());
    QVERIFY(m_server->setReply(QStringLiteral("rss/blog/feed.xml"), feed));
    QVERIFY(m_server->setReply(QStringLiteral("steam/news.xml"), news));
    QVERIFY(m_server->setReply(QStringLiteral("youtube-today/api/videos/vid1.json"), videos));
    QVERIFY(m_server->start());
}

void TestStandInValidators::cleanup()
{
    m_server.reset();
}

Reply TestStandInValidators::get(const QString &path, const QList<QPair<QByteArray, QByteArray>> &headers)
{
    QNetworkRequest request(QUrl(QStringLiteral("http://%1%2").arg(m_server->hostAndPort(), path)));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply *reply = m_network.get(request);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    reply->deleteLater();
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->rawHeader("ETag"),
            reply->rawHeader("Last-Modified"), reply->readAll()};
}

void TestStandInValidators::validatorsByHost_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("etag");
    QTest::addColumn<bool>("lastModified");
    QTest::newRow("picture CDN") << QStringLiteral("/images/avatars/a.jpg") << true << true;
    QTest::newRow("inventory picture") << QStringLiteral("/economy/image/token/96fx96f") << true << true;
    QTest::newRow("blog feed") << QStringLiteral("/blog/feed") << true << true;
    QTest::newRow("Data API") << QStringLiteral("/youtube/v3/videos?part=snippet&id=vid1&key=k") << true << false;
    QTest::newRow("Steam Web API") << QStringLiteral("/ISteamNews/GetNewsForApp/v0002/?format=XML&appid=730") << false
                                   << false;
}

void TestStandInValidators::validatorsByHost()
{
    QFETCH(QString, path);
    QFETCH(bool, etag);
    QFETCH(bool, lastModified);
    const Reply reply = get(path);
    QCOMPARE(reply.status, 200);
    QVERIFY(!reply.body.isEmpty());
    QCOMPARE(!reply.etag.isEmpty(), etag);
    QCOMPARE(!reply.lastModified.isEmpty(), lastModified);
}

void TestStandInValidators::conditionalRequests_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<bool>("useEtag"); // else the Last-Modified date
    QTest::addColumn<int>("status");
    QTest::newRow("picture, same tag") << QStringLiteral("/images/a.png") << QByteArray("If-None-Match") << true << 304;
    QTest::newRow("picture, same date") << QStringLiteral("/images/a.png") << QByteArray("If-Modified-Since") << false
                                        << 304;
    QTest::newRow("feed, same tag") << QStringLiteral("/blog/feed") << QByteArray("If-None-Match") << true << 304;
    QTest::newRow("feed, same date") << QStringLiteral("/blog/feed") << QByteArray("If-Modified-Since") << false << 304;
    QTest::newRow("Data API, same tag") << QStringLiteral("/youtube/v3/videos?part=snippet&id=vid1&key=k")
                                        << QByteArray("If-None-Match") << true << 304;
    // It sends no date, so it does not go by one.
    QTest::newRow("Data API, a date") << QStringLiteral("/youtube/v3/videos?part=snippet&id=vid1&key=k")
                                      << QByteArray("If-Modified-Since") << false << 200;
}

void TestStandInValidators::conditionalRequests()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, header);
    QFETCH(bool, useEtag);
    QFETCH(int, status);
    const Reply first = get(path);
    QCOMPARE(first.status, 200);
    const QByteArray value = useEtag ? first.etag : (first.lastModified.isEmpty() ? QByteArray("Sun, 03 Jan 2027 00:00:00 GMT")
                                                                                 : first.lastModified);
    const Reply second = get(path, {{header, value}});
    QCOMPARE(second.status, status);
    QCOMPARE(second.body, status == 304 ? QByteArray() : first.body);
}

void TestStandInValidators::changedFileAnswersWhole()
{
    const Reply first = get(QStringLiteral("/blog/feed"));
    QVERIFY(m_server->setReply(QStringLiteral("rss/blog/feed.xml"), feed + "<!-- more -->\n"));
    const Reply second = get(QStringLiteral("/blog/feed"), {{"If-None-Match", first.etag}});
    QCOMPARE(second.status, 200);
    QVERIFY(second.etag != first.etag);
    QCOMPARE(second.body, feed + "<!-- more -->\n");
    QCOMPARE(m_server->statuses(QStringLiteral("rss")), (QList<int>{200, 200}));
    QCOMPARE(m_server->headerValues(QStringLiteral("rss"), "If-None-Match"),
             (QStringList{QString(), QString::fromLatin1(first.etag)}));
}

QTEST_GUILESS_MAIN(TestStandInValidators)
#include "tst_standin_validators.moc"
