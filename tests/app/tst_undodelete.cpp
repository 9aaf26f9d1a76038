// A delete is one tap: the list it pops back to offers, for a few seconds, to put the deleted
// rows back as they were.
#include <QtTest>

#include "support/ScreenHarness.h"
#include "ui/RowListModel.h"
#include "ui/SummaryScreen.h"
#include "ui/UndoBar.h"
#include "viewsMedia/ChannelDetails.h"
#include "viewsMedia/MediaView.h"
#include "viewsMedia/PlaylistDetails.h"
#include "viewsMedia/YoutubePlaylist.h"
#include "viewsNews/NewsView.h"
#include "viewsNews/RSSView.h"
#include "viewsStats/StatsView.h"
#include "viewsTools/GroupDetails.h"
#include "viewsTools/GroupsView.h"

using testing_support::ScreenHarness;

namespace {

// Selects the rows, the list and the way to the delete. A new value needs a branch in caseOf() and
// openAndDelete(), a row in addCases(), and a look at listOf() and the row count in deleteOne().
enum class Saved { Group, Feed, Profile, Channel, YoutubePlaylist, OwnPlaylist };

struct Case
{
    // Pushed to begin with, and expected on top again after the delete and after the undo.
    QString listKind;
    // Joined into the SELECT text as it is, so it must be a plain table name.
    QString table;
    QStringList rows;  // inserts, the deleted thing saved twice around another
    int openRow;       // the row of the list that opens the thing deleted
    QString undoText;
    QString dataDir = {};  // the stand-in's; the demo's when empty
};

Case caseOf(Saved saved)
{
    switch (saved) {
    case Saved::Group:
        // The first and third inserts share a groupID, with another group between them. The
        // escapes in the values must come back exactly as stored: 'Hi%25' may not return as 'Hi%'.
        return {"viewsTools.GroupsView", "users_groups",
                {"INSERT INTO users_groups (groupID, avatarFull, groupName, groupURL, groupHeadline) "
                 "VALUES ('103582791429521412', 'http://127.0.0.1:1/a.jpg', 'Valve%20%u0416', 'valve', 'Hi%25')",
                 "INSERT INTO users_groups (groupID, avatarFull, groupName, groupURL, groupHeadline) "
                 "VALUES ('103582791433980119', '', 'Other', 'other', '')",
                 "INSERT INTO users_groups (groupID, avatarFull, groupName, groupURL, groupHeadline) "
                 "VALUES ('103582791429521412', 'http://127.0.0.1:1/a.jpg', 'Valve%20%u0416', 'valve', 'Hi%25')"},
                0, "Group deleted"};
    case Saved::Feed:
        // Three rows of the news list do not come from this table, so two saved feeds make five
        // rows and row 3 opens a saved one.
        return {"viewsNews.NewsView", "users_rss",
                {"INSERT INTO users_rss (name, description, url) VALUES ('First', 'One%27s', 'http://127.0.0.1:1/a')",
                 "INSERT INTO users_rss (name, description, url) VALUES ('Second', '', 'http://127.0.0.1:1/b')"},
                3, "Feed deleted"};
    case Saved::Profile:
        // Two rows share a steamID but differ in customURL, so an undo that wrote one of them
        // twice would be noticed. The doubled quote is SQL for a single one, and the name also
        // holds a non-ASCII letter.
        return {"viewsStats.StatsView", "users_profile",
                {"INSERT INTO users_profile (avatarURL, customURL, steamID) VALUES ('a', 'Zo\u00eb O''Brien', '76561198092006615')",
                 "INSERT INTO users_profile (avatarURL, customURL, steamID) VALUES ('b', 'Other', '76561198092006619')",
                 "INSERT INTO users_profile (avatarURL, customURL, steamID) VALUES ('a', 'Twice', '76561198092006615')"},
                0, "Profile deleted", QStringLiteral(VORANDEL_TEST_DATA "/stats/standin")};
    case Saved::Channel:
        return {"viewsMedia.MediaView", "users_ytchannels",
                {"INSERT INTO users_ytchannels (channelID, channelName, thumbnail) VALUES ('zfgdata', 'Zeta', 't')",
                 "INSERT INTO users_ytchannels (channelID, channelName, thumbnail) VALUES ('other', 'Other', '')"},
                1, "Channel deleted"};
    case Saved::YoutubePlaylist:
        // The hub's list has one row beyond the saved ones: three inserts make four rows.
        return {"viewsMedia.MediaView", "users_ytplaylists",
                {"INSERT INTO users_ytplaylists (playlistID, name) VALUES ('1A2B3C4D5E6F7A8B', 'P%25')",
                 "INSERT INTO users_ytplaylists (playlistID, name) VALUES ('46A2F8C9B36B6FE7', 'Q')",
                 "INSERT INTO users_ytplaylists (playlistID, name) VALUES ('1A2B3C4D5E6F7A8B', 'P%25')"},
                1, "Playlist deleted"};
    case Saved::OwnPlaylist:
        return {"viewsMedia.MediaView", "users_playlists",
                {"INSERT INTO users_playlists (name) VALUES ('Mine')", "INSERT INTO users_playlists (name) VALUES ('Yours')"},
                1, "Playlist deleted"};
    }
    // Each enumerator returns above; a value outside the enum would get an empty case.
    return {};
}

// The type of the screen picks the list; `saved` matters only on the media hub, which has two. Any
// other screen, or none, gives null, so a caller that polls while screens change must test for it.
ui::RowListModel *listOf(ui::Screen *screen, Saved saved)
{
    if (auto *groups = qobject_cast<viewsTools::GroupsView *>(screen))
        return groups->groupsList();
    if (auto *news = qobject_cast<viewsNews::NewsView *>(screen))
        return news->newsList();
    if (auto *stats = qobject_cast<viewsStats::StatsView *>(screen))
        return stats->usersList();
    // Both sorts of playlist are read from mediaList; only channels have their own list.
    if (auto *hub = qobject_cast<viewsMedia::MediaView *>(screen))
        return saved == Saved::Channel ? hub->channelList() : hub->mediaList();
    return nullptr;
}

// Keeps the order of the rows, so comparing two results checks places as well as names.
QStringList labelsOf(const ui::RowListModel &list)
{
    QStringList labels;
    for (int row = 0; row < list.count(); ++row)
        labels.append(list.labelAt(row));
    return labels;
}

// Opens the saved thing from its list screen and deletes it from there.
bool openAndDelete(ScreenHarness &h, Saved saved, int row)
{
    // Taken before the detail screen is pushed. The casts below rely on the list screen that
    // belongs to `saved` being on top.
    ui::Screen *list = h.current();
    switch (saved) {
    case Saved::Group:
        qobject_cast<viewsTools::GroupsView *>(list)->openGroup(row);
        h.current<viewsTools::GroupDetails>()->deleteUserGroup();
        return true;
    case Saved::Feed:
        // The comma expression drops whatever deleteRSS() returns and yields true, so the result
        // is false only when the wait fails, and then nothing has been deleted.
        qobject_cast<viewsNews::NewsView *>(list)->openSource(row);
        // It deletes on the connection it opens to list the feed.
        return ScreenHarness::waitFor([&] { return !h.current<viewsNews::RSSView>()->myBusy(); }) &&
               (h.current<viewsNews::RSSView>()->deleteRSS(), true);
    case Saved::Profile: {
        // The profile opens from the values of the list's own record, not from a row number. Mind
        // the argument order: steamID, avatarURL, customURL, unlike the columns of the inserts.
        const QVariantMap record = listOf(list, saved)->recordAt(row).toMap();
        qobject_cast<viewsStats::StatsView *>(list)->gotoCSSProfile(
            record.value("steamID").toString(), record.value("avatarURL").toString(), record.value("customURL").toString());
        auto *summary = h.current<ui::SummaryScreen>();
        // The delete waits until the summary has enabled its list; if that never comes, the
        // profile is left alone and the case fails.
        if (!ScreenHarness::waitFor([&] { return summary->listEnabled(); }))
            return false;
        summary->deleteUserProfile();
        return true;
    }
    case Saved::Channel:
        qobject_cast<viewsMedia::MediaView *>(list)->openChannel(row);
        h.current<viewsMedia::ChannelDetails>()->deleteChannel();
        return true;
    case Saved::YoutubePlaylist:
        qobject_cast<viewsMedia::MediaView *>(list)->openMedia(row);
        h.current<viewsMedia::YoutubePlaylist>()->deletePlaylist();
        return true;
    case Saved::OwnPlaylist:
        // The row is one further than openRow: 1 + 1 = 2, the last of the three rows that
        // deleteOne() waited for.
        qobject_cast<viewsMedia::MediaView *>(list)->openMedia(row + 1);
        h.current<viewsMedia::PlaylistDetails>()->deletePlaylist();
        return true;
    }
    return false;
}

} // namespace

