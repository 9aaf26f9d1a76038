// The app's HTTP cache: revisits ask again conditionally and show what the 304 confirmed,
// damaged entries fall back to the network, server errors are not hidden by a kept copy, and
// the cache keeps to its size.
#include <QDirIterator>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/AppStorage.h"
#include "platform/HttpCache.h"
#include "platform/HttpClient.h"
#include "platform/HttpGet.h"
#include "platform/OrderedWork.h"
#include "tools/standin/StandInServer.h"

using platform::HttpCacheUse;
using standin::StandInServer;

namespace {

const QByteArray feed = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Blog</title>"
                        "<item><title>One</title><description>" + QByteArray(4000, 'x') +
                        "</description></item></channel></rss>\n";
const QByteArray news = "<?xml version=\"1.0\"?><appnews><appid>730</appid><newsitems/></appnews>\n";

enum class Loader { Get, Xml, Stream };

QStringList cacheFiles(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    return files;
}

qint64 folderSize(const QString &folder)
{
    qint64 size = 0;
    for (const QString &file : cacheFiles(folder))
        size += QFileInfo(file).size();
    return size;
}

} // namespace

Q_DECLARE_METATYPE(Loader)

class TestHttpCache : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void revisitIsConditional_data();
    void revisitIsConditional();
    void repliesWithoutValidatorsAreNotKept();
    void serverErrorIsNotHidden();
    void damagedEntryLoadsFromNetwork_data();
    void damagedEntryLoadsFromNetwork();
    void cacheKeepsToItsSize();
    void foldersAreLeftOutOfBackups();

private:
    // Loads `path` with `loader`; the body the caller got, or nullopt on a failure.
    std::optional<QByteArray> load(Loader loader, const QString &path);
    QUrl url(const QString &path) const { return QUrl(QStringLiteral("http://%1%2").arg(m_server->hostAndPort(), path)); }
    QString requestsFolder() const { return m_storage->absolutePath(platform::httpCacheFolder(HttpCacheUse::Requests)); }

    QTemporaryDir m_data;
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<StandInServer> m_server;
    std::unique_ptr<platform::AppStorage> m_storage;
    std::unique_ptr<platform::OrderedWork> m_work;
    std::unique_ptr<platform::HttpClient> m_http;
};

void TestHttpCache::init()
{
    m_server = std::make_unique<StandInServer>(m_data.path());
    QVERIFY(m_server->setReply(QStringLiteral("rss/blog/feed.xml"), feed));
    QVERIFY(m_server->setReply(QStringLiteral("steam/news.xml"), news));
    QVERIFY(m_server->start());
    m_root = std::make_unique<QTemporaryDir>();
    m_storage = std::make_unique<platform::AppStorage>(m_root->path());
    m_work = std::make_unique<platform::OrderedWork>();
    m_http = std::make_unique<platform::HttpClient>(*m_work);
    QVERIFY(platform::attachHttpCache(m_http->network(), *m_storage, HttpCacheUse::Requests));
}

void TestHttpCache::cleanup()
{
    m_http.reset();
    m_work.reset();
    m_server.reset();
}

std::optional<QByteArray> TestHttpCache::load(Loader loader, const QString &path)
{
    std::optional<QByteArray> body;
    bool done = false;
    switch (loader) {
    case Loader::Get: {
        platform::HttpGet get(*m_http);
        connect(&get, &platform::HttpGet::answered, this, [&](int status, const QByteArray &bytes) {
            if (status == 200)
                body = bytes;
            done = true;
        });
        connect(&get, &platform::HttpGet::failed, this, [&] { done = true; });
        get.send(url(path));
        if (!QTest::qWaitFor([&] { return done; }, 10000))
            return std::nullopt;
        break;
    }
    case Loader::Xml: {
        platform::XmlService service(*m_http);
        connect(&service, &platform::XmlService::result, this, [&](const platform::xml::Node &root) {
            body = root.isNull() ? QByteArray() : root.name().toUtf8();
            done = true;
        });
        connect(&service, &platform::XmlService::fault, this, [&] { done = true; });
        service.setUrl(url(path));
        service.send();
        if (!QTest::qWaitFor([&] { return done; }, 10000))
            return std::nullopt;
        break;
    }
    case Loader::Stream: {
        platform::ByteStream stream(*m_http);
        connect(&stream, &platform::ByteStream::complete, this, [&](const QByteArray &bytes) {
            body = bytes;
            done = true;
        });
        connect(&stream, &platform::ByteStream::failed, this, [&] { done = true; });
        stream.load(url(path));
        if (!QTest::qWaitFor([&] { return done; }, 10000))
            return std::nullopt;
        break;
    }
    }
    return body;
}

void TestHttpCache::revisitIsConditional_data()
{
    QTest::addColumn<Loader>("loader");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("status and body") << Loader::Get << feed;
    QTest::newRow("parsed XML") << Loader::Xml << QByteArray("rss");
    QTest::newRow("raw download") << Loader::Stream << feed;
}

