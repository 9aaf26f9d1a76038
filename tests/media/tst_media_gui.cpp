// The media screens in the real window: taps on rows and tabs, the uploads list asking for
// its next page when scrolled to its end, and pictures of the screens.
#include <QDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sqlite3.h>

#include "app/ScreenStack.h"
#include "app/Shell.h"
#include "platform/KeepAwake.h"
#include "platform/SystemBrowser.h"
#include "store/PercentEscape.h"
#include "store/Schema.h"
#include "support/ScreenHarness.h"
#include "tools/standin/StandInServer.h"
#include "viewsMedia/ChannelDetails.h"
#include "viewsMedia/MediaView.h"
#include "viewsMedia/SearchVideos.h"

using testing_support::ScreenHarness;

namespace {

// Runs the statements in order, each with the parameter list at the same index, and stops at the
// first failure. A statement counts as done only on SQLITE_DONE, so a query that returns a row
// would be reported as failed.
bool runStatements(const QString &dbPath, const QStringList &statements, const QList<QVariantList> &values)
{
    sqlite3 *db = nullptr;
    // Creates the file if it does not exist. A failed open can still hand back a handle, which is
    // why the close below is reached on every path.
    bool ok = sqlite3_open(dbPath.toUtf8().constData(), &db) == SQLITE_OK;
    for (qsizetype i = 0; ok && i < statements.size(); ++i) {
        sqlite3_stmt *statement = nullptr;
        ok = sqlite3_prepare_v2(db, statements.at(i).toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK;
        // value() gives an empty list for an index past the end, so a statement without parameters
        // may go without an entry.
        const QVariantList params = values.value(i);
        for (int p = 0; ok && p < params.size(); ++p) {
            const QByteArray text = params.at(p).toString().toUtf8();
            // SQLite numbers parameters from 1. SQLITE_TRANSIENT makes it copy the bytes, since
            // text dies at the end of this pass and the statement runs only later.
            ok = sqlite3_bind_text(statement, p + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
        }
        ok = ok && sqlite3_step(statement) == SQLITE_DONE;
        // Runs after a failure too; finalizing the null statement of a failed prepare does
        // nothing. A statement left open would keep sqlite3_close from closing the database.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return ok;
}

// A user who has saved a channel, a YouTube playlist and an own playlist.
bool createSavedRows(const QString &dbPath, const QString &host)
{
    QStringList statements = store::createTableStatements();
    // One empty parameter list for each table statement, so that the three lists added below line
    // up with the three inserts by index.
    QList<QVariantList> values(statements.size());
    statements << QStringLiteral("INSERT INTO users_ytchannels (channelID, channelName, thumbnail) VALUES (?, ?, ?)")
               << QStringLiteral("INSERT INTO users_ytplaylists (playlistID, name) VALUES (?, ?)")
               << QStringLiteral("INSERT INTO users_playlists (name) VALUES (?)");
    // Names are stored escaped, the form the screens decode when they read them. The thumbnail
    // address carries the test server's host and port, so the server must be running before this
    // is called.
    values << QVariantList{QStringLiteral("GoogleDevelopers"), store::escape(QStringLiteral("Google Developers")),
                           QStringLiteral("http://%1/vi/66wj2g5yz0M/default.jpg").arg(host)}
           << QVariantList{QStringLiteral("8A6C1F3B2D4E5F60"), store::escape(QStringLiteral("CS:GO Trailers"))}
           << QVariantList{store::escape(QStringLiteral("Best of '14 – 100% aces"))};
    return runStatements(dbPath, statements, values);
}

// Searches the visual tree: list rows have their list as visual parent only.
QQuickItem *findItem(QQuickItem *item, const QString &objectName)
{
    // Depth first, the item before its children. A hidden match is passed over and the search goes
    // on, so an item that exists but is not shown yet gives null; callers use that to wait for
    // rows and pop-up fields.
    if (item->objectName() == objectName && item->isVisible())
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    }
    return nullptr;
}

QQuickItem *findItem(QQuickWindow *window, const QString &objectName)
{
    return findItem(window->contentItem(), objectName);
}

// Flattens the visual tree, each parent before its children and hidden items included; callers
// filter for themselves.
QList<QQuickItem *> allItems(QQuickItem *item)
{
    QList<QQuickItem *> items{item};
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        items.append(allItems(child));
    return items;
}

// Waits until every picture on screen has finished loading.
bool picturesLoaded(QQuickWindow *window)
{
    // The tree is walked again on each poll, because list rows and their images can be created
    // while waiting.
    return ScreenHarness::waitFor([window] {
        const QList<QQuickItem *> items = allItems(window->contentItem());
        for (QQuickItem *item : items) {
            // Status 2 is Loading in QQuickImage. A picture that failed has status 3 and counts as
            // finished, so a broken address does not hold the wait until it times out. The class
            // is matched by name because its header is private to Qt.
            if (item->inherits("QQuickImage") && item->isVisible() && item->property("status").toInt() == 2)
                return false;
        }
        return true;
    });
}

// Waits for the stack view's push or pop transition to end.
bool settled(QQuickWindow *window)
{
    QQuickItem *stackView = findItem(window, QStringLiteral("stackView"));
    // Gives false at once if no stack view is visible, instead of waiting for one.
    return stackView && ScreenHarness::waitFor([stackView] { return !stackView->property("busy").toBool(); });
}

// Samples every seventh pixel in both directions, enough to tell a drawn screen from a blank one:
// an image of 360 by 640 gives 52 x 92 = 4784 samples.
int distinctColours(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.pixel(x, y));
    }
    return int(colours.size());
}

// Clicks the window at the item's centre, so whatever lies on top there gets the click. The item
// must not be null and must have reached its final place, hence the waits for animations before
// many taps.
void tap(QQuickWindow *window, QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

} // namespace

// All tests share one server, one database and one shell, built in initTestCase, and Qt Test runs
// them in the order they are declared. What one test saves is there for the next: the channel
// added in hub() stays in the database, so later tests wait on media rows or on single channel
// rows, not on the number of channels.
class MediaGuiTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_storage;
    std::unique_ptr<standin::StandInServer> m_server;
    platform::RecordingSystemBrowser m_browser;
    platform::RecordingKeepAwake m_keepAwake;
    // Holds plain pointers to the two recorders above. Members are destroyed in reverse order, so
    // being declared after them makes the shell go first.
    std::unique_ptr<app::Shell> m_shell;
    QString m_pictures;

