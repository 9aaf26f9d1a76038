// A channel's uploads paged 20 at a time, its playlists, a channel playlist's videos, and the
// delete of a saved channel.
#include <QStandardPaths>
#include <QTest>

#include "MediaTestSupport.h"
#include "services/YouTubeRequests.h"
#include "viewsMedia/ChannelDetails.h"
#include "viewsMedia/MediaView.h"
#include "viewsMedia/PagedFeed.h"
#include "viewsMedia/YoutubeChannelPlaylist.h"

using namespace media_tests;
using viewsMedia::ChannelDetails;
using viewsMedia::YoutubeChannelPlaylist;
using Fault = standin::StandInServer::Fault;

namespace {

QVariantMap channelRecord(const QString &user, const QString &label, const QVariant &id = {})
{
    QVariantMap record{{QStringLiteral("label"), label},
                       {QStringLiteral("channelID"), user},
                       {QStringLiteral("thumbnail"), QStringLiteral("http://pictures.test/c.jpg")},
                       {QStringLiteral("className"), QStringLiteral("ChannelDetails")}};
    if (id.isValid())
        record.insert(QStringLiteral("id"), id);
    return record;
}

QString uploadsRequest(const QString &user, int startIndex)
{
    return QStringLiteral("/feeds/api/users/%1/uploads?max-results=20&start-index=%2").arg(user).arg(startIndex);
}

ChannelDetails *openChannel(ScreenHarness &harness, const QString &user, const QVariant &id = {})
{
    return harness.push<ChannelDetails>(QStringLiteral("viewsMedia.ChannelDetails"),
                                        channelRecord(user, QStringLiteral("Channel ") + user, id));
}

// Waits for the page in flight to be answered or to fail.
bool pageSettled(ui::Screen *screen)
{
    auto *feed = screen->findChild<viewsMedia::PagedFeed *>();
    return feed && ScreenHarness::waitFor([feed] { return !feed->requestRunning(); });
}

} // namespace

class ChannelBrowsingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void firstPageOfUploads()
    {
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        ChannelDetails *channel = openChannel(harness, QStringLiteral("testaccount"));
        QVERIFY(channel);
        QCOMPARE(channel->title(), QStringLiteral("Channel testaccount"));
        QCOMPARE(channel->state(), QStringLiteral("State1"));
        QVERIFY(channel->myBusy());
        QVERIFY(!channel->loading());
        QVERIFY(ScreenHarness::waitFor([&] { return channel->videosList()->count() == 1; }));
        QVERIFY(!channel->myBusy());
        QCOMPARE(harness.server().requests(QStringLiteral("ytUploads")),
                 QStringList{uploadsRequest(QStringLiteral("testaccount"), 1)});

        // The real feed: the id cut from the entry's feed address, the long date.
        const ui::RowListModel *list = channel->videosList();
        QCOMPARE(list->labelAt(0), QStringLiteral("The Graphing Calculator Story"));
        QCOMPARE(list->messageAt(0), QStringLiteral("July 23, 2007"));
        QCOMPARE(list->iconAt(0), services::videoThumbnail(harness.settings(), QStringLiteral("Dl643JFJWig")).toString());
        MEDIA_VERIFY_PAGE_LOADS(harness);

        channel->playVideo(0);
        QCOMPARE(harness.stack().currentKind(), QStringLiteral("viewsMedia.VideoDetails"));
        QCOMPARE(harness.current()->record().toMap(),
                 (QVariantMap{{QStringLiteral("title"), QStringLiteral("The Graphing Calculator Story")},
                              {QStringLiteral("url"), QStringLiteral("Dl643JFJWig")}}));
    }

    // Pages start at 1, 21, 41; the first replaces, later ones append; past the end, each
    // further page is still asked for and adds nothing.
    void pagesAppend()
    {
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        ChannelDetails *channel = openChannel(harness, QStringLiteral("valve"));
        QVERIFY(channel);
        QVERIFY(ScreenHarness::waitFor([&] { return channel->videosList()->count() == 20; }));
        QCOMPARE(channel->videosList()->labelAt(0), QStringLiteral("Upload 1"));

        const QList<int> countsAfter{40, 45, 45, 45};
        for (int page = 0; page < countsAfter.size(); ++page) {
            channel->loadMore();
            QVERIFY(channel->loading());
            QVERIFY(channel->myBusy());
            QVERIFY(ScreenHarness::waitFor([&] { return !channel->loading(); }));
            QCOMPARE(channel->videosList()->count(), countsAfter.at(page));
            QVERIFY(!channel->myBusy());
        }
        QCOMPARE(channel->startIndex(), 81);
        QCOMPARE(harness.server().requests(QStringLiteral("ytUploads")),
                 (QStringList{uploadsRequest(QStringLiteral("valve"), 1), uploadsRequest(QStringLiteral("valve"), 21),
                              uploadsRequest(QStringLiteral("valve"), 41), uploadsRequest(QStringLiteral("valve"), 61),
                              uploadsRequest(QStringLiteral("valve"), 81)}));
        for (int row = 0; row < 45; ++row)
            QCOMPARE(channel->videosList()->labelAt(row), QStringLiteral("Upload %1").arg(row + 1));
    }

    void singleEntryPage()
    {
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        ChannelDetails *channel = openChannel(harness, QStringLiteral("oneextra"));
        QVERIFY(ScreenHarness::waitFor([&] { return channel->videosList()->count() == 20; }));
        channel->loadMore();
        QVERIFY(ScreenHarness::waitFor([&] { return !channel->loading(); }));
        QCOMPARE(channel->videosList()->count(), 21);
        QCOMPARE(channel->videosList()->labelAt(20), QStringLiteral("Clip 21"));
    }

    // In a window taller than all its rows, a channel of the old feeds asks for pages until
    // one comes back without entries, then no more: the short list stays in sight.
    void shortListPagesToItsEnd()
    {
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        ChannelDetails *channel = openChannel(harness, QStringLiteral("oneextra"));
        QVERIFY(harness.loadCurrentPage());
        QVERIFY(harness.showCurrentPage(QSize(360, 1800)));
        QVERIFY(ScreenHarness::waitFor([&] { return harness.server().requests(QStringLiteral("ytUploads")).size() == 3; }));
        QVERIFY(ScreenHarness::waitFor([&] { return !channel->loading() && !channel->myBusy(); }));
        QCOMPARE(channel->videosList()->count(), 21);
        QCOMPARE(harness.server().requests(QStringLiteral("ytUploads")),
                 (QStringList{uploadsRequest(QStringLiteral("oneextra"), 1), uploadsRequest(QStringLiteral("oneextra"), 21),
                              uploadsRequest(QStringLiteral("oneextra"), 41)}));
        channel->propertyChangeHandler(0, 1400, 1700);
        QVERIFY(!channel->loading());
    }

    void noUploads()
    {
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        ChannelDetails *channel = openChannel(harness, QStringLiteral("quiet"));
        QVERIFY(ScreenHarness::waitFor([&] { return !channel->myBusy(); }));
        QCOMPARE(channel->videosList()->count(), 0);
    }

    // While a further page is on its way no other is asked for.
    void onePageInFlight()
    {
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        ChannelDetails *channel = openChannel(harness, QStringLiteral("valve"));
        QVERIFY(ScreenHarness::waitFor([&] { return channel->videosList()->count() == 20; }));
        harness.server().setFault(QStringLiteral("ytUploads"), Fault::Delay, 300);
        channel->loadMore();
        channel->loadMore();
        channel->propertyChangeHandler(880, 1200, 320);
        QVERIFY(ScreenHarness::waitFor([&] { return !channel->loading(); }));
        QCOMPARE(channel->videosList()->count(), 40);
        QCOMPARE(harness.server().requests(QStringLiteral("ytUploads")).size(), 2);
        QCOMPARE(channel->startIndex(), 21);
    }

    // A failed further page ends the indicator and leaves `loading` set, so paging stops; the
    // rows shown stay.
    void failedPageStopsPaging()
    {
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        ChannelDetails *channel = openChannel(harness, QStringLiteral("valve"));
        QVERIFY(ScreenHarness::waitFor([&] { return channel->videosList()->count() == 20; }));
        harness.server().setFault(QStringLiteral("ytUploads"), Fault::Http500);
        channel->loadMore();
        QVERIFY(pageSettled(channel));
        QVERIFY(channel->loading());
        QVERIFY(!channel->myBusy());
        harness.server().clearFaults();
        channel->loadMore();
        channel->propertyChangeHandler(880, 1200, 320);
        QVERIFY(pageSettled(channel));
        QCOMPARE(harness.server().requests(QStringLiteral("ytUploads")).size(), 2);
        QCOMPARE(channel->videosList()->count(), 20);
    }

    void failedFirstPageEndsIndicator()
    {
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        harness.server().setFault(QStringLiteral("ytUploads"), Fault::DropConnection);
        ChannelDetails *channel = openChannel(harness, QStringLiteral("valve"));
        QVERIFY(pageSettled(channel));
        QVERIFY(!channel->myBusy());
        QCOMPARE(channel->videosList()->count(), 0);
    }

    // A list asks for more while its end is in sight: scrolled to it, or rows too few to fill it.
    void scrolledToTheEnd_data()
    {
        QTest::addColumn<qreal>("position");
        QTest::addColumn<qreal>("contentHeight");
        QTest::addColumn<qreal>("visibleHeight");
        QTest::addColumn<bool>("asks");
        QTest::newRow("at the end") << 880.0 << 1320.0 << 440.0 << true;
        QTest::newRow("fractional end") << 879.8 << 1320.0 << 440.2 << true;
        QTest::newRow("short of the end") << 870.0 << 1320.0 << 440.0 << false;
        QTest::newRow("at the top") << 0.0 << 1320.0 << 440.0 << false;
        QTest::newRow("rows do not fill the list") << 0.0 << 300.0 << 440.0 << true;
        QTest::newRow("rows exactly fill the list") << 0.0 << 440.0 << 440.0 << true;
    }
    void scrolledToTheEnd()
    {
        QFETCH(qreal, position);
        QFETCH(qreal, contentHeight);
        QFETCH(qreal, visibleHeight);
        QFETCH(bool, asks);
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        ChannelDetails *channel = openChannel(harness, QStringLiteral("valve"));
        QVERIFY(ScreenHarness::waitFor([&] { return channel->videosList()->count() == 20; }));
        channel->propertyChangeHandler(position, contentHeight, visibleHeight);
        QCOMPARE(channel->loading(), asks);
        QCOMPARE(channel->startIndex(), asks ? 21 : 1);
    }

    // Each entry into the playlists tab asks again; the list shows the latest reply.
    void playlistsTab()
    {
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        ChannelDetails *channel = openChannel(harness, QStringLiteral("valve"));
        QVERIFY(ScreenHarness::waitFor([&] { return channel->videosList()->count() == 20; }));
        QVERIFY(harness.server().requests(QStringLiteral("ytUserPlaylists")).isEmpty());

        channel->buttonBarHandler(1);
        QCOMPARE(channel->state(), QStringLiteral("playlistState"));
        QVERIFY(ScreenHarness::waitFor([&] { return channel->playlistList()->count() == 2; }));
        const ui::RowListModel *list = channel->playlistList();
        QVERIFY(list->labelAt(0).isEmpty());
        QCOMPARE(list->messageAt(0), QStringLiteral("YouTube Musicians"));
        QVERIFY(list->iconAt(0).endsWith(QLatin1String("/vi/UMFI1hdm96E/default.jpg")));
        QCOMPARE(list->messageAt(1), QStringLiteral("Without pictures"));
        QCOMPARE(list->iconAt(1), QString());
        MEDIA_VERIFY_PAGE_LOADS(harness);

        const QString other = QStringLiteral("<?xml version='1.0'?><feed xmlns='http://www.w3.org/2005/Atom' "
                                             "xmlns:yt='http://gdata.youtube.com/schemas/2007'><entry><title>Only "
                                             "one</title><yt:playlistId>X1</yt:playlistId></entry></feed>");
        QVERIFY(harness.server().setReply(QStringLiteral("youtube/playlists/valve.xml"), other.toUtf8()));
        channel->buttonBarHandler(0);
        QCOMPARE(channel->videosList()->count(), 20);
        channel->buttonBarHandler(1);
        QVERIFY(ScreenHarness::waitFor([&] { return channel->playlistList()->count() == 1; }));
        QCOMPARE(channel->playlistList()->messageAt(0), QStringLiteral("Only one"));
        const QString expected = QStringLiteral("/feeds/api/users/valve/playlists?max-results=50&start-index=1");
        QCOMPARE(harness.server().requests(QStringLiteral("ytUserPlaylists")), (QStringList{expected, expected}));

        channel->playlistList_changeHandler(0);
        QCOMPARE(harness.stack().currentKind(), QStringLiteral("viewsMedia.YoutubeChannelPlaylist"));
        QCOMPARE(harness.current()->record().toMap(),
                 (QVariantMap{{QStringLiteral("id"), QStringLiteral("X1")},
                              {QStringLiteral("title"), QStringLiteral("Only one")}}));
    }

    void failedPlaylistsLeaveTheList()
    {
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        harness.server().setFault(QStringLiteral("ytUserPlaylists"), Fault::Http404);
        ChannelDetails *channel = openChannel(harness, QStringLiteral("valve"));
        channel->buttonBarHandler(1);
        QVERIFY(ScreenHarness::waitFor(
            [&] { return harness.server().requests(QStringLiteral("ytUserPlaylists")).size() == 1; }));
        QVERIFY(ScreenHarness::waitFor([&] { return channel->videosList()->count() == 20; }));
        QCOMPARE(channel->playlistList()->count(), 0);
    }

    void channelPlaylistVideos()
    {
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        auto *playlist = harness.push<YoutubeChannelPlaylist>(
            QStringLiteral("viewsMedia.YoutubeChannelPlaylist"),
            QVariantMap{{QStringLiteral("id"), QStringLiteral("46A2F8C9B36B6FE7")},
                        {QStringLiteral("title"), QStringLiteral("YouTube Musicians")}});
        QVERIFY(playlist);
        QCOMPARE(playlist->title(), QStringLiteral("YouTube Musicians"));
        QVERIFY(playlist->myBusy());
        QVERIFY(ScreenHarness::waitFor([&] { return playlist->videosList()->count() == 13; }));
        QVERIFY(!playlist->myBusy());
        QCOMPARE(harness.server().requests(QStringLiteral("ytPlaylist")),
                 QStringList{QStringLiteral("/feeds/api/playlists/46A2F8C9B36B6FE7?max-results=20&start-index=1")});
        QVERIFY(playlist->videosList()->iconAt(0).endsWith(QLatin1String("/vi/UMFI1hdm96E/2.jpg")));
        MEDIA_VERIFY_PAGE_LOADS(harness);

        // Past the last entry a further page is still asked for, from 21.
        playlist->loadMore();
        QVERIFY(ScreenHarness::waitFor([&] { return !playlist->loading(); }));
        QCOMPARE(playlist->videosList()->count(), 13);
        QCOMPARE(harness.server().requests(QStringLiteral("ytPlaylist")).last(),
                 QStringLiteral("/feeds/api/playlists/46A2F8C9B36B6FE7?max-results=20&start-index=21"));

        const QString title = playlist->videosList()->labelAt(1);
        playlist->videosList_changeHandler(1);
        QCOMPARE(harness.stack().currentKind(), QStringLiteral("viewsMedia.VideoDetails"));
        QCOMPARE(harness.current()->record().toMap(),
                 (QVariantMap{{QStringLiteral("title"), title}, {QStringLiteral("url"), QStringLiteral("waQuw1P7VU8")}}));
    }

    void deleteSavedChannel()
    {
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        harness.query(QStringLiteral("INSERT INTO users_ytchannels (channelID, channelName, thumbnail) VALUES (?, ?, ?)"),
                      {QStringLiteral("zfgdata"), QStringLiteral("Zeta"), QString()});
        harness.query(QStringLiteral("INSERT INTO users_ytchannels (channelID, channelName, thumbnail) VALUES (?, ?, ?)"),
                      {QStringLiteral("zfgdata"), QStringLiteral("Zeta again"), QString()});
        auto *hub = harness.push<viewsMedia::MediaView>(QStringLiteral("viewsMedia.MediaView"));
        QVERIFY(ScreenHarness::waitFor([&] { return hub->channelList()->count() == 3; }));
        hub->openChannel(1);
        auto *channel = harness.current<ChannelDetails>();
        QVERIFY(channel && channel->deletable());
        channel->deleteChannel();
        QVERIFY(ScreenHarness::waitFor([&] { return harness.current<viewsMedia::MediaView>() != nullptr; }));
        hub = harness.current<viewsMedia::MediaView>();
        QVERIFY(ScreenHarness::waitFor([&] { return hub->channelList()->count() == 2; }));
        QCOMPARE(hub->channelList()->labelAt(1), QStringLiteral("Zeta again"));
        QCOMPARE(harness.query(QStringLiteral("SELECT id FROM users_ytchannels")).size(), 1);
    }

    void builtInChannelHasNoDelete()
    {
        ScreenHarness harness(mediaData());
        QVERIFY(harness.createDatabase());
        harness.query(QStringLiteral("INSERT INTO users_ytchannels (channelID, channelName, thumbnail) VALUES (?, ?, ?)"),
                      {QStringLiteral("valve"), QStringLiteral("Valve"), QString()});
        auto *hub = harness.push<viewsMedia::MediaView>(QStringLiteral("viewsMedia.MediaView"));
        QVERIFY(ScreenHarness::waitFor([&] { return hub->channelList()->count() == 2; }));
        hub->openChannel(0);
        auto *channel = harness.current<ChannelDetails>();
        QVERIFY(channel && !channel->deletable());
        channel->deleteChannel();
        QVERIFY(ScreenHarness::waitFor([&] { return channel->videosList()->count() == 20; }));
        QCOMPARE(harness.current(), channel);
        QCOMPARE(harness.query(QStringLiteral("SELECT id FROM users_ytchannels")).size(), 1);
    }
};

QTEST_MAIN(ChannelBrowsingTest)
#include "tst_channel_browsing.moc"
