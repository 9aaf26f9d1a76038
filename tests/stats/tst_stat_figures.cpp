// The figures of the stat screens: number text, cuts, colours, play time, and the rows.
#include <QTest>

#include <cfloat>
#include <cmath>
#include <limits>

#include "GOViews/LastMatchView.h"
#include "GOViews/LifetimeStats.h"
#include "GOViews/ProfileDetailsView.h"
#include "platform/Xml.h"
#include "renderers/GOMapsRenderer.h"
#include "renderers/GOWeaponRenderer.h"
#include "renderers/StatText.h"
#include "renderers/WeaponRenderer.h"
#include "ui/AchievementsScreen.h"
#include "viewsStats/AchievementsView.h"
#include "viewsStats/ProfileDetailsView.h"

using platform::xml::Document;
using platform::xml::Node;

namespace {

const QString green = QStringLiteral("#009933");
const QString red = QStringLiteral("#FF0000");

// A GetUserStatsForGame reply holding the given stats ("name=value" pairs; a pair without
// "=" gives a stat without a value element).
Node statsReply(const QStringList &stats)
{
    QByteArray xml = "<?xml version=\"1.0\"?>\n<playerstats><steamID>76561198092006615</steamID><stats>";
    for (const QString &stat : stats) {
        const qsizetype eq = stat.indexOf(QLatin1Char('='));
        xml += "<stat><name>" + (eq < 0 ? stat : stat.left(eq)).toUtf8() + "</name>";
        if (eq >= 0)
            xml += "<value>" + stat.mid(eq + 1).toUtf8() + "</value>";
        xml += "</stat>";
    }
    xml += "</stats></playerstats>";
    const Document document = Document::parse(xml);
    return document.root();
}

// A CS:S stats page with the given children of stats/<section>.
Node cssPage(const QString &section, const QStringList &children)
{
    QByteArray xml = "<playerstats><stats><" + section.toUtf8() + ">";
    for (const QString &child : children) {
        const qsizetype eq = child.indexOf(QLatin1Char('='));
        const QByteArray name = child.left(eq).toUtf8();
        xml += "<" + name + ">" + child.mid(eq + 1).toUtf8() + "</" + name + ">";
    }
    xml += "</" + section.toUtf8() + "></stats></playerstats>";
    return Document::parse(xml).root();
}

template<typename F>
const F *figureNamed(const QList<F> &figures, const QString &name)
{
    for (const F &figure : figures) {
        if (figure.name == name)
            return &figure;
    }
    return nullptr;
}

} // namespace

class StatFiguresTest : public QObject
{
    Q_OBJECT

private slots:
    void numberText_data();
    void numberText();
    void readNumber_data();
    void readNumber();
    void readWholeNumber_data();
    void readWholeNumber();
    void convertToHHMMSS_data();
    void convertToHHMMSS();
    void doubleDigitFormat_data();
    void doubleDigitFormat();

    void goSummaryFigure_data();
    void goSummaryFigure();
    void goSummaryWithoutStatistics();
    void goSummaryFiguresInTableOrder();
    void emptyReply_data();
    void emptyReply();

    void cssSummaryFigure_data();
    void cssSummaryFigure();
    void cssInvalidGame_data();
    void cssInvalidGame();

    void lastMatch_data();
    void lastMatch();
    void lifetimeDefaults_data();
    void lifetimeDefaults();

    void goWeaponRow_data();
    void goWeaponRow();
    void goMapRow_data();
    void goMapRow();
    void cssWeaponRow_data();
    void cssWeaponRow();

    void achievementCount_data();
    void achievementCount();
    void cssAchievementIcon_data();
    void cssAchievementIcon();
};

