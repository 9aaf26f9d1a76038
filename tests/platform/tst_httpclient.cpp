#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/HttpClient.h"
#include "platform/HttpGet.h"
#include "support/NamedPipe.h"
#include "platform/OrderedWork.h"

using namespace std::chrono_literals;
using platform::ByteStream;
using platform::HttpClient;
using platform::XmlService;
using platform::xml::Node;

namespace {

const std::string okXml = "<?xml version=\"1.0\"?><root><a>1</a></root>";

std::string patternBytes(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) % 256);
    return bytes;
}

QString fixturePath(const QString &name)
{
    return QStringLiteral(VORANDEL_TEST_DATA "/platform/") + name;
}

// A local HTTP server on 127.0.0.1 with one route per kind of reply.
class LocalServer
{
public:
    static constexpr size_t bytesSize = 300000;

    LocalServer()
    {
        m_server.Get("/ok.xml", [](const httplib::Request &, httplib::Response &res) {
            res.set_content(okXml, "application/xml");
        });
        m_server.Get(R"(/status/(\d+))", [](const httplib::Request &req, httplib::Response &res) {
            res.status = std::stoi(req.matches[1]);
            if (res.status != 204)
                res.set_content("<error>status</error>", "application/xml");
        });
        m_server.Get("/malformed", [](const httplib::Request &, httplib::Response &res) {
            res.set_content("<root><a>", "application/xml");
        });
        m_server.Get("/empty", [](const httplib::Request &, httplib::Response &res) {
            res.set_content("", "application/xml");
        });
        m_server.Get("/redirect", [](const httplib::Request &, httplib::Response &res) {
            res.set_redirect("/ok.xml");
        });
        m_server.Get("/stall", [this](const httplib::Request &, httplib::Response &res) {
            for (int i = 0; i < 300 && !m_releaseStalls; ++i)
                std::this_thread::sleep_for(10ms);
            res.set_content("<late/>", "application/xml");
        });
        m_server.Get("/bytes", [](const httplib::Request &, httplib::Response &res) {
            res.set_content(patternBytes(bytesSize), "application/octet-stream");
        });
        // Six pieces 150 ms apart: slow in total, but never silent for long. (Not a text type, so
        // the server does not compress it and hold the pieces back.)
        m_server.Get("/trickle", [this](const httplib::Request &, httplib::Response &res) {
            res.set_chunked_content_provider("application/octet-stream", [this](size_t offset, httplib::DataSink &sink) {
                const int piece = int(offset / 8);
                if (piece > 0)
                    std::this_thread::sleep_for(150ms);
                if (piece < 5 && !m_releaseStalls) {
                    sink.os << (piece == 0 ? "<r><p/> " : "<p/>    "); // 8 bytes each
                } else {
                    sink.os << "</r>";
                    sink.done();
                }
                return true;
            });
        });
        // A byte every 10 ms, without end: it never falls silent, but brings next to nothing.
        m_server.Get("/drip", [this](const httplib::Request &, httplib::Response &res) {
            res.set_chunked_content_provider("application/octet-stream", [this](size_t offset, httplib::DataSink &sink) {
                if (offset > 0)
                    std::this_thread::sleep_for(10ms);
                if (m_releaseStalls) {
                    sink.done();
                    return true;
                }
                return sink.write("x", 1);
            });
        });
        m_server.Get("/large", [](const httplib::Request &, httplib::Response &res) {
            res.set_content("<r>" + std::string(5000, 'x') + "</r>", "application/xml");
        });
        m_server.Get("/large-chunked", [](const httplib::Request &, httplib::Response &res) {
            res.set_chunked_content_provider("application/xml", [](size_t offset, httplib::DataSink &sink) {
                if (offset == 0)
                    sink.os << "<r>";
                if (offset < 5000)
                    sink.os << std::string(500, 'x');
                else {
                    sink.os << "</r>";
                    sink.done();
                }
                return true;
            });
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::sleep_for(1ms);
    }

    ~LocalServer()
    {
        m_releaseStalls = true;
        m_server.stop();
        m_thread.join();
    }

    QUrl url(const char *path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(QLatin1String(path)));
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    std::atomic<bool> m_releaseStalls = false;
};

QUrl refusedUrl()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/closed.xml").arg(port));
}

} // namespace

