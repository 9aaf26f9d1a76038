// A walk through the whole app as a user: the demo build's window under Xvfb, driven by its
// controls, with a screenshot of every screen it reaches.
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "WalkDriver.h"
#include "app/Shell.h"
#include "tools/standin/StandInServer.h"

class WalkTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_data;
    QTemporaryDir m_storage;
    std::unique_ptr<standin::StandInServer> m_server;
    platform::RecordingSystemBrowser m_browser;
    platform::RecordingKeepAwake m_keepAwake;
    std::unique_ptr<app::Shell> m_shell;
    std::unique_ptr<walk::WalkDriver> m_walk;

    walk::WalkDriver &w() { return *m_walk; }

    // Back to the main menu from wherever the walk is.
    void backToMenu()
    {
        for (int i = 0; i < 8 && m_shell->stack().depth() > 1; ++i)
            w().back();
        QVERIFY(w().waitForScreen(QStringLiteral("viewsTools.MenuView")));
    }

    void openMenuEntry(int index, const QString &kind, const QString &title)
    {
        backToMenu();
        QVERIFY(w().tap(QStringLiteral("menuEntry%1").arg(index)));
        QVERIFY2(w().waitForScreen(kind), qPrintable(m_shell->stack().currentKind()));
        QCOMPARE(w().titleText(), title);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_data.isValid());
        m_server = std::make_unique<standin::StandInServer>(QStringLiteral(VORANDEL_DEMO_DATA));
        QVERIFY(m_server->start());
        app::RunOptions options;
        options.settings = services::Settings::pointingAt(m_server->hostAndPort());
        options.storageDir = m_storage.path();
        m_shell = std::make_unique<app::Shell>(options, &m_browser, &m_keepAwake);
        QVERIFY(m_shell->load());
        QVERIFY(QTest::qWaitForWindowExposed(m_shell->window()));
        m_walk = std::make_unique<walk::WalkDriver>(m_shell->window(), m_shell->stack(),
                                                    QStringLiteral(VORANDEL_WALK_SCREENSHOTS));
    }

    void mainMenu()
    {
        QVERIFY(w().waitForScreen(QStringLiteral("viewsTools.MenuView")));
        QCOMPARE(w().titleText(), QStringLiteral("Vorandel"));
        for (int i = 0; i < 5; ++i)
            QVERIFY(w().find(QStringLiteral("menuEntry%1").arg(i)));
        QVERIFY(w().find(QStringLiteral("banner")));
        w().screenshot(QStringLiteral("menu"));
    }

    void about()
    {
        backToMenu();
        QVERIFY(w().tap(QStringLiteral("navigationButton")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsTools.AboutView")));
        QCOMPARE(w().titleText(), QStringLiteral("About"));
        QCOMPARE(w().text(QStringLiteral("appName")), QStringLiteral("Vorandel"));
        QVERIFY(!w().exists(QStringLiteral("banner")));
        w().screenshot(QStringLiteral("about"));
        QVERIFY(w().tap(QStringLiteral("navigationButton")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsTools.MenuView")));
        QVERIFY(w().find(QStringLiteral("banner")));
    }

    void itemSchemaAndDetails()
    {
        openMenuEntry(3, QStringLiteral("viewsTools.ItemSchemaView"), QStringLiteral("Item Schema"));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("myList")) == 563; }, 20000));
        w().screenshot(QStringLiteral("item-schema"));

        QVERIFY(w().tap(QStringLiteral("openSearchButton")));
        QVERIFY(w().type(QStringLiteral("searchTxt"), QStringLiteral("ak47")));
        w().screenshot(QStringLiteral("item-schema-search"));
        QVERIFY(w().tap(QStringLiteral("searchButton")));
        QVERIFY(w().waitFor([&] {
            const int n = w().count(QStringLiteral("myList"));
            return n > 0 && n < 563;
        }));
        w().screenshot(QStringLiteral("item-schema-filtered"));

        QVERIFY(w().tap(QStringLiteral("itemRow0")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsTools.ItemDetailsView")));
        QCOMPARE(w().titleText(), QStringLiteral("Item Details"));
        QVERIFY(!w().text(QStringLiteral("itemName")).isEmpty());
        QVERIFY(w().find(QStringLiteral("banner")));
        w().screenshot(QStringLiteral("item-details"));
        w().back();
        QVERIFY(w().waitForScreen(QStringLiteral("viewsTools.ItemSchemaView")));
        QVERIFY(!w().exists(QStringLiteral("banner")));
        // Coming back starts from the whole list again.
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("myList")) == 563; }));

        w().pressKey(Qt::Key_Menu);
        QVERIFY(w().find(QStringLiteral("screenMenuEntry0")));
        w().screenshot(QStringLiteral("item-schema-screen-menu"));
        QVERIFY(w().tap(QStringLiteral("screenMenuEntry0")));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("myList")) == 563; }, 20000));
    }

    void cleanupTestCase()
    {
        m_walk.reset();
        m_shell.reset();
        m_server->stop();
    }
};

int main(int argc, char **argv)
{
    app::RunOptions options;
    app::prepareProcess(options);
    QGuiApplication application(argc, argv);
    app::prepareApplication(options);
    WalkTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_walk.moc"
