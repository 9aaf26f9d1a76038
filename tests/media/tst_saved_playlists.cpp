// A saved YouTube playlist and an own playlist: their lists, the add by ID, and both deletes.
#include <QStandardPaths>
#include <QTest>

#include "MediaTestSupport.h"
#include "services/YouTubeRequests.h"
#include "store/PercentEscape.h"
#include "viewsMedia/MediaView.h"
#include "viewsMedia/PlaylistDetails.h"
#include "viewsMedia/YoutubePlaylist.h"

using namespace media_tests;
using viewsMedia::PlaylistDetails;
using viewsMedia::YoutubePlaylist;
using Fault = standin::StandInServer::Fault;

namespace {

// The record a YouTube playlist screen is pushed with. Its label becomes the screen's title and
// its id goes unchanged into the feed's path, so the id is text here, unlike the numeric id of an
// own playlist.
QVariantMap youtubePlaylistRecord(const QString &playlistId)
{
    return {{QStringLiteral("label"), QStringLiteral("Saved")},
            {QStringLiteral("id"), playlistId},
            {QStringLiteral("className"), QStringLiteral("YoutubePlaylist")}};
}

// The id is the numeric row id from users_playlists. The label is handed over by the caller and
// need not match the stored name: the screen takes its title from this record.
QVariantMap ownPlaylistRecord(qint64 id, const QString &label)
{
    return {{QStringLiteral("label"), label},
            {QStringLiteral("id"), id},
            {QStringLiteral("className"), QStringLiteral("PlaylistDetails")}};
}

// Writes a video straight into the table, past the screens, in the form the screens expect: the
// name escaped, the author raw, the playlist's id as text. A name inserted without the escape
// would not stand for what the add by ID stores. Bound values let names with quotes through
// untouched.
void saveVideo(ScreenHarness &harness, const QString &videoId, const QString &playlistId, const QString &name,
               const QString &author)
{
    harness.query(QStringLiteral("INSERT INTO users_videos (videoID, playlistID, name, author) VALUES (?, ?, ?, ?)"),
                  {videoId, playlistId, store::escape(name), author});
}

// The query has no ORDER BY, so callers compare full rows where a single one is expected and
// otherwise look at the number of rows.
QVariantList videoRows(ScreenHarness &harness)
{
    return harness.query(QStringLiteral("SELECT videoID, playlistID, name, author FROM users_videos"));
}

// Opens an own playlist and waits for its list to hold the expected number of rows. A timeout
// comes back as null, because a QVERIFY in here could not end the calling test; callers therefore
// verify the pointer before using it.
PlaylistDetails *openOwnPlaylist(ScreenHarness &harness, qint64 id, int expectedRows)
{
    auto *playlist = harness.push<PlaylistDetails>(QStringLiteral("viewsMedia.PlaylistDetails"),
                                                   ownPlaylistRecord(id, QStringLiteral("Mine")));
    const bool loaded = ScreenHarness::waitFor([&] { return playlist->videosList()->count() == expectedRows; });
    return loaded ? playlist : nullptr;
}

// An own playlist opened with its pop-up: types `videoId` and saves.
void addById(PlaylistDetails *playlist, const QString &videoId)
{
    playlist->openPopUp();
    playlist->popup()->setVideoIDTxt(videoId);
    // This starts the lookup and returns before the reply is in. Callers wait for what follows:
    // the pop-up closing after a success, or its busy flag clearing after a failure.
    playlist->popup()->addVideo();
}

} // namespace