void StatFiguresTest::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    const double inf = std::numeric_limits<double>::infinity();

    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("one") << 1.0 << "1";
    QTest::newRow("200/150") << 200.0 / 150 << "1.3333333333333333";
    QTest::newRow("97x100/200") << 97.0 * 100 / 200 << "48.5";
    QTest::newRow("2x100/3") << 2.0 * 100 / 3 << "66.66666666666667";
    QTest::newRow("1x100/3 (17 digits)") << 1.0 * 100 / 3 << "33.333333333333336";
    QTest::newRow("0.1+0.2 (17 digits)") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("0.1+0.7") << 0.1 + 0.7 << "0.7999999999999999";
    QTest::newRow("4.35x100") << 4.35 * 100 << "434.99999999999994";
    QTest::newRow("whole") << 123456789.0 << "123456789";
    QTest::newRow("2^53") << 9007199254740992.0 << "9007199254740992";
    QTest::newRow("a Steam ID as a double") << 76561198092006615.0 << "76561198092006610";
    QTest::newRow("1e20 plain") << 1e20 << "100000000000000000000";
    QTest::newRow("21 digits plain") << 123456789012345680000.0 << "123456789012345680000";
    QTest::newRow("1e21 exponent") << 1e21 << "1e+21";
    QTest::newRow("1.5e21") << 1.5e21 << "1.5e+21";
    QTest::newRow("largest") << DBL_MAX << "1.7976931348623157e+308";
    QTest::newRow("1e-6 plain") << 0.000001 << "0.000001";
    QTest::newRow("1.5e-6 plain") << 0.0000015 << "0.0000015";
    QTest::newRow("1e-7 exponent") << 1e-7 << "1e-7";
    QTest::newRow("1.5e-7") << 1.5e-7 << "1.5e-7";
    QTest::newRow("smallest subnormal") << 5e-324 << "5e-324";
    QTest::newRow("0.5") << 0.5 << "0.5";
    QTest::newRow("negative") << -1.5 << "-1.5";
    QTest::newRow("negative exponent") << -1e-7 << "-1e-7";
    QTest::newRow("0/0") << std::nan("") << "NaN";
    QTest::newRow("50/0") << inf << "Infinity";
    QTest::newRow("-50/0") << -inf << "-Infinity";
}

void StatFiguresTest::numberText()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(renderers::numberText(value), expected);
    // The text reads back as exactly the same double.
    if (std::isfinite(value))
        QCOMPARE(renderers::readNumber(expected), value == 0 ? 0.0 : value);
}

void StatFiguresTest::readNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();

    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("blanks") << " \t " << 0.0;
    QTest::newRow("surrounding white space") << "\t\n 42 \r\n" << 42.0;
    QTest::newRow("fraction") << "1.5" << 1.5;
    QTest::newRow("minus") << "-3" << -3.0;
    QTest::newRow("plus") << "+7" << 7.0;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("trailing point") << "5." << 5.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("negative exponent") << "1E-2" << 0.01;
    QTest::newRow("overflow") << "1e400" << inf;
    QTest::newRow("underflow") << "1e-400" << 0.0;
    QTest::newRow("long overflow") << QString(400, QLatin1Char('9')) << inf;
    QTest::newRow("long underflow") << QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QLatin1Char('1') << 0.0;
    QTest::newRow("Infinity") << "Infinity" << inf;
    QTest::newRow("-Infinity") << "-Infinity" << -inf;
    QTest::newRow("cut Infinity") << "Infin" << nan;
    QTest::newRow("NaN") << "NaN" << nan;
    QTest::newRow("word") << "abc" << nan;
    QTest::newRow("trailing garbage") << "12abc" << nan;
    QTest::newRow("hexadecimal") << "0x10" << nan;
    QTest::newRow("decimal comma") << "1,5" << nan;
    QTest::newRow("two numbers") << "1 2" << nan;
    QTest::newRow("point alone") << "." << nan;
    QTest::newRow("sign alone") << "-" << nan;
    QTest::newRow("exponent alone") << "e5" << nan;
    QTest::newRow("inf word") << "inf" << nan;
}

void StatFiguresTest::readNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    const double value = renderers::readNumber(text);
    if (std::isnan(expected))
        QVERIFY2(std::isnan(value), qPrintable(QString::number(value)));
    else
        QCOMPARE(value, expected);
}

void StatFiguresTest::readWholeNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("fraction dropped") << "7.9" << 7.0;
    QTest::newRow("towards zero") << "-7.9" << -7.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("not a number") << "x" << 0.0;
}

void StatFiguresTest::readWholeNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(renderers::readWholeNumber(text), expected);
}

