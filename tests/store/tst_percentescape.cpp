#include <QRandomGenerator>
#include <QTest>

#include "store/PercentEscape.h"

class TestPercentEscape : public QObject
{
    Q_OBJECT

private slots:
    void escape_data();
    void escape();
    void keptSetOverEveryByte();
    void longFormAbove255();
    void unescapeKeepsMalformed_data();
    void unescapeKeepsMalformed();
    void unescapeAcceptsEitherCase();
    void roundTripOfArbitraryText();
};

void TestPercentEscape::escape_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");

    QTest::newRow("apostrophe") << QStringLiteral("'") << QStringLiteral("%27");
    QTest::newRow("space") << QStringLiteral("a b") << QStringLiteral("a%20b");
    QTest::newRow("e acute") << QStringLiteral("\u00E9") << QStringLiteral("%E9");
    QTest::newRow("cyrillic zhe") << QStringLiteral("\u0416") << QStringLiteral("%u0416");
    QTest::newRow("kept characters") << QStringLiteral("@*_+-./") << QStringLiteral("@*_+-./");
    QTest::newRow("letters and digits") << QStringLiteral("azAZ09") << QStringLiteral("azAZ09");
    QTest::newRow("emoji surrogate pair") << QStringLiteral("\U0001F600") << QStringLiteral("%uD83D%uDE00");
    QTest::newRow("percent") << QStringLiteral("%") << QStringLiteral("%25");
    QTest::newRow("control and latin-1 top") << QStringLiteral("\u0001\u00FF") << QStringLiteral("%01%FF");
    QTest::newRow("first code unit of the long form") << QStringLiteral("\u0100") << QStringLiteral("%u0100");
    QTest::newRow("uppercase hex") << QStringLiteral("\uABCD") << QStringLiteral("%uABCD");
    QTest::newRow("sentence") << QStringLiteral("Joe's 100% caf\u00E9")
                              << QStringLiteral("Joe%27s%20100%25%20caf%E9");
    QTest::newRow("empty") << QString() << QString();
}

void TestPercentEscape::escape()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(store::escape(text), escaped);
    QCOMPARE(store::unescape(escaped), text);
}

// Exactly the letters, digits and @ * _ + - . / stay; every other unit below 256 becomes %XX.
void TestPercentEscape::keptSetOverEveryByte()
{
    const QString kept = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789@*_+-./");
    for (int unit = 0; unit < 256; ++unit) {
        const QString one{QChar(char16_t(unit))};
        const QString expected = kept.contains(one) ? one
                                                    : QStringLiteral("%%1").arg(unit, 2, 16, QLatin1Char('0')).toUpper();
        QCOMPARE(store::escape(one), expected);
    }
}

void TestPercentEscape::longFormAbove255()
{
    for (const char16_t unit : {char16_t(0x100), char16_t(0x17E), char16_t(0x2014), char16_t(0x20AC),
                                char16_t(0x3000), char16_t(0xD800), char16_t(0xDFFF), char16_t(0xFF5E),
                                char16_t(0xFFFF)}) {
        const QString expected = QStringLiteral("%u") + QString::number(int(unit), 16).toUpper().rightJustified(4, u'0');
        QCOMPARE(store::escape(QString(QChar(unit))), expected);
    }
}

void TestPercentEscape::unescapeKeepsMalformed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("unescaped");

    QTest::newRow("percent at the end") << QStringLiteral("100%") << QStringLiteral("100%");
    QTest::newRow("non-hex digit") << QStringLiteral("%G1") << QStringLiteral("%G1");
    QTest::newRow("short long form") << QStringLiteral("%u12") << QStringLiteral("%u12");
    QTest::newRow("lone percent") << QStringLiteral("%") << QStringLiteral("%");
    QTest::newRow("one digit") << QStringLiteral("%4") << QStringLiteral("%4");
    QTest::newRow("long form with a bad digit") << QStringLiteral("%u12G4") << QStringLiteral("%u12G4");
    QTest::newRow("percent before a good sequence") << QStringLiteral("%%41") << QStringLiteral("%A");
    QTest::newRow("double percent") << QStringLiteral("%%") << QStringLiteral("%%");
}

void TestPercentEscape::unescapeKeepsMalformed()
{
    QFETCH(QString, text);
    QFETCH(QString, unescaped);
    QCOMPARE(store::unescape(text), unescaped);
}

void TestPercentEscape::unescapeAcceptsEitherCase()
{
    QCOMPARE(store::unescape(QStringLiteral("%e9%E9%u04a0%u04A0")), QStringLiteral("\u00E9\u00E9\u04A0\u04A0"));
    // Only a lower-case "u" starts the long form.
    QCOMPARE(store::unescape(QStringLiteral("%U0416")), QStringLiteral("%U0416"));
}

// Every UTF-16 string, lone surrogate halves included, comes back unchanged.
void TestPercentEscape::roundTripOfArbitraryText()
{
    QRandomGenerator random(20240601);
    for (int round = 0; round < 500; ++round) {
        QString text;
        const int length = random.bounded(0, 40);
        for (int i = 0; i < length; ++i) {
            // Weighted towards the interesting ranges: ASCII, latin-1, surrogates.
            switch (random.bounded(4)) {
            case 0: text.append(QChar(char16_t(random.bounded(0, 128)))); break;
            case 1: text.append(QChar(char16_t(random.bounded(128, 256)))); break;
            case 2: text.append(QChar(char16_t(random.bounded(0xD800, 0xE000)))); break;
            default: text.append(QChar(char16_t(random.bounded(256, 0x10000)))); break;
            }
        }
        const QString escaped = store::escape(text);
        for (const QChar c : escaped)
            QVERIFY2(c.unicode() < 128, qPrintable(escaped));
        QCOMPARE(store::unescape(escaped), text);
    }
}

QTEST_APPLESS_MAIN(TestPercentEscape)
#include "tst_percentescape.moc"