    // Valid only between initTestCase and cleanupTestCase, while the shell exists.
    QQuickWindow *window() const { return m_shell->window(); }
    app::ScreenStack &stack() { return m_shell->stack(); }

    // Saves what the window shows as <name>.png in the pictures folder; fails on a blank window.
    void picture(const QString &name)
    {
        // The transition must end before the pictures are looked at, or the grab could show two
        // screens sliding past each other. A failed check leaves only this helper: the calling
        // test is marked as failed but runs on.
        QVERIFY(settled(window()));
        QVERIFY(picturesLoaded(window()));
        QTest::qWait(100); // one more frame for the last pictures
        const QImage image = window()->grabWindow();
        QVERIFY(!image.isNull());
        // Text and pictures give far more than 16 colours, while an empty background gives one or
        // a few.
        QVERIFY2(distinctColours(image) > 16, "the window looks blank");
        QVERIFY(image.save(QDir(m_pictures).filePath(name + QStringLiteral(".png"))));
    }

private slots:
    void initTestCase()
    {
        // Sends the standard paths to test folders, away from the user's own data.
        QStandardPaths::setTestModeEnabled(true);
        m_pictures = qEnvironmentVariable("VORANDEL_SCREENSHOT_DIR", QDir::currentPath());
        QDir().mkpath(m_pictures);
        m_server = std::make_unique<standin::StandInServer>(QStringLiteral(VORANDEL_DEMO_DATA));
        // Comes before the database and the settings, as both need the server's host and port.
        QVERIFY(m_server->start());
        // The rows go into css.db inside the folder passed below as storageDir, and must be there
        // before the shell loads.
        QVERIFY(createSavedRows(QDir(m_storage.path()).filePath(QStringLiteral("css.db")), m_server->hostAndPort()));
        app::RunOptions options;
        options.settings = services::Settings::pointingAt(m_server->hostAndPort());
        options.storageDir = m_storage.path();
        app::prepareApplication(options);
        m_shell = std::make_unique<app::Shell>(options, &m_browser, &m_keepAwake);
        QVERIFY(m_shell->load());
        window()->resize(360, 640);
        window()->show();
        // Without an exposed window nothing is rendered, so clicks and grabs would have nothing to
        // work on.
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }

