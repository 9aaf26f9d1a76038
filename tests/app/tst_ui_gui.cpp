// In the real window: the undo bar after a delete, the line an add screen shows when its
// look-up failed, and the media menu of a build that cannot search. Pictures of each are saved
// beside the test (or in VORANDEL_SCREENSHOT_DIR).
#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/ScreenStack.h"
#include "platform/AsyncConnection.h"
#include "store/Schema.h"
#include "app/Shell.h"
#include "platform/KeepAwake.h"
#include "platform/SystemBrowser.h"
#include "support/ScreenHarness.h"
#include "tools/standin/StandInServer.h"
#include "ui/AddScreen.h"
#include "ui/UndoBar.h"
#include "viewsMedia/MediaView.h"
#include "viewsTools/GroupDetails.h"
#include "viewsTools/GroupsView.h"

using testing_support::ScreenHarness;

namespace {

// Walks the item tree depth first and gives the first match in child order, or null. An invisible
// item ends its whole branch, so nothing inside a hidden panel is found. Opacity is not looked at:
// an item still fading in already counts as shown.
QQuickItem *findShown(QQuickItem *item, const QString &objectName)
{
    if (!item->isVisible())
        return nullptr;
    if (item->objectName() == objectName)
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findShown(child, objectName))
            return found;
    }
    return nullptr;
}

// Clicks the item's middle: a 40 by 20 item gives the local point (20, 10), which is then mapped
// to the window's coordinates. The item must have its final place by now, so callers let a screen
// transition end first.
void tap(QQuickWindow *window, QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

// The app in its window, on the demo's data, in `forms` without a YouTube key.
class Window
{
public:
    // The order matters: the rows are in the database before the shell loads, and the server runs
    // before its address goes into the settings. If the load fails, the window is left alone and
    // ready() reports it.
    explicit Window(services::ServiceForms forms, const QStringList &saved = {})
    {
        m_saved = saveRows(saved);
        m_server = std::make_unique<standin::StandInServer>(QStringLiteral(VORANDEL_DEMO_DATA));
        m_server->start();
        app::RunOptions options;
        options.settings = services::Settings::pointingAt(m_server->hostAndPort(), forms);
        options.storageDir = m_storage.path();
        app::prepareApplication(options);
        m_shell = std::make_unique<app::Shell>(options, &m_browser, &m_keepAwake);
        m_loaded = m_shell->load();
        if (m_loaded) {
            window()->resize(360, 640);
            window()->show();
        }
    }
    // The shell goes first, while the server it was pointed at still runs and the browser and
    // keep-awake objects it holds pointers to still exist.
    ~Window()
    {
        m_shell.reset();
        m_server->stop();
    }

    // The flags are tested before window(), so a start-up that failed ends here without waiting
    // for a window to be exposed.
    bool ready() { return m_saved && m_loaded && QTest::qWaitForWindowExposed(window()); }
    QQuickWindow *window() const { return m_shell->window(); }
    app::ScreenStack &stack() { return m_shell->stack(); }
    standin::StandInServer &server() { return *m_server; }
    // Null means that no visible item has the name at this moment. The item stays the scene's own,
    // so look it up again after a screen has changed.
    QQuickItem *find(const QString &name) const { return findShown(window()->contentItem(), name); }
    // Once the stack view has ended its transition.
    bool settled() const
    {
        // The view is looked up once, not polled for: without it the answer is false straight
        // away. Only the end of its busy state is waited for.
        QQuickItem *view = find(QStringLiteral("stackView"));
        return view && ScreenHarness::waitFor([view] { return !view->property("busy").toBool(); });
    }
    bool picture(const QString &name) const
    {
        // The current directory is used only when the variable is not set. The folder must already
        // exist, as saving an image creates none.
        const QString folder = qEnvironmentVariable("VORANDEL_SCREENSHOT_DIR", QDir::currentPath());
        const QImage image = window()->grabWindow();
        return !image.isNull() && image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }

private:
    // The tables as start-up makes them, then `statements`, before the app opens the file.
    bool saveRows(const QStringList &statements)
    {
        // The connection and `done` are locals that the callbacks depend on, so the function stays
        // in the wait below until the last statement has answered or the wait gives up.
        platform::AsyncConnection connection;
        connection.openAsync(QDir(m_storage.path()).filePath(QStringLiteral("css.db")));
        bool done = false;
        const QStringList all = store::createTableStatements() + statements;
        // Each callback carries its own `last`, worked out as its statement is queued. With 12
        // statements only the one at index 11 sets `done`; the others leave it as it was.
        for (qsizetype i = 0; i < all.size(); ++i)
            connection.execute(all.at(i), {}, [&done, last = i == all.size() - 1](const QVariantList &) { done = done || last; });
        return ScreenHarness::waitFor([&] { return done; });
    }

    // Declared first and so destroyed last: the folder with the database is removed only after the
    // shell is gone.
    QTemporaryDir m_storage;
    bool m_saved = false;
    std::unique_ptr<standin::StandInServer> m_server;
    // This and the keep-awake recorder stand before m_shell, so they outlive it even by the order
    // of the members alone.
    platform::RecordingSystemBrowser m_browser;
    platform::RecordingKeepAwake m_keepAwake;
    std::unique_ptr<app::Shell> m_shell;
    bool m_loaded = false;
};

} // namespace