// Each test builds its own harness, so request lists and screen stacks do not carry over from one
// test to the next. The playlist ids 1 and 2 used below follow from the order of the inserts into
// a new database; adding or reordering inserts changes which playlist an id means.
class SavedPlaylistsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test. Test mode points the standard writable
    // locations at separate test directories, so it has to be on before a harness asks for a path.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void youtubePlaylistFeed()
    {
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        auto *playlist = harness.push<YoutubePlaylist>(QStringLiteral("viewsMedia.YoutubePlaylist"),
                                                       youtubePlaylistRecord(QStringLiteral("1A2B3C4D5E6F7A8B")));
        QVERIFY(playlist);
        QCOMPARE(playlist->title(), QStringLiteral("Saved"));
        // Looked at before any waiting: opening the screen must itself start the load.
        QVERIFY(playlist->myBusy());
        QVERIFY(ScreenHarness::waitFor([&] { return playlist->myList()->count() == 3; }));
        // No second wait here, so the busy flag must already be down when the rows are seen.
        QVERIFY(!playlist->myBusy());
        // Comparing the whole list shows two things at once: the id reached the path unchanged,
        // and the feed was asked for once.
        QCOMPARE(harness.server().requests(QStringLiteral("ytPlaylist")),
                 QStringList{QStringLiteral("/feeds/api/playlists/1A2B3C4D5E6F7A8B?v=2")});
        QCOMPARE(playlist->myList()->labelAt(1), QStringLiteral("Nuke \"B\" site"));
        MEDIA_VERIFY_PAGE_LOADS(harness);

        const QString videoId = QStringLiteral("1Z1hhN7EmP-");
        // The expected address comes from the same service function and settings the program uses,
        // so the test does not depend on the thumbnail host.
        QCOMPARE(playlist->myList()->iconAt(2), services::videoThumbnail(harness.settings(), videoId).toString());
        playlist->playVideo(2);
        // The record's url holds the bare video ID, not an address; the player builds the address
        // from it. The title keeps its percent sign and quotes unescaped.
        QCOMPARE(harness.current()->record().toMap(),
                 (QVariantMap{{QStringLiteral("title"), QStringLiteral("Mirage 100% 'A' split")},
                              {QStringLiteral("url"), videoId}}));
    }

    void youtubePlaylistFails_data()
    {
        // The fault travels as an int and is cast back in the test, so the enum need not be known
        // to Qt's meta-type system.
        QTest::addColumn<int>("fault");
        QTest::newRow("HTTP 500") << int(Fault::Http500);
        QTest::newRow("malformed") << int(Fault::MalformedXml);
        QTest::newRow("dropped") << int(Fault::DropConnection);
    }
    void youtubePlaylistFails()
    {
        QFETCH(int, fault);
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        // Must come before the push, which already sends the request.
        harness.server().setFault(QStringLiteral("ytPlaylist"), Fault(fault));
        auto *playlist = harness.push<YoutubePlaylist>(QStringLiteral("viewsMedia.YoutubePlaylist"),
                                                       youtubePlaylistRecord(QStringLiteral("1A2B3C4D5E6F7A8B")));
        // Waits for the busy flag, not for the count: the list is empty before the failure as well
        // as after it, so a wait for zero rows would prove nothing.
        QVERIFY(ScreenHarness::waitFor([&] { return !playlist->myBusy(); }));
        QCOMPARE(playlist->myList()->count(), 0);
    }

    // Saved twice, the playlist is listed twice; deleting it from either entry removes both.
    void deleteYoutubePlaylist()
    {
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        for (const char *id : {"1A2B3C4D5E6F7A8B", "46A2F8C9B36B6FE7", "1A2B3C4D5E6F7A8B"})
            harness.query(QStringLiteral("INSERT INTO users_ytplaylists (playlistID, name) VALUES (?, ?)"),
                          {QString::fromLatin1(id), QStringLiteral("P")});
        auto *hub = harness.push<viewsMedia::MediaView>(QStringLiteral("viewsMedia.MediaView"));
        // Three saved entries and one fixed row make 4. The fixed row comes first, so row 3 is the
        // third insert, the second copy of the playlist.
        QVERIFY(ScreenHarness::waitFor([&] { return hub->mediaList()->count() == 4; }));
        hub->openMedia(3);
        auto *playlist = harness.current<YoutubePlaylist>();
        QVERIFY(playlist);
        playlist->deletePlaylist();
        // Asking for the current screen as a given type yields null while another type is on top,
        // which makes it a test for being back at the hub.
        QVERIFY(ScreenHarness::waitFor([&] { return harness.current<viewsMedia::MediaView>() != nullptr; }));
        // Taken again from the stack, since the pointer from before the visit need not be the
        // screen now shown.
        hub = harness.current<viewsMedia::MediaView>();
        // From 4 rows to 2: both copies are gone, the fixed row and the other playlist stay.
        QVERIFY(ScreenHarness::waitFor([&] { return hub->mediaList()->count() == 2; }));
        const QVariantList left = harness.query(QStringLiteral("SELECT playlistID FROM users_ytplaylists"));
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().toMap().value(QStringLiteral("playlistID")).toString(), QStringLiteral("46A2F8C9B36B6FE7"));
    }

    void ownPlaylistLists()
    {
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase({QStringLiteral("INSERT INTO users_playlists (name) VALUES ('One')"),
                                        QStringLiteral("INSERT INTO users_playlists (name) VALUES ('Two')")}));
        saveVideo(harness, QStringLiteral("aaaaaaaaaaa"), QStringLiteral("2"), QStringLiteral("First"), QStringLiteral("ann"));
        // Belongs to playlist 1 and sits between the two videos of playlist 2. A list that ignored
        // the playlist's id would show three rows and the wait for two would fail.
        saveVideo(harness, QStringLiteral("bbbbbbbbbbb"), QStringLiteral("1"), QStringLiteral("Other"), QStringLiteral("bob"));
        saveVideo(harness, QStringLiteral("ccccccccccc"), QStringLiteral("2"), QStringLiteral("100% l'été \"Ж\""),
                  QStringLiteral("Ünï"));
        PlaylistDetails *playlist = openOwnPlaylist(harness, 2, 2);
        QVERIFY(playlist);
        // The database calls playlist 2 'Two'; the title shown is the label from the record.
        QCOMPARE(playlist->title(), QStringLiteral("Mine"));
        const ui::RowListModel *list = playlist->videosList();
        QCOMPARE(list->labelAt(0), QStringLiteral("First"));
        QCOMPARE(list->messageAt(0), QStringLiteral("by ann"));
        // Stored escaped by saveVideo and shown as typed: the percent sign, both kinds of quotes
        // and the non-ASCII letters must survive the way there and back.
        QCOMPARE(list->labelAt(1), QStringLiteral("100% l'été \"Ж\""));
        QCOMPARE(list->messageAt(1), QStringLiteral("by Ünï"));
        QCOMPARE(list->iconAt(1), services::videoThumbnail(harness.settings(), QStringLiteral("ccccccccccc")).toString());
        MEDIA_VERIFY_PAGE_LOADS(harness);

        // Choosing a row opens the player with the unescaped title and the bare video ID.
        playlist->changeHandler(1);
        QCOMPARE(harness.current()->record().toMap(),
                 (QVariantMap{{QStringLiteral("title"), QStringLiteral("100% l'été \"Ж\"")},
                              {QStringLiteral("url"), QStringLiteral("ccccccccccc")}}));
    }

    void ownPlaylistMenu()
    {
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase({QStringLiteral("INSERT INTO users_playlists (name) VALUES ('One')")}));
        PlaylistDetails *playlist = openOwnPlaylist(harness, 1, 0);
        QVERIFY(playlist);
        // By position, entry 0 opens the video search, entry 1 the pop-up for adding by ID, and
        // entry 2 deletes the playlist. The tests trigger entries by number, so a new order in the
        // menu means new numbers here and in deleteOwnPlaylist.
        QCOMPARE(playlist->menuEntries().size(), 3);
        playlist->openCallout();
        playlist->triggerMenuEntry(1);
        // Choosing an entry also closes the menu it was chosen from.
        QVERIFY(!playlist->calloutOpen());
        QVERIFY(playlist->popupOpen());
        // The pop-up must know the opened playlist's id before a video is saved, as that id goes
        // into the new row.
        QCOMPARE(playlist->popup()->playlistID(), 1);
        MEDIA_VERIFY_PAGE_LOADS(harness);
        // The same entry works as a switch: with the pop-up open, it closes it.
        playlist->triggerMenuEntry(1);
        QVERIFY(!playlist->popupOpen());
        playlist->triggerMenuEntry(0);
        QCOMPARE(harness.stack().currentKind(), QStringLiteral("viewsMedia.SearchVideos"));
    }

    // The stored ID is the typed one; title (escaped) and author (raw) come from the reply.
    void addVideoById_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("author");
        QTest::newRow("real entry") << "UMFI1hdm96E" << "\"Crazy (Gnarles Barkley)\" - Acoustic Cover" << "davidchoimusic";
        // This title holds what escaping has to deal with, namely a percent sign, quotes and
        // letters outside ASCII, and the author shows that non-ASCII text is stored raw.
        QTest::newRow("escape-worthy title") << "Pct0Quote0X" << "100% \"pure\" l'été Ж" << "Ünï Author";
    }
    void addVideoById()
    {
        QFETCH(QString, typed);
        QFETCH(QString, title);
        QFETCH(QString, author);
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase({QStringLiteral("INSERT INTO users_playlists (name) VALUES ('One')"),
                                        QStringLiteral("INSERT INTO users_playlists (name) VALUES ('Two')")}));
        // Playlist 2 is opened, not the first one, so a row saved under a fixed or default id of 1
        // would be noticed.
        PlaylistDetails *playlist = openOwnPlaylist(harness, 2, 0);
        QVERIFY(playlist);
        addById(playlist, typed);
        QVERIFY(ScreenHarness::waitFor([&] { return !playlist->popupOpen(); }));
        // A wait of its own: the pop-up being closed does not yet mean that the list has been read
        // again with the new row.
        QVERIFY(ScreenHarness::waitFor([&] { return playlist->videosList()->count() == 1; }));
        QCOMPARE(harness.server().requests(QStringLiteral("ytVideo")),
                 QStringList{QStringLiteral("/feeds/api/videos/%1?v=2").arg(typed)});
        // The whole row is compared, so an escaped author or an unescaped title fails here even if
        // the list happened to look right.
        QCOMPARE(videoRows(harness),
                 (QVariantList{QVariantMap{{QStringLiteral("videoID"), typed},
                                           {QStringLiteral("playlistID"), QStringLiteral("2")},
                                           {QStringLiteral("name"), store::escape(title)},
                                           {QStringLiteral("author"), author}}}));
        QCOMPARE(playlist->videosList()->labelAt(0), title);
    }

    void sameVideoTwice()
    {
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase({QStringLiteral("INSERT INTO users_playlists (name) VALUES ('One')")}));
        PlaylistDetails *playlist = openOwnPlaylist(harness, 1, 0);
        QVERIFY(playlist);
        for (int added = 1; added <= 2; ++added) {
            addById(playlist, QStringLiteral("UMFI1hdm96E"));
            // Each round ends with its row in the list, 1 and then 2, before the pop-up is opened
            // again. Without the wait the second add could meet the first one still running.
            QVERIFY(ScreenHarness::waitFor([&] { return playlist->videosList()->count() == added; }));
        }
        QCOMPARE(videoRows(harness).size(), 2);
    }

    void addVideoNotSaved_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("fault");
        QTest::newRow("HTTP 500") << "UMFI1hdm96E" << int(Fault::Http500);
        QTest::newRow("empty body") << "UMFI1hdm96E" << int(Fault::EmptyBody);
        QTest::newRow("not an entry") << "UMFI1hdm96E" << int(Fault::WrongRoot);
        // With no fault set, the typed ID itself leads to the failure: the server answers in its
        // usual way, but the reply gives no complete video. The last row does the same with an
        // entry that has no author.
        QTest::newRow("unknown video") << "00000000000" << int(Fault::None);
        QTest::newRow("entry without author") << "NoAuthor001" << int(Fault::None);
    }
    void addVideoNotSaved()
    {
        QFETCH(QString, typed);
        QFETCH(int, fault);
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase({QStringLiteral("INSERT INTO users_playlists (name) VALUES ('One')")}));
        harness.server().setFault(QStringLiteral("ytVideo"), Fault(fault));
        PlaylistDetails *playlist = openOwnPlaylist(harness, 1, 0);
        QVERIFY(playlist);
        addById(playlist, typed);
        // Seen before any waiting, this shows the lookup has started; otherwise the wait below
        // could pass at once without a reply having been handled.
        QVERIFY(playlist->popup()->busy());
        QVERIFY(ScreenHarness::waitFor([&] { return !playlist->popup()->busy(); }));
        // A failure is not followed by a second attempt.
        QCOMPARE(harness.server().requests(QStringLiteral("ytVideo")).size(), 1);
        // The pop-up stays open with the typed ID in it, so the user can correct it or try again.
        QVERIFY(playlist->popupOpen());
        QCOMPARE(playlist->popup()->videoIDTxt(), typed);
        QVERIFY(videoRows(harness).isEmpty());
    }

    // Cancelling reads the list again; a lookup still on its way is dropped.
    void cancelAddVideo()
    {
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase({QStringLiteral("INSERT INTO users_playlists (name) VALUES ('One')")}));
        // The reply is held until the harness stops the server: the lookup is surely on its way.
        harness.server().setFault(QStringLiteral("ytVideo"), Fault::Delay, 600000);
        PlaylistDetails *playlist = openOwnPlaylist(harness, 1, 0);
        QVERIFY(playlist);
        addById(playlist, QStringLiteral("UMFI1hdm96E"));
        // Waits until the server has received the request. Closing the pop-up earlier might cancel
        // a lookup that was never sent, which is a different case.
        QVERIFY(ScreenHarness::waitFor(
            [&] { return harness.server().requests(QStringLiteral("ytVideo")).size() == 1; }));
        QVERIFY(playlist->popup()->busy());
        // Stored behind the screen's back while the list is already loaded. It can appear below
        // only if closing the pop-up reads the list again.
        saveVideo(harness, QStringLiteral("ddddddddddd"), QStringLiteral("1"), QStringLiteral("Elsewhere"), QString());
        playlist->closePopUp();
        QVERIFY(!playlist->popupOpen());
        // The flag must drop at once on closing, with no wait, although the server still holds its
        // reply.
        QVERIFY(!playlist->popup()->busy());
        QVERIFY(ScreenHarness::waitFor([&] { return playlist->videosList()->count() == 1; }));
        QCOMPARE(playlist->videosList()->labelAt(0), QStringLiteral("Elsewhere"));
        // The one row is the video inserted above; the dropped lookup has stored nothing.
        QCOMPARE(videoRows(harness).size(), 1);
    }

    // Deleting an own playlist leaves its videos' rows.
    void deleteOwnPlaylist()
    {
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase({QStringLiteral("INSERT INTO users_playlists (name) VALUES ('One')"),
                                        QStringLiteral("INSERT INTO users_playlists (name) VALUES ('Two')")}));
        saveVideo(harness, QStringLiteral("aaaaaaaaaaa"), QStringLiteral("1"), QStringLiteral("Kept"), QString());
        auto *hub = harness.push<viewsMedia::MediaView>(QStringLiteral("viewsMedia.MediaView"));
        // One fixed row plus the playlists 'One' and 'Two'. Row 1 is therefore 'One', whose id is
        // 1, the id the saved video names.
        QVERIFY(ScreenHarness::waitFor([&] { return hub->mediaList()->count() == 3; }));
        hub->openMedia(1);
        auto *playlist = harness.current<PlaylistDetails>();
        QVERIFY(playlist);
        // Makes sure the playlist really showed its video before it is deleted, so the row counted
        // at the end is known to have belonged to it.
        QVERIFY(ScreenHarness::waitFor([&] { return playlist->videosList()->count() == 1; }));
        playlist->triggerMenuEntry(2);
        QVERIFY(ScreenHarness::waitFor([&] { return harness.current<viewsMedia::MediaView>() != nullptr; }));
        hub = harness.current<viewsMedia::MediaView>();
        QVERIFY(ScreenHarness::waitFor([&] { return hub->mediaList()->count() == 2; }));
        // 'Two' has moved up into the row 'One' had.
        QCOMPARE(hub->mediaList()->labelAt(1), QStringLiteral("Two"));
        QCOMPARE(videoRows(harness).size(), 1);
    }

    // The videos of a deleted playlist stay stored under its id: a playlist made afterwards
    // must start empty rather than inherit them.
    void newPlaylistAfterDeleteStartsEmpty()
    {
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase({QStringLiteral("INSERT INTO users_playlists (name) VALUES ('Old')")}));
        saveVideo(harness, QStringLiteral("aaaaaaaaaaa"), QStringLiteral("1"), QStringLiteral("Left behind"), QString());
        // Removes the playlist directly, leaving the table empty with a video still naming id 1.
        // An id chosen as the highest present one plus one would start at 1 again.
        harness.query(QStringLiteral("DELETE FROM users_playlists WHERE id = 1"));
        auto *hub = harness.push<viewsMedia::MediaView>(QStringLiteral("viewsMedia.MediaView"));
        // With no playlists stored, the hub shows its fixed row alone.
        QVERIFY(ScreenHarness::waitFor([&] { return hub->mediaList()->count() == 1; }));
        hub->openPopUp();
        hub->playlistPopUp()->setPlaylistTxt(QStringLiteral("Fresh"));
        hub->playlistPopUp()->addPlaylist();
        QVERIFY(ScreenHarness::waitFor([&] { return hub->mediaList()->count() == 2; }));
        const QVariantList rows = harness.query(QStringLiteral("SELECT id FROM users_playlists WHERE name = 'Fresh'"));
        QCOMPARE(rows.size(), 1);
        const qint64 id = rows.constFirst().toMap().value(QStringLiteral("id")).toLongLong();
        QCOMPARE(id, 2); // not 1, the id the left-behind video still names
    }
};

// Supplies main() and runs the private slots as tests. The include after it is needed because a
// class with Q_OBJECT is declared in a .cpp file, so its generated code has to be compiled in
// here.
QTEST_MAIN(SavedPlaylistsTest)
#include "tst_saved_playlists.moc"
