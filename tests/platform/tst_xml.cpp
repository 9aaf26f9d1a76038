#include <QFile>
#include <QTemporaryDir>
#include <QFile>
#include <QTest>
#include <QVariant>

#include "platform/Xml.h"
#include "support/NamedPipe.h"

using platform::xml::Document;
using platform::xml::Node;

namespace {

QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(VORANDEL_TEST_DATA "/platform/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestXml : public QObject
{
    Q_OBJECT

private slots:
    void bodiesAreSortedIntoEmptyValidAndMalformed_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("rootName");

        QTest::newRow("zero bytes") << QByteArray() << true << QString();
        QTest::newRow("white space only") << QByteArray(" \r\n\t\n") << true << QString();
        QTest::newRow("one element") << QByteArray("<a/>") << true << QStringLiteral("a");
        QTest::newRow("declaration and doctype")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE playerstats>\n<playerstats/>") << true
            << QStringLiteral("playerstats");
        QTest::newRow("prefixed root") << QByteArray("<atom:feed xmlns:atom='urn:x'/>") << true << QStringLiteral("feed");
        QTest::newRow("unclosed element") << QByteArray("<a><b></b>") << false << QString();
        QTest::newRow("mismatched end tag") << QByteArray("<a></b>") << false << QString();
        QTest::newRow("plain text") << QByteArray("Service Unavailable") << false << QString();
        QTest::newRow("declaration only") << QByteArray("<?xml version=\"1.0\"?>") << false << QString();
        QTest::newRow("HTML error page") << QByteArray("<html><body><br></body></html>") << false << QString();
        QTest::newRow("binary") << QByteArray("\xff\xfe\x00\x01<\x80\x81>", 8) << false << QString();
        QTest::newRow("truncated CDATA") << QByteArray("<a><![CDATA[abc</a>") << false << QString();
        // A capture with the HTTP status line and headers before the reply is no reply.
        QTest::newRow("status line and headers first")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n\r\n<?xml version=\"1.0\"?>\n<profile><steamID64>1</steamID64></profile>")
            << false << QString();
        QTest::newRow("text after the declaration") << QByteArray("<?xml version=\"1.0\"?>\nOK\n<a/>") << false << QString();
        QTest::newRow("text after a comment") << QByteArray("<!-- x -->x<a/>") << false << QString();
        QTest::newRow("byte order mark and white space first") << QByteArray("\xEF\xBB\xBF\r\n<a/>") << true << QStringLiteral("a");
        QTest::newRow("white space before the declaration")
            << QByteArray(" \n<?xml version=\"1.0\"?>\n<a/>") << true << QStringLiteral("a");
        QTest::newRow("comment, instruction and a DOCTYPE with '>' inside first")
            << QByteArray("<!-- <b> --><?style x?><!DOCTYPE a [<!ENTITY e \"x>y\">]>\n<a/>") << true << QStringLiteral("a");
    }

