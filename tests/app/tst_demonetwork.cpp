// The demo's network: every address it asks for reaches its stand-in or is refused (never the
// outside world), addresses saved by an earlier run on another port still load, and its data is
// found beside the executable.
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <memory>
#include <unistd.h>

#include "app/DemoSetup.h"
#include "app/Shell.h"
#include "platform/WebViewLayer.h"
#include "tools/standin/StandInServer.h"

using app::DemoNetwork;
Q_DECLARE_METATYPE(DemoNetwork::Verdict)

class DemoNetworkTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<standin::StandInServer> m_server;

    app::RunOptions demoOptions(DemoNetwork &network, const QString &storage)
    {
        app::RunOptions options;
        options.storageDir = storage;
        options.settings = services::Settings::pointingAt(m_server->hostAndPort());
        options.network = [&network](QObject *parent) { return network.createManager(parent); };
        return options;
    }

    static bool waitForReply(QNetworkReply *reply)
    {
        QSignalSpy finished(reply, &QNetworkReply::finished);
        return reply->isFinished() || finished.wait(10000);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        m_server = std::make_unique<standin::StandInServer>(QStringLiteral(VORANDEL_DEMO_DATA));
        QVERIFY(m_server->start());
    }

    void init() { m_server->clearRequests(); }

    void routes_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<DemoNetwork::Verdict>("verdict");
        QTest::addColumn<QString>("asked"); // what goes out instead (Routed)
        using V = DemoNetwork::Verdict;
        const auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };
        row("the stand-in") << "http://127.0.0.1:5000/id/demoplayer?xml=1" << V::Unchanged << QString();
        row("saved on an older port") << "http://127.0.0.1:4123/images/avatar.jpg" << V::Routed
                                      << "http://127.0.0.1:5000/images/avatar.jpg";
        row("saved by name, with a query") << "http://localhost:4123/vi/x/0.jpg?a=1&b=%2F" << V::Routed
                                           << "http://127.0.0.1:5000/vi/x/0.jpg?a=1&b=%2F";
        row("the stand-in over https") << "https://127.0.0.1:5000/x.png" << V::Routed << "http://127.0.0.1:5000/x.png";
        row("packaged achievement picture")
            << "https://steamcdn-a.akamaihd.net/steamcommunity/public/images/apps/730/9f60.jpg" << V::Routed
            << "http://127.0.0.1:5000/steamcommunity/public/images/apps/730/9f60.jpg";
        row("thumbnail, escapes kept") << "http://i.ytimg.com/vi/a%20b/0.jpg" << V::Routed
                                       << "http://127.0.0.1:5000/vi/a%20b/0.jpg";
        row("a service host") << "https://api.steampowered.com/ISteamNews/GetNewsForApp/v0002" << V::Refused << QString();
        row("a feed the user typed") << "http://example.com/feed" << V::Refused << QString();
        row("picture host on another port") << "https://steamcdn-a.akamaihd.net:8443/x.jpg" << V::Refused << QString();
        row("look-alike host") << "https://steamcdn-a.akamaihd.net.example.org/x.jpg" << V::Refused << QString();
        row("stand-in as user name") << "http://127.0.0.1:5000@tracker.example/p.gif" << V::Refused << QString();
        row("another loopback address") << "http://127.0.0.2:5000/x" << V::Refused << QString();
        row("web socket") << "wss://tracker.example/live" << V::Refused << QString();
        row("packaged file") << "qrc:/assets/csgoschema.xml" << V::Unchanged << QString();
        row("local file") << "file:///tmp/x.xml" << V::Unchanged << QString();
        row("inline data") << "data:text/plain,x" << V::Unchanged << QString();
    }

    void routes()
    {
        QFETCH(QString, address);
        QFETCH(DemoNetwork::Verdict, verdict);
        QFETCH(QString, asked);
        const DemoNetwork network(QStringLiteral("127.0.0.1:5000"));
        const DemoNetwork::Route route = network.route(QUrl(address));
        QCOMPARE(route.verdict, verdict);
        if (verdict == DemoNetwork::Verdict::Routed)
            QCOMPARE(route.url.toString(QUrl::FullyEncoded), asked);
    }

    // Today's profiles name all but their primary group by id alone; the seed's list them in full.
    void profilesOfEachForm_data()
    {
        QTest::addColumn<services::ServiceForms>("forms");
        QTest::addColumn<int>("groupsInFull");
        QTest::newRow("seed") << services::ServiceForms::Seed << 4;
        QTest::newRow("today") << services::ServiceForms::Today << 1;
    }

    void profilesOfEachForm()
    {
        QFETCH(services::ServiceForms, forms);
        QFETCH(int, groupsInFull);
        standin::StandInServer server(QStringLiteral(VORANDEL_DEMO_DATA));
        app::serveDemoForms(server, forms);
        QVERIFY(server.start());
        QNetworkAccessManager manager;
        const QUrl profile(QStringLiteral("http://%1/id/demoplayer?xml=1").arg(server.hostAndPort()));
        std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(profile)));
        QVERIFY(waitForReply(reply.get()));
        const QByteArray body = reply->readAll();
        QCOMPARE(body.count("<groupID64>"), 4);
        QCOMPARE(body.count("<groupURL>"), groupsInFull);
    }

    // Restarting the demo moves its stand-in to another port; what it saved still loads.
    void savedAddressSurvivesARestart()
    {
        standin::StandInServer earlier(QStringLiteral(VORANDEL_DEMO_DATA));
        QVERIFY(earlier.start());
        const QString saved = QStringLiteral("http://%1/images/avatars/demo_full.jpg").arg(earlier.hostAndPort());
        earlier.stop();

        DemoNetwork network(m_server->hostAndPort());
        std::unique_ptr<QNetworkAccessManager> manager(network.createManager(nullptr));
        std::unique_ptr<QNetworkReply> reply(manager->get(QNetworkRequest(QUrl(saved))));
        QVERIFY(waitForReply(reply.get()));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(m_server->requests(QStringLiteral("image")), QStringList{"/images/avatars/demo_full.jpg"});
        QVERIFY(network.refused().isEmpty());
    }

    void refusedAddressFailsAndIsNoted()
    {
        DemoNetwork network(m_server->hostAndPort());
        std::unique_ptr<QNetworkAccessManager> manager(network.createManager(nullptr));
        const QUrl outside(QStringLiteral("https://api.steampowered.com/ISteamUserStats/x"));
        std::unique_ptr<QNetworkReply> reply(manager->get(QNetworkRequest(outside)));
        QVERIFY(waitForReply(reply.get()));
        QCOMPARE(reply->error(), QNetworkReply::ContentAccessDenied);
        QCOMPARE(network.refused(), QStringList{outside.toString()});
        QVERIFY(m_server->requests().isEmpty());
    }

    // The app's requests and its pages' pictures (loaded on threads of QML's own) both go
    // through the demo's network.
    void shellUsesTheDemoNetwork()
    {
        QTemporaryDir storage;
        DemoNetwork network(m_server->hostAndPort());
        app::Shell shell(demoOptions(network, storage.path()));

        std::unique_ptr<QNetworkReply> reply(shell.context().http.network().get(
            QNetworkRequest(QUrl(QStringLiteral("https://steamcdn-a.akamaihd.net/app/one.jpg")))));
        QVERIFY(waitForReply(reply.get()));
        QCOMPARE(reply->error(), QNetworkReply::NoError);

        QQmlComponent component(&shell.engine());
        component.setData("import QtQuick\n"
                          "Item { Image { objectName: 'near'; asynchronous: true;"
                          " source: 'https://steamcdn-a.akamaihd.net/steamcommunity/public/images/apps/730/two.jpg' }\n"
                          " Image { objectName: 'far'; source: 'https://tracker.example/pixel.gif' } }",
                          QUrl());
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *near = root->findChild<QObject *>(QStringLiteral("near"));
        QTRY_COMPARE_WITH_TIMEOUT(near->property("status").toInt(), 1 /* Image.Ready */, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(network.refused(), QStringList{"https://tracker.example/pixel.gif"}, 10000);
        QCOMPARE(m_server->requests(QStringLiteral("image")),
                 (QStringList{"/app/one.jpg", "/steamcommunity/public/images/apps/730/two.jpg"}));
    }

    // A page in a web view: its pictures come from the stand-in, anything else is blocked.
    void webViewsUseTheDemoNetwork()
    {
        DemoNetwork network(m_server->hostAndPort());
        network.guardWebViews();
        QQuickView window;
        window.resize(400, 600);
        window.show();
        platform::QuickWebViewFactory factory;
        factory.setWindow(&window);
        std::unique_ptr<platform::WebView> view(factory.create(nullptr));
        QVERIFY2(view, "no WebEngine view");
        view->setGeometry(QRect(0, 0, 400, 600));
        view->loadHtml(QStringLiteral("<html><body>"
                                      "<img src='https://steamcdn-a.akamaihd.net/web/three.jpg'>"
                                      "<img src='https://tracker.example/web.gif'></body></html>"));
        QTRY_VERIFY_WITH_TIMEOUT(m_server->requests(QStringLiteral("image")).contains("/web/three.jpg"), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(network.refused().contains("https://tracker.example/web.gif"), 30000);
    }

    // A redirect from the stand-in is followed only to the stand-in itself: anywhere else it is
    // refused and noted like any other address, for the app's requests and the pages' pictures.
    void redirectsPassTheSameRule_data()
    {
        QTest::addColumn<QString>("location"); // {{HOST}} stands for the stand-in
        QTest::addColumn<bool>("followed");
        QTest::newRow("to the stand-in") << "http://{{HOST}}/images/avatars/demo_full.jpg" << true;
        QTest::newRow("to another host") << "https://tracker.example/moved.jpg" << false;
        QTest::newRow("to another loopback port") << "http://127.0.0.1:9/moved.jpg" << false;
    }

    void redirectsPassTheSameRule()
    {
        QFETCH(QString, location);
        QFETCH(bool, followed);
        location.replace(QStringLiteral("{{HOST}}"), m_server->hostAndPort());
        const auto moved = [this](const char *path) { return QUrl(QStringLiteral("http://%1%2").arg(m_server->hostAndPort(), path)); };
        DemoNetwork network(m_server->hostAndPort());
        QTemporaryDir storage;
        app::Shell shell(demoOptions(network, storage.path()));
        m_server->setFaultRedirect(QStringLiteral("rss"), location);

        // The app's own requests, with the redirect policy the app asks for.
        std::unique_ptr<QNetworkReply> reply(shell.context().http.network().get(QNetworkRequest(moved("/moved/feed"))));
        QVERIFY(waitForReply(reply.get()));
        QCOMPARE(reply->error() == QNetworkReply::NoError, followed);
        QCOMPARE(network.refused(), followed ? QStringList() : QStringList{location});

        // A page's picture, loaded by QML's own network access.
        QQmlComponent component(&shell.engine());
        // An address of the row's own: QML keeps the pictures it has drawn.
        QUrl picture = moved("/moved/picture");
        picture.setQuery(QStringLiteral("row=") + QString::fromLatin1(QTest::currentDataTag()).toHtmlEscaped(), QUrl::TolerantMode);
        component.setData(QStringLiteral("import QtQuick\nImage { source: '%1' }").arg(picture.toString(QUrl::FullyEncoded)).toUtf8(),
                          QUrl());
        std::unique_ptr<QObject> image(component.create());
        QVERIFY2(image, qPrintable(component.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(image->property("status").toInt() != 2 /* Image.Loading */, 10000);
        QCOMPARE(image->property("status").toInt(), followed ? 1 /* Image.Ready */ : 3 /* Image.Error */);
        QCOMPARE(network.refused(), followed ? QStringList() : (QStringList{location, location}));
        QCOMPARE(m_server->requests(QStringLiteral("rss")).size(), 2);
        QCOMPARE(m_server->requests(QStringLiteral("image")).size(), followed ? 2 : 0);
        m_server->clearFaults();
    }

    // A page in a web view: a picture redirected away from the stand-in is blocked.
    void webViewRedirectsPassTheSameRule()
    {
        DemoNetwork network(m_server->hostAndPort());
        network.guardWebViews();
        QQuickView window;
        window.resize(400, 600);
        window.show();
        platform::QuickWebViewFactory factory;
        factory.setWindow(&window);
        std::unique_ptr<platform::WebView> view(factory.create(nullptr));
        QVERIFY2(view, "no WebEngine view");
        view->setGeometry(QRect(0, 0, 400, 600));
        m_server->setFaultRedirect(QStringLiteral("image"), QStringLiteral("https://tracker.example/redirected.gif"));
        view->loadHtml(QStringLiteral("<html><body><img src='http://%1/images/web/moved.png'></body></html>")
                           .arg(m_server->hostAndPort()));
        QTRY_VERIFY_WITH_TIMEOUT(network.refused().contains("https://tracker.example/redirected.gif"), 30000);
        m_server->clearFaults();
    }

    // Nothing outside the stand-in is handed to the system: not another host, not a scheme
    // that leaves the demo.
    void browserOpensOnlyTheStandIn_data()
    {
        QTest::addColumn<QString>("address"); // {{HOST}} stands for the stand-in
        QTest::addColumn<bool>("opened");
        QTest::newRow("a page of the stand-in") << "http://{{HOST}}/groups/valve/rss" << true;
        QTest::newRow("a web address") << "https://store.steampowered.com/app/730" << false;
        QTest::newRow("a picture host") << "https://steamcdn-a.akamaihd.net/x.jpg" << false;
        QTest::newRow("the stand-in on an older port") << "http://127.0.0.1:4123/groups/valve/rss" << false;
        QTest::newRow("steam:") << "steam://rungameid/730" << false;
        QTest::newRow("mailto:") << "mailto:events@example.com" << false;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
    }

    void browserOpensOnlyTheStandIn()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        const QUrl url(QString(address).replace(QStringLiteral("{{HOST}}"), m_server->hostAndPort()));
        DemoNetwork network(m_server->hostAndPort());
        platform::RecordingSystemBrowser outside;
        const std::unique_ptr<platform::SystemBrowser> browser = network.createBrowser(outside);
        browser->openUrl(url);
        QCOMPARE(outside.opened, opened ? QList<QUrl>{url} : QList<QUrl>{});
        QCOMPARE(network.refused(), opened ? QStringList() : QStringList{url.toString()});
    }

    void dataDirectory_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("applicationDir");
        QTest::addColumn<QString>("dataDir");
        QTest::newRow("installed at any prefix") << QString() << "/opt/vorandel/bin" << "/opt/vorandel/share/vorandel/demo";
        QTest::newRow("installed under /usr") << QString() << "/usr/bin" << "/usr/share/vorandel/demo";
        QTest::newRow("given on the command line") << "/srv/sample" << "/usr/bin" << "/srv/sample";
    }

    void dataDirectory()
    {
        QFETCH(QString, given);
        QFETCH(QString, applicationDir);
        QTEST(app::demoDataDir(given, applicationDir), "dataDir");
    }

    void cleanupTestCase() { m_server->stop(); }
};

int main(int argc, char **argv)
{
    // The engine's sandbox refuses to start as root (CI machines), never for users.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --no-sandbox");
    // As the app starts WebEngine.
    platform::prepareWebEngineFlags();
    QtWebEngineQuick::initialize();
    QGuiApplication application(argc, argv);
    app::prepareApplication(app::RunOptions{});
    DemoNetworkTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_demonetwork.moc"
