// Text from replies, files and the database shows as the literal text it is, never as markup:
// every field of that kind carries bold markup and an <img> pointing at the stand-in, and each
// screen that shows it must show the markup literally, read no text as markup and ask the
// stand-in for no such picture.
#include <QDirIterator>
#include <QFile>
#include <QQuickItem>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include "support/ScreenHarness.h"
#include "support/TextFormatAudit.h"
#include "viewsStats/StatsView.h"

using testing_support::ScreenHarness;

namespace {

const QString shownMarkup = QStringLiteral("<b>bold</b>");
// Compared with the start of logged requests, so it needs the leading slash; it also follows the
// host directly in the picture's address.
const QString pixelPath = QStringLiteral("/pixel/");

// What a crafted reply or row holds: bold text and a tracking picture.
QString markup(const QString &host)
{
    return shownMarkup + QStringLiteral("<img src=\"http://%1%2p.png\">").arg(host, pixelPath);
}

// Puts the markup in front of the text of every element of these local names (any prefix,
// any attributes) in the XML files of `dataDir`: escaped in plain text, as it is inside CDATA.
void addMarkupToReplies(const QString &dataDir)
{
    const QString raw = markup(QStringLiteral("{{HOST}}"));
    QString escaped = raw;
    // The ampersand has to go first: done last, it would turn the &lt; just made into &amp;lt;.
    escaped.replace(QLatin1Char('&'), QStringLiteral("&amp;")).replace(QLatin1Char('<'), QStringLiteral("&lt;"))
        .replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    // Group 1 is the element's name and group 2 the CDATA opener, if one follows directly. The
    // name must end at a space or the closing bracket, so <names> doesn't match, and neither does
    // a closing tag or an empty <title/>, which has no text to put the markup in front of.
    const QRegularExpression field(QStringLiteral(
        "<(?:\\w+:)?(title|name|steamID|groupName|headline|timeplayedfmt|item_name|item_type_name|item_description|summary)"
        "(?:\\s[^>/]*)?>(<!\\[CDATA\\[)?"));
    QDirIterator files(dataDir, {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        // QVERIFY leaves with a bare return, so this helper has to stay void.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(file.readAll());
        file.close();
        QString changed;
        qsizetype last = 0;
        // The result is built in a second string, so the match offsets into `text` stay valid.
        // Each round copies up to the end of the opening tag (and CDATA opener), then adds the
        // markup: <name>Bob</name> keeps Bob, with the escaped markup before it.
        for (const QRegularExpressionMatch &match : field.globalMatch(text)) {
            changed += text.mid(last, match.capturedEnd() - last);
            // Group 2 has length 0 when there was no CDATA opener; the escaped form is then needed
            // to keep the XML well formed.
            changed += match.capturedLength(2) > 0 ? raw : escaped;
            last = match.capturedEnd();
        }
        // The rest after the last match; a file without a match is copied whole, as `last` is
        // still 0.
        changed += text.mid(last);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(changed.toUtf8());
    }
}

// One move of a route through the app: push a screen, call a screen's method (with a row),
// or go back; then the screen `shows` is expected, with the markup shown literally (unless
// `showsData` is false: a screen on the way, or one that shows none of those fields).
struct Step
{
    // Kind of the screen to push; empty means the step calls `method` instead.
    QString push;
    // Data handed to the pushed screen. A customURL of {{MARKUP}} in it is replaced when the step
    // runs.
    QVariant record;
    // Null for a push. "pop" and "loadProfileInfo" are handled specially; another name is invoked
    // on the current screen with `row`.
    const char *method = nullptr;
    int row = 0;
    // Kind expected on top afterwards; for a push, the pushed kind itself.
    QString shows;
    // False skips only the wait for the literal markup; the other checks still run.
    bool showsData = true;
};

Step push(const QString &kind, const QVariant &record = {}) { return {kind, record, nullptr, 0, kind}; }
Step call(const char *method, int row, const QString &shows) { return {{}, {}, method, row, shows}; }
// Works on its own copy, so it can wrap a push or a call inside a route.
Step on(Step step) { step.showsData = false; return step; }

} // namespace

// Lets a route be a column of the test table. It has to stand at global scope, after Step is
// complete.
Q_DECLARE_METATYPE(QList<Step>)

class MarkupTest : public QObject
{
    Q_OBJECT

private slots:
    // Keeps the standard paths away from the user's own files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void dataShowsAsPlainText_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QList<Step>>("route");
        const QString css = QStringLiteral("76561198092006615");
        // The host isn't known while the table is built, as the harness starts later, so the name
        // is a placeholder that the test fills in.
        const QVariantMap profile = viewsStats::StatsView::profileRecord(css, QString(), QStringLiteral("{{MARKUP}}"));
        const QString sum = QStringLiteral("viewsStats.ProfileDetailsView");
        QTest::newRow("saved profiles") << QStringList{QStringLiteral("users_profile")}
                                        << QList<Step>{push(QStringLiteral("viewsStats.StatsView"))};
        // The stat screens need not show the markup, but each return to the summary checks it
        // again.
        QTest::newRow("CS:S summary and its stat screens")
            << QStringList{}
            << QList<Step>{on(push(QStringLiteral("viewsStats.StatsView"))), push(sum, profile),
                           on(call("list_changeHandler", 0, QStringLiteral("viewsStats.LifetimeStats"))),
                           call("pop", 0, sum),
                           on(call("list_changeHandler", 2, QStringLiteral("viewsStats.WeaponStatsView"))),
                           call("pop", 0, sum),
                           on(call("list_changeHandler", 3, QStringLiteral("viewsStats.MapStatsView")))};
        QTest::newRow("CS:GO summary") << QStringList{}
                                       << QList<Step>{on(push(QStringLiteral("viewsStats.StatsView"))),
                                                      push(QStringLiteral("GOViews.ProfileDetailsView"), profile)};
        QTest::newRow("feeds, a saved feed, Steam news")
            << QStringList{QStringLiteral("users_rss")}
            << QList<Step>{push(QStringLiteral("viewsNews.NewsView")),
                           call("openSource", 3, QStringLiteral("viewsNews.RSSView")),
                           call("pop", 0, QStringLiteral("viewsNews.NewsView")),
                           call("openSource", 2, QStringLiteral("viewsNews.NewsDetails"))};
        QTest::newRow("saved groups and a group's events")
            << QStringList{QStringLiteral("users_groups")}
            << QList<Step>{push(QStringLiteral("viewsTools.GroupsView")),
                           call("openGroup", 0, QStringLiteral("viewsTools.GroupDetails"))};
        // loadProfileInfo is invoked without an argument, so the -1 is not used.
        QTest::newRow("a profile's groups")
            << QStringList{}
            << QList<Step>{on(push(QStringLiteral("viewsTools.AddGroup"))),
                           call("loadProfileInfo", -1, QStringLiteral("viewsTools.GroupsList"))};
        QTest::newRow("item schema and an item")
            << QStringList{QStringLiteral("schema")}
            << QList<Step>{push(QStringLiteral("viewsTools.ItemSchemaView")),
                           call("openItem", 0, QStringLiteral("viewsTools.ItemDetailsView"))};
        const QString hub = QStringLiteral("viewsMedia.MediaView");
        // The hub is first only passed through; buttonBarHandler stays on the same screen, which
        // must then show the markup.
        QTest::newRow("own playlist")
            << QStringList{QStringLiteral("users_playlists")}
            << QList<Step>{on(push(hub)), call("buttonBarHandler", 1, hub),
                           call("openMedia", 1, QStringLiteral("viewsMedia.PlaylistDetails"))};
        QTest::newRow("channels, playlists and a channel's videos")
            << QStringList{QStringLiteral("users_ytchannels"), QStringLiteral("users_playlists")}
            << QList<Step>{push(QStringLiteral("viewsMedia.MediaView")),
                           call("openChannel", 1, QStringLiteral("viewsMedia.ChannelDetails"))};
    }