    void bodiesAreSortedIntoEmptyValidAndMalformed()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, valid);
        QFETCH(QString, rootName);

        const QByteArray kept = body;
        const Document document = Document::parse(body);
        QCOMPARE(document.isValid(), valid);
        QCOMPARE(document.root().isNull(), rootName.isEmpty());
        QCOMPARE(document.root().name(), rootName);
        // Parsed in place: a body the caller still holds stays as it was.
        QCOMPARE(body, kept);

        // The same bytes as a file read the same.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("body.xml"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(body), body.size());
        file.close();
        const Document fromFile = Document::parseFile(path, 1024);
        QCOMPARE(fromFile.isValid(), valid);
        QCOMPARE(fromFile.root().name(), rootName);
    }

    void unreadableFilesAreNotValid_data()
    {
        QTest::addColumn<QString>("name"); // inside a folder holding "schema.xml" of 26 bytes
        QTest::addColumn<qint64>("maximumSize");
        QTest::addColumn<bool>("valid");

        QTest::newRow("within the limit") << QStringLiteral("schema.xml") << qint64(26) << true;
        QTest::newRow("larger than the limit") << QStringLiteral("schema.xml") << qint64(25) << false;
        QTest::newRow("missing") << QStringLiteral("nothing.xml") << qint64(1000) << false;
        QTest::newRow("a folder") << QString() << qint64(1000) << false;
    }

    void unreadableFilesAreNotValid()
    {
        QFETCH(QString, name);
        QFETCH(qint64, maximumSize);
        QFETCH(bool, valid);

        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("schema.xml")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write("<result><items/></result>\n"), 26);
        file.close();
        const Document document = Document::parseFile(name.isEmpty() ? dir.path() : dir.filePath(name), maximumSize);
        QCOMPARE(document.isValid(), valid);
        QCOMPARE(document.root().isNull(), !valid);
    }

    // A named pipe where the file should be is refused at once: a read would wait for a writer.
    void aNamedPipeIsNotRead()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("schema.xml"));
        testing_support::NamedPipe pipe(path);
        QVERIFY(pipe.made());
        const Document document = Document::parseFile(path, 1024);
        QVERIFY(!pipe.freedAStuckReader());
        QVERIFY(!document.isValid());
    }

    void rootNameIsReadFromTheStartTag_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QByteArray("<result><items/></result>") << "result";
        QTest::newRow("declaration and comment first") << QByteArray("<?xml version=\"1.0\"?>\n<!-- x --><playerstats/>") << "playerstats";
        QTest::newRow("XHTML page") << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                                                 "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n<html xmlns=\"http://www.w3.org/1999/xhtml\"/>")
                                    << "html";
        QTest::newRow("prefix dropped") << QByteArray("<s:result xmlns:s=\"urn:x\"/>") << "result";
        QTest::newRow("undeclared prefix") << QByteArray("<s:result/>") << "result";
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF<result/>") << "result";
        QTest::newRow("cut after the start tag") << QByteArray("<result><items><item>") << "result";
        QTest::newRow("empty") << QByteArray() << "";
        QTest::newRow("text") << QByteArray("Internal Server Error") << "";
        QTest::newRow("picture") << QByteArray("\x89PNG\r\n\x1a\n") << "";
    }

    void rootNameIsReadFromTheStartTag()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, name);
        QCOMPARE(platform::xml::rootName(body), name);
    }

    void communityProfileReadsByLocalName()
    {
        const Document document = Document::parse(fixture(QStringLiteral("profile-sonofthor.xml")));
        QVERIFY(document.isValid());
        const Node profile = document.root();
        QCOMPARE(profile.name(), QStringLiteral("profile"));
        QCOMPARE(profile.childText(u"steamID64"), QStringLiteral("76561197983311154"));
        QCOMPARE(profile.childText(u"steamID"), QStringLiteral("Son of Thor")); // CDATA
        QCOMPARE(profile.childText(u"privacyState"), QStringLiteral("public"));

        const QList<Node> groups = profile.child(u"groups").children(u"group");
        QCOMPARE(groups.size(), 54);
        QCOMPARE(groups.constFirst().attribute(u"isPrimary"), QStringLiteral("1"));
        QCOMPARE(groups.constFirst().childText(u"groupID64"), QStringLiteral("103582791429521412"));
        QCOMPARE(groups.constFirst().childText(u"groupName"), QStringLiteral("Valve"));
        QCOMPARE(Node::filter(groups, [](const Node &g) { return g.attribute(u"isPrimary") == u"1"; }).size(), 1);

        // CRLF line ends never reach the text.
        for (const Node &group : groups)
            QVERIFY(!group.childText(u"summary").contains(u'\r'));

        // HTML inside CDATA stays text.
        const QString stateMessage = profile.child(u"friends").child(u"friend").childText(u"stateMessage");
        QVERIFY(stateMessage.contains(QStringLiteral("<a href=\"steam://connect/")));
    }

    void youTubeFeedReadsPrefixedNamesAndAttributes()
    {
        const Document document = Document::parse(fixture(QStringLiteral("zf1-VideoFeedDataSample1.xml")));
        QVERIFY(document.isValid());
        const Node feed = document.root();
        QCOMPARE(feed.name(), QStringLiteral("feed"));
        QCOMPARE(feed.childText(u"totalResults"), QStringLiteral("54")); // openSearch:totalResults

        const QList<Node> entries = feed.children(u"entry");
        QCOMPARE(entries.size(), 5);
        const Node group = entries.constFirst().child(u"group"); // media:group
        QVERIFY(!group.isNull());
        QCOMPARE(group.child(u"title").name(), QStringLiteral("title"));
        QVERIFY(group.childText(u"title").startsWith(QStringLiteral("\"That Girl\" - Original Song -\n")));
        QCOMPARE(group.child(u"title").attribute(u"type"), QStringLiteral("plain"));
        QCOMPARE(group.child(u"duration").attribute(u"seconds"), QStringLiteral("220")); // yt:duration
        QCOMPARE(group.child(u"content").attribute(u"format"), QStringLiteral("5"));     // yt:format
        QVERIFY(group.child(u"content").hasAttribute(u"format"));
        QVERIFY(!group.child(u"content").hasAttribute(u"missing"));
        QCOMPARE(group.children(u"thumbnail").size(), 4);
        QCOMPARE(group.children(u"thumbnail").constLast().attribute(u"width"), QStringLiteral("320"));
        // A namespace declaration is not an attribute.
        QVERIFY(!feed.hasAttribute(u"media"));
    }

    void textIsTheElementsOwnCharacterData()
    {
        const Document document =
            Document::parse("<a>x&amp;<![CDATA[<y>]]><b>not mine</b>w\r\nz</a>");
        QCOMPARE(document.root().text(), QStringLiteral("x&<y>w\nz"));
        QCOMPARE(document.root().elements().size(), 1);
        QCOMPARE(document.root().child(u"b").parent(), document.root());
    }

    // Lists are walked from both ends at once: every length, odd and even, with text,
    // comments and other elements at either end, comes out whole and in document order.
    void childListsKeepDocumentOrder_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("elements");
        QTest::newRow("no children") << QByteArray("<r/>") << QStringList{} << QStringList{};
        QTest::newRow("only text") << QByteArray("<r>t</r>") << QStringList{} << QStringList{};
        QTest::newRow("one") << QByteArray("<r><item n='1'/></r>") << QStringList{"1"} << QStringList{"1"};
        QTest::newRow("two") << QByteArray("<r><item n='1'/><item n='2'/></r>") << QStringList{"1", "2"}
                             << QStringList{"1", "2"};
        QTest::newRow("three") << QByteArray("<r><item n='1'/><item n='2'/><item n='3'/></r>")
                               << QStringList{"1", "2", "3"} << QStringList{"1", "2", "3"};
        QTest::newRow("others at both ends")
            << QByteArray("<r>t<x n='a'/><item n='1'/><!--c--><item n='2'/><x n='b'/>u</r>") << QStringList{"1", "2"}
            << QStringList{"a", "1", "2", "b"};
        QTest::newRow("one among others") << QByteArray("<r><x n='a'/>t<item n='1'/><x n='b'/></r>")
                                          << QStringList{"1"} << QStringList{"a", "1", "b"};
        QTest::newRow("prefixed, odd length")
            << QByteArray("<r xmlns:p='urn:p'><p:item n='1'/><item n='2'/><x n='a'/><p:item n='3'/><item n='4'/></r>")
            << QStringList{"1", "2", "3", "4"} << QStringList{"1", "2", "a", "3", "4"};
        QByteArray many = "<r>";
        QStringList manyItems, manyElements;
        for (int i = 0; i < 101; ++i) {
            const QByteArray n = QByteArray::number(i);
            many += i % 7 == 3 ? "<x n='" + n + "'/>" : "<item n='" + n + "'/>";
            if (i % 7 != 3)
                manyItems.append(QString::fromLatin1(n));
            manyElements.append(QString::fromLatin1(n));
            if (i % 5 == 0)
                many += "text";
        }
        QTest::newRow("a hundred and one") << many + "</r>" << manyItems << manyElements;
    }
    void childListsKeepDocumentOrder()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, items);
        QFETCH(QStringList, elements);
        const Document document = Document::parse(body);
        QVERIFY(document.isValid());
        const auto numbers = [](const QList<Node> &nodes) {
            QStringList result;
            for (const Node &node : nodes)
                result.append(node.attribute(u"n"));
            return result;
        };
        QCOMPARE(numbers(document.root().children(u"item")), items);
        QCOMPARE(numbers(document.root().elements()), elements);
    }

    void declaredLatin1IsDecoded()
    {
        const Document document = Document::parse("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><t>caf\xe9</t>");
        QVERIFY(document.isValid());
        QCOMPARE(document.root().text(), QStringLiteral("café"));
    }

    void nullNodesAnswerEmpty()
    {
        const Node missing = Document::parse("<a/>").root().child(u"nothing");
        QVERIFY(missing.isNull());
        QVERIFY(missing.child(u"x").isNull());
        QVERIFY(missing.children(u"x").isEmpty());
        QVERIFY(missing.elements().isEmpty());
        QVERIFY(missing.text().isEmpty());
        QVERIFY(missing.attribute(u"x").isEmpty());
        QVERIFY(missing.toXml().isEmpty());
        QVERIFY(Node().parent().isNull());
    }

    void nodesOutliveTheirDocumentAndTravelInAVariant()
    {
        QVariant record;
        {
            QByteArray body("<r><item id='7'>seven</item></r>");
            const Document document = Document::parse(std::move(body));
            record = QVariant::fromValue(document.root().child(u"item"));
        }
        const Node item = record.value<Node>();
        QCOMPARE(item.text(), QStringLiteral("seven"));
        QCOMPARE(item.attribute(u"id"), QStringLiteral("7"));
        QCOMPARE(Document::parse(item.toXml()).root().attribute(u"id"), QStringLiteral("7"));
    }
};

QTEST_GUILESS_MAIN(TestXml)
#include "tst_xml.moc"
