// The command line of both executables: what it sets, what it refuses, and the text size applied
// to the display the pages read.
#include <QDirIterator>
#include <QImage>
#include <QProcess>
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

    void parsesCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("demo");
        QTest::addColumn<QString>("error"); // a piece of the message; empty: accepted
        QTest::addColumn<double>("fontScale");
        QTest::addColumn<int>("densityClass");
        QTest::addColumn<QString>("openScreen");
        QTest::addColumn<QString>("dataDir");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QString>("storageDir");
        const QStringList none;
        const auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };
        row("nothing: the desktop's") << none << false << QString() << 0.0 << 0 << QString() << QString() << false << QString();
        row("font scale") << QStringList{"--font-scale", "1.5"} << false << QString() << 1.5 << 0 << QString() << QString() << false << QString();
        row("font scale, smallest") << QStringList{"--font-scale", "1"} << false << QString() << 1.0 << 0 << QString() << QString() << false << QString();
        row("font scale, largest") << QStringList{"--font-scale=2"} << false << QString() << 2.0 << 0 << QString() << QString() << false << QString();
        row("every density") << QStringList{"--dpi", "320"} << false << QString() << 0.0 << 320 << QString() << QString() << false << QString();
        row("among the others")
            << QStringList{"--dpi", "240", "--font-scale", "2", "--landscape", "--storage", "/tmp/s"} << false
            << QString() << 2.0 << 240 << QString() << QString() << true << QString("/tmp/s");
        row("a screen over the menu") << QStringList{"--screen", "items"} << false << QString() << 0.0 << 0
                                      << QString("viewsTools.ItemSchemaView") << QString() << false << QString();
        row("a player's CS:GO summary") << QStringList{"--screen", "csgo:76561198092006615"} << false << QString()
                                        << 0.0 << 0 << QString("GOViews.ProfileDetailsView") << QString() << false << QString();
        row("demo data") << QStringList{"--data", "/srv/demo"} << true << QString() << 0.0 << 0 << QString()
                         << QString("/srv/demo") << false << QString();

        row("unknown option") << QStringList{"--fullscreen"} << false << QString("fullscreen") << 0.0 << 0 << QString() << QString() << false << QString();
        row("stray argument") << QStringList{"shot.png"} << false << QString("shot.png") << 0.0 << 0 << QString() << QString() << false << QString();
        row("demo's option in the app") << QStringList{"--data", "/srv/demo"} << false << QString("data") << 0.0 << 0
                                        << QString() << QString() << false << QString();
        row("density out of range") << QStringList{"--dpi", "999"} << false << QString("999") << 0.0 << 0 << QString() << QString() << false << QString();
        row("density not a class") << QStringList{"--dpi", "200"} << false << QString("200") << 0.0 << 0 << QString() << QString() << false << QString();
        row("density not a number") << QStringList{"--dpi", "high"} << false << QString("high") << 0.0 << 0 << QString() << QString() << false << QString();
        row("density without a value") << QStringList{"--dpi"} << false << QString("dpi") << 0.0 << 0 << QString() << QString() << false << QString();
        row("font scale too large") << QStringList{"--font-scale", "3"} << false << QString("'3'") << 0.0 << 0 << QString() << QString() << false << QString();
        row("font scale too small") << QStringList{"--font-scale", "0.5"} << false << QString("0.5") << 0.0 << 0 << QString() << QString() << false << QString();
        row("font scale not a number") << QStringList{"--font-scale", "big"} << false << QString("big") << 0.0 << 0 << QString() << QString() << false << QString();
        row("font scale NaN") << QStringList{"--font-scale", "nan"} << false << QString("nan") << 0.0 << 0 << QString() << QString() << false << QString();
        row("font scale without a value") << QStringList{"--font-scale"} << false << QString("font-scale") << 0.0 << 0 << QString() << QString() << false << QString();
        row("a summary without a Steam ID") << QStringList{"--screen", "csgo:"} << false << QString("csgo:") << 0.0 << 0 << QString() << QString() << false << QString();
        row("a summary of no number") << QStringList{"--screen", "csgo:../x"} << false << QString("csgo:../x") << 0.0 << 0 << QString() << QString() << false << QString();
        row("unknown screen") << QStringList{"--screen", "about"} << false << QString("about") << 0.0 << 0 << QString() << QString() << false << QString();
        row("empty storage") << QStringList{"--storage="} << false << QString("storage") << 0.0 << 0 << QString() << QString() << false << QString();
    }

    void parsesCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, demo);
        QFETCH(QString, error);
        arguments.prepend(QStringLiteral("vorandel"));
        const app::CommandLine line = app::parseCommandLine(arguments, app::RunOptions{},
                                                            demo ? app::Program::Demo : app::Program::App);
        if (!error.isEmpty()) {
            QVERIFY2(line.error.contains(error), qPrintable(line.error));
            return;
        }
        QVERIFY2(line.error.isEmpty(), qPrintable(line.error));
        QTEST(line.options.fontScale, "fontScale");
        QTEST(line.options.densityClass, "densityClass");
        QTEST(line.options.openScreen, "openScreen");
        QTEST(line.dataDir, "dataDir");
        QTEST(line.options.landscape, "landscape");
        QTEST(line.options.storageDir, "storageDir");
    }

    // A phone's size as it reports it; landscape turns the same size.
    void windowSizeOption_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QSize>("size"); // empty: refused
        QTest::newRow("none: the designed one") << QStringList{} << QSize();
        QTest::newRow("a Linux phone") << QStringList{"--window-size", "360x720"} << QSize(360, 720);
        QTest::newRow("a large phone, landscape")
            << QStringList{"--window-size=412x915", "--landscape"} << QSize(412, 915);
        QTest::newRow("smaller than the layout") << QStringList{"--window-size", "240x320"} << QSize();
        QTest::newRow("too large") << QStringList{"--window-size", "360x9000"} << QSize();
        QTest::newRow("not a size") << QStringList{"--window-size", "phone"} << QSize();
        QTest::newRow("one side") << QStringList{"--window-size", "360x"} << QSize();
        QTest::newRow("without a value") << QStringList{"--window-size"} << QSize();
    }

    void windowSizeOption()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QSize, size);
        const bool refused = size.isEmpty() && !arguments.isEmpty();
        arguments.prepend(QStringLiteral("vorandel"));
        const app::CommandLine line = app::parseCommandLine(arguments, app::RunOptions{}, app::Program::App);
        QCOMPARE(line.error.isEmpty(), !refused);
        if (refused)
            QVERIFY2(line.error.contains(QLatin1String("window-size")), qPrintable(line.error));
        else
            QCOMPARE(line.options.windowSize, size);
    }

    // The executables themselves: a bad command line never opens a window.
    void refusesWithUsage_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named");
        QTest::newRow("app, unknown option") << QString(VORANDEL_APP) << QStringList{"--bogus"} << "bogus";
        QTest::newRow("app, density out of range") << QString(VORANDEL_APP) << QStringList{"--dpi", "999"} << "999";
        QTest::newRow("demo, font scale out of range")
            << QString(VORANDEL_DEMO) << QStringList{"--font-scale", "9"} << "'9'";
        QTest::newRow("demo, stray argument") << QString(VORANDEL_DEMO) << QStringList{"extra"} << "extra";
    }

    void refusesWithUsage()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        QProcess process;
        process.start(program, arguments);
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 2);
        const QString message = QString::fromLocal8Bit(process.readAllStandardError());
        QVERIFY2(message.contains(named) && message.contains(QLatin1String("Usage:"))
                     && message.contains(QLatin1String("--font-scale")),
                 qPrintable(message));
    }

    void helpIsNoError()
    {
        QProcess process;
        process.start(QStringLiteral(VORANDEL_DEMO), {QStringLiteral("--help")});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        QVERIFY(process.readAllStandardOutput().contains("--data DIR"));
    }

    // What the options do in the running demo: the window's shape, and where its files go (with
    // --storage, never into the home folder).
    void demoFollowsLayoutAndStorage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QSize>("shape"); // the window's size in layout units
        QTest::newRow("portrait") << QStringList{} << false << QSize(360, 640);
        QTest::newRow("landscape") << QStringList{"--landscape"} << true << QSize(640, 360);
        QTest::newRow("a Linux phone, landscape")
            << QStringList{"--window-size", "360x720", "--landscape"} << true << QSize(720, 360);
    }

    void demoFollowsLayoutAndStorage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, landscape);
        QTemporaryDir run;
        QVERIFY(run.isValid());
        const QString home = run.filePath(QStringLiteral("home"));
        const QString storage = run.filePath(QStringLiteral("storage"));
        const QString shot = run.filePath(QStringLiteral("first-screen.png"));
        QVERIFY(QDir().mkpath(home));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        for (const char *variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            environment.remove(QString::fromLatin1(variable));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(VORANDEL_DEMO),
                      arguments + QStringList{QStringLiteral("--screenshot"), shot, QStringLiteral("--storage"), storage});
        QVERIFY(process.waitForFinished(120000));
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
                 process.readAllStandardError().constData());

        const QImage first(shot);
        QVERIFY(!first.isNull());
        QCOMPARE(first.width() > first.height(), landscape);
        // Whatever the scale, the picture has the window's shape.
        QFETCH(QSize, shape);
        QCOMPARE(first.width() * shape.height(), first.height() * shape.width());
        QVERIFY(QFileInfo::exists(storage + QStringLiteral("/css.db")));
        QStringList inHome;
        for (QDirIterator it(home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
            const QString file = it.next();
            if (file.contains(QLatin1String("Vorandel")) || file.endsWith(QLatin1String(".db")))
                inHome.append(file);
        }
        QVERIFY2(inHome.isEmpty(), qPrintable(inHome.join(QLatin1Char('\n'))));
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