// Lets QTest keep a Saved in a QVariant, which addColumn and QFETCH need. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(Saved)

class UndoDeleteTest : public QObject
{
    Q_OBJECT

private:
    // What the table and the list held before the delete, for the undo test to compare with
    // afterwards.
    struct Deleted
    {
        QVariantList rowsBefore;
        QStringList labelsBefore;
    };

    // Lists, opens, deletes; back on the list, the rows are gone and the bar offers them back.
    static bool deleteOne(ScreenHarness &h, Saved saved, const Case &c, Deleted &deleted)
    {
        // The rows are saved before the list screen is pushed, so that it finds them when it
        // loads.
        if (!h.createDatabase(c.rows))
            return false;
        // Sorted by id, so two results can be compared as whole lists, ids included.
        const QString all = QStringLiteral("SELECT * FROM ") + c.table + QStringLiteral(" ORDER BY id");
        deleted.rowsBefore = h.query(all);
        h.push(c.listKind);
        ui::RowListModel *list = listOf(h.current(), saved);
        // The full count to wait for: 3 for the groups, 3 + 2 = 5 for the feeds, 1 + 2 = 3 for the
        // channels, 1 + 3 = 4 for the YouTube playlists. Taking the labels from a half-filled list
        // would spoil the later comparison.
        const int shown = saved == Saved::Channel ? 1 + int(c.rows.size())
                        : saved == Saved::Feed    ? 3 + int(c.rows.size())
                        : saved == Saved::Group || saved == Saved::Profile ? int(c.rows.size())
                                                  : 1 + int(c.rows.size());
        if (!ScreenHarness::waitFor([&] { return list->count() == shown; }))
            return false;
        deleted.labelsBefore = labelsOf(*list);
        if (!openAndDelete(h, saved, c.openRow))
            return false;
        // Both are needed: the list is back on top and the offer is up. Either alone could hold
        // while the other is still to come.
        if (!ScreenHarness::waitFor([&] { return h.stack().currentKind() == c.listKind && h.stack().undoBar()->shown(); }))
            return false;
        // Only asks that some rows went; what exactly returns is compared in the undo test.
        return h.query(all).size() < deleted.rowsBefore.size();
    }

