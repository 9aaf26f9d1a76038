// The harness's own guards: a QML warning at any moment, a statement that fails and a list
// changed out of turn each make the running test fail. The cases that must fail run in a child
// process of this executable. And its recording web views.
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <sqlite3.h>
#include <thread>

#include "support/ScreenHarness.h"
#include "viewsMedia/SearchVideos.h"

using testing_support::RecordingWebView;
using testing_support::RecordingWebViewFactory;
using testing_support::ScreenHarness;

namespace {

const char *const childCaseVariable = "VORANDEL_HARNESS_CHILD_CASE";

bool isChild() { return qEnvironmentVariableIsSet(childCaseVariable); }

// Runs one case of this executable in a child process; true when that case failed.
bool childFails(const QString &testCase, QString *output)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childCaseVariable), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {testCase});
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        *output = QStringLiteral("the child did not finish");
        return false;
    }
    *output = QString::fromUtf8(child.readAll());
    return child.exitStatus() == QProcess::NormalExit && child.exitCode() != 0;
}

} // namespace

class ScreenHarnessTest : public QObject
{
    Q_OBJECT

private slots:
    void failingCasesFail_data()
    {
        QTest::addColumn<QString>("testCase");
        QTest::addColumn<QString>("reported");
        QTest::newRow("pop-up opened late") << "childPopupWithoutWindow" << "cannot find any window to open popup in";
        QTest::newRow("binding error late") << "childLateBindingError" << "TypeError";
        QTest::newRow("select of a missing table") << "childFailedSelect" << "no such table: users_nothing";
        QTest::newRow("insert into a missing table") << "childFailedInsert" << "no such table: users_nothing";
        QTest::newRow("wrong number of values") << "childWrongValueCount" << "takes 1 values, given 2";
        QTest::newRow("no database") << "childNoDatabase" << "opening the database";
        QTest::newRow("screen's list changed out of turn") << "childListChangedOutOfTurn:screen" << "topLeft.isValid()";
        QTest::newRow("pop-up's list changed out of turn") << "childListChangedOutOfTurn:pop-up" << "topLeft.isValid()";
    }
    void failingCasesFail()
    {
        if (isChild())
            QSKIP("runs in the parent only");
        QFETCH(QString, testCase);
        QFETCH(QString, reported);
        QString output;
        QVERIFY2(childFails(testCase, &output), qPrintable(output));
        // "case:row" runs one row of a case; QtTest reports it as "case(row)".
        const QString failed = QString(testCase).replace(QLatin1Char(':'), QLatin1Char('('));
        QVERIFY2(output.contains(QStringLiteral("FAIL!  : ScreenHarnessTest::") + failed), qPrintable(output));
        QVERIFY2(output.contains(reported), qPrintable(output));
    }

    // A statement that waits for the app's own write lock still lands.
    void statementWaitsForALock()
    {
        ScreenHarness harness;
        QVERIFY(harness.createDatabase());
        const QByteArray path = harness.context().databasePath().toUtf8();
        sqlite3 *holder = nullptr;
        QCOMPARE(sqlite3_open(path.constData(), &holder), SQLITE_OK);
        QCOMPARE(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        // The lock goes from another thread while query() waits in this one.
        std::thread releaser([holder] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
        });
        harness.query(QStringLiteral("INSERT INTO users_playlists (name) VALUES ('Kept')"));
        releaser.join();
        sqlite3_close(holder);
        QCOMPARE(harness.query(QStringLiteral("SELECT name FROM users_playlists")).size(), 1);
    }