    void cleanupTestCase()
    {
        // The shell goes before the server stops, so no screen is left to send requests to it.
        m_shell.reset();
        m_server->stop();
    }

    void hub()
    {
        stack().push(QStringLiteral("viewsMedia.MediaView"));
        auto *hub = qobject_cast<viewsMedia::MediaView *>(stack().current());
        QVERIFY(hub);
        // Two channels are the built-in one and the saved one; three media rows are the official
        // videos, the YouTube playlist and the own playlist.
        QVERIFY(ScreenHarness::waitFor([&] { return hub->channelList()->count() == 2 && hub->mediaList()->count() == 3; }));
        // The model's count rises before the list has built the row items, so the item needs a
        // wait of its own.
        QVERIFY(ScreenHarness::waitFor([&] { return findItem(window(), QStringLiteral("channelRow1")) != nullptr; }));
        picture(QStringLiteral("media-hub"));

        // The drop-down's last entry opens the channel pop-up; Enter saves.
        tap(window(), findItem(window(), QStringLiteral("myCallout")));
        QVERIFY(hub->calloutOpen());
        QQuickItem *entry = nullptr;
        // The found item is stored from inside the condition, so the wait and the lookup cannot
        // disagree.
        QVERIFY(ScreenHarness::waitFor([&] { return (entry = findItem(window(), QStringLiteral("myCalloutEntry3"))); }));
        QTest::qWait(300); // the drop-down's opening animation
        tap(window(), entry);
        QVERIFY(hub->channelPopUpOpen());
        QVERIFY(!hub->calloutOpen());
        QQuickItem *field = nullptr;
        QVERIFY(ScreenHarness::waitFor([&] { return (field = findItem(window(), QStringLiteral("videoIDTxt"))); }));
        // Key events go to the item with active focus; without this the typed name would not reach
        // the field.
        field->forceActiveFocus();
        for (const char key : {'z', 'f', 'g', 'd', 'a', 't', 'a'})
            QTest::keyClick(window(), key);
        QTest::qWait(300); // the pop-up's opening animation
        picture(QStringLiteral("media-add-channel"));
        QTest::keyClick(window(), Qt::Key_Return);
        // The pop-up closes after the save and the hub then reads its lists again: two channels
        // and the new one make three.
        QVERIFY(ScreenHarness::waitFor([&] { return !hub->channelPopUpOpen() && hub->channelList()->count() == 3; }));
        QTest::qWait(300); // the pop-up's closing animation

        // Tab items are named "tab_" followed by the state they switch to.
        QQuickItem *mediaTab = findItem(window(), QStringLiteral("tab_playlistState"));
        QVERIFY(mediaTab);
        tap(window(), mediaTab);
        QCOMPARE(hub->state(), QStringLiteral("playlistState"));
        QVERIFY(ScreenHarness::waitFor([&] { return findItem(window(), QStringLiteral("mediaRow2")) != nullptr; }));
        QTest::qWait(300); // the tab bar's highlight moving
        picture(QStringLiteral("media-hub-playlists"));

        // Row 0 of the media list is the built-in official videos entry, ahead of the saved
        // playlists.
        tap(window(), findItem(window(), QStringLiteral("mediaRow0")));
        QCOMPARE(stack().currentKind(), QStringLiteral("viewsMedia.OfficialVideos"));
        picture(QStringLiteral("official-videos"));
        // Only the videos screen is popped; the hub stays on the stack beneath the tests that
        // follow.
        stack().pop();
        QVERIFY(settled(window()));
    }

