// The media hub: its two lists, its menu, its three add pop-ups, and the official videos.
#include <QPointer>
#include <QStandardPaths>
#include <QTest>

#include "MediaTestSupport.h"
#include "services/YouTubeRequests.h"
#include "store/PercentEscape.h"
#include "viewsMedia/MediaView.h"
#include "viewsMedia/OfficialVideos.h"

using namespace media_tests;
using viewsMedia::MediaView;

namespace {

// Collects the shown labels in row order, so a test can compare a whole list at once, order and
// length included.
QStringList labels(const ui::RowListModel *list)
{
    QStringList result;
    for (int row = 0; row < list->count(); ++row)
        result.append(list->labelAt(row));
    return result;
}

// Writes the row straight to storage, past the pop-up. The name is escaped as a real save would do
// it, and the picture address is built from the user name, so tests can predict it.
void saveChannel(ScreenHarness &harness, const QString &user, const QString &name)
{
    harness.query(QStringLiteral("INSERT INTO users_ytchannels (channelID, channelName, thumbnail) VALUES (?, ?, ?)"),
                  {user, store::escape(name), QStringLiteral("http://pictures.test/%1.jpg").arg(user)});
}

// The playlist id is stored as given, already cut: no "PL" is taken off here.
void saveYoutubePlaylist(ScreenHarness &harness, const QString &playlistId, const QString &name)
{
    harness.query(QStringLiteral("INSERT INTO users_ytplaylists (playlistID, name) VALUES (?, ?)"),
                  {playlistId, store::escape(name)});
}

// No id is given, so SQLite numbers the rows: the first playlist saved in a fresh database gets 1,
// the second 2.
void saveOwnPlaylist(ScreenHarness &harness, const QString &name)
{
    harness.query(QStringLiteral("INSERT INTO users_playlists (name) VALUES (?)"), {store::escape(name)});
}

// Pushes the hub and waits for its first reload.
MediaView *openHub(ScreenHarness &harness, int expectedMediaRows = 1)
{
    // Gives null if the push fails or if the rows do not arrive in time, so one QVERIFY(hub) in
    // the test covers both.
    auto *hub = harness.push<MediaView>(QStringLiteral("viewsMedia.MediaView"));
    if (!hub)
        return nullptr;
    const bool loaded = ScreenHarness::waitFor([&] {
        // The built-in channel alone meets the first condition; the exact count is asked of the
        // media list, where the default of 1 stands for the official videos entry.
        return hub->channelList()->count() > 0 && hub->mediaList()->count() == expectedMediaRows;
    });
    return loaded ? hub : nullptr;
}

// Waits until the hub has read its lists again after `change` (the lists hold `channels` rows).
bool reloaded(MediaView *hub, int channels, int media)
{
    // Both counts include the built-in rows, so (1, 2) means no saved channel and one saved
    // playlist. The wait ends at once if the counts already match, so it proves a reload only
    // after a change that alters one of them.
    return ScreenHarness::waitFor(
        [&] { return hub->channelList()->count() == channels && hub->mediaList()->count() == media; });
}

} // namespace