void TestHttpCache::revisitIsConditional()
{
    QFETCH(Loader, loader);
    QFETCH(QByteArray, expected);
    QCOMPARE(load(loader, QStringLiteral("/blog/feed")), std::optional<QByteArray>(expected));
    QCOMPARE(load(loader, QStringLiteral("/blog/feed")), std::optional<QByteArray>(expected));
    // Each visit asks the server; the second one with the first reply's tag, answered 304.
    QCOMPARE(m_server->statuses(QStringLiteral("rss")), (QList<int>{200, 304}));
    const QStringList tags = m_server->headerValues(QStringLiteral("rss"), "If-None-Match");
    QVERIFY(tags.at(0).isEmpty());
    QVERIFY(!tags.at(1).isEmpty());
    QVERIFY(!m_server->headerValues(QStringLiteral("rss"), "If-Modified-Since").at(1).isEmpty());
}

// The Steam Web API sends no validators: nothing of it is kept (its addresses carry the key).
void TestHttpCache::repliesWithoutValidatorsAreNotKept()
{
    const QString path = QStringLiteral("/ISteamNews/GetNewsForApp/v0002/?format=XML&appid=730&key=secret");
    QCOMPARE(load(Loader::Get, path), std::optional<QByteArray>(news));
    QCOMPARE(load(Loader::Get, path), std::optional<QByteArray>(news));
    QCOMPARE(m_server->statuses(QStringLiteral("news")), (QList<int>{200, 200}));
    QVERIFY(cacheFiles(requestsFolder()).isEmpty());
}

// Qt's cache would answer a 5xx with the kept copy; the screens must see the error.
void TestHttpCache::serverErrorIsNotHidden()
{
    QCOMPARE(load(Loader::Get, QStringLiteral("/blog/feed")), std::optional<QByteArray>(feed));
    m_server->setFault(QStringLiteral("rss"), StandInServer::Fault::Http500);
    int status = 0;
    platform::HttpGet get(*m_http);
    connect(&get, &platform::HttpGet::answered, this, [&](int code, const QByteArray &) { status = code; });
    get.send(url(QStringLiteral("/blog/feed")));
    QTRY_COMPARE(status, 500);
}

void TestHttpCache::damagedEntryLoadsFromNetwork_data()
{
    QTest::addColumn<int>("keep"); // bytes of the entry left, -1: all of it overwritten
    QTest::newRow("overwritten") << -1;
    QTest::newRow("cut short") << 200;
    QTest::newRow("body cut in half") << int(feed.size() / 2);
}

void TestHttpCache::damagedEntryLoadsFromNetwork()
{
    QFETCH(int, keep);
    QCOMPARE(load(Loader::Get, QStringLiteral("/blog/feed")), std::optional<QByteArray>(feed));
    m_http.reset(); // the cache lets go of its files
    const QStringList files = cacheFiles(requestsFolder());
    QCOMPARE(files.size(), 1);
    QFile entry(files.constFirst());
    QVERIFY(entry.open(QIODevice::ReadWrite));
    if (keep < 0) {
        const qint64 size = entry.size();
        entry.seek(0);
        entry.write(QByteArray(size, '\x5a'));
    } else {
        QVERIFY(entry.resize(qMin<qint64>(keep, entry.size() - 1)));
    }
    entry.close();
    m_http = std::make_unique<platform::HttpClient>(*m_work);
    QVERIFY(platform::attachHttpCache(m_http->network(), *m_storage, HttpCacheUse::Requests));

    QCOMPARE(load(Loader::Get, QStringLiteral("/blog/feed")), std::optional<QByteArray>(feed));
    QCOMPARE(m_server->statuses(QStringLiteral("rss")), (QList<int>{200, 200}));
    QVERIFY(m_server->headerValues(QStringLiteral("rss"), "If-None-Match").at(1).isEmpty());
}

void TestHttpCache::cacheKeepsToItsSize()
{
    QCOMPARE(qobject_cast<QNetworkDiskCache *>(m_http->network().cache())->maximumCacheSize(),
             platform::HttpDiskCache::requestsCapacity);
    // A small cap, so that a few pictures overflow it.
    constexpr qint64 cap = 64 * 1024;
    QTemporaryDir folder;
    auto *cache = new platform::HttpDiskCache(platform::HttpDiskCache::Freshness::ServerRules);
    cache->setCacheDirectory(folder.path());
    cache->setMaximumCacheSize(cap);
    QNetworkAccessManager network;
    network.setCache(cache);
    for (int i = 0; i < 24; ++i) {
        const QString path = QStringLiteral("/images/big%1.png").arg(i);
        QVERIFY(m_server->setPicture(path, QByteArray(8 * 1024, char('a' + i % 26))));
        QNetworkReply *reply = network.get(QNetworkRequest(url(path)));
        QVERIFY(QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000));
        QCOMPARE(reply->readAll().size(), 8 * 1024);
        delete reply;
        QVERIFY2(folderSize(folder.path()) <= cap, qPrintable(QString::number(folderSize(folder.path()))));
    }
    QVERIFY(cacheFiles(folder.path()).size() > 3);
}

void TestHttpCache::foldersAreLeftOutOfBackups()
{
    QVERIFY(m_storage->write(QStringLiteral("probe"), "x"));
    if (!m_storage->markExcludedFromBackup(QStringLiteral("probe")))
        QSKIP("this file system takes no extended attributes");
    QVERIFY(m_storage->isExcludedFromBackup(QStringLiteral("cache")));
    QVERIFY(m_storage->isExcludedFromBackup(platform::httpCacheFolder(HttpCacheUse::Requests)));
}

QTEST_GUILESS_MAIN(TestHttpCache)
#include "tst_httpcache.moc"
