// How today's add screens read what the user typed or pasted to name a YouTube channel, playlist
// or video: ids, handles and names, and YouTube's addresses for them in the forms browsers copy.
#include <QTest>

#include "services/YouTubeAddress.h"

using namespace services;
using Kind = YouTubeChannelName::Kind;

namespace {

const QString google = QStringLiteral("UCK8sQmJBp8GCxrOtXWBpyEA");
const QString summit = QStringLiteral("PLOU2XLYxmsIKpaV8h0AGE05so0fAwwfTw");
const QString video = QStringLiteral("D-lhorsDlUQ");

// "kind:value", or "" when the text names no channel.
QString described(const std::optional<YouTubeChannelName> &name)
{
    if (!name)
        return {};
    const char *kinds[] = {"id", "handle", "user", "custom"};
    return QLatin1String(kinds[int(name->kind)]) + QLatin1Char(':') + name->value;
}

} // namespace

class TestYouTubeAddress : public QObject
{
    Q_OBJECT

private slots:
    void channels_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("handle") << "@google" << "handle:@google";
        QTest::newRow("handle with spaces around") << "  @google\t" << "handle:@google";
        QTest::newRow("handle with a dot, dash and underscore") << "@a.b-c_d" << "handle:@a.b-c_d";
        QTest::newRow("handle in another script") << QString::fromUtf8("@\xd0\xba\xd0\xb0\xd0\xbd\xd0\xb0\xd0\xbb")
                                                  << QString::fromUtf8("handle:@\xd0\xba\xd0\xb0\xd0\xbd\xd0\xb0\xd0\xbb");
        QTest::newRow("channel id") << google << "id:" + google;
        QTest::newRow("user name") << "google" << "user:google";
        QTest::newRow("almost an id: a user name") << "UCshort" << "user:UCshort";
        QTest::newRow("https, www, handle") << "https://www.youtube.com/@google" << "handle:@google";
        QTest::newRow("no scheme") << "youtube.com/@google" << "handle:@google";
        QTest::newRow("mobile site") << "https://m.youtube.com/@google" << "handle:@google";
        QTest::newRow("http, trailing slash") << "http://youtube.com/@google/" << "handle:@google";
        QTest::newRow("upper-case scheme and host") << "HTTPS://WWW.YouTube.com/@google" << "handle:@google";
        QTest::newRow("with a query") << "https://www.youtube.com/@google?si=abc" << "handle:@google";
        QTest::newRow("with a fragment") << "youtube.com/@google#top" << "handle:@google";
        QTest::newRow("on the videos tab") << "https://www.youtube.com/@google/videos" << "handle:@google";
        QTest::newRow("encoded handle") << "https://www.youtube.com/@%D0%BA%D0%B0%D0%BD%D0%B0%D0%BB"
                                        << QString::fromUtf8("handle:@\xd0\xba\xd0\xb0\xd0\xbd\xd0\xb0\xd0\xbb");
        QTest::newRow("channel address") << "https://www.youtube.com/channel/" + google << "id:" + google;
        QTest::newRow("channel address, slash and query") << "www.youtube.com/channel/" + google + "/?view=0"
                                                          << "id:" + google;
        QTest::newRow("user address") << "https://www.youtube.com/user/valve" << "user:valve";
        QTest::newRow("custom address") << "https://www.youtube.com/c/GoogleDevelopers/" << "custom:GoogleDevelopers";
        QTest::newRow("path only") << "/@google" << "handle:@google";