void StatFiguresTest::convertToHHMMSS_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0") << 0.0 << "00m 00s ";
    QTest::newRow("59") << 59.0 << "00m 59s ";
    QTest::newRow("an hour less a second") << 3599.0 << "59m 59s ";
    QTest::newRow("an hour") << 3600.0 << "01h 00m 00s ";
    QTest::newRow("1h 1m 1s") << 3661.0 << "01h 01m 01s ";
    QTest::newRow("100 hours and 5 seconds") << 360005.0 << "100h 00m 05s ";
    QTest::newRow("fraction of a second dropped") << 59.9 << "00m 59s ";
    QTest::newRow("the real player") << 2235155.0 << "620h 52m 35s ";
}

void StatFiguresTest::convertToHHMMSS()
{
    QFETCH(double, seconds);
    QFETCH(QString, expected);
    QCOMPARE(GOViews::ProfileDetailsView::convertToHHMMSS(seconds), expected);
}

void StatFiguresTest::doubleDigitFormat_data()
{
    QTest::addColumn<double>("n");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0") << 0.0 << "00";
    QTest::newRow("5") << 5.0 << "05";
    QTest::newRow("fraction dropped") << 9.99 << "09";
    QTest::newRow("10") << 10.0 << "10";
    QTest::newRow("100") << 100.0 << "100";
    QTest::newRow("NaN") << std::nan("") << "00";
    QTest::newRow("Infinity") << std::numeric_limits<double>::infinity() << "00";
    QTest::newRow("-1 wraps") << -1.0 << "4294967295";
    QTest::newRow("2^32 wraps") << 4294967296.0 << "00";
    QTest::newRow("2^32 + 5") << 4294967301.0 << "05";
    QTest::newRow("2^32 + 10.5") << 4294967306.5 << "10";
}

void StatFiguresTest::doubleDigitFormat()
{
    QFETCH(double, n);
    QFETCH(QString, expected);
    QCOMPARE(GOViews::ProfileDetailsView::doubleDigitFormat(n), expected);
}

void StatFiguresTest::goSummaryFigure_data()
{
    QTest::addColumn<QStringList>("stats");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colour");

    const auto ratio = [](const char *row, const char *kills, const char *deaths, const char *text, const QString &colour) {
        QTest::newRow(row) << QStringList{QStringLiteral("total_kills=") + QLatin1String(kills),
                                          QStringLiteral("total_deaths=") + QLatin1String(deaths)}
                           << "kdratioTxt" << text << colour;
    };
    ratio("ratio 200/150", "200", "150", "1.333", green);
    ratio("ratio 99/100", "99", "100", "0.99", red);
    ratio("ratio 100/100", "100", "100", "1", green);
    ratio("ratio 999/1000", "999", "1000", "0.999", red);
    ratio("ratio 1000/999 cut", "1000", "999", "1.001", green);
    ratio("ratio 100000/3", "100000", "3", "33333", green);
    ratio("ratio in exponent form", "1", "100000000", "1e-8", red);
    ratio("ratio 50/0", "50", "0", "Infin", red);
    ratio("ratio 0/0", "0", "0", "NaN", red);

    const auto win = [](const char *row, const char *won, const char *played, const char *text, const QString &colour) {
        QTest::newRow(row) << QStringList{QStringLiteral("total_wins=") + QLatin1String(won),
                                          QStringLiteral("total_rounds_played=") + QLatin1String(played)}
                           << "winPercentageTxt" << text << colour;
    };
    win("won 97 of 200", "97", "200", "48.5%", red);
    win("won 2 of 3", "2", "3", "66.6%", green);
    win("won 5 of 10", "5", "10", "50%", green);
    win("won 499 of 1000", "499", "1000", "49.9%", red);
    win("won 0 of 5", "0", "5", "0%", red);
    // The percentage tests read the uncut quotient: Infinity passes.
    win("won 1 of 0", "1", "0", "Infi%", green);
    win("won 0 of 0", "0", "0", "NaN%", red);

    const auto hit = [](const char *row, const char *hits, const char *fired, const char *text, const QString &colour) {
        QTest::newRow(row) << QStringList{QStringLiteral("total_shots_hit=") + QLatin1String(hits),
                                          QStringLiteral("total_shots_fired=") + QLatin1String(fired)}
                           << "hitPercentageTxt" << text << colour;
    };
    hit("hit 150 of 800", "150", "800", "18.7%", green);
    hit("hit 1 of 200", "1", "200", "0.5%", red);
    hit("hit 1 of 100, one per cent", "1", "100", "1%", green);
    hit("hit 99 of 10000", "99", "10000", "0.99%", red);
    hit("hit 0 of 0", "0", "0", "NaN%", red);

    QTest::newRow("time played missing") << QStringList{} << "hoursTxt" << "00m 00s " << QString();
    QTest::newRow("time played 3599") << QStringList{"total_time_played=3599"} << "hoursTxt" << "59m 59s " << QString();
    QTest::newRow("time played 3600") << QStringList{"total_time_played=3600"} << "hoursTxt" << "01h 00m 00s " << QString();
    QTest::newRow("stars are the MVPs") << QStringList{"total_mvps=4158"} << "starsTxt" << "4158" << QString();
    QTest::newRow("count as sent") << QStringList{"total_kills= 0012 "} << "killsTxt" << " 0012 " << QString();
}