// One window for the process: the app's style is set once.
class UiGuiTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<Window> m_window;

private slots:
    void initTestCase()
    {
        // Sends the standard paths to test locations, away from the user's own files, before the
        // app is set up.
        QStandardPaths::setTestModeEnabled(true);
        // Today's forms without a YouTube key: a build that cannot search.
        m_window = std::make_unique<Window>(
            services::ServiceForms::Today,
            QStringList{"INSERT INTO users_groups (groupID, avatarFull, groupName, groupURL, groupHeadline) "
                        "VALUES ('103582791429521412', '', 'Valve', 'Valve', 'VALVE')",
                        "INSERT INTO users_groups (groupID, avatarFull, groupName, groupURL, groupHeadline) "
                        "VALUES ('103582791433980119', '', 'Joe%27s%20clan', 'joe', 'Frag%20%26%20chill')"});
        QVERIFY(m_window->ready());
    }
    void cleanupTestCase() { m_window.reset(); }
    // Runs after each test function, also a failed one, so the next starts from the first screen
    // of the shared window.
    void cleanup() { m_window->stack().popToFirst(); }

    // The bar shows on the list the delete popped back to; its Undo button brings the row back.
    void undoBarPutsTheGroupBack()
    {
        Window &w = *m_window;
        w.stack().push(QStringLiteral("viewsTools.GroupsView"));
        auto *groups = qobject_cast<viewsTools::GroupsView *>(w.stack().current());
        QVERIFY(groups);
        // The list fills after the push, so wait for both saved groups before opening row 0, which
        // is Valve.
        QVERIFY(ScreenHarness::waitFor([&] { return groups->groupsList()->count() == 2; }));
        groups->openGroup(0);
        auto *details = qobject_cast<viewsTools::GroupDetails *>(w.stack().current());
        QVERIFY(details);
        details->deleteUserGroup();
        ui::UndoBar *bar = w.stack().undoBar();
        QVERIFY(ScreenHarness::waitFor([&] { return bar->shown(); }));
        // The screen is asked for again after the pop instead of trusting the pointer taken before
        // the delete.
        groups = qobject_cast<viewsTools::GroupsView *>(w.stack().current());
        QVERIFY(groups);
        QVERIFY(ScreenHarness::waitFor([&] { return groups->groupsList()->count() == 1; }));
        QVERIFY(w.settled());
        QQuickItem *undo = nullptr;
        // The predicate also stores the item, so `undo` is set once the wait succeeds.
        QVERIFY(ScreenHarness::waitFor([&] { return (undo = w.find(QStringLiteral("undoButton"))) != nullptr; }));
        QCOMPARE(w.find(QStringLiteral("undoText"))->property("text").toString(), QStringLiteral("Group deleted"));
        QVERIFY(w.picture(QStringLiteral("undo-bar")));

        tap(w.window(), undo);
        QVERIFY(!bar->shown());
        // Fetches the screen on each poll, in case it is replaced meanwhile. Valve must be back at
        // row 0, not added after the other group.
        QVERIFY(ScreenHarness::waitFor([&] {
            auto *list = qobject_cast<viewsTools::GroupsView *>(w.stack().current());
            return list && list->groupsList()->count() == 2 && list->groupsList()->labelAt(0) == QLatin1String("Valve");
        }));
        QCOMPARE(w.stack().currentKind(), QStringLiteral("viewsTools.GroupsView"));
        QVERIFY(ScreenHarness::waitFor([&] { return w.find(QStringLiteral("undoBar")) == nullptr; }));
    }

    // Steam down: a line under the button says so, and no instructions open.
    void addProfileSaysTheNetworkFailed()
    {
        Window &w = *m_window;
        w.stack().push(QStringLiteral("viewsStats.AddProfileView"));
        auto *add = qobject_cast<ui::AddScreen *>(w.stack().current());
        QVERIFY(add);
        // Set before the look-up starts, so that its request meets the dropped connection.
        w.server().setFault(QStringLiteral("profile"), standin::StandInServer::Fault::DropConnection);
        add->setTypedText(QStringLiteral("gabelogannewell"));
        // Called by name through the meta-object; the check also fails if no such invokable method
        // exists.
        QVERIFY(QMetaObject::invokeMethod(add, "checkUserProfile"));
        QVERIFY(ScreenHarness::waitFor([&] { return !add->stateText().isEmpty(); }));
        QVERIFY(w.settled());
        QQuickItem *line = nullptr;
        QVERIFY(ScreenHarness::waitFor([&] { return (line = w.find(QStringLiteral("stateText"))) != nullptr; }));
        QCOMPARE(line->property("text").toString(), QStringLiteral("Could not look up the profile: no connection."));
        // Checked only once the line is on screen, when the look-up has already given its result.
        QVERIFY(!w.find(QStringLiteral("instructionsPopUp")));
        QVERIFY(w.picture(QStringLiteral("add-profile-no-connection")));
        // The tests share one server, and the fault would go on dropping later profile look-ups.
        w.server().clearFaults();
    }

    // Without a key the hub's menu offers no search and says why under its entries.
    void mediaMenuWithoutSearch()
    {
        Window &w = *m_window;
        w.stack().push(QStringLiteral("viewsMedia.MediaView"));
        auto *hub = qobject_cast<viewsMedia::MediaView *>(w.stack().current());
        QVERIFY(hub);
        QVERIFY(w.settled());
        QQuickItem *menuButton = nullptr;
        QVERIFY(ScreenHarness::waitFor([&] { return (menuButton = w.find(QStringLiteral("myCallout"))) != nullptr; }));
        tap(w.window(), menuButton);
        QVERIFY(hub->calloutOpen());
        QQuickItem *note = nullptr;
        QVERIFY(ScreenHarness::waitFor([&] { return (note = w.find(QStringLiteral("myCalloutNote"))) != nullptr; }));
        // Once the drop-down has faded in.
        QVERIFY(ScreenHarness::waitFor([&] {
            // Opacity multiplies down the tree: a note at 1 inside a panel at 0.5 is drawn at 0.5.
            // So each ancestor must have reached 1 before the picture is taken.
            for (QQuickItem *item = note; item; item = item->parentItem()) {
                if (item->opacity() < 1)
                    return false;
            }
            return true;
        }));
        QCOMPARE(note->property("text").toString(), QStringLiteral("This build of the app can't search YouTube."));
        QCOMPARE(w.find(QStringLiteral("myCalloutEntry0"))->property("text").toString(), QStringLiteral("New playlist"));
        // The menu is known to be open here, so a null result means the entry is absent, not that
        // the menu is closed.
        QVERIFY(!w.find(QStringLiteral("myCalloutEntry3")));
        QVERIFY(w.picture(QStringLiteral("media-menu-without-search")));
    }
};

// Creates the application object before the test object and runs the slots. The moc include below
// is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(UiGuiTest)
#include "tst_ui_gui.moc"