        QTest::newRow("empty") << "" << "";
        QTest::newRow("spaces only") << "   " << "";
        QTest::newRow("spaces inside") << "goo gle" << "";
        QTest::newRow("handle too short") << "@ab" << "";
        QTest::newRow("handle with a slash") << "@a/b" << "";
        QTest::newRow("just an at sign") << "@" << "";
        QTest::newRow("another site") << "https://example.com/@google" << "";
        QTest::newRow("a host that only starts like YouTube") << "https://youtube.com.evil.example/@google" << "";
        QTest::newRow("a host that only ends like YouTube") << "https://notyoutube.com/@google" << "";
        QTest::newRow("user part before the host") << "https://youtube.com@evil.example/@google" << "";
        QTest::newRow("a port") << "https://youtube.com:8080/@google" << "";
        QTest::newRow("javascript") << "javascript:alert(1)" << "";
        QTest::newRow("javascript with slashes") << "javascript://youtube.com/@google" << "";
        QTest::newRow("site only") << "https://www.youtube.com/" << "";
        QTest::newRow("host only, no path") << "youtube.com" << "";
        QTest::newRow("a bad channel id") << "https://www.youtube.com/channel/UCshort" << "";
        QTest::newRow("a deeper page") << "https://www.youtube.com/@google/videos/more" << "";
        QTest::newRow("an unknown tab") << "https://www.youtube.com/user/valve/nonsense" << "";
        QTest::newRow("a video address") << "https://www.youtube.com/watch?v=" + video << "";
        QTest::newRow("a short address") << "https://youtu.be/" + video << "";
        QTest::newRow("a playlist address") << "https://www.youtube.com/playlist?list=" + summit << "";
        QTest::newRow("no name after user") << "https://www.youtube.com/user/" << "";
    }

    void channels()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QCOMPARE(described(readChannelName(typed)), expected);
    }

    void playlists_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("id") << summit << summit;
        QTest::newRow("id with spaces around") << " " + summit + " " << summit;
        QTest::newRow("playlist address") << "https://www.youtube.com/playlist?list=" + summit << summit;
        QTest::newRow("no scheme, other query items") << "youtube.com/playlist?si=x&list=" + summit << summit;
        QTest::newRow("mobile") << "m.youtube.com/playlist?list=" + summit << summit;
        QTest::newRow("a video in the list") << "https://www.youtube.com/watch?v=" + video + "&list=" + summit << summit;
        QTest::newRow("a short address in the list") << "https://youtu.be/" + video + "?list=" + summit << summit;
        QTest::newRow("empty") << "" << "";
        QTest::newRow("spaces inside") << "PL a" << "";
        QTest::newRow("no list") << "https://www.youtube.com/playlist" << "";
        QTest::newRow("a video alone") << "https://www.youtube.com/watch?v=" + video << "";
        QTest::newRow("another site") << "https://example.com/playlist?list=" + summit << "";
        QTest::newRow("a lookalike host") << "youtube.com.evil.example/playlist?list=" + summit << "";
        QTest::newRow("javascript") << "javascript:alert('" + summit + "')" << "";
        QTest::newRow("a list id with a quote") << "https://www.youtube.com/playlist?list=PL%22x" << "";
    }

    void playlists()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QCOMPARE(readPlaylistId(typed).value_or(QString()), expected);
    }

    void videos_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("id") << video << video;
        QTest::newRow("watch address") << "https://www.youtube.com/watch?v=" + video << video;
        QTest::newRow("watch, other items first") << "youtube.com/watch?feature=share&v=" + video + "&t=42s" << video;
        QTest::newRow("mobile watch") << "https://m.youtube.com/watch?v=" + video << video;
        QTest::newRow("short address") << "https://youtu.be/" + video << video;
        QTest::newRow("short address, query") << "youtu.be/" + video + "?si=abc&t=3" << video;
        QTest::newRow("shorts") << "https://www.youtube.com/shorts/" + video + "/" << video;
        QTest::newRow("embed") << "https://www.youtube.com/embed/" + video << video;
        QTest::newRow("live") << "https://www.youtube.com/live/" + video + "?feature=share" << video;
        QTest::newRow("empty") << "" << "";
        QTest::newRow("spaces only") << " \t " << "";
        QTest::newRow("spaces inside") << "D-lh orsDlUQ" << "";
        QTest::newRow("watch without v") << "https://www.youtube.com/watch?list=" + summit << "";
        QTest::newRow("channel address") << "https://www.youtube.com/@google" << "";
        QTest::newRow("another site") << "https://vimeo.com/watch?v=" + video << "";
        QTest::newRow("a lookalike host") << "https://youtube.com.evil.example/watch?v=" + video << "";
        QTest::newRow("javascript") << "javascript:alert(1)" << "";
        QTest::newRow("short address without id") << "https://youtu.be/" << "";
    }

    void videos()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QCOMPARE(readVideoId(typed).value_or(QString()), expected);
    }
};

QTEST_GUILESS_MAIN(TestYouTubeAddress)
#include "tst_youtubeaddress.moc"