void StatFiguresTest::goSummaryFigure()
{
    QFETCH(QStringList, stats);
    QFETCH(QString, figure);
    QFETCH(QString, text);
    QFETCH(QString, colour);
    const QList<ui::Figure> figures = GOViews::ProfileDetailsView::summaryFigures(statsReply(stats));
    const ui::Figure *found = figureNamed(figures, figure);
    QVERIFY(found);
    QCOMPARE(found->text, text);
    QCOMPARE(found->colour, colour);
}

void StatFiguresTest::goSummaryWithoutStatistics()
{
    const Node refusal = Document::parse("<playerstats><error>Profile is private</error></playerstats>").root();
    const QList<ui::Figure> figures = GOViews::ProfileDetailsView::summaryFigures(refusal);
    QStringList texts;
    QStringList colours;
    for (const ui::Figure &figure : figures) {
        texts << figure.text;
        colours << figure.colour;
    }
    QCOMPARE(texts, (QStringList{"", "", "NaN", "00m 00s ", "", "", "", "", "", "NaN%", "NaN%"}));
    QCOMPARE(colours, (QStringList{"", "", red, "", "", "", "", "", "", red, red}));
}

void StatFiguresTest::goSummaryFiguresInTableOrder()
{
    QStringList names;
    for (const ui::Figure &figure : GOViews::ProfileDetailsView::summaryFigures(Node()))
        names << figure.name;
    QCOMPARE(names, (QStringList{"killsTxt", "deathsTxt", "kdratioTxt", "hoursTxt", "starsTxt", "roundsWonTxt",
                                 "roundsPlayedTxt", "shotsFiredTxt", "shotsHitTxt", "winPercentageTxt",
                                 "hitPercentageTxt"}));
}

void StatFiguresTest::emptyReply_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("empty");
    QTest::newRow("no content at all") << QByteArray() << true;
    QTest::newRow("white space") << QByteArray(" \r\n") << true;
    QTest::newRow("empty root") << QByteArray("<playerstats/>") << true;
    QTest::newRow("root with blanks") << QByteArray("<playerstats>\n\t</playerstats>") << true;
    QTest::newRow("root with text") << QByteArray("<playerstats>x</playerstats>") << false;
    QTest::newRow("root with a child") << QByteArray("<playerstats><stats/></playerstats>") << false;
}

void StatFiguresTest::emptyReply()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, empty);
    const Document document = Document::parse(body);
    QVERIFY(document.isValid());
    QCOMPARE(GOViews::ProfileDetailsView::isEmptyReply(document.root()), empty);
}

