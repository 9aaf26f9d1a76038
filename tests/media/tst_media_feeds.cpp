// What the channel and playlist screens read from YouTube's feeds: the video id cuts on the real
// feeds, the long date, the first thumbnail and the typed playlist id; and their tab bars' states.
#include <QFile>
#include <QTest>

#include "components/AddYoutubePlaylistPopUp.h"
#include "platform/Xml.h"
#include "services/Replies.h"
#include "viewsMedia/VideoFeeds.h"

using namespace viewsMedia;

namespace {

// Gives a null node when the file cannot be opened, so each caller checks for a null node or an
// entry count before it trusts a cut. The root outlives the temporary Document it is taken from.
platform::xml::Node feedFile(const QString &relative)
{
    QFile file(QStringLiteral(VORANDEL_MEDIA_DATA "/") + relative);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return platform::xml::Document::parse(file.readAll()).root();
}

} // namespace

// Calls the cutting functions directly on fixed strings and stored feeds, so it needs no window,
// server or database. Each _data slot fills the rows for the slot of the same name, which runs
// once per row.
class MediaFeedsTest : public QObject
{
    Q_OBJECT

private slots:
    void longDate_data()
    {
        QTest::addColumn<QString>("published");
        QTest::addColumn<QString>("expected");
        // Month 08 becomes August, while the day is copied as text, so "05" does not turn into
        // "5".
        QTest::newRow("day keeps its zero") << "2013-08-05T17:00:00.000Z" << "August 05, 2013";
        QTest::newRow("January") << "2012-01-31T00:00:00.000Z" << "January 31, 2012";
        // The offset is ignored: this moment is already December 2 in UTC, yet the date as written
        // wins.
        QTest::newRow("December") << "2014-12-01T23:59:59.000-08:00" << "December 01, 2014";
        QTest::newRow("date only") << "2007-07-23" << "July 23, 2007";
        // Month 13 has no name, so nothing stands before the space and the result starts with that
        // space.
        QTest::newRow("unknown month") << "2013-13-05T00:00:00Z" << " 05, 2013";
        QTest::newRow("empty") << "" << "";
        // With no day to cut, the whole result is empty rather than half a date.
        QTest::newRow("too short") << "2013-08" << "";
    }
    void longDate()
    {
        QFETCH(QString, published);
        QFETCH(QString, expected);
        QCOMPARE(viewsMedia::longDate(published, fillMonths()), expected);
    }

    // The real feeds: the video id cut from the uploads entry id and from the playlist entry's
    // first thumbnail, as the services read them.
    void cutsOnRealFeeds()
    {
        const platform::xml::Node uploads = feedFile(QStringLiteral("youtube/uploads/testaccount.xml"));
        QVERIFY(!uploads.isNull());
        const platform::xml::Node upload = uploads.child(u"entry");
        QCOMPARE(services::videoIdFromUploadId(upload.childText(u"id")), QStringLiteral("Dl643JFJWig"));
        QCOMPARE(viewsMedia::longDate(upload.childText(u"published"), fillMonths()), QStringLiteral("July 23, 2007"));

        const platform::xml::Node playlist = feedFile(QStringLiteral("youtube/playlist/46A2F8C9B36B6FE7.xml"));
        const QList<platform::xml::Node> entries = playlist.children(u"entry");
        // Checked before the ids are read: first() and at(1) need that many entries, and a failed
        // QCOMPARE leaves the test here.
        QCOMPARE(entries.size(), 13);
        QStringList ids;
        for (const platform::xml::Node &entry : entries)
            ids.append(services::videoIdFromThumbnailUrl(firstThumbnailUrl(entry)));
        QCOMPARE(ids.first(), QStringLiteral("UMFI1hdm96E"));
        QCOMPARE(ids.at(1), QStringLiteral("waQuw1P7VU8"));
        // A failed cut gives an empty string, so this covers the eleven entries not compared by
        // value.
        QVERIFY(!ids.contains(QString()));
    }

    void firstThumbnailWithoutGroup()
    {
        const platform::xml::Node playlists = feedFile(QStringLiteral("youtube/playlists/googledevelopers.xml"));
        const QList<platform::xml::Node> entries = playlists.children(u"entry");
        QCOMPARE(entries.size(), 25);
        QCOMPARE(firstThumbnailUrl(entries.first()), QString());
        // The id proves the entry itself was read, so the empty thumbnail above does not come from
        // a null node.
        QCOMPARE(entries.first().childText(u"playlistId"), QStringLiteral("8E2186857EE27746"));
    }

    // A tap on another tab moves there; one on the tab already shown, or on a tab the bar does
    // not have, changes nothing.
    void moveToTab_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QString>("state");
        QTest::newRow("another tab") << 1 << true << "playlistState";
        QTest::newRow("the tab shown") << 0 << false << "State1";
        // Two tabs make 0 and 1 the valid indexes; 2 is the first one beyond them.
        QTest::newRow("past the end") << 2 << false << "State1";
        QTest::newRow("before the start") << -1 << false << "State1";
    }
    void moveToTab()
    {
        QFETCH(int, index);
        const QVariantList tabs{QVariantMap{{QStringLiteral("label"), QStringLiteral("Uploads")}, {QStringLiteral("state"), QStringLiteral("State1")}},
                                QVariantMap{{QStringLiteral("label"), QStringLiteral("Playlists")}, {QStringLiteral("state"), QStringLiteral("playlistState")}}};
        QString state = QStringLiteral("State1");
        // The state is changed in place and the return value says whether it moved, so both are
        // compared with the row.
        QTEST(viewsMedia::moveToTab(state, tabs, index), "moved");
        QTEST(state, "state");
    }

    void cutPlaylistId_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("18 characters give the last 16") << "PL1A2B3C4D5E6F7A8B" << "1A2B3C4D5E6F7A8B";
        // The first two characters go and at most 18 of the rest stay: 34 - 2 leaves 32, cut to
        // 18.
        QTest::newRow("34 characters give 3 to 20") << "PLrAXtmErZgOeiKm4sgNOknGvNjby9efdf" << "rAXtmErZgOeiKm4sgN";
        QTest::newRow("20 characters give 18") << "PL123456789012345678" << "123456789012345678";
        QTest::newRow("3 characters give 1") << "PLx" << "x";
        QTest::newRow("2 characters give empty") << "PL" << "";
        QTest::newRow("1 character gives empty") << "P" << "";
        QTest::newRow("empty") << "" << "";
        // The two spaces are the two characters dropped. Trimming before the cut would lose "a "
        // as well and leave "b%/?".
        QTest::newRow("kept as typed") << "  a b%/?" << "a b%/?";
    }
    void cutPlaylistId()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QCOMPARE(components::AddYoutubePlaylistPopUp::cutPlaylistId(typed), expected);
    }
};

QTEST_GUILESS_MAIN(MediaFeedsTest)
#include "tst_media_feeds.moc"