    // An own playlist: a video added by its ID through the drop-down's pop-up.
    void ownPlaylist()
    {
        stack().push(QStringLiteral("viewsMedia.MediaView"));
        auto *hub = qobject_cast<viewsMedia::MediaView *>(stack().current());
        QVERIFY(hub && ScreenHarness::waitFor([&] { return hub->mediaList()->count() == 3; }));
        // Switches the tab by calling the handler, since hub() already covers the tap. The media
        // rows can be found only once their tab is shown.
        hub->buttonBarHandler(1);
        QVERIFY(settled(window()));
        QQuickItem *row = nullptr;
        // The own playlist comes last, after the official videos and the YouTube playlist, so it
        // is row 2.
        QVERIFY(ScreenHarness::waitFor([&] { return (row = findItem(window(), QStringLiteral("mediaRow2"))); }));
        tap(window(), row);
        QCOMPARE(stack().currentKind(), QStringLiteral("viewsMedia.PlaylistDetails"));
        QVERIFY(settled(window()));
        tap(window(), findItem(window(), QStringLiteral("myCallout")));
        QQuickItem *entry = nullptr;
        QVERIFY(ScreenHarness::waitFor([&] { return (entry = findItem(window(), QStringLiteral("myCalloutEntry1"))); }));
        QTest::qWait(300); // the drop-down's opening animation
        tap(window(), entry);
        QQuickItem *field = nullptr;
        QVERIFY(ScreenHarness::waitFor([&] { return (field = findItem(window(), QStringLiteral("videoIDTxt"))); }));
        field->forceActiveFocus();
        // Looping over a QByteArray gives exactly the 11 characters of the id; a plain string
        // literal would add its closing zero as a twelfth key.
        for (const char key : QByteArrayLiteral("UMFI1hdm96E"))
            QTest::keyClick(window(), key);
        QTest::qWait(300);
        picture(QStringLiteral("own-playlist-add"));
        tap(window(), findItem(window(), QStringLiteral("saveButton")));
        // The row can appear only after the video has been saved and the list read again, so it
        // also shows that the save worked.
        QVERIFY(ScreenHarness::waitFor([&] { return findItem(window(), QStringLiteral("videoRow0")) != nullptr; }));
        QTest::qWait(300); // the pop-up's closing animation
        picture(QStringLiteral("own-playlist"));
        stack().pop();
        QVERIFY(settled(window()));
        // The second pop takes the hub away. Each pop is left to settle, so the next one does not
        // start in the middle of a transition.
        stack().pop();
        QVERIFY(settled(window()));
    }