void StatFiguresTest::cssSummaryFigure_data()
{
    QTest::addColumn<QStringList>("summary");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colour");

    QTest::newRow("kdratio 1.23456") << QStringList{"kdratio=1.23456"} << "kdratioTxt" << "1.234" << green;
    QTest::newRow("kdratio 0.99") << QStringList{"kdratio=0.99"} << "kdratioTxt" << "0.99" << red;
    QTest::newRow("kdratio 1") << QStringList{"kdratio=1"} << "kdratioTxt" << "1" << green;
    QTest::newRow("kdratio 0.99999 tests the whole text") << QStringList{"kdratio=0.99999"} << "kdratioTxt" << "0.999" << red;
    QTest::newRow("winpct 48.351") << QStringList{"winpct=48.351"} << "winPercentageTxt" << "48.3%" << red;
    QTest::newRow("winpct 50") << QStringList{"winpct=50"} << "winPercentageTxt" << "50%" << green;
    QTest::newRow("winpct 100") << QStringList{"winpct=100"} << "winPercentageTxt" << "100%" << green;
    QTest::newRow("shotpct 0.75") << QStringList{"shotpct=0.75"} << "hitPercentageTxt" << "0.75%" << red;
    QTest::newRow("shotpct 1") << QStringList{"shotpct=1"} << "hitPercentageTxt" << "1%" << green;
    QTest::newRow("shotpct 18.737") << QStringList{"shotpct=18.737640644046014"} << "hitPercentageTxt" << "18.7%" << green;
    QTest::newRow("missing kdratio") << QStringList{} << "kdratioTxt" << "" << red;
    QTest::newRow("missing winpct") << QStringList{} << "winPercentageTxt" << "%" << red;
    QTest::newRow("play time as the site formats it") << QStringList{"timeplayedfmt=412h 18m"} << "hoursTxt" << "412h 18m" << QString();
    QTest::newRow("stars") << QStringList{"stars=3871"} << "starsTxt" << "3871" << QString();
}

void StatFiguresTest::cssSummaryFigure()
{
    QFETCH(QStringList, summary);
    QFETCH(QString, figure);
    QFETCH(QString, text);
    QFETCH(QString, colour);
    const QList<ui::Figure> figures = viewsStats::ProfileDetailsView::summaryFigures(cssPage(QStringLiteral("summary"), summary));
    const ui::Figure *found = figureNamed(figures, figure);
    QVERIFY(found);
    QCOMPARE(found->text, text);
    QCOMPARE(found->colour, colour);
}

void StatFiguresTest::cssInvalidGame_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("invalid");
    QTest::newRow("the site's answer") << QByteArray("<playerstats><error>Invalid game specified.</error></playerstats>") << true;
    QTest::newRow("in CDATA") << QByteArray("<playerstats><error><![CDATA[Invalid game specified.]]></error></playerstats>") << true;
    QTest::newRow("another error") << QByteArray("<playerstats><error>This profile is private.</error></playerstats>") << false;
    QTest::newRow("other spelling") << QByteArray("<playerstats><error>invalid game specified.</error></playerstats>") << false;
    QTest::newRow("stats") << QByteArray("<playerstats><stats/></playerstats>") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void StatFiguresTest::cssInvalidGame()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, invalid);
    QCOMPARE(viewsStats::ProfileDetailsView::isInvalidGame(Document::parse(body).root()), invalid);
}

void StatFiguresTest::lastMatch_data()
{
    QTest::addColumn<QStringList>("stats");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("text");

    const auto accuracy = [](const char *row, const char *hits, const char *shots, const char *text) {
        QTest::newRow(row) << QStringList{QStringLiteral("last_match_favweapon_hits=") + QLatin1String(hits),
                                          QStringLiteral("last_match_favweapon_shots=") + QLatin1String(shots)}
                           << "accuracyTxt" << text;
    };
    accuracy("30 of 120", "30", "120", "Accuracy: 25%");
    accuracy("7 of 9 cut", "7", "9", "Accuracy: 77.77%");
    accuracy("0 shots", "5", "0", "Accuracy: 0%");
    accuracy("shots read as whole numbers", "1", "3.9", "Accuracy: 33.33%");

    const auto ratio = [](const char *row, const char *kills, const char *deaths, const char *text) {
        QTest::newRow(row) << QStringList{QStringLiteral("last_match_kills=") + QLatin1String(kills),
                                          QStringLiteral("last_match_deaths=") + QLatin1String(deaths)}
                           << "kdratioTxt" << text;
    };
    ratio("15 and 10", "15", "10", "1.5");
    ratio("10 and 3", "10", "3", "3.33");
    ratio("20 and 7 cut", "20", "7", "2.85");
    ratio("5 and 0", "5", "0", "Infi");
    ratio("0 and 0", "0", "0", "NaN");

    const auto cost = [](const char *row, const char *money, const char *kills, const char *text) {
        QTest::newRow(row) << QStringList{QStringLiteral("last_match_money_spent=") + QLatin1String(money),
                                          QStringLiteral("last_match_kills=") + QLatin1String(kills)}
                           << "costkillTxt" << text;
    };
    cost("470 with 3 kills", "470", "3", "$156");
    cost("800 with 16 kills", "800", "16", "$50");
    cost("no kills", "800", "0", "$0.00");

    QTest::newRow("no statistics: accuracy") << QStringList{} << "accuracyTxt" << "Accuracy: 0%";
    QTest::newRow("no statistics: ratio") << QStringList{} << "kdratioTxt" << "NaN";
    QTest::newRow("no statistics: cost") << QStringList{} << "costkillTxt" << "$0.00";
    QTest::newRow("bound count") << QStringList{"last_match_ct_wins=5"} << "ctWinsTxt" << "5";
    QTest::newRow("bound count missing") << QStringList{} << "ctWinsTxt" << "0";
}

