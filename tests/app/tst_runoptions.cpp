// The text-size run option: parsed with the others and applied to the display the pages read.
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "app/Application.h"
#include "app/Shell.h"

class RunOptionsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void parsesFontScale_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<double>("fontScale");
        QTest::newRow("absent: the desktop's") << QStringList() << 0.0;
        QTest::newRow("one and a half") << QStringList{QStringLiteral("--font-scale"), QStringLiteral("1.5")} << 1.5;
        QTest::newRow("without a value") << QStringList{QStringLiteral("--font-scale")} << 0.0;
        QTest::newRow("not a number") << QStringList{QStringLiteral("--font-scale"), QStringLiteral("big")} << 0.0;
        QTest::newRow("among the others")
            << QStringList{QStringLiteral("--dpi"), QStringLiteral("240"), QStringLiteral("--font-scale"),
                           QStringLiteral("2"), QStringLiteral("--landscape")}
            << 2.0;
    }

    void parsesFontScale()
    {
        QFETCH(QStringList, arguments);
        QFETCH(double, fontScale);
        arguments.prepend(QStringLiteral("vorandel"));
        const app::RunOptions options = app::parseCommonOptions(arguments, app::RunOptions{});
        QCOMPARE(options.fontScale, fontScale);
    }

    void shellAppliesFontScale_data()
    {
        QTest::addColumn<double>("option");
        QTest::addColumn<qreal>("fontScale");
        QTest::newRow("from the desktop") << 0.0 << 1.0; // the offscreen screen's 96 dpi
        QTest::newRow("larger") << 1.5 << 1.5;
        QTest::newRow("beyond the largest") << 3.0 << 2.0;
    }

    void shellAppliesFontScale()
    {
        QFETCH(double, option);
        QFETCH(qreal, fontScale);
        QTemporaryDir storage;
        app::RunOptions options;
        options.storageDir = storage.path();
        options.fontScale = option;
        app::Shell shell(options);
        QCOMPARE(shell.display().fontScale(), fontScale);
    }
};

QTEST_MAIN(RunOptionsTest)
#include "tst_runoptions.moc"
