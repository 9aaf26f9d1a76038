#include <QTest>

#include "platform/Xml.h"
#include "services/Replies.h"
#include "services/YouTubeReplies.h"

using platform::xml::Document;

namespace {

const QByteArray Stats = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE playerstats>
<playerstats>
	<steamID>76561198092006615</steamID>
	<stats>
		<stat><name>total_kills</name><value>36447</value></stat>
		<stat><name>total_kills_knife</name><value>812</value></stat>
		<stat><name>total_kills</name><value>1</value></stat>
		<stat><name>total_deaths</name><value></value></stat>
	</stats>
</playerstats>)";

} // namespace

class TestReplies : public QObject
{
    Q_OBJECT

private slots:
    void statValue_data();
    void statValue();
    void statValueOfAReplyWithoutStats();
    void publicProfile_data();
    void publicProfile();
    void videoIdCuts_data();
    void videoIdCuts();
    void holdsStats_data();
    void holdsStats();
    void feedWithTextBeforeItsRootIsNoFeed_data();
    void feedWithTextBeforeItsRootIsNoFeed();
};

void TestReplies::holdsStats_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("holds");
    QTest::newRow("CS:GO stats") << Stats << true;
    QTest::newRow("a CS:S page") << QByteArray("<playerstats><stats><summary><kills>1</kills></summary></stats></playerstats>") << true;
    QTest::newRow("an empty playerstats") << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE playerstats>\n<playerstats>\n</playerstats>") << false;
    QTest::newRow("Invalid game specified.") << QByteArray("<playerstats><error>Invalid game specified.</error></playerstats>") << false;
    QTest::newRow("an ID without stats") << QByteArray("<playerstats><steamID>1</steamID><stats/></playerstats>") << false;
    QTest::newRow("stats beside an error")
        << QByteArray("<playerstats><error>x</error><stats><stat><name>a</name><value>1</value></stat></stats></playerstats>") << false;
    QTest::newRow("an XHTML page") << QByteArray("<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><stats><p/></stats></body></html>") << false;
    QTest::newRow("nothing") << QByteArray() << false;
}

void TestReplies::holdsStats()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, holds);
    QCOMPARE(services::holdsStats(Document::parse(body).root()), holds);
}

void TestReplies::feedWithTextBeforeItsRootIsNoFeed_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("isFeed");
    QTest::newRow("nothing") << QByteArray() << true;
    QTest::newRow("a newline") << QByteArray("\n") << true;
    QTest::newRow("the status line and headers") << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n\r\n") << false;
}

// Today's Atom feeds are read through the same parse as every other reply.
void TestReplies::feedWithTextBeforeItsRootIsNoFeed()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, isFeed);
    const QByteArray feed = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<feed xmlns:yt=\"http://www.youtube.com/xml/schemas/2015\" "
                            "xmlns=\"http://www.w3.org/2005/Atom\"><yt:channelId>UCabc</yt:channelId><title>T</title>"
                            "<entry><yt:videoId>abc</yt:videoId></entry></feed>";
    const std::optional<services::AtomFeed> read = services::readAtomFeed(before + feed);
    QCOMPARE(read.has_value(), isFeed);
    if (read)
        QCOMPARE(read->videos.size(), 1);
}

void TestReplies::statValue_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");

    QTest::newRow("present") << QStringLiteral("total_kills_knife") << QStringLiteral("812");
    QTest::newRow("first of two") << QStringLiteral("total_kills") << QStringLiteral("36447");
    QTest::newRow("empty value") << QStringLiteral("total_deaths") << QString();
    QTest::newRow("missing") << QStringLiteral("total_mvps") << QString();
    QTest::newRow("prefix is not a match") << QStringLiteral("total_kill") << QString();
}

void TestReplies::statValue()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    const Document doc = Document::parse(Stats);
    QVERIFY(doc.isValid());
    QCOMPARE(services::statValue(doc.root(), name), value);
}

void TestReplies::statValueOfAReplyWithoutStats()
{
    const Document doc = Document::parse("<response><error>Not found</error></response>");
    QCOMPARE(services::statValue(doc.root(), u"total_kills"), QString());
    QCOMPARE(services::statValue(platform::xml::Node(), u"total_kills"), QString());
}

void TestReplies::publicProfile_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("isPublic");

    QTest::newRow("public") << QByteArray("<profile><privacyState>public</privacyState></profile>") << true;
    QTest::newRow("friends only") << QByteArray("<profile><privacyState>friendsonly</privacyState></profile>") << false;
    QTest::newRow("private") << QByteArray("<profile><privacyState>private</privacyState></profile>") << false;
    QTest::newRow("not exactly public") << QByteArray("<profile><privacyState> public</privacyState></profile>") << false;
    QTest::newRow("not found") << QByteArray(
        "<response><error><![CDATA[The specified profile could not be found.]]></error></response>") << false;
}

void TestReplies::publicProfile()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, isPublic);
    QCOMPARE(services::isPublicProfile(Document::parse(reply).root()), isPublic);
}

// The video id cut from an upload entry's `id` and from a thumbnail address.
void TestReplies::videoIdCuts_data()
{
    QTest::addColumn<bool>("uploadId"); // false: a thumbnail address
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("videoId");

    QTest::newRow("upload: feed address") << true << QStringLiteral("http://gdata.youtube.com/feeds/api/videos/UMFI1hdm96E")
                                          << QStringLiteral("UMFI1hdm96E");
    QTest::newRow("upload: at most 13 kept")
        << true << QStringLiteral("http://gdata.youtube.com/feeds/api/videos/ABCDEFGHIJKLMNOP") << QStringLiteral("ABCDEFGHIJKLM");
    QTest::newRow("upload: prefix only") << true << QStringLiteral("http://gdata.youtube.com/feeds/api/videos/") << QString();
    QTest::newRow("upload: shorter than the prefix") << true << QStringLiteral("http://gdata.youtube.com/") << QString();
    QTest::newRow("upload: empty") << true << QString() << QString();
    QTest::newRow("thumbnail: its host") << false << QStringLiteral("http://img.youtube.com/vi/UMFI1hdm96E/2.jpg")
                                         << QStringLiteral("UMFI1hdm96E");
    QTest::newRow("thumbnail: host with a port")
        << false << QStringLiteral("http://127.0.0.1:8080/vi/waQuw1P7VU8/default.jpg") << QStringLiteral("waQuw1P7VU8");
    QTest::newRow("thumbnail: too few pieces") << false << QStringLiteral("http://img.youtube.com/vi") << QString();
    QTest::newRow("thumbnail: empty") << false << QString() << QString();
}

void TestReplies::videoIdCuts()
{
    QFETCH(bool, uploadId);
    QFETCH(QString, text);
    QFETCH(QString, videoId);
    QCOMPARE(uploadId ? services::videoIdFromUploadId(text) : services::videoIdFromThumbnailUrl(text), videoId);
}

QTEST_APPLESS_MAIN(TestReplies)
#include "tst_replies.moc"
