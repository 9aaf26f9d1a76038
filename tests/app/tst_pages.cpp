// Every page of the app loads with its controller and no QML warning, even when the screen
// was handed an empty data record.
#include <QTest>

#include "app/AllScreens.h"
#include "support/ScreenHarness.h"
#include "ui/ScreenRegistry.h"

class PagesTest : public QObject
{
    Q_OBJECT

private slots:
    void everyPageLoads_data()
    {
        QTest::addColumn<QString>("kind");
        ui::ScreenRegistry registry;
        app::registerAllScreens(registry);
        for (const QString &kind : registry.kinds())
            QTest::newRow(qPrintable(kind)) << kind;
    }

    void everyPageLoads()
    {
        QFETCH(QString, kind);
        testing_support::ScreenHarness harness;
        QVERIFY(harness.createDatabase());
        if (kind != QLatin1String("viewsTools.MenuView"))
            harness.stack().push(kind);
        QCOMPARE(harness.stack().currentKind(), kind);
        QStringList warnings;
        QObject *page = harness.loadCurrentPage(&warnings);
        if (harness.stack().currentKind() != kind) {
            // The screen handed over to another one while loading (as the inventory does
            // without a schema); its page went with it.
            QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
            return;
        }
        QVERIFY2(page, qPrintable(warnings.join(QLatin1Char('\n'))));
        // Let the screen's first loads arrive while its page shows them.
        QTest::qWait(200);
        warnings = harness.pageWarnings();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(PagesTest)
#include "tst_pages.moc"
