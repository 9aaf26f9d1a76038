// The packaged files: every picture the screens ask for exists at its size, the weapon
// lists match the stats the game reports, and the two packaged schemas parse.

#include "assets/Paths.h"

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QSet>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QtTest>

using assets::Paths;
using assets::WeaponEntry;

namespace {

// The map ids of the two map screens, in list order.
const QStringList kGoMaps = {
    "cs_assault", "cs_italy", "cs_office", "cs_militia", "de_aztec", "de_dust2", "de_dust",
    "de_inferno", "de_nuke", "de_train", "de_vertigo", "de_safehouse", "de_sugarcane", "de_stmarc",
    "de_lake", "de_bank", "de_shorttrain", "ar_monastery", "ar_shoots", "ar_baggage"};
const QStringList kCssMaps = {
    "cs_assault", "cs_compound", "cs_havana", "cs_italy", "cs_militia", "cs_office",
    "de_aztec", "de_cbble", "de_chateau", "de_dust", "de_dust2", "de_inferno",
    "de_nuke", "de_piranesi", "de_port", "de_prodigy", "de_tides", "de_train"};

QByteArray readResource(const QString &relative)
{
    QFile file(Paths::filePath(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Counts the elements at one path from the root, e.g. {"result", "items", "item"}.
// Returns -1 when the document is not well-formed XML.
int countElements(const QByteArray &xml, const QStringList &path)
{
    QXmlStreamReader reader(xml);
    QStringList open;
    int count = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            open.append(reader.name().toString());
            if (open == path)
                ++count;
        } else if (reader.isEndElement()) {
            open.removeLast();
        }
    }
    return reader.hasError() ? -1 : count;
}

// Every stat name of the achievement schema (game/availableGameStats/stats/stat/name).
QSet<QString> statNames(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    QStringList open;
    QSet<QString> names;
    const QStringList namePath = {"game", "availableGameStats", "stats", "stat", "name"};
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            open.append(reader.name().toString());
            if (open == namePath) {
                names.insert(reader.readElementText());
                open.removeLast();
            }
        } else if (reader.isEndElement()) {
            open.removeLast();
        }
    }
    return names;
}

void addPictureRow(const QString &relative, QSize size)
{
    QTest::newRow(qPrintable(relative)) << relative << size;
}

} // namespace

class TestAssets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void weaponListsAreUsable_data();
    void weaponListsAreUsable();
    void goWeaponsHaveTheirStats_data();
    void goWeaponsHaveTheirStats();

    void picturesExistAtTheirSize_data();
    void picturesExistAtTheirSize();

    void schemasParse_data();
    void schemasParse();

    void fontsLoadAndLicencesAreBundled_data();
    void fontsLoadAndLicencesAreBundled();

    void urlsPointIntoTheAssets();

private:
    QSet<QString> m_stats;
};

void TestAssets::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY2(QFile::exists(":/assets/mySchema.xml"), "the package's resources are not linked in");
    m_stats = statNames(readResource("csgoschema.xml"));
    QVERIFY(!m_stats.isEmpty());
}

void TestAssets::weaponListsAreUsable_data()
{
    QTest::addColumn<QList<WeaponEntry>>("weapons");
    QTest::addColumn<QStringList>("mustHold");
    QTest::newRow("goweapons") << Paths::goWeapons() << QStringList{"ak47", "awp", "m4a1", "deagle", "glock", "hkp2000", "p250"};
    QTest::newRow("cssweapons") << Paths::cssWeapons()
                                << QStringList{"ak47", "m4a1", "awp", "deagle", "usp", "glock", "mp5navy", "knife", "hegrenade"};
}

void TestAssets::weaponListsAreUsable()
{
    QFETCH(QList<WeaponEntry>, weapons);
    QFETCH(QStringList, mustHold);
    QSet<QString> ids;
    for (const WeaponEntry &weapon : weapons) {
        QVERIFY2(!weapon.label.isEmpty(), qPrintable(weapon.name));
        QVERIFY2(!ids.contains(weapon.name), qPrintable("listed twice: " + weapon.name));
        ids.insert(weapon.name);
    }
    for (const QString &id : mustHold)
        QVERIFY2(ids.contains(id), qPrintable("missing: " + id));
}

void TestAssets::goWeaponsHaveTheirStats_data()
{
    QTest::addColumn<QString>("id");
    for (const WeaponEntry &weapon : Paths::goWeapons())
        QTest::newRow(qPrintable(weapon.name)) << weapon.name;
}