class TestHttpClient : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<LocalServer> m_server;
    platform::OrderedWork m_work;
    std::unique_ptr<HttpClient> m_client;

    HttpClient &http() { return *m_client; }

    struct Outcome
    {
        int results = 0;
        int faults = 0;
        Node root;
    };

    // Sends and lets the reply arrive; then waits a little longer for any surplus signal.
    static Outcome sendAndWait(XmlService &service)
    {
        Outcome outcome;
        QObject::connect(&service, &XmlService::result, [&outcome](const Node &root) {
            ++outcome.results;
            outcome.root = root;
        });
        QObject::connect(&service, &XmlService::fault, [&outcome] { ++outcome.faults; });
        service.send();
        (void)QTest::qWaitFor([&] { return outcome.results + outcome.faults > 0; }, 10000);
        QTest::qWait(20);
        return outcome;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        m_server = std::make_unique<LocalServer>();
        m_client = std::make_unique<HttpClient>(m_work);
    }

    // The client goes first: the server would otherwise wait for its kept-alive connections.
    void cleanupTestCase()
    {
        m_client.reset();
        m_server.reset();
    }

    void xmlReplies_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QString>("rootName"); // empty: a null root

        QTest::newRow("200 XML") << m_server->url("/ok.xml") << true << QStringLiteral("root");
        QTest::newRow("redirect") << m_server->url("/redirect") << true << QStringLiteral("root");
        QTest::newRow("empty body") << m_server->url("/empty") << true << QString();
        QTest::newRow("204") << m_server->url("/status/204") << true << QString();
        QTest::newRow("500 with XML body") << m_server->url("/status/500") << false << QString();
        QTest::newRow("404") << m_server->url("/status/404") << false << QString();
        QTest::newRow("302 without a place to go") << m_server->url("/status/302") << false << QString();
        QTest::newRow("malformed") << m_server->url("/malformed") << false << QString();
        QTest::newRow("connection refused") << refusedUrl() << false << QString();
        QTest::newRow("file") << QUrl::fromLocalFile(fixturePath(QStringLiteral("profile-sonofthor.xml"))) << true
                              << QStringLiteral("profile");
        QTest::newRow("missing file") << QUrl::fromLocalFile(fixturePath(QStringLiteral("nothing.xml"))) << false
                                      << QString();
        QTest::newRow("qrc") << QUrl(QStringLiteral("qrc:/httptest/zf1-VideoFeedDataSample1.xml")) << true
                             << QStringLiteral("feed");
        QTest::newRow("missing qrc") << QUrl(QStringLiteral("qrc:/httptest/nothing.xml")) << false << QString();
    }

    void xmlReplies()
    {
        QFETCH(QUrl, url);
        QFETCH(bool, succeeds);
        QFETCH(QString, rootName);

        XmlService service(http());
        service.setUrl(url);
        const Outcome outcome = sendAndWait(service);
        QCOMPARE(outcome.results, succeeds ? 1 : 0);
        QCOMPARE(outcome.faults, succeeds ? 0 : 1);
        QCOMPARE(outcome.root.isNull(), rootName.isEmpty());
        QCOMPARE(outcome.root.name(), rootName);
        QVERIFY(!service.isRunning());
    }

    // What a screen can tell the user of a failure: the server's status, or that no answer came.
    void faultStatusTellsWhatFailed_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<qint64>("maximumSize"); // 0: the default
        QTest::addColumn<int>("faultStatus");
        QTest::newRow("500") << m_server->url("/status/500") << qint64(0) << 500;
        QTest::newRow("404") << m_server->url("/status/404") << qint64(0) << 404;
        QTest::newRow("302 without a place to go") << m_server->url("/status/302") << qint64(0) << 302;
        QTest::newRow("malformed") << m_server->url("/malformed") << qint64(0) << 200;
        QTest::newRow("too large") << m_server->url("/large") << qint64(1000) << 200;
        QTest::newRow("too large, chunked") << m_server->url("/large-chunked") << qint64(1000) << 200;
        QTest::newRow("connection refused") << refusedUrl() << qint64(0) << 0;
        QTest::newRow("missing file") << QUrl::fromLocalFile(fixturePath(QStringLiteral("nothing.xml"))) << qint64(0) << 0;
    }

    void faultStatusTellsWhatFailed()
    {
        QFETCH(QUrl, url);
        QFETCH(qint64, maximumSize);
        QFETCH(int, faultStatus);
        XmlService service(http());
        if (maximumSize > 0)
            service.setMaximumSize(maximumSize);
        QSignalSpy faults(&service, &XmlService::fault);
        QSignalSpy results(&service, &XmlService::result);
        service.setUrl(url);
        service.send();
        QVERIFY(faults.wait(10000));
        QCOMPARE(service.faultStatus(), faultStatus);
        // A later success leaves no fault behind.
        service.setUrl(m_server->url("/ok.xml"));
        service.send();
        QVERIFY(results.wait(10000));
        QCOMPARE(faults.count(), 1);
        QCOMPARE(service.faultStatus(), 0);
    }

    void tooLargeBodiesFail_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("declared length") << QByteArray("/large");
        QTest::newRow("chunked") << QByteArray("/large-chunked");
    }

    void tooLargeBodiesFail()
    {
        QFETCH(QByteArray, path);

        XmlService service(http());
        service.setMaximumSize(1000);
        service.setUrl(m_server->url(path.constData()));
        const Outcome outcome = sendAndWait(service);
        QCOMPARE(outcome.faults, 1);
        QCOMPARE(outcome.results, 0);

        ByteStream stream(http());
        stream.setMaximumSize(1000);
        QSignalSpy failed(&stream, &ByteStream::failed);
        QSignalSpy complete(&stream, &ByteStream::complete);
        stream.load(m_server->url(path.constData()));
        QVERIFY(failed.wait(10000));
        QCOMPARE(complete.count(), 0);
    }

    void secondSendAbandonsTheFirst()
    {
        XmlService service(http());
        service.setUrl(m_server->url("/stall"));
        service.send();
        QTest::qWait(50);
        service.setUrl(m_server->url("/ok.xml"));
        const Outcome outcome = sendAndWait(service);
        QCOMPARE(outcome.results, 1);
        QCOMPARE(outcome.faults, 0);
        QCOMPARE(outcome.root.name(), QStringLiteral("root"));
    }

    void timeOuts()
    {
        XmlService service(http());
        service.setTimeout(300ms);
        service.setUrl(m_server->url("/stall"));
        QCOMPARE(sendAndWait(service).faults, 1);
        QCOMPARE(service.faultStatus(), 0);

        ByteStream stream(http());
        stream.setTimeout(300ms);
        QSignalSpy failed(&stream, &ByteStream::failed);
        stream.load(m_server->url("/stall"));
        QVERIFY(failed.wait(10000));
        QVERIFY(!stream.isRunning());
    }

    // The XML request has a deadline for the whole reply; the download only one for silence.
    void slowButMovingReplies()
    {
        XmlService service(http());
        service.setTimeout(500ms);
        service.setUrl(m_server->url("/trickle"));
        QCOMPARE(sendAndWait(service).faults, 1);

        ByteStream stream(http());
        stream.setTimeout(500ms);
        QSignalSpy complete(&stream, &ByteStream::complete);
        QSignalSpy failed(&stream, &ByteStream::failed);
        stream.load(m_server->url("/trickle"));
        QVERIFY(complete.wait(10000));
        QCOMPARE(failed.count(), 0);
        QCOMPARE(complete.constFirst().constFirst().toByteArray(),
                 QByteArray("<r><p/> <p/>    <p/>    <p/>    <p/>    </r>"));
    }

    // Never silent for the silence limit, yet below the useful rate: the download is given up
    // at the end of its first period.
    void aDripIsGivenUp()
    {
        ByteStream stream(http());
        stream.setDeadline({200ms, 1000, 60000ms});
        QSignalSpy failed(&stream, &ByteStream::failed);
        QSignalSpy complete(&stream, &ByteStream::complete);
        QSignalSpy progress(&stream, &ByteStream::progress);
        stream.load(m_server->url("/drip"));
        QVERIFY(failed.wait(10000));
        QVERIFY(!progress.isEmpty()); // it was moving
        QCOMPARE(complete.count(), 0);
        QVERIFY(!stream.isRunning());
    }

    // Enough bytes per period extend the deadline, but only up to the longest time in all.
    void aMovingDownloadEndsAtTheLongestDeadline()
    {
        ByteStream stream(http());
        stream.setDeadline({200ms, 1, 800ms});
        QSignalSpy failed(&stream, &ByteStream::failed);
        QElapsedTimer clock;
        clock.start();
        stream.load(m_server->url("/drip"));
        QVERIFY(failed.wait(10000));
        QVERIFY2(clock.elapsed() >= 800, "given up before its longest deadline");
    }

    // The slow trickle of six pieces outlives several periods: each brings enough.
    void aUsefulRateOutlivesThePeriod()
    {
        ByteStream stream(http());
        stream.setDeadline({500ms, 4, 60000ms});
        QSignalSpy complete(&stream, &ByteStream::complete);
        QSignalSpy failed(&stream, &ByteStream::failed);
        stream.load(m_server->url("/trickle"));
        QVERIFY(complete.wait(10000));
        QCOMPARE(failed.count(), 0);
    }

    void byteStreamDeliversTheExactBodyWithProgress()
    {
        ByteStream stream(http());
        QSignalSpy progress(&stream, &ByteStream::progress);
        QSignalSpy complete(&stream, &ByteStream::complete);
        stream.load(m_server->url("/bytes"));
        QVERIFY(stream.isRunning());
        QVERIFY(complete.wait(10000));
        QVERIFY(!stream.isRunning());

        const std::string expected = patternBytes(LocalServer::bytesSize);
        QCOMPARE(complete.constFirst().constFirst().toByteArray(),
                 QByteArray(expected.data(), qsizetype(expected.size())));
        QVERIFY(!progress.isEmpty());
        qint64 previous = 0;
        for (const QList<QVariant> &step : progress) {
            QVERIFY(step.at(0).toLongLong() >= previous);
            previous = step.at(0).toLongLong();
        }
        QCOMPARE(progress.constLast().at(0).toLongLong(), qint64(LocalServer::bytesSize));
        QCOMPARE(progress.constLast().at(1).toLongLong(), qint64(LocalServer::bytesSize));
    }

    void byteStreamFailures_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::newRow("404") << m_server->url("/status/404");
        QTest::newRow("500") << m_server->url("/status/500");
        QTest::newRow("connection refused") << refusedUrl();
        QTest::newRow("missing file") << QUrl::fromLocalFile(fixturePath(QStringLiteral("nothing.xml")));
    }

    void byteStreamFailures()
    {
        QFETCH(QUrl, url);
        ByteStream stream(http());
        QSignalSpy failed(&stream, &ByteStream::failed);
        QSignalSpy complete(&stream, &ByteStream::complete);
        stream.load(url);
        QVERIFY(failed.wait(10000));
        QCOMPARE(complete.count(), 0);
    }

    // A cached reply file is read without the network, yet as a reply: never inside send(),
    // gone with abort() or a second send(), and held to the same size limit.
    void localFilesAnswerLaterLikeReplies()
    {
        const QUrl url = QUrl::fromLocalFile(fixturePath(QStringLiteral("profile-sonofthor.xml")));
        XmlService service(http());
        int results = 0;
        int faults = 0;
        connect(&service, &XmlService::result, this, [&] { ++results; });
        connect(&service, &XmlService::fault, this, [&] { ++faults; });
        const auto eventsSettle = [] {
            bool passed = false;
            QMetaObject::invokeMethod(QCoreApplication::instance(), [&passed] { passed = true; }, Qt::QueuedConnection);
            return QTest::qWaitFor([&] { return passed; }, 10000);
        };

        service.setUrl(url);
        service.send();
        QCOMPARE(results, 0);
        QVERIFY(service.isRunning());
        service.abort();
        QVERIFY(!service.isRunning());
        QVERIFY(eventsSettle());
        QCOMPARE(results + faults, 0);

        service.send();
        service.send();
        QTRY_COMPARE_WITH_TIMEOUT(results, 1, 10000);
        QVERIFY(eventsSettle());
        QCOMPARE(results, 1);
        QCOMPARE(faults, 0);
        QVERIFY(!service.isRunning());

        service.setMaximumSize(100);
        service.send();
        QTRY_COMPARE_WITH_TIMEOUT(faults, 1, 10000);
        QCOMPARE(results, 1);
    }

    void byteStreamReadsLocalFiles()
    {
        const QString path = fixturePath(QStringLiteral("profile-sonofthor.xml"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        ByteStream stream(http());
        QSignalSpy complete(&stream, &ByteStream::complete);
        stream.load(QUrl::fromLocalFile(path));
        QVERIFY(complete.wait(10000));
        QCOMPARE(complete.constFirst().constFirst().toByteArray(), file.readAll());
    }

    // A named pipe in a cached file's place fails every kind of request as a later event: the
    // network layer would open it on the UI thread and wait there for a writer.
    void aNamedPipeFailsEveryRequest()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cached.xml"));
        testing_support::NamedPipe pipe(path);
        QVERIFY(pipe.made());
        const QUrl url = QUrl::fromLocalFile(path);

        XmlService service(http());
        QSignalSpy results(&service, &XmlService::result);
        QSignalSpy faults(&service, &XmlService::fault);
        service.setUrl(url);
        service.send();
        QVERIFY(faults.wait(10000));
        QCOMPARE(results.size(), 0);

        ByteStream stream(http());
        QSignalSpy complete(&stream, &ByteStream::complete);
        QSignalSpy streamFailed(&stream, &ByteStream::failed);
        stream.load(url);
        QCOMPARE(streamFailed.size(), 0); // not while still in load()
        QVERIFY(streamFailed.wait(10000));
        QCOMPARE(complete.size(), 0);

        platform::HttpGet get(http());
        QSignalSpy answered(&get, &platform::HttpGet::answered);
        QSignalSpy getFailed(&get, &platform::HttpGet::failed);
        get.send(url);
        QCOMPARE(getFailed.size(), 0);
        QVERIFY(getFailed.wait(10000));
        QCOMPARE(answered.size(), 0);
        // A request abandoned before its failure came reports nothing.
        get.send(url);
        get.abort();
        bool passed = false; // posted after the failure would have been
        QMetaObject::invokeMethod(QCoreApplication::instance(), [&passed] { passed = true; }, Qt::QueuedConnection);
        QTRY_VERIFY_WITH_TIMEOUT(passed, 10000);
        QCOMPARE(getFailed.size(), 1);
        QVERIFY(!pipe.freedAStuckReader());
    }

    void nothingArrivesAfterAbortOrDestruction()
    {
        int arrived = 0;
        auto count = [&arrived] { ++arrived; };

        auto *service = new XmlService(http());
        connect(service, &XmlService::result, this, count);
        connect(service, &XmlService::fault, this, count);
        service->setUrl(m_server->url("/stall"));
        service->setTimeout(300ms);
        service->send();

        auto *stream = new ByteStream(http());
        connect(stream, &ByteStream::complete, this, count);
        connect(stream, &ByteStream::failed, this, count);
        connect(stream, &ByteStream::progress, this, count);
        stream->setTimeout(300ms);
        stream->load(m_server->url("/stall"));

        ByteStream aborted(http());
        connect(&aborted, &ByteStream::complete, this, count);
        connect(&aborted, &ByteStream::failed, this, count);
        aborted.setTimeout(300ms);
        aborted.load(m_server->url("/stall"));

        QTest::qWait(50);
        delete service;
        delete stream;
        aborted.abort();
        QVERIFY(!aborted.isRunning());
        QTest::qWait(600); // past the time-outs
        QCOMPARE(arrived, 0);
    }

    void aHandlerMayDestroyTheServiceOrSendAgain()
    {
        auto *service = new XmlService(http());
        QPointer<XmlService> guard(service);
        connect(service, &XmlService::result, this, [service] { delete service; });
        service->setUrl(m_server->url("/ok.xml"));
        service->send();
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);

        XmlService again(http());
        int results = 0;
        connect(&again, &XmlService::result, this, [&] {
            if (++results == 1)
                again.send();
        });
        again.setUrl(m_server->url("/ok.xml"));
        again.send();
        QTRY_COMPARE_WITH_TIMEOUT(results, 2, 10000);
    }
};

QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_httpclient.moc"