    // Shared by both data-driven tests, so each kind is tried with the offer taken and with the
    // offer lapsed.
    static void addCases()
    {
        QTest::addColumn<Saved>("saved");
        QTest::newRow("group saved twice") << Saved::Group;
        QTest::newRow("feed") << Saved::Feed;
        QTest::newRow("profile saved twice") << Saved::Profile;
        QTest::newRow("channel") << Saved::Channel;
        QTest::newRow("YouTube playlist saved twice") << Saved::YoutubePlaylist;
        QTest::newRow("own playlist") << Saved::OwnPlaylist;
    }

private slots:
    // QTest pairs this with the test by its _data ending and runs the test once for each row.
    void undoPutsTheSameRowsBack_data() { addCases(); }
    void undoPutsTheSameRowsBack()
    {
        QFETCH(Saved, saved);
        const Case c = caseOf(saved);
        ScreenHarness h(c.dataDir);
        Deleted deleted;
        QVERIFY(deleteOne(h, saved, c, deleted));
        ui::UndoBar *bar = h.stack().undoBar();
        QCOMPARE(bar->text(), c.undoText);
        QVERIFY(bar->timer().isActive());
        QCOMPARE(bar->timer().interval(), ui::UndoBar::offerMs);

        bar->undo();
        // The bar hides at once, while the rows may still be on their way back; hence the waits
        // that follow.
        QVERIFY(!bar->shown());
        const QString all = QStringLiteral("SELECT * FROM ") + c.table + QStringLiteral(" ORDER BY id");
        QVERIFY(ScreenHarness::waitFor([&] { return h.query(all) == deleted.rowsBefore; }));
        // The list on screen shows them again, where they were.
        QVERIFY(ScreenHarness::waitFor([&] {
            // Asked for on each poll, as the screen may change meanwhile; null just means to try
            // again.
            ui::RowListModel *list = listOf(h.current(), saved);
            return list && labelsOf(*list) == deleted.labelsBefore;
        }));
        QCOMPARE(h.stack().currentKind(), c.listKind);
    }

    void anOfferLapses_data() { addCases(); }
    void anOfferLapses()
    {
        QFETCH(Saved, saved);
        const Case c = caseOf(saved);
        ScreenHarness h(c.dataDir);
        Deleted deleted;
        QVERIFY(deleteOne(h, saved, c, deleted));
        // The table as the delete left it, which the late undo() below must not alter.
        const QVariantList after = h.query(QStringLiteral("SELECT * FROM ") + c.table);
        ui::UndoBar *bar = h.stack().undoBar();
        QVERIFY(bar->timer().isActive());
        // Called directly, so the test need not sit through the whole offer time.
        bar->expire();  // what the timer's end calls
        QVERIFY(!bar->shown());
        bar->undo();
        QCOMPARE(h.query(QStringLiteral("SELECT * FROM ") + c.table), after);
    }

    // The offer belongs to the screen the delete popped back to.
    void movingOnWithdrawsTheOffer()
    {
        const Case c = caseOf(Saved::Group);
        // The default harness will do, as the group case names no data directory of its own.
        ScreenHarness h;
        Deleted deleted;
        QVERIFY(deleteOne(h, Saved::Group, c, deleted));
        // Leaves the list through the screen's own action, with the offer still up and its time
        // not run out.
        h.current<viewsTools::GroupsView>()->addGroup();
        QVERIFY(!h.stack().undoBar()->shown());
    }
};

// Runs the slots with an application object in place; the moc include below serves the Q_OBJECT
// class defined in this .cpp.
QTEST_MAIN(UndoDeleteTest)
#include "tst_undodelete.moc"
