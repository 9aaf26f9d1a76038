// The self-test's list of harmless warnings lets through exactly Qt's own start-up messages it
// names, and nothing that only looks like them.
#include <QTest>

#include "app/SelfTest.h"

// Each row pairs a message with the name of the list entry expected to accept it. The lookup is
// judged on the message text alone, so no warning has to be provoked.
class SelfTestWarningsTest : public QObject
{
    Q_OBJECT

private slots:
    void onlyTheNamedMessagesPass_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("allowedAs"); // empty: the message fails the self-test
        QTest::newRow("no runtime folder")
            << "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'" << "no XDG runtime folder";
        QTest::newRow("loading info at the import")
            << "QWebEngineLoadingInfo is neither a QObject, nor default- and copy-constructible. You should not use it as a QML type."
            << "WebEngine's value types at its import";
        QTest::newRow("certificate error at the import")
            << "QWebEngineCertificateError is neither a QObject, nor default- and copy-constructible. You should not use it as a QML type."
            << "WebEngine's value types at its import";
        QTest::newRow("no OpenGL for WebEngine") << "No suitable graphics backend found" << "WebEngine without OpenGL";
        // Differs from the two accepted messages only in the type name, so a pattern loose enough
        // to take any WebEngine type would fail here.
        QTest::newRow("another type of the same kind")
            << "QWebEngineNewWindowRequest is neither a QObject, nor default- and copy-constructible. You should not use it as a QML type."
            << "";
        QTest::newRow("the app's own type") << "Vorandel is neither a QObject, nor default- and copy-constructible." << "";
        QTest::newRow("a binding loop")
            << "qrc:/qt/qml/Vorandel/viewsMedia/ChannelDetails.qml:54:21: QML Label: Binding loop detected for property \"height\""
            << "";
        QTest::newRow("a script error") << "qrc:/qt/qml/Vorandel/app/Main.qml:40: TypeError: Cannot read property 'x' of null" << "";
        QTest::newRow("the web view missing") << "Web view unavailable: no window to show it in" << "";
        // The middle is word for word the accepted message of the first row. Text before and after
        // it must make it fail, so a plain substring search is not enough.
        QTest::newRow("an allowed message inside another")
            << "error: QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root' and more" << "";
        QTest::newRow("empty") << "" << "";
    }

    void onlyTheNamedMessagesPass()
    {
        QFETCH(QString, message);
        QFETCH(QString, allowedAs);
        // No match gives a null entry, which becomes a null QString. That compares equal to the
        // empty allowedAs of the rejected rows, while an accepted message must also come from the
        // right entry.
        const app::AllowedWarning *entry = app::allowedWarning(message);
        QCOMPARE(entry ? entry->name : QString(), allowedAs);
    }
};

// Runs without an application object, which is enough for a lookup on strings.
QTEST_APPLESS_MAIN(SelfTestWarningsTest)
#include "tst_selftestwarnings.moc"