    // Cases that must fail; they run only in the child.
    // The tests' web views: what a page does and what the app asked of it.
    void recordingWebViews()
    {
        RecordingWebViewFactory factory;
        QObject screen;
        platform::WebView *first = factory.create(&screen);
        auto *second = qobject_cast<RecordingWebView *>(factory.create(&screen));
        QVERIFY(second);
        QCOMPARE(factory.liveViews(), 2);
        delete first;
        QCOMPARE(factory.liveViews(), 1);
        QCOMPARE(factory.lastView(), second);

        QSignalSpy navigation(second, &platform::WebView::navigationRequested);
        const QUrl link(QStringLiteral("http://127.0.0.1/event"));
        QVERIFY(!second->simulatePageNavigation(link));
        second->setInterceptNavigation(true);
        QVERIFY(second->simulatePageNavigation(link));
        QCOMPARE(navigation.count(), 1);
        QCOMPARE(navigation.constFirst().constFirst().toUrl(), link);

        second->loadHtml(QStringLiteral("<p>x</p>"));
        QCOMPARE(second->html(), QStringLiteral("<p>x</p>"));
        second->setGeometry(QRect(1, 2, 3, 4));
        QCOMPARE(second->geometry(), QRect(1, 2, 3, 4));
        QCOMPARE(navigation.count(), 1); // loading is not a page navigation
    }

    void childPopupWithoutWindow()
    {
        if (!isChild())
            QSKIP("runs in a child process only");
        ScreenHarness harness;
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick.Controls\nPopup {}\n", QUrl(QStringLiteral("qrc:/harness/Late.qml")));
        std::unique_ptr<QObject> popup(component.create());
        QVERIFY(popup);
        QMetaObject::invokeMethod(popup.get(), "open");
    }
    void childLateBindingError()
    {
        if (!isChild())
            QSKIP("runs in a child process only");
        ScreenHarness harness;
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQml\nQtObject { property var source: ({ }); property int size: source.inner.length }\n",
                          QUrl(QStringLiteral("qrc:/harness/Late.qml")));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY(object);
        object->setProperty("source", QVariant::fromValue(QVariantMap{{QStringLiteral("other"), 1}}));
    }
    void childFailedSelect()
    {
        if (!isChild())
            QSKIP("runs in a child process only");
        ScreenHarness harness;
        QVERIFY(harness.createDatabase());
        QVERIFY(harness.query(QStringLiteral("SELECT * FROM users_nothing")).isEmpty());
    }
    void childFailedInsert()
    {
        if (!isChild())
            QSKIP("runs in a child process only");
        ScreenHarness harness;
        QVERIFY(harness.createDatabase());
        harness.query(QStringLiteral("INSERT INTO users_nothing (name) VALUES (?)"), {QStringLiteral("x")});
    }
    void childWrongValueCount()
    {
        if (!isChild())
            QSKIP("runs in a child process only");
        ScreenHarness harness;
        QVERIFY(harness.createDatabase());
        harness.query(QStringLiteral("INSERT INTO users_playlists (name) VALUES (?)"),
                      {QStringLiteral("x"), QStringLiteral("y")});
    }
    void childNoDatabase()
    {
        if (!isChild())
            QSKIP("runs in a child process only");
        ScreenHarness harness;
        QVERIFY(harness.query(QStringLiteral("SELECT * FROM users_playlists")).isEmpty());
    }
    // Qt's model tester watches a screen's lists and those of its pop-ups from the start.
    void childListChangedOutOfTurn_data()
    {
        QTest::addColumn<bool>("inPopup");
        QTest::newRow("screen") << false;
        QTest::newRow("pop-up") << true;
    }
    void childListChangedOutOfTurn()
    {
        if (!isChild())
            QSKIP("runs in a child process only");
        QFETCH(bool, inPopup);
        ScreenHarness harness;
        QVERIFY(harness.createDatabase());
        auto *screen = harness.push<viewsMedia::SearchVideos>(QStringLiteral("viewsMedia.SearchVideos"));
        QVERIFY(screen);
        ui::RowListModel *list = inPopup ? screen->popup()->optionsList() : screen->searchList();
        // No model may signal a change of rows without an index.
        emit list->dataChanged({}, {});
    }
};

QTEST_MAIN(ScreenHarnessTest)
#include "tst_screenharness.moc"
