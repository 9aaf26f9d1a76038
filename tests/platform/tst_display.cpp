// The display's font scale: how the desktop's larger-text setting reaches it, what a fixed
// scale does, and that the scale factor behind --dpi leaves text size alone.
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>

#include "platform/Display.h"

namespace {

// Set in a child run of this program: it only reports what a fresh Display reads.
constexpr char probeVariable[] = "VORANDEL_DISPLAY_PROBE";

// The child's side of readsTheDesktopTextSize(), which splits this output at the single space; a
// change of format has to be made in both.
int reportDisplay(int argc, char **argv)
{
    // Comes before the Display because Qt has no screens until the application object exists.
    QGuiApplication application(argc, argv);
    const platform::Display display;
    std::printf("%.4f %d\n", display.fontScale(), display.densityClass());
    return 0;
}

} // namespace

class DisplayTest : public QObject
{
    Q_OBJECT

private slots:
    void fontScaleForLogicalDpi_data()
    {
        QTest::addColumn<qreal>("dpi");
        QTest::addColumn<qreal>("fontScale");
        QTest::newRow("designed 96") << 96.0 << 1.0;
        // The scale is the DPI divided by the designed 96: 120 / 96 = 1.25.
        QTest::newRow("120") << 120.0 << 1.25;
        QTest::newRow("144") << 144.0 << 1.5;
        QTest::newRow("192 is the largest") << 192.0 << 2.0;
        // 288 / 96 would be 3, above the upper limit of 2.
        QTest::newRow("288 clamped") << 288.0 << 2.0;
        QTest::newRow("72 never shrinks text") << 72.0 << 1.0;
        QTest::newRow("zero") << 0.0 << 1.0;
        QTest::newRow("negative") << -144.0 << 1.0;
        QTest::newRow("not a number") << qQNaN() << 1.0;
        // Falls back to 1 like the other unusable readings, instead of being clamped to 2 as a
        // very large DPI would be.
        QTest::newRow("infinite") << qInf() << 1.0;
    }

    void fontScaleForLogicalDpi()
    {
        QFETCH(qreal, dpi);
        QFETCH(qreal, fontScale);
        QCOMPARE(platform::Display::fontScaleForLogicalDpi(dpi), fontScale);
    }

    void fixedFontScaleIsClampedAndKept()
    {
        platform::Display display;
        QCOMPARE(display.fontScale(), 1.0); // the offscreen screen's 96 dpi
        QSignalSpy changed(&display, &platform::Display::fontScaleChanged);

        display.setFontScale(1.5);
        // Repeating the current value must not signal again.
        display.setFontScale(1.5);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(display.fontScale(), 1.5);

        // Zero and negative values are ignored, not clamped: clamping would give 1.0, but the
        // scale stays at 1.5.
        display.setFontScale(0);
        display.setFontScale(-2);
        QCOMPARE(display.fontScale(), 1.5);

        display.setFontScale(3);
        QCOMPARE(display.fontScale(), 2.0);
        display.setFontScale(0.5);
        QCOMPARE(display.fontScale(), 1.0);
        // One signal for each real change: to 1.5, to 2.0 and to 1.0.
        QCOMPARE(changed.count(), 3);
    }

    // Each row runs a fresh process with the row's environment: these are read once, when
    // the application object is built.
    void readsTheDesktopTextSize_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<qreal>("fontScale");
        QTest::addColumn<int>("densityClass");

        // 144 / 96 is a text size of one and a half.
        const QString largeText = QStringLiteral("QT_FONT_DPI=144");
        // Qt turns whole steps of the desktop's DPI into a pixel ratio; this keeps them as DPI.
        const QString keepDpi = QStringLiteral("QT_SCALE_FACTOR_ROUNDING_POLICY=RoundPreferFloor");
        QTest::newRow("designed size") << QStringList() << 1.0 << 160;
        // The rounding policy takes the ratio of 1.5 down to 1, so the enlargement stays in the
        // DPI and shows up as font scale.
        QTest::newRow("large text as DPI") << QStringList{largeText, keepDpi} << 1.5 << 160;
        // Without the policy Qt takes all of the 1.5 as pixel ratio: the density becomes 160 * 1.5
        // = 240 and nothing is left for the font scale.
        QTest::newRow("large text Qt scaled whole") << QStringList{largeText} << 1.0 << 240;
        QTest::newRow("scale factor of --dpi") << QStringList{QStringLiteral("QT_SCALE_FACTOR=2")} << 1.0 << 320;
        QTest::newRow("large text and --dpi")
            << QStringList{largeText, keepDpi, QStringLiteral("QT_SCALE_FACTOR=2")} << 1.5 << 320;
        // With Qt's scaling switched off the whole 240 / 96 = 2.5 stays in the DPI, and the font
        // scale is clamped to 2.
        QTest::newRow("very large text")
            << QStringList{QStringLiteral("QT_FONT_DPI=240"), QStringLiteral("QT_ENABLE_HIGHDPI_SCALING=0")} << 2.0
            << 160;
    }

    void readsTheDesktopTextSize()
    {
        QFETCH(QStringList, environment);
        QFETCH(qreal, fontScale);
        QFETCH(int, densityClass);

        QProcessEnvironment childEnvironment = QProcessEnvironment::systemEnvironment();
        // Settings inherited from the developer's desktop would otherwise mix with those of the
        // row.
        for (const char *name : {"QT_FONT_DPI", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                                 "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_ENABLE_HIGHDPI_SCALING"})
            childEnvironment.remove(QString::fromLatin1(name));
        // Sends the child down the reporting branch of main(); without it the child would run
        // these tests and start children of its own.
        childEnvironment.insert(QString::fromLatin1(probeVariable), QStringLiteral("1"));
        childEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const QString &setting : environment)
            childEnvironment.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));

        QProcess child;
        child.setProcessEnvironment(childEnvironment);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitCode(), 0);
        const QStringList reported = QString::fromLatin1(child.readAllStandardOutput()).split(QLatin1Char(' '));
        // Any further output with a space in it would shift the fields, so exactly two are
        // demanded.
        QCOMPARE(reported.size(), 2);
        QCOMPARE(reported[0].toDouble(), fontScale);
        QCOMPARE(reported[1].trimmed().toInt(), densityClass);
    }
};

// Written out instead of using a Qt Test macro so that the probe is handled first: reportDisplay()
// builds its own application object, and a process can have only one at a time.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(probeVariable))
        return reportDisplay(argc, argv);
    QGuiApplication application(argc, argv);
    DisplayTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_display.moc"