void StatFiguresTest::lastMatch()
{
    QFETCH(QStringList, stats);
    QFETCH(QString, figure);
    QFETCH(QString, text);
    const QList<ui::Figure> figures = GOViews::LastMatchView::lastMatchFigures(statsReply(stats));
    const ui::Figure *found = figureNamed(figures, figure);
    QVERIFY(found);
    QCOMPARE(found->text, text);
}

void StatFiguresTest::lifetimeDefaults_data()
{
    QTest::addColumn<QStringList>("stats");
    QTest::addColumn<QString>("text");
    QTest::newRow("missing") << QStringList{} << "0";
    QTest::newRow("0") << QStringList{"total_kills_molotov=0"} << "0";
    QTest::newRow("value as sent") << QStringList{"total_kills_molotov=139"} << "139";
    QTest::newRow("empty value stays empty") << QStringList{"total_kills_molotov="} << "";
    QTest::newRow("stat without a value") << QStringList{"total_kills_molotov"} << "0";
}

void StatFiguresTest::lifetimeDefaults()
{
    QFETCH(QStringList, stats);
    QFETCH(QString, text);
    const QList<ui::Figure> figures = GOViews::LifetimeStats::lifetimeFigures(statsReply(stats));
    QCOMPARE(figures.size(), 18);
    QCOMPARE(figureNamed(figures, QStringLiteral("molotovTxt"))->text, text);
}

void StatFiguresTest::goWeaponRow_data()
{
    QTest::addColumn<QStringList>("stats");
    QTest::addColumn<QStringList>("figures"); // shots, kills, hits, accuracy

    QTest::newRow("30 of 120") << QStringList{"total_shots_awp=120", "total_kills_awp=12", "total_hits_awp=30"}
                               << QStringList{"120", "12", "30", "25%"};
    QTest::newRow("1 of 3 cut") << QStringList{"total_shots_awp=3", "total_hits_awp=1"}
                                << QStringList{"3", "0", "1", "33.33%"};
    QTest::newRow("0 shots whatever the hits") << QStringList{"total_shots_awp=0", "total_hits_awp=5"}
                                               << QStringList{"0", "0", "5", "0%"};
    QTest::newRow("missing") << QStringList{} << QStringList{"0", "0", "0", "0%"};
    QTest::newRow("whole numbers") << QStringList{"total_shots_awp=12.7", "total_hits_awp=x"}
                                   << QStringList{"12", "0", "0", "0%"};
}

void StatFiguresTest::goWeaponRow()
{
    QFETCH(QStringList, stats);
    QFETCH(QStringList, figures);
    const auto row = renderers::GOWeaponRenderer::figures(QStringLiteral("awp"), statsReply(stats));
    QCOMPARE((QStringList{row.totalShotsTxt, row.totalKillsTxt, row.totalHitsTxt, row.accuracyTxt}), figures);
}

void StatFiguresTest::goMapRow_data()
{
    QTest::addColumn<QVariantMap>("entry");
    QTest::addColumn<QStringList>("figures"); // rounds, won, win percentage

    QTest::newRow("81 of 150") << QVariantMap{{"rounds", "150"}, {"win", "81"}} << QStringList{"150", "81", "54%"};
    QTest::newRow("3 of 7 cut") << QVariantMap{{"rounds", "7"}, {"win", "3"}} << QStringList{"7", "3", "42.85%"};
    QTest::newRow("map not in the reply") << QVariantMap{} << QStringList{"0", "0", "0%"};
    QTest::newRow("rounds text 0") << QVariantMap{{"rounds", "0"}, {"win", "5"}} << QStringList{"0", "5", "0%"};
    QTest::newRow("wins missing") << QVariantMap{{"rounds", "10"}} << QStringList{"10", "0", "0%"};
    // Only the exact text "0" is tested, the counts stay as the reply gives them.
    QTest::newRow("rounds text 00") << QVariantMap{{"rounds", "00"}, {"win", "5"}} << QStringList{"00", "5", "Infin%"};
}

