// The build's keys are compiled into the app only: the demo sends its own key to its stand-in,
// so its executables must not carry the build's.
#include <QFile>
#include <QTest>

namespace {

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A key as the executable would hold it: as it was typed, or as the UTF-16 of a QString literal.
bool holds(const QByteArray &binary, const QByteArray &key)
{
    QByteArray utf16;
    for (const char c : key)
        utf16.append(c).append('\0');
    return binary.contains(key) || binary.contains(utf16);
}

} // namespace

class BuildKeysTest : public QObject
{
    Q_OBJECT

private slots:
    void onlyTheAppHoldsTheBuildsKeys_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("Steam Web API key") << QByteArray(VORANDEL_TEST_STEAM_API_KEY);
        QTest::newRow("YouTube Data API key") << QByteArray(VORANDEL_TEST_YOUTUBE_API_KEY);
    }

    void onlyTheAppHoldsTheBuildsKeys()
    {
        QFETCH(QByteArray, key);
        if (key.isEmpty())
            QSKIP("the build has no such key");
        const QByteArray app = contentsOf(QStringLiteral(VORANDEL_APP));
        QVERIFY(!app.isEmpty());
        // The search finds the key where it must be, so its absence below means something.
        QVERIFY(holds(app, key));
        for (const char *demo : {VORANDEL_DEMO, VORANDEL_DEMO_OTHER_FORMS}) {
            const QByteArray binary = contentsOf(QString::fromLocal8Bit(demo));
            QVERIFY2(!binary.isEmpty(), demo);
            QVERIFY2(!holds(binary, key), demo);
        }
    }
};

QTEST_GUILESS_MAIN(BuildKeysTest)
#include "tst_buildkeys.moc"