    // The built-in channel: tapping its row opens the uploads, and scrolling the list to its
    // end asks for pages 21 and 41.
    void channelUploads()
    {
        stack().push(QStringLiteral("viewsMedia.MediaView"));
        QQuickItem *valveRow = nullptr;
        QVERIFY(settled(window()));
        QVERIFY(ScreenHarness::waitFor([&] { return (valveRow = findItem(window(), QStringLiteral("channelRow0"))); }));
        tap(window(), valveRow);
        auto *channel = qobject_cast<viewsMedia::ChannelDetails *>(stack().current());
        QVERIFY(channel);
        // The first page holds 20 videos; the list must have them before it can be scrolled to its
        // end.
        QVERIFY(ScreenHarness::waitFor([&] { return channel->videosList()->count() == 20; }));
        picture(QStringLiteral("channel-uploads"));

        for (int page = 1; page <= 2; ++page) {
            QQuickItem *list = findItem(window(), QStringLiteral("videosList"));
            QVERIFY(list);
            // Until the new rows are laid out, the content may be no taller than the list, and the
            // end worked out below would not lie past its start.
            QVERIFY(ScreenHarness::waitFor([&] { return list->property("contentHeight").toReal() > list->height(); }));
            // The last scroll position is the content height less the visible height, counted from
            // originY, because a ListView may move its origin away from 0 as rows are created.
            const qreal end = list->property("contentHeight").toReal() - list->height()
                + list->property("originY").toReal();
            list->setProperty("contentY", end);
            // The channel has 48 uploads: page 1 gives min(48, 40) = 40 rows, page 2 gives min(48,
            // 60) = 48.
            QVERIFY(ScreenHarness::waitFor([&] { return channel->videosList()->count() == qMin(48, 20 * (page + 1)); }));
        }
        const QStringList pages = m_server->requests(QStringLiteral("ytUploads"));
        // One request on opening and one for each scroll; a fourth would mean the list asked again
        // for a page it had or went on past the end.
        QCOMPARE(pages.size(), 3);
        QVERIFY(pages.at(2).endsWith(QLatin1String("start-index=41")));

        tap(window(), findItem(window(), QStringLiteral("tab_playlistState")));
        QVERIFY(ScreenHarness::waitFor([&] { return findItem(window(), QStringLiteral("playlistRow3")) != nullptr; }));
        QTest::qWait(300); // the tab bar's highlight moving
        picture(QStringLiteral("channel-playlists"));
        stack().pop();
        QVERIFY(settled(window()));
        stack().pop();
        QVERIFY(settled(window()));
    }

    void searchResults()
    {
        stack().push(QStringLiteral("viewsMedia.SearchVideos"));
        auto *search = qobject_cast<viewsMedia::SearchVideos *>(stack().current());
        QVERIFY(search);
        QVERIFY(settled(window()));
        QQuickItem *field = findItem(window(), QStringLiteral("searchTxt"));
        QVERIFY(field);
        field->forceActiveFocus();
        for (const char key : {'c', 's', 'g', 'o'})
            QTest::keyClick(window(), key);
        // Checks that the keystrokes reached the screen's own property before the search is sent,
        // so a focus problem shows here and not as an odd query.
        QCOMPARE(search->searchTxt(), QStringLiteral("csgo"));
        QTest::keyClick(window(), Qt::Key_Return);
        QVERIFY(ScreenHarness::waitFor([&] { return search->searchList()->count() > 0; }));
        // The last request is the one just sent. The "&" after the term shows that the query ends
        // there and other parameters follow.
        QVERIFY(m_server->requests(QStringLiteral("ytSearch")).constLast().startsWith(QLatin1String("/feeds/api/videos?q=csgo&")));
        picture(QStringLiteral("search-results"));

        QQuickItem *row = findItem(window(), QStringLiteral("videoRow1"));
        QVERIFY(row);
        tap(window(), row);
        QVERIFY(search->popupOpen());
        // The pop-up opens at once, but its options are waited for.
        QVERIFY(ScreenHarness::waitFor([&] { return search->popup()->optionsList()->count() == 2; }));
        QTest::qWait(300); // the pop-up's opening animation
        picture(QStringLiteral("search-options"));
        // Leaves the screen while its pop-up is still open, so the transition must end in that
        // case too.
        stack().pop();
        QVERIFY(settled(window()));
    }
};

// Written out instead of using QTEST_MAIN because prepareProcess has to run before the application
// object exists.
int main(int argc, char **argv)
{
    app::prepareProcess(app::RunOptions{});
    QGuiApplication application(argc, argv);
    // Created after the application, so it is destroyed first, while the application its window
    // depends on is still there.
    MediaGuiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_media_gui.moc"