void StatFiguresTest::goMapRow()
{
    QFETCH(QVariantMap, entry);
    QFETCH(QStringList, figures);
    const auto row = renderers::GOMapsRenderer::figures(entry);
    QCOMPARE((QStringList{row.roundsTxt, row.winTxt, row.winPct}), figures);
}

void StatFiguresTest::cssWeaponRow_data()
{
    QTest::addColumn<QStringList>("weapons");
    QTest::addColumn<QStringList>("figures"); // shots, kills, hits, accuracy
    QTest::newRow("as sent, accuracy cut") << QStringList{"ak47_shots=100", "ak47_kills=7", "ak47_hits=23", "ak47_acc=23.456789"}
                                           << QStringList{"100", "7", "23", "23.45%"};
    QTest::newRow("missing") << QStringList{} << QStringList{"", "", "", "%"};
}

void StatFiguresTest::cssWeaponRow()
{
    QFETCH(QStringList, weapons);
    QFETCH(QStringList, figures);
    const auto row = renderers::WeaponRenderer::figures(QStringLiteral("ak47"), cssPage(QStringLiteral("weapons"), weapons));
    QCOMPARE((QStringList{row.shotsTxt, row.killsTxt, row.hitsTxt, row.accTxt}), figures);
}

void StatFiguresTest::achievementCount_data()
{
    QTest::addColumn<int>("unlocked");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("bar");
    QTest::newRow("23 of 167") << 23 << 167 << 14;
    QTest::newRow("12 of 144") << 12 << 144 << 8;
    QTest::newRow("1 of 8, half upwards") << 1 << 8 << 13;
    QTest::newRow("1 of 200, half upwards") << 1 << 200 << 1;
    QTest::newRow("none") << 0 << 167 << 0;
    QTest::newRow("all") << 167 << 167 << 100;
    QTest::newRow("no achievements") << 0 << 0 << 0;
}

void StatFiguresTest::achievementCount()
{
    QFETCH(int, unlocked);
    QFETCH(int, total);
    QFETCH(int, bar);
    QCOMPARE(ui::AchievementsScreen::barPercent(unlocked, total), bar);
    QCOMPARE(ui::AchievementsScreen::totalText(unlocked, total),
             QStringLiteral("%1 of %2 Achievements Unlocked").arg(unlocked).arg(total));
}

void StatFiguresTest::cssAchievementIcon_data()
{
    QTest::addColumn<QByteArray>("attribute");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("unlocked");
    QTest::newRow("closed 1") << QByteArray(" closed=\"1\"") << "http://pics.example/closed.jpg" << true;
    QTest::newRow("closed 0") << QByteArray(" closed=\"0\"") << "http://pics.example/open.jpg" << false;
    QTest::newRow("no closed attribute") << QByteArray() << "http://pics.example/closed.jpg" << false;
    QTest::newRow("closed 2") << QByteArray(" closed=\"2\"") << "http://pics.example/closed.jpg" << false;
}

void StatFiguresTest::cssAchievementIcon()
{
    QFETCH(QByteArray, attribute);
    QFETCH(QString, icon);
    QFETCH(bool, unlocked);
    const Node achievement = Document::parse("<achievement" + attribute
                                             + "><iconClosed>http://pics.example/closed.jpg</iconClosed><iconOpen>http://pics.example/open.jpg</iconOpen>"
                                               "<name>Body Bagger</name><description>Kill 25 enemies</description></achievement>")
                                 .root();
    QCOMPARE(viewsStats::AchievementsView::myIconFunction(QVariant::fromValue(achievement)), icon);
    QCOMPARE(viewsStats::AchievementsView::closedEquals(achievement, 1), unlocked);
}

QTEST_GUILESS_MAIN(StatFiguresTest)
#include "tst_stat_figures.moc"