void TestAssets::goWeaponsHaveTheirStats()
{
    // The weapon row reads these three stats; an id the game does not report shows zeros forever.
    QFETCH(QString, id);
    for (const char *stat : {"total_kills_", "total_shots_", "total_hits_"})
        QVERIFY2(m_stats.contains(QString::fromLatin1(stat) + id), qPrintable(QString::fromLatin1(stat) + id));
}

void TestAssets::picturesExistAtTheirSize_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QSize>("size");
    for (const WeaponEntry &weapon : Paths::goWeapons())
        addPictureRow("goweapons/" + weapon.name + ".png", {200, 80});
    for (const WeaponEntry &weapon : Paths::cssWeapons())
        addPictureRow("cssweapons/" + weapon.name + ".png", {200, 80});
    for (const QString &id : kGoMaps)
        addPictureRow("gomaps/" + id + ".png", {200, 86});
    for (const QString &id : kCssMaps)
        addPictureRow("cssmaps/" + id + ".png", {200, 86});
    for (int quality = 0; quality <= 20; ++quality)
        addPictureRow(QStringLiteral("qualities/%1.png").arg(quality), {128, 86});
    const QList<QPair<int, int>> densities = {{160, 24}, {240, 36}, {320, 48}};
    for (const char *icon : {"back", "info", "add", "delete", "menu", "search", "open", "play"}) {
        for (const auto &[density, pixels] : densities)
            addPictureRow(QStringLiteral("icons/%1-%2.png").arg(QLatin1String(icon)).arg(density), {pixels, pixels});
    }
    for (const char *tile : {"news", "statistics", "groups", "itemschema", "media"})
        addPictureRow(QStringLiteral("menu/%1.png").arg(QLatin1String(tile)), {640, 200});
    addPictureRow("app/vorandel.png", {512, 512});
    addPictureRow("app/vorandel-256.png", {256, 256});
    addPictureRow("app/vorandel-128.png", {128, 128});
    addPictureRow("app/vorandel-64.png", {64, 64});
    addPictureRow("app/vorandel-48.png", {48, 48});
}

void TestAssets::picturesExistAtTheirSize()
{
    QFETCH(QString, relative);
    QFETCH(QSize, size);
    const QImage picture(Paths::filePath(relative));
    QVERIFY2(!picture.isNull(), qPrintable(relative));
    QCOMPARE(picture.size(), size);
}

void TestAssets::schemasParse_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<int>("expected");
    QTest::newRow("item schema items") << "mySchema.xml" << QStringList{"result", "items", "item"} << 563;
    QTest::newRow("kill counter types") << "mySchema.xml"
                                        << QStringList{"result", "kill_eater_score_types", "kill_eater_score_type"} << 2;
    QTest::newRow("achievements") << "csgoschema.xml"
                                  << QStringList{"game", "availableGameStats", "achievements", "achievement"} << 167;
    QTest::newRow("stats") << "csgoschema.xml" << QStringList{"game", "availableGameStats", "stats", "stat"} << 286;
}

void TestAssets::schemasParse()
{
    QFETCH(QString, relative);
    QFETCH(QStringList, path);
    QFETCH(int, expected);
    QCOMPARE(countElements(readResource(relative), path), expected);
}

void TestAssets::fontsLoadAndLicencesAreBundled_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("package");
    QTest::newRow("Bebas Neue") << "BebasNeue-Regular.otf" << "Bebas Neue" << "fonts-bebas-neue";
    QTest::newRow("League Spartan") << "LeagueSpartan-Regular.otf" << "League Spartan" << "fonts-league-spartan";
    QTest::newRow("Roboto") << "Roboto-Regular.ttf" << "Roboto" << "fonts-roboto-unhinted";
    QTest::newRow("Roboto Bold") << "Roboto-Bold.ttf" << "Roboto" << "fonts-roboto-unhinted";
    QTest::newRow("icons") << "materialdesignicons-webfont.ttf" << "Material Design Icons"
                           << "fonts-materialdesignicons-webfont";
}

void TestAssets::fontsLoadAndLicencesAreBundled()
{
    QFETCH(QString, font);
    QFETCH(QString, family);
    QFETCH(QString, package);
    const int id = QFontDatabase::addApplicationFont(Paths::filePath("fonts/" + font));
    QVERIFY2(id >= 0, qPrintable(font));
    QVERIFY(QFontDatabase::applicationFontFamilies(id).contains(family));
    QVERIFY(readResource("licenses/" + package + ".txt").contains("License"));
}

void TestAssets::urlsPointIntoTheAssets()
{
    QCOMPARE(Paths::url("gomaps/de_dust2.png"), QUrl("qrc:/assets/gomaps/de_dust2.png"));
    QVERIFY(QFile::exists(Paths::filePath("goweapons/weapons.txt")));
}

QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