    void dataShowsAsPlainText()
    {
        QFETCH(QStringList, rows);
        QFETCH(QList<Step>, route);
        ScreenHarness harness;
        // Has to come before the first push, as screens load their data from these replies.
        addMarkupToReplies(harness.dataDir());
        const QString host = harness.server().hostAndPort();
        const QString crafted = markup(host);
        QVERIFY(harness.createDatabase());
        // Values are bound rather than written into the SQL, so the quotes in the picture tag need
        // no escaping.
        const QVariantList one{crafted};
        if (rows.contains(QLatin1String("users_profile")))
            harness.query(QStringLiteral("INSERT INTO users_profile (avatarURL, customURL, steamID) VALUES ('', ?, '1')"), one);
        if (rows.contains(QLatin1String("users_rss")))
            harness.query(QStringLiteral("INSERT INTO users_rss (name, description, url) VALUES (?, ?, ?)"),
                          {crafted, crafted, QStringLiteral("http://%1/community").arg(host)});
        if (rows.contains(QLatin1String("users_groups")))
            harness.query(QStringLiteral("INSERT INTO users_groups (groupID, avatarFull, groupName, groupURL, groupHeadline) "
                                         "VALUES ('1', '', ?, 'Valve', ?)"),
                          {crafted, crafted});
        if (rows.contains(QLatin1String("users_ytchannels")))
            harness.query(QStringLiteral("INSERT INTO users_ytchannels (channelID, channelName, thumbnail) VALUES ('zfgdata', ?, '')"),
                          one);
        if (rows.contains(QLatin1String("users_playlists")))
            harness.query(QStringLiteral("INSERT INTO users_playlists (name) VALUES (?)"), one);
        if (rows.contains(QLatin1String("schema"))) {
            QFile cached(harness.storageDir() + QStringLiteral("/mySchema.xml"));
            QVERIFY(cached.open(QIODevice::WriteOnly));
            cached.write(harness.server().servedBody(QStringLiteral("steam/schema.xml")));
        }

        // A copy, as the record may be changed below.
        for (Step step : route) {
            // A step without a record gives an empty map here and so goes on unchanged.
            if (step.record.toMap().value(QStringLiteral("customURL")) == QLatin1String("{{MARKUP}}")) {
                QVariantMap record = step.record.toMap();
                record.insert(QStringLiteral("customURL"), crafted);
                step.record = record;
            }
            if (!step.push.isEmpty())
                harness.stack().push(step.push, step.record);
            else if (qstrcmp(step.method, "pop") == 0)
                harness.stack().pop();
            else if (qstrcmp(step.method, "loadProfileInfo") == 0) {
                // Set before the call, which carries no argument of its own.
                harness.stack().current()->setProperty("customURLTxt", QStringLiteral("demoplayer"));
                QVERIFY(QMetaObject::invokeMethod(harness.stack().current(), step.method));
            } else {
                // A summary opens its detail screens once its stats have come.
                QObject *screen = harness.stack().current();
                // The property is invalid on screens that don't have it, and those are not waited
                // for.
                if (screen->property("listEnabled").isValid())
                    QVERIFY(harness.waitFor([&] { return screen->property("listEnabled").toBool(); }));
                // Fails if the screen has no invokable method of this name taking an int.
                QVERIFY(QMetaObject::invokeMethod(harness.stack().current(), step.method, Q_ARG(int, step.row)));
            }
            // Polled, since a screen may open only after a reply; on a timeout the message names
            // the kind that is on top instead.
            QVERIFY2(harness.waitFor([&] { return harness.stack().currentKind() == step.shows; }),
                     qPrintable(harness.stack().currentKind()));
            QStringList warnings;
            QVERIFY2(harness.loadCurrentPage(&warnings), qPrintable(warnings.join(QLatin1Char('\n'))));
            QQuickItem *page = harness.showCurrentPage();
            QVERIFY(page);
            // Waiting here also means the checks below see the page with its data, not while still
            // empty.
            if (step.showsData)
                QVERIFY2(harness.waitFor([&] { return !testing_support::textsShowing(page, shownMarkup).isEmpty(); }),
                         qPrintable(step.shows + QStringLiteral(" shows no markup literally")));
            const QStringList asMarkup = testing_support::markupTexts(page);
            QVERIFY2(asMarkup.isEmpty(), qPrintable(asMarkup.join(QLatin1Char('\n'))));
            // Matches any request below /pixel/, so one fetched picture fails the step and names
            // the screen.
            for (const QString &request : harness.server().requests())
                QVERIFY2(!request.startsWith(pixelPath), qPrintable(step.shows + QStringLiteral(" asked for ") + request));
        }
    }
};

QTEST_MAIN(MarkupTest)
#include "tst_markup.moc"