// Each test builds its own harness with its own server and storage, so no saved row or fault
// passes from one test to another. The usual course is to save rows or set replies, open the hub,
// act through its methods, wait, and then compare lists, storage and requests. Storage has to be
// filled before openHub() if its first read is to find the rows.
class MediaHubTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void withNothingSaved()
    {
        ScreenHarness harness(mediaData());
        // Creates the tables before the hub reads them; the hub is then tested with tables that
        // exist but hold nothing.
        QVERIFY(harness.createDatabase());
        MediaView *hub = openHub(harness);
        QVERIFY(hub);
        QCOMPARE(hub->title(), QStringLiteral("Media"));
        QCOMPARE(hub->state(), QStringLiteral("State1"));
        QCOMPARE(labels(hub->channelList()), QStringList{QStringLiteral("Valve")});
        QCOMPARE(labels(hub->mediaList()), QStringList{QStringLiteral("Official Videos")});

        const QVariantMap valve = hub->channelList()->recordAt(0).toMap();
        QCOMPARE(valve.value(QStringLiteral("channelID")).toString(), QStringLiteral("valve"));
        QCOMPARE(valve.value(QStringLiteral("className")).toString(), QStringLiteral("ChannelDetails"));
        // The built-in channel does not come from storage, so its record has no row id; code that
        // handles channel records must not count on one.
        QVERIFY(!valve.contains(QStringLiteral("id")));
        QCOMPARE(valve.value(QStringLiteral("thumbnail")).toString(),
                 services::builtInChannelPicture(harness.settings()).toString());
        // The icon shown is the record's own thumbnail, so the two must not drift apart.
        QCOMPARE(hub->channelList()->iconAt(0), valve.value(QStringLiteral("thumbnail")).toString());
        MEDIA_VERIFY_PAGE_LOADS(harness);
    }

    // Rows saved in any order: channels in storage order, then the media list grouped by query.
    void listsInStorageOrder()
    {
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        // The three kinds are saved in mixed order on purpose, so the grouping seen below can only
        // come from the hub.
        saveOwnPlaylist(harness, QStringLiteral("Mine first"));
        saveYoutubePlaylist(harness, QStringLiteral("1A2B3C4D5E6F7A8B"), QStringLiteral("Saved one"));
        saveChannel(harness, QStringLiteral("zfgdata"), QStringLiteral("Zeta"));
        saveOwnPlaylist(harness, QStringLiteral("Mine second"));
        saveChannel(harness, QStringLiteral("alpha"), QStringLiteral("Alpha"));
        saveYoutubePlaylist(harness, QStringLiteral("46A2F8C9B36B6FE7"), QStringLiteral("Saved two"));

        // Five media rows: the official videos, two YouTube playlists and two own ones.
        MediaView *hub = openHub(harness, 5);
        QVERIFY(hub);
        // Zeta was saved before Alpha and stays before it, so a sort by name would fail here.
        QCOMPARE(labels(hub->channelList()),
                 (QStringList{QStringLiteral("Valve"), QStringLiteral("Zeta"), QStringLiteral("Alpha")}));
        // YouTube playlists come before own ones although "Mine first" was saved before all of
        // them; inside each group the order of saving holds.
        QCOMPARE(labels(hub->mediaList()),
                 (QStringList{QStringLiteral("Official Videos"), QStringLiteral("Saved one"), QStringLiteral("Saved two"),
                              QStringLiteral("Mine first"), QStringLiteral("Mine second")}));

        const QVariantMap zeta = hub->channelList()->recordAt(1).toMap();
        // Row 1 of the list is storage row 1 only because the built-in channel takes list row 0;
        // the two numbers are not the same thing in general.
        QCOMPARE(zeta.value(QStringLiteral("id")).toLongLong(), 1);
        QCOMPARE(zeta.value(QStringLiteral("channelID")).toString(), QStringLiteral("zfgdata"));
        QCOMPARE(zeta.value(QStringLiteral("thumbnail")).toString(), QStringLiteral("http://pictures.test/zfgdata.jpg"));

        const QVariantMap savedOne = hub->mediaList()->recordAt(1).toMap();
        // For a YouTube playlist "id" holds the playlist's id on YouTube as text, while an own
        // playlist below has its row number there. The className tells which of the two it is.
        QCOMPARE(savedOne.value(QStringLiteral("id")).toString(), QStringLiteral("1A2B3C4D5E6F7A8B"));
        QCOMPARE(savedOne.value(QStringLiteral("className")).toString(), QStringLiteral("YoutubePlaylist"));
        const QVariantMap mineSecond = hub->mediaList()->recordAt(4).toMap();
        // List row 4 carries id 2, the second row of its own table; ids are counted for each
        // table.
        QCOMPARE(mineSecond.value(QStringLiteral("id")).toLongLong(), 2);
        QCOMPARE(mineSecond.value(QStringLiteral("className")).toString(), QStringLiteral("PlaylistDetails"));
    }

    void namesShowAsTyped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("percent") << "100% pure";
        QTest::newRow("quotes") << "Bob's \"best\" 'frags'";
        QTest::newRow("non-ASCII") << "Ünïcode Жук été";
        // The name itself looks escaped. Stored as typed, or decoded once too often, it would show
        // as "AЖ".
        QTest::newRow("escape look-alike") << "%41%u0416";
    }
    void namesShowAsTyped()
    {
        QFETCH(QString, name);
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        saveChannel(harness, QStringLiteral("someone"), name);
        saveYoutubePlaylist(harness, QStringLiteral("X"), name);
        saveOwnPlaylist(harness, name);
        // Three rows: the official videos, then the YouTube playlist and the own one, both under
        // the same name.
        MediaView *hub = openHub(harness, 3);
        QVERIFY(hub);
        QCOMPARE(hub->channelList()->labelAt(1), name);
        QCOMPARE(hub->mediaList()->labelAt(1), name);
        QCOMPARE(hub->mediaList()->labelAt(2), name);
    }

    // Covers each kind of row, built-in and saved, on both tabs; the row number counts from the
    // built-in entry.
    void rowsPushTheirScreen_data()
    {
        QTest::addColumn<bool>("channelTab");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("built-in channel") << true << 0 << "viewsMedia.ChannelDetails" << "Valve";
        QTest::newRow("saved channel") << true << 1 << "viewsMedia.ChannelDetails" << "Zeta";
        QTest::newRow("official videos") << false << 0 << "viewsMedia.OfficialVideos" << "Official Videos";
        QTest::newRow("saved playlist") << false << 1 << "viewsMedia.YoutubePlaylist" << "Saved one";
        QTest::newRow("own playlist") << false << 2 << "viewsMedia.PlaylistDetails" << "Mine";
    }
    void rowsPushTheirScreen()
    {
        QFETCH(bool, channelTab);
        QFETCH(int, row);
        QFETCH(QString, kind);
        QFETCH(QString, title);
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        saveChannel(harness, QStringLiteral("zfgdata"), QStringLiteral("Zeta"));
        saveYoutubePlaylist(harness, QStringLiteral("1A2B3C4D5E6F7A8B"), QStringLiteral("Saved one"));
        saveOwnPlaylist(harness, QStringLiteral("Mine"));
        MediaView *hub = openHub(harness, 3);
        QVERIFY(hub);
        // Read before the row is opened, while the hub and its lists are certain to be there.
        const QVariant record = channelTab ? hub->channelList()->recordAt(row) : hub->mediaList()->recordAt(row);
        if (channelTab)
            hub->openChannel(row);
        else
            hub->openMedia(row);
        QCOMPARE(harness.stack().currentKind(), kind);
        // The pushed screen gets the whole record of the tapped row, so a field added to a row
        // reaches its screen as well.
        QCOMPARE(harness.current()->record(), record);
        QCOMPARE(harness.current()->title(), title);
    }

    void tabsSwitchState()
    {
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        MediaView *hub = openHub(harness);
        QVERIFY(hub);
        QCOMPARE(hub->tabs().size(), 2);
        hub->buttonBarHandler(1);
        QCOMPARE(hub->state(), QStringLiteral("playlistState"));
        // There are two tabs, so index 7 fits none and the state stays as it was.
        hub->buttonBarHandler(7);
        QCOMPARE(hub->state(), QStringLiteral("playlistState"));
        hub->buttonBarHandler(0);
        QCOMPARE(hub->state(), QStringLiteral("State1"));

        // Coming back to a rebuilt hub shows the channel tab again.
        hub->buttonBarHandler(1);
        hub->openMedia(0);
        harness.stack().pop();
        // The hub is fetched again because the old pointer may not be the screen that came back.
        auto *again = harness.current<MediaView>();
        QVERIFY(again);
        QCOMPARE(again->state(), QStringLiteral("State1"));
    }

    // The drop-down and the screen menu offer the same four entries.
    void menuEntries()
    {
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        MediaView *hub = openHub(harness);
        QVERIFY(hub);
        QCOMPARE(hub->menuEntries().size(), 4);

        hub->openCallout();
        QVERIFY(hub->calloutOpen());
        // Choosing an entry closes the drop-down and then acts.
        hub->triggerMenuEntry(1);
        QVERIFY(!hub->calloutOpen());
        QVERIFY(hub->playlistPopUpOpen());
        // The same entry works as a switch: a second choice closes the pop-up it opened.
        hub->triggerMenuEntry(1);
        QVERIFY(!hub->playlistPopUpOpen());
        hub->triggerMenuEntry(2);
        QVERIFY(hub->ytPlaylistPopUpOpen());
        hub->closeYTPopUp();
        hub->triggerMenuEntry(3);
        QVERIFY(hub->channelPopUpOpen());
        // Each pop-up has a flag of its own, so opening the channel pop-up must leave the other
        // two closed.
        QVERIFY(!hub->ytPlaylistPopUpOpen() && !hub->playlistPopUpOpen());
        MEDIA_VERIFY_PAGE_LOADS(harness);

        // Guarded because the push below may destroy the hub; a plain pointer could then be read
        // after its screen is gone.
        QPointer<MediaView> left = hub;
        hub->triggerMenuEntry(0);
        QCOMPARE(harness.stack().currentKind(), QStringLiteral("viewsMedia.SearchVideos"));
        // Search starts from nothing, so unlike a list row it hands over no record.
        QVERIFY(harness.current()->record().isNull());
        // Leaving closed the open pop-up.
        QVERIFY(left && !left->channelPopUpOpen());
    }

    void newPlaylistIsSaved_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        QTest::newRow("plain") << "Aces" << "Aces";
        // Quotes, spaces and the percent sign itself become % and two hex digits, so "100%" is
        // stored as "100%25" and can be decoded without doubt.
        QTest::newRow("quotes and percent") << "Bob's 100% \"clutch\"" << "Bob%27s%20100%25%20%22clutch%22";
        // Characters up to U+00FF take two digits, é being %E9; those above take %u and four, Ж
        // being %u0416.
        QTest::newRow("non-ASCII") << "été Ж" << "%E9t%E9%20%u0416";
        // An empty name is accepted and saved as an empty row.
        QTest::newRow("empty") << "" << "";
    }
    void newPlaylistIsSaved()
    {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        MediaView *hub = openHub(harness);
        QVERIFY(hub);
        hub->openPopUp();
        hub->playlistPopUp()->setPlaylistTxt(name);
        hub->playlistPopUp()->addPlaylist();
        QVERIFY(ScreenHarness::waitFor([&] { return !hub->playlistPopUpOpen(); }));
        // The pop-up closing does not mean the lists are ready; the reload is waited for
        // separately.
        QVERIFY(reloaded(hub, 1, 2));
        QCOMPARE(hub->mediaList()->labelAt(1), name);
        // Reads storage directly, since the label above is already decoded and would look right
        // even if the stored form were wrong.
        const QVariantList rows = harness.query(QStringLiteral("SELECT name FROM users_playlists"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().toMap().value(QStringLiteral("name")).toString(), stored);
    }

    // Closing without a save reads the lists again all the same.
    void cancelReloads()
    {
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        MediaView *hub = openHub(harness);
        QVERIFY(hub);
        hub->openPopUpYT();
        hub->ytPlaylistPopUp()->setVideoIDTxt(QStringLiteral("PL1A2B3C4D5E6F7A8B"));
        // Written behind the hub's back, so the row can appear in the list only if closing the
        // pop-up reads storage again.
        saveOwnPlaylist(harness, QStringLiteral("Made elsewhere"));
        hub->closeYTPopUp();
        QVERIFY(!hub->ytPlaylistPopUpOpen());
        QVERIFY(reloaded(hub, 1, 2));
        // An id was typed but never submitted, so closing must not save it.
        QVERIFY(harness.query(QStringLiteral("SELECT * FROM users_ytplaylists")).isEmpty());
        // The pop-up keeps its text while its screen lives.
        QCOMPARE(hub->ytPlaylistPopUp()->videoIDTxt(), QStringLiteral("PL1A2B3C4D5E6F7A8B"));
    }

    void youtubePlaylistIsSaved_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cutId");
        QTest::newRow("18 characters") << "PL1A2B3C4D5E6F7A8B" << "1A2B3C4D5E6F7A8B";
        // The typed id is cut to its third to twentieth character, and that shorter id is what
        // gets asked for and stored.
        QTest::newRow("34 characters") << "PLrAXtmErZgOeiKm4sgNOknGvNjby9efdf" << "rAXtmErZgOeiKm4sgN";
    }
    void youtubePlaylistIsSaved()
    {
        QFETCH(QString, typed);
        QFETCH(QString, cutId);
        // Mixes a percent sign, both kinds of quotes, an ampersand, a dash and non-ASCII letters,
        // so an error in reading the XML, escaping or decoding shows up.
        const QString title = QStringLiteral("Pro plays: 100% \"clutch\" – Ünïcode & 'quotes' Ж");
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        // The reply is filed under the cut id, not the typed one, and must be in place before
        // addVideo() sends the lookup.
        QVERIFY(harness.server().setReply(QStringLiteral("youtube/playlist/%1.xml").arg(cutId), playlistFeed(title)));
        MediaView *hub = openHub(harness);
        QVERIFY(hub);
        hub->openPopUpYT();
        hub->ytPlaylistPopUp()->setVideoIDTxt(typed);
        hub->ytPlaylistPopUp()->addVideo();
        // The pop-up closes by itself only when the lookup and the save have both succeeded; in
        // the tests for failures it stays open.
        QVERIFY(ScreenHarness::waitFor([&] { return !hub->ytPlaylistPopUpOpen(); }));
        QVERIFY(reloaded(hub, 1, 2));

        // Compares the full list of requests, so a second lookup would fail as well as a wrong id.
        QCOMPARE(harness.server().requests(QStringLiteral("ytPlaylist")),
                 QStringList{QStringLiteral("/feeds/api/playlists/%1?v=2").arg(cutId)});
        const QVariantList rows = harness.query(QStringLiteral("SELECT playlistID, name FROM users_ytplaylists"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().toMap().value(QStringLiteral("playlistID")).toString(), cutId);
        QCOMPARE(rows.first().toMap().value(QStringLiteral("name")).toString(), store::escape(title));
        // The title has gone from the feed through escaping into storage and back, and must be the
        // same at the end.
        QCOMPARE(hub->mediaList()->labelAt(1), title);
        QCOMPARE(hub->mediaList()->recordAt(1).toMap().value(QStringLiteral("id")).toString(), cutId);
    }

    // Each row ends without a save, by a fault of the server or by a reply that cannot be used.
    // The request column shows that the lookup was really sent.
    void youtubePlaylistNotSaved_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("request");
        using Fault = standin::StandInServer::Fault;
        const QString known = QStringLiteral("/feeds/api/playlists/1A2B3C4D5E6F7A8B?v=2");
        QTest::newRow("HTTP 500") << "PL1A2B3C4D5E6F7A8B" << int(Fault::Http500) << known;
        QTest::newRow("dropped connection") << "PL1A2B3C4D5E6F7A8B" << int(Fault::DropConnection) << known;
        QTest::newRow("malformed XML") << "PL1A2B3C4D5E6F7A8B" << int(Fault::MalformedXml) << known;
        QTest::newRow("empty body") << "PL1A2B3C4D5E6F7A8B" << int(Fault::EmptyBody) << known;
        QTest::newRow("not a feed") << "PL1A2B3C4D5E6F7A8B" << int(Fault::WrongRoot) << known;
        // No fault is set here: the server simply has no such playlist.
        QTest::newRow("unknown playlist") << "PLFFFFFFFFFFFFFFFF" << int(Fault::None)
                                          << "/feeds/api/playlists/FFFFFFFFFFFFFFFF?v=2";
        // The feed arrives and is readable, but without a title there is no name to save.
        QTest::newRow("feed without title") << "PLNOTITLE000000000" << int(Fault::None)
                                            << "/feeds/api/playlists/NOTITLE000000000?v=2";
        // Two characters or fewer cut to nothing; the lookup is sent all the same.
        QTest::newRow("two characters") << "PL" << int(Fault::None) << "/feeds/api/playlists/?v=2";
    }
    void youtubePlaylistNotSaved()
    {
        QFETCH(QString, typed);
        QFETCH(int, fault);
        QFETCH(QString, request);
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        harness.server().setFault(QStringLiteral("ytPlaylist"), standin::StandInServer::Fault(fault));
        MediaView *hub = openHub(harness);
        QVERIFY(hub);
        hub->openPopUpYT();
        hub->ytPlaylistPopUp()->setVideoIDTxt(typed);
        hub->ytPlaylistPopUp()->addVideo();
        // Must be true right after the call; otherwise the wait below would end before the lookup
        // had started and the checks would prove nothing.
        QVERIFY(hub->ytPlaylistPopUp()->busy());
        QVERIFY(ScreenHarness::waitFor([&] { return !hub->ytPlaylistPopUp()->busy(); }));
        // A dropped connection is tried once more by the network layer.
        QStringList sent = harness.server().requests().filter(QStringLiteral("/feeds/api/playlists/"));
        // A retry repeats the same address, so two equal requests fold into one and the comparison
        // holds for each row.
        sent.removeDuplicates();
        QCOMPARE(sent, QStringList{request});
        QVERIFY(hub->ytPlaylistPopUpOpen());
        // The typed id is kept, so the user can try again without typing it anew.
        QCOMPARE(hub->ytPlaylistPopUp()->videoIDTxt(), typed);
        QVERIFY(harness.query(QStringLiteral("SELECT * FROM users_ytplaylists")).isEmpty());
    }

    void channelIsSaved_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("channelID");
        QTest::addColumn<QString>("channelName");
        QTest::addColumn<QString>("thumbnailPath");
        // The thumbnail is given as a path only, because the host in front of it is the test
        // server's.
        QTest::newRow("real profile") << "zfgdata" << "zfgdata" << "zfgdata" << "/vi/66wj2g5yz0M/default.jpg";
        QTest::newRow("2008 profile") << "TestAccount" << "TestAccount" << "TestAccount"
                                      << "/vi/Bkhnvn1PIHs/default.jpg";
        // The stored user name is the reply's, not the typed one.
        QTest::newRow("name from the reply") << "quoted" << "QuotedUser" << "Ünï 100% \"Q\" 'x' Ж"
                                             << "/vi/quotedthumb/default.jpg";
    }
    // Follows one name through three places: the request carries the typed name, storage holds the
    // reply's user name and the escaped title, and the list shows the title decoded.
    void channelIsSaved()
    {
        QFETCH(QString, typed);
        QFETCH(QString, channelID);
        QFETCH(QString, channelName);
        QFETCH(QString, thumbnailPath);
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        MediaView *hub = openHub(harness);
        QVERIFY(hub);
        hub->openChannelPopup();
        hub->channelPopUp()->setVideoIDTxt(typed);
        hub->channelPopUp()->addVideo();
        QVERIFY(ScreenHarness::waitFor([&] { return !hub->channelPopUpOpen(); }));
        // The built-in channel and the new one make two; the media list keeps its one built-in
        // row.
        QVERIFY(reloaded(hub, 2, 1));

        // The typed name goes into the address unchanged, capitals included.
        QCOMPARE(harness.server().requests(QStringLiteral("ytUser")), QStringList{"/feeds/api/users/" + typed});
        const QVariantList rows = harness.query(QStringLiteral("SELECT * FROM users_ytchannels"));
        QCOMPARE(rows.size(), 1);
        const QVariantMap row = rows.first().toMap();
        QCOMPARE(row.value(QStringLiteral("channelID")).toString(), channelID);
        QCOMPARE(row.value(QStringLiteral("channelName")).toString(), store::escape(channelName));
        // Compared by its end, and the full value is printed on failure to show which picture was
        // stored.
        QVERIFY2(row.value(QStringLiteral("thumbnail")).toString().endsWith(thumbnailPath),
                 qPrintable(row.value(QStringLiteral("thumbnail")).toString()));
        QCOMPARE(hub->channelList()->labelAt(1), channelName);
        QCOMPARE(hub->channelList()->recordAt(1).toMap().value(QStringLiteral("channelID")).toString(), channelID);
    }

    void channelNotSaved_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("fault");
        using Fault = standin::StandInServer::Fault;
        QTest::newRow("HTTP 500") << "zfgdata" << int(Fault::Http500);
        QTest::newRow("truncated") << "zfgdata" << int(Fault::Truncated);
        QTest::newRow("not an entry") << "zfgdata" << int(Fault::WrongRoot);
        QTest::newRow("unknown user") << "nobody" << int(Fault::None);
        // The profile is found, but a channel without its own picture is turned down rather than
        // saved with an empty thumbnail.
        QTest::newRow("no picture of its own") << "nothumb" << int(Fault::None);
    }
    void channelNotSaved()
    {
        QFETCH(QString, typed);
        QFETCH(int, fault);
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        harness.server().setFault(QStringLiteral("ytUser"), standin::StandInServer::Fault(fault));
        MediaView *hub = openHub(harness);
        QVERIFY(hub);
        hub->openChannelPopup();
        hub->channelPopUp()->setVideoIDTxt(typed);
        hub->channelPopUp()->addVideo();
        QVERIFY(ScreenHarness::waitFor([&] { return !hub->channelPopUp()->busy(); }));
        // Shows that the lookup was really sent, so a pop-up that was never busy cannot pass the
        // wait above unnoticed.
        QCOMPARE(harness.server().requests(QStringLiteral("ytUser")).size(), 1);
        // The open pop-up is the sign of failure here, and the empty table shows that no partial
        // row was written.
        QVERIFY(hub->channelPopUpOpen());
        QVERIFY(harness.query(QStringLiteral("SELECT * FROM users_ytchannels")).isEmpty());
    }

    void sameChannelTwiceShowsTwice()
    {
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        MediaView *hub = openHub(harness);
        QVERIFY(hub);
        for (int saved = 1; saved <= 2; ++saved) {
            hub->openChannelPopup();
            hub->channelPopUp()->setVideoIDTxt(QStringLiteral("zfgdata"));
            hub->channelPopUp()->addVideo();
            QVERIFY(ScreenHarness::waitFor([&] { return !hub->channelPopUpOpen(); }));
            // The built-in channel plus the rows saved so far: 2 after the first pass, 3 after the
            // second. Waiting in each pass keeps the second save apart from the first reload.
            QVERIFY(reloaded(hub, 1 + saved, 1));
        }
        // A channel saved twice is neither refused nor merged; each save makes a row of its own.
        QCOMPARE(labels(hub->channelList()),
                 (QStringList{QStringLiteral("Valve"), QStringLiteral("zfgdata"), QStringLiteral("zfgdata")}));
    }

    // Needs no database: the videos come with the program, so the list is full right after the
    // push and is checked without a wait.
    void officialVideos()
    {
        ScreenHarness harness(mediaData());
        auto *videos = harness.push<viewsMedia::OfficialVideos>(QStringLiteral("viewsMedia.OfficialVideos"));
        QVERIFY(videos);
        QCOMPARE(videos->title(), QStringLiteral("Official Videos"));
        const ui::RowListModel *list = videos->myList();
        QVERIFY(list->count() >= 5);
        for (int row = 0; row < list->count(); ++row) {
            const QVariantMap item = list->recordAt(row).toMap();
            const QString videoId = item.value(QStringLiteral("videoID")).toString();
            // YouTube video ids have 11 characters, so a cut or padded entry in the built-in list
            // is caught here.
            QCOMPARE(videoId.size(), 11);
            // The title is shown through the message and the label stays empty, although the
            // record keeps the title under "label".
            QVERIFY(list->labelAt(row).isEmpty());
            QCOMPARE(list->messageAt(row), item.value(QStringLiteral("label")).toString());
            QVERIFY(!list->messageAt(row).isEmpty());
            // The picture address is not stored with the video but worked out from its id and the
            // current settings.
            QCOMPARE(list->iconAt(row), services::videoThumbnail(harness.settings(), videoId).toString());
        }
        MEDIA_VERIFY_PAGE_LOADS(harness);

        // Taken before playVideo() moves the stack on, while this screen's list is certain to be
        // there.
        const QVariantMap second = list->recordAt(1).toMap();
        videos->playVideo(1);
        QCOMPARE(harness.stack().currentKind(), QStringLiteral("viewsMedia.VideoDetails"));
        const QVariantMap record = harness.current()->record().toMap();
        QCOMPARE(record.value(QStringLiteral("title")), second.value(QStringLiteral("label")));
        // The key is "url", but it carries the bare video id, not an address; the record's "label"
        // likewise travels on as "title".
        QCOMPARE(record.value(QStringLiteral("url")), second.value(QStringLiteral("videoID")));
    }
};

QTEST_MAIN(MediaHubTest)
#include "tst_media_hub.moc"
