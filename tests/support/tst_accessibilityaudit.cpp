// The accessibility and legibility checks the page tests rely on: each finds what it must
// (naming the item) and stays quiet about what is fine.
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <memory>

#include "support/AccessibilityAudit.h"
#include "support/TextFormatAudit.h"

using testing_support::accessibilityProblems;
using testing_support::clippedTexts;
using testing_support::markupTexts;
using testing_support::textsSmallerThan;

class AccessibilityAuditTest : public QObject
{
    Q_OBJECT

    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QObject> m_scene;

    // The snippet inside a 300 by 300 item, shown and laid out.
    QQuickItem *show(const QString &snippet)
    {
        m_scene.reset();
        QQmlComponent component(&m_engine);
        component.setData(QStringLiteral("import QtQuick\nimport QtQuick.Controls\n"
                                         "Item { width: 300; height: 300\n%1\n}\n")
                              .arg(snippet)
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/audit/Scene.qml")));
        m_scene.reset(component.create());
        auto *root = qobject_cast<QQuickItem *>(m_scene.get());
        if (!root) {
            qWarning() << component.errorString();
            return nullptr;
        }
        root->setParentItem(m_window->contentItem());
        if (!QQuickTest::qWaitForPolish(m_window.get()))
            return nullptr;
        return root;
    }

    static void verifyFindings(const QStringList &findings, int expected, const QString &mention)
    {
        const QString all = findings.join(QLatin1Char('\n'));
        QVERIFY2(findings.size() == expected, qPrintable(all.isEmpty() ? QStringLiteral("(nothing found)") : all));
        if (!mention.isEmpty())
            QVERIFY2(all.contains(mention), qPrintable(all));
    }

private slots:
    void initTestCase()
    {
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(300, 300);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup() { m_scene.reset(); }

    void findsControlsWithoutNameOrRole_data()
    {
        QTest::addColumn<QString>("qml");
        QTest::addColumn<int>("problems");
        QTest::addColumn<QString>("mention");

        QTest::newRow("button with a text only")
            << "Button { objectName: \"save\"; text: \"Save\" }" << 1 << "save (Button) \"Save\": button without an accessible name";
        QTest::newRow("button with a name") << "Button { text: \"Save\"; Accessible.name: text }" << 0 << "";
        QTest::newRow("icon button without a name")
            << "Button { objectName: \"bare\"; icon.source: \"qrc:/none.png\" }" << 1 << "bare (Button)";
        QTest::newRow("icon button with a name")
            << "Button { icon.source: \"qrc:/none.png\"; Accessible.name: \"Delete\" }" << 0 << "";
        QTest::newRow("hidden button") << "Button { visible: false }" << 0 << "";
        QTest::newRow("disabled button") << "Button { enabled: false }" << 0 << "";
        QTest::newRow("text field without a name")
            << "TextField { objectName: \"query\"; placeholderText: \"e.g. ak47\" }" << 1 << "query";
        QTest::newRow("text field with a name") << "TextField { Accessible.name: \"Search term\" }" << 0 << "";
        QTest::newRow("bare text input") << "TextInput { objectName: \"raw\"; width: 100 }" << 1 << "raw";
        QTest::newRow("mouse area on a plain item")
            << "Rectangle { objectName: \"tile\"; width: 50; height: 50; MouseArea { anchors.fill: parent } }"
            << 1 << "tile (Rectangle): takes clicks";
        QTest::newRow("mouse area on a named button")
            << "Rectangle { width: 50; height: 50; Accessible.role: Accessible.Button; Accessible.name: \"Open\"\n"
               "  MouseArea { anchors.fill: parent } }"
            << 0 << "";
        QTest::newRow("mouse area on a named text")
            << "Rectangle { objectName: \"label\"; width: 50; height: 50; Accessible.role: Accessible.StaticText\n"
               "  Accessible.name: \"Open\"; MouseArea { anchors.fill: parent } }"
            << 1 << "role StaticText";
        QTest::newRow("mouse area switched off")
            << "Rectangle { width: 50; height: 50; MouseArea { anchors.fill: parent; enabled: false } }" << 0 << "";
        QTest::newRow("tap handler on a plain item")
            << "Rectangle { objectName: \"tapped\"; width: 50; height: 50; TapHandler {} }" << 1 << "tapped";
        QTest::newRow("list without a role")
            << "ListView { objectName: \"plain\"; width: 100; height: 100; model: 2\n"
               "  delegate: ItemDelegate { text: \"Row \" + index; Accessible.name: text } }"
            << 1 << "plain (ListView): list";
        QTest::newRow("list rows without a name")
            << "ListView { width: 100; height: 100; model: 2; Accessible.role: Accessible.List\n"
               "  Accessible.name: \"Rows\"\n"
               "  delegate: Rectangle { objectName: \"row\" + index; width: 100; height: 20 } }"
            << 2 << "row1 (Rectangle): list row";
        QTest::newRow("named list of named rows")
            << "ListView { width: 100; height: 100; model: 2; Accessible.role: Accessible.List\n"
               "  Accessible.name: \"Rows\"\n"
               "  delegate: Rectangle { width: 100; height: 20; Accessible.role: Accessible.ListItem\n"
               "    Accessible.name: \"Row \" + index } }"
            << 0 << "";
        QTest::newRow("tab bar: its tabs, not its inner list")
            << "TabBar { TabButton { text: \"Channels\"; Accessible.name: text }\n"
               "  TabButton { text: \"Playlists\"; Accessible.name: text } }"
            << 0 << "";
    }

    void findsControlsWithoutNameOrRole()
    {
        QFETCH(QString, qml);
        QFETCH(int, problems);
        QFETCH(QString, mention);
        QQuickItem *root = show(qml);
        QVERIFY(root);
        verifyFindings(accessibilityProblems(root), problems, mention);
    }

    void findsTextsThatCannotBeReadWhole_data()
    {
        QTest::addColumn<QString>("qml");
        QTest::addColumn<int>("clipped");
        QTest::addColumn<QString>("mention");

        const QString longText = QStringLiteral("text: \"A rather long line of text for its box\"");
        QTest::newRow("fits") << "Text { width: 200; text: \"Short\" }" << 0 << "";
        QTest::newRow("wider than its box")
            << QStringLiteral("Text { objectName: \"long\"; width: 60; %1 }").arg(longText) << 1 << "long (Text)";
        QTest::newRow("wider and elided")
            << QStringLiteral("Text { objectName: \"elided\"; width: 60; elide: Text.ElideRight; %1 }").arg(longText)
            << 1 << "elided (Text) \"A rather long line of text for its box\": drawn cut";
        QTest::newRow("more lines than it may show")
            << QStringLiteral("Text { objectName: \"lines\"; width: 60; wrapMode: Text.WordWrap; maximumLineCount: 2\n"
                              "  elide: Text.ElideRight; %1 }").arg(longText)
            << 1 << "lines (Text)";
        QTest::newRow("a figure elided in its column")
            << "Row { width: 120; Text { objectName: \"pct\"; width: 40; elide: Text.ElideRight; text: \"22.5806451\" } }"
            << 1 << "pct (Text) \"22.5806451\": drawn cut";
        QTest::newRow("elided where it may be")
            << QStringLiteral("Text { property bool mayElide: true; width: 60; elide: Text.ElideRight; %1 }").arg(longText)
            << 0 << "";
        QTest::newRow("elides but fits")
            << "Text { width: 200; elide: Text.ElideRight; text: \"Short\" }" << 0 << "";
        QTest::newRow("wider but wrapped")
            << QStringLiteral("Text { width: 60; wrapMode: Text.Wrap; %1 }").arg(longText) << 0 << "";
        QTest::newRow("a word too long to wrap")
            << "Text { objectName: \"word\"; width: 30; wrapMode: Text.WordWrap; text: \"Counter-Terrorists\" }" << 1
            << "word";
        QTest::newRow("shrinks to fit")
            << QStringLiteral("Text { width: 60; height: 20; fontSizeMode: Text.Fit; minimumPixelSize: 2; %1 }")
                   .arg(longText)
            << 0 << "";
        QTest::newRow("taller than its box")
            << "Text { objectName: \"tall\"; height: 10; font.pixelSize: 24; text: \"Tall\" }" << 1 << "tall";
        QTest::newRow("hidden") << QStringLiteral("Text { width: 60; visible: false; %1 }").arg(longText) << 0 << "";
        QTest::newRow("drawn over its sibling")
            << "Text { objectName: \"first\"; text: \"First\" }\nText { text: \"Second\" }" << 1
            << "first (Text) \"First\": text drawn over";
        QTest::newRow("side by side") << "Row { Text { text: \"First\" } Text { text: \"Second\" } }" << 0 << "";
        QTest::newRow("runs out of its list row")
            << "ListView { width: 300; height: 200; model: 1\n"
               "  delegate: Item { objectName: \"row\"; width: 300; height: 20\n"
               "    Text { font.pixelSize: 40; text: \"Big\" } } }"
            << 1 << "runs out of row";
        QTest::newRow("rows scrolled off a clipping list")
            << "ListView { width: 300; height: 50; clip: true; model: 10\n"
               "  delegate: Text { height: 20; text: \"Row \" + index } }"
            << 0 << "";
        QTest::newRow("cut by a clipping item")
            << "Rectangle { objectName: \"strip\"; width: 100; height: 20; clip: true\n"
               "  Text { font.pixelSize: 30; text: \"Cut\" } }"
            << 1 << "runs out of strip";
        QTest::newRow("scrolling content")
            << "Flickable { width: 300; height: 50; clip: true; contentHeight: 400\n"
               "  Text { y: 300; text: \"Further down\" } }"
            << 0 << "";
        QTest::newRow("menu entry cut")
            << "MenuItem { objectName: \"entry\"; width: 90; text: \"Add YouTube playlist\" }" << 1
            << "the text of a control is cut";
        QTest::newRow("menu entry whole") << "MenuItem { width: 290; text: \"Add YouTube playlist\" }" << 0 << "";
        QTest::newRow("button cut") << "Button { width: 50; text: \"Download the schema\" }" << 1 << "cut";
        QTest::newRow("a row's own title cut, not the control's text")
            << "ItemDelegate { width: 90; contentItem: Text { elide: Text.ElideRight; property bool mayElide: true\n"
               "  text: \"A long video title from the feed\" } }"
            << 0 << "";
    }

    void findsTextsThatCannotBeReadWhole()
    {
        QFETCH(QString, qml);
        QFETCH(int, clipped);
        QFETCH(QString, mention);
        QQuickItem *root = show(qml);
        QVERIFY(root);
        verifyFindings(clippedTexts(root), clipped, mention);
    }
    void findsTextsThatReadMarkup_data()
    {
        QTest::addColumn<QString>("qml");
        QTest::addColumn<int>("problems");
        QTest::addColumn<QString>("mention");
        QTest::newRow("text of no format") << "Text { objectName: \"auto\"; text: \"Name\" }" << 1 << "auto";
        QTest::newRow("styled text") << "Label { textFormat: Text.StyledText; text: \"<b>x</b>\" }" << 1 << "textFormat 4";
        QTest::newRow("hidden text of no format") << "Text { visible: false; text: \"x\" }" << 1 << "";
        QTest::newRow("plain text") << "Text { textFormat: Text.PlainText; text: \"<b>x</b>\" }" << 0 << "";
        QTest::newRow("the app's own markup")
            << "Label { textFormat: Text.StyledText; readonly property bool ownMarkup: true; text: \"<b>ID</b>\" }"
            << 0 << "";
        QTest::newRow("plain text edit") << "TextEdit { textFormat: TextEdit.PlainText; text: \"x\" }" << 0 << "";
        QTest::newRow("rich text edit") << "TextEdit { textFormat: TextEdit.RichText; text: \"x\" }" << 1 << "";
        QTest::newRow("a button's own words") << "Button { text: \"Save\" }" << 0 << "";
        QTest::newRow("markup in a button's text")
            << "Button { text: \"<b>Save</b>\" }" << 1 << "reads its text as markup";
        // An entity is markup too: "&amp;" shows as "&", so a name from a reply would change.
        QTest::newRow("an entity in a button's text")
            << "Button { text: \"Tom &amp; Jerry\" }" << 1 << "\"Tom &amp; Jerry\": reads its text as markup";
        QTest::newRow("a field's placeholder of plain words") << "TextField { placeholderText: \"Steam ID\" }" << 0 << "";
        QTest::newRow("an entity in a field's placeholder")
            << "TextField { placeholderText: \"Name &lt;x&gt;\" }" << 1 << "reads its text as markup";
    }

    void findsTextsThatReadMarkup()
    {
        QFETCH(QString, qml);
        QFETCH(int, problems);
        QFETCH(QString, mention);
        QQuickItem *root = show(qml);
        QVERIFY(root);
        verifyFindings(markupTexts(root), problems, mention);
    }

    // A tool tip shows a button's name, the app's own words; markup in it is still found.
    void toolTipsShowTheirTextAsTheAppsWords_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<int>("problems");
        QTest::newRow("a name") << "Search" << 0;
        QTest::newRow("markup") << "<b>Search</b>" << 1;
    }

    void toolTipsShowTheirTextAsTheAppsWords()
    {
        QFETCH(QString, tip);
        QFETCH(int, problems);
        QQuickItem *root = show(QStringLiteral("Button { id: b; Accessible.name: \"Search\"; ToolTip.text: \"%1\"\n"
                                               "  Timer { running: true; interval: 0; onTriggered: b.ToolTip.visible = true } }")
                                    .arg(tip));
        QVERIFY(root);
        // Tool tips lie in the window's overlay, beside the scene.
        QTRY_VERIFY(!testing_support::textsShowing(m_window->contentItem(), QStringLiteral("Search")).isEmpty());
        verifyFindings(markupTexts(m_window->contentItem()), problems, QString());
    }
    void findsTextsBelowTheSmallestSize_data()
    {
        QTest::addColumn<QString>("qml");
        QTest::addColumn<int>("problems");
        QTest::addColumn<QString>("mention");
        QTest::newRow("at the smallest size") << "Text { font.pixelSize: 11; text: \"Caption\" }" << 0 << "";
        QTest::newRow("set below it") << "Text { objectName: \"tiny\"; font.pixelSize: 9; text: \"AD\" }" << 1
                                      << "tiny (QQuickText) \"AD\": drawn at 9 px";
        QTest::newRow("shrunk to fit below it")
            << "Text { width: 40; height: 20; font.pixelSize: 12; fontSizeMode: Text.HorizontalFit\n"
               "  minimumPixelSize: 4; text: \"54.3352601156069\" }"
            << 1 << "under the smallest size 11 px";
        QTest::newRow("cut at its size instead")
            << "Text { width: 40; font.pixelSize: 12; elide: Text.ElideRight; text: \"54.3352601156069\" }" << 0 << "";
        QTest::newRow("hidden") << "Text { visible: false; font.pixelSize: 6; text: \"x\" }" << 0 << "";
    }

    void findsTextsBelowTheSmallestSize()
    {
        QFETCH(QString, qml);
        QFETCH(int, problems);
        QFETCH(QString, mention);
        QQuickItem *root = show(qml);
        QVERIFY(root);
        verifyFindings(textsSmallerThan(root, 11), problems, mention);
    }
};

QTEST_MAIN(AccessibilityAuditTest)
#include "tst_accessibilityaudit.moc"
