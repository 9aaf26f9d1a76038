// The three screens that add something by a typed name or address, driven alike: a refusal
// shows the instructions and keeps what was typed, an accepted reply is acted on once however
// often the button is pressed meanwhile, and leaving empties the screen.
#include <QPointer>
#include <QStandardPaths>
#include <QTest>

#include "support/ScreenHarness.h"
#include "ui/AddScreen.h"

using testing_support::ScreenHarness;
using Fault = standin::StandInServer::Fault;

namespace {

// One add screen: the screen below it, its kind, its field and handler, the stand-in's
// operation it asks, a text it refuses and one it accepts ("{host}": the stand-in's address),
// the screen it then moves to, and the table it saves to (none: it moves on without saving).
struct AddScreenCase
{
    QString below;
    QString kind;
    const char *field;
    const char *handler;
    QString operation;
    QString refused;
    QString accepted;
    QString next;
    QString table;
};

const AddScreenCase profile{"viewsStats.StatsView", "viewsStats.AddProfileView", "customURLTxt", "checkUserProfile",
                            "profile", "privateplayer", "demoplayer", "viewsStats.StatsView", "users_profile"};
const AddScreenCase group{"viewsTools.GroupsView", "viewsTools.AddGroup", "customURLTxt", "loadProfileInfo",
                          "profile", "privateplayer", "demoplayer", "viewsTools.GroupsList", {}};
const AddScreenCase feed{"viewsNews.NewsView", "viewsNews.AddFeedView", "feedURL", "loadRSS", "rss",
                         "http://{host}/legacy", "http://{host}/community", "viewsNews.NewsView", "users_rss"};

const QList<QPair<const char *, AddScreenCase>> addScreens{{"profile", profile}, {"group", group}, {"feed", feed}};

QString typed(ScreenHarness &harness, QString text)
{
    return text.replace(QStringLiteral("{host}"), harness.server().hostAndPort());
}

ui::AddScreen *openAddScreen(ScreenHarness &harness, const AddScreenCase &screen)
{
    harness.push(screen.below);
    return harness.push<ui::AddScreen>(screen.kind);
}

void press(ui::AddScreen *screen, const AddScreenCase &which)
{
    QMetaObject::invokeMethod(screen, which.handler);
}

} // namespace

Q_DECLARE_METATYPE(AddScreenCase)

class AddScreensTest : public QObject
{
    Q_OBJECT

    static void addScreenRows()
    {
        QTest::addColumn<AddScreenCase>("screen");
        for (const auto &[name, screen] : addScreens)
            QTest::newRow(name) << screen;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
    }

    void refusalShowsTheInstructions_data()
    {
        QTest::addColumn<AddScreenCase>("screen");
        QTest::addColumn<bool>("openedMeanwhile");
        for (const bool opened : {false, true}) {
            for (const auto &[name, screen] : addScreens)
                QTest::addRow("%s%s", name, opened ? ", instructions opened while looking up" : "") << screen << opened;
        }
    }

    void refusalShowsTheInstructions()
    {
        QFETCH(AddScreenCase, screen);
        QFETCH(bool, openedMeanwhile);
        ScreenHarness harness;
        QVERIFY(harness.createDatabase());
        ui::AddScreen *add = openAddScreen(harness, screen);
        QVERIFY(add);
        const QString text = typed(harness, screen.refused);
        add->setProperty(screen.field, text);
        press(add, screen);
        QVERIFY(add->myBusy());
        if (openedMeanwhile) {
            add->openPopUp();
            QVERIFY(add->popupOpen());
        }
        QVERIFY(ScreenHarness::waitFor([&] { return !add->myBusy(); }));
        QVERIFY(add->popupOpen());
        QCOMPARE(harness.current(), add);
        QCOMPARE(add->property(screen.field).toString(), text);
        QCOMPARE(harness.server().requests(screen.operation).size(), 1);
        if (!screen.table.isEmpty())
            QVERIFY(harness.query(QStringLiteral("SELECT * FROM ") + screen.table).isEmpty());
    }

    void acceptedOnceHoweverOftenPressed_data()
    {
        addScreenRows();
    }

    void acceptedOnceHoweverOftenPressed()
    {
        QFETCH(AddScreenCase, screen);
        ScreenHarness harness;
        QVERIFY(harness.createDatabase());
        // The reply waits, so the second press lands while the first look-up runs.
        harness.server().setFault(screen.operation, Fault::Delay, 300);
        ui::AddScreen *add = openAddScreen(harness, screen);
        QVERIFY(add);
        add->setProperty(screen.field, typed(harness, screen.accepted));
        press(add, screen);
        QVERIFY(ScreenHarness::waitFor([&] { return !harness.server().requests(screen.operation).isEmpty(); }));
        press(add, screen);
        QVERIFY(ScreenHarness::waitFor([&] { return harness.stack().currentKind() == screen.next; }));
        QCOMPARE(harness.server().requests(screen.operation).size(), 1);
        if (!screen.table.isEmpty())
            QCOMPARE(harness.query(QStringLiteral("SELECT * FROM ") + screen.table).size(), 1);
    }

    void leavingEmptiesTheScreen_data()
    {
        addScreenRows();
    }

    // Left with a look-up on its way and the instructions open.
    void leavingEmptiesTheScreen()
    {
        QFETCH(AddScreenCase, screen);
        ScreenHarness harness;
        harness.server().setFault(screen.operation, Fault::Stall);
        QPointer<ui::AddScreen> add = openAddScreen(harness, screen);
        QVERIFY(add);
        add->setProperty(screen.field, typed(harness, screen.accepted));
        press(add, screen);
        QVERIFY(ScreenHarness::waitFor([&] { return !harness.server().requests(screen.operation).isEmpty(); }));
        add->openPopUp();
        add->back();
        QCOMPARE(harness.stack().currentKind(), screen.below);
        QVERIFY(add); // destroyed later, after its leave steps
        QCOMPARE(add->typedText(), QString());
        QVERIFY(!add->myBusy());
        QVERIFY(!add->popupOpen());
    }
};

QTEST_MAIN(AddScreensTest)
#include "tst_addscreens.moc"
