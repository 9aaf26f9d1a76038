// A walk through the whole app as a user: the demo build's window under Xvfb, driven by its
// controls, with a screenshot of every screen it reaches.
#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "WalkDriver.h"
#include "app/DemoSetup.h"
#include "app/Shell.h"
#include "support/ScreenHarness.h"
#include "tools/standin/StandInServer.h"

// Script errors in any page during the walk (a binding reading a controller that is gone, a
// missing property) fail the walk.
QStringList g_scriptErrors;
QtMessageHandler g_defaultHandler = nullptr;

// The layout the walk runs in: VORANDEL_WALK_LAYOUT is "<portrait|landscape>[-<W>x<H>]-<dpi>[-large]",
// e.g. "landscape-240" ("large": text at 1.5 times its size, as the desktop's large-text setting
// gives; "largest": twice its size, the most --font-scale takes; "WxH": the window's portrait size
// in layout units, as a phone reports it, "portrait-360x720-320" a 360x720 phone at scale 2);
// VORANDEL_WALK_FORMS is "seed" or "today" (the default: the seed's). CTest runs the walk once per
// layout and forms, each into its own screenshot folder.
struct WalkLayout
{
    QString name = QStringLiteral("portrait-160");
    bool landscape = false;
    int densityClass = 160;
    double fontScale = 1.0;
    QSize windowSize; // empty: the designed one
    services::ServiceForms forms = services::ServiceForms::Seed;

    static WalkLayout fromEnvironment()
    {
        WalkLayout layout;
        if (qEnvironmentVariable("VORANDEL_WALK_FORMS") == QLatin1String("today"))
            layout.forms = services::ServiceForms::Today;
        const QString value = qEnvironmentVariable("VORANDEL_WALK_LAYOUT");
        static const QRegularExpression pattern(
            QStringLiteral("^(portrait|landscape)(?:-([0-9]+)x([0-9]+))?-([0-9]+)(?:-(large|largest))?$"));
        const QRegularExpressionMatch match = pattern.match(value);
        if (match.hasMatch() && match.captured(4).toInt() > 0) {
            layout.name = value;
            layout.landscape = match.captured(1) == QLatin1String("landscape");
            if (match.hasCaptured(2))
                layout.windowSize = QSize(match.captured(2).toInt(), match.captured(3).toInt());
            layout.densityClass = match.captured(4).toInt();
            layout.fontScale = match.captured(5) == QLatin1String("largest") ? 2.0
                : match.captured(5) == QLatin1String("large")                 ? 1.5
                                                                              : 1.0;
        }
        return layout;
    }
    bool today() const { return forms == services::ServiceForms::Today; }
    // The screenshots of today's forms go beside the seed's.
    QString folder() const { return today() ? QStringLiteral("today-") + name : name; }
    void applyTo(app::RunOptions &options) const
    {
        options.landscape = landscape;
        options.densityClass = densityClass;
        options.fontScale = fontScale;
        options.windowSize = windowSize;
    }
};
WalkLayout g_layout;

// What the demo's data holds for the walk's steps, in each form.
struct WalkData
{
    int uploadsFirstPage;     // the built-in channel's first page of uploads (0: as many as fill the screen)
    int uploads;              // all of them, the list scrolled to its end
    int channelPlaylists;     // the built-in channel's playlists
    QString videoId;          // a video added to the own playlist by its id
    QString videoTitle;
    QString channel;          // a channel added by its name
    QString channelTitle;
    QString youtubePlaylist;  // a YouTube playlist added by its id
    int items;                // the Item Schema list: the packaged schema, or today's catalogue
    QString itemSearch;       // a search that finds some of them

    static WalkData of(services::ServiceForms forms)
    {
        if (forms == services::ServiceForms::Today)
            return {0, 8, 1, QStringLiteral("D-lhorsDlUQ"), QStringLiteral("What are Actions on Google (Assistant on Air)"),
                    QStringLiteral("@google"), QStringLiteral("Google"), QStringLiteral("PLOU2XLYxmsIKpaV8h0AGE05so0fAwwfTw"),
                    18, QStringLiteral("AK-47")};
        return {20, 48, 4, QStringLiteral("IR6jhW738tC"), QStringLiteral("1 vs 5 clutch on Nuke"), QStringLiteral("zfgdata"),
                QStringLiteral("zfgdata"), QStringLiteral("PL46A2F8C9B36B6FE7"), // as YouTube shows it, with "PL"
                563, QStringLiteral("ak47")};
    }
};

void collectScriptErrors(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("TypeError")) || message.contains(QLatin1String("ReferenceError")))
        g_scriptErrors.append(message);
    g_defaultHandler(type, context, message);
}

// Touch input for the steps of one scope.
struct TouchInput
{
    explicit TouchInput(walk::WalkDriver &driver) : walk(driver) { walk.setTouchInput(true); }
    ~TouchInput() { walk.setTouchInput(false); }
    walk::WalkDriver &walk;
};

class WalkTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_data;
    QTemporaryDir m_storage;
    std::unique_ptr<standin::StandInServer> m_server;
    // As in the demo: every address asked for reaches the stand-in, or is refused and noted.
    std::unique_ptr<app::DemoNetwork> m_network;
    platform::RecordingSystemBrowser m_browser;
    platform::RecordingKeepAwake m_keepAwake;
    std::unique_ptr<app::Shell> m_shell;
    std::unique_ptr<walk::WalkDriver> m_walk;

    walk::WalkDriver &w() { return *m_walk; }
    const WalkData m_expected = WalkData::of(g_layout.forms);

    // Back to the main menu from wherever the walk is.
    void backToMenu()
    {
        for (int i = 0; i < 8 && m_shell->stack().depth() > 1; ++i)
            w().back();
        QVERIFY(w().waitForScreen(QStringLiteral("viewsTools.MenuView")));
    }

    // Taps a summary's detail entry once the summary has enabled it; returns the screen that
    // opened, one of `details` (empty when none did).
    QString openDetail(int index, const QStringList &details)
    {
        const QString entry = QStringLiteral("detailEntry%1").arg(index);
        // The summary lays itself out again as its reply arrives; a tap that met the list
        // while it moved is made again, as a person would.
        const auto opened = [&] { return details.contains(m_shell->stack().currentKind()); };
        for (int attempt = 0; attempt < 3 && !opened(); ++attempt) {
            const bool enabled = w().waitFor([&] {
                QQuickItem *item = w().find(entry, 200);
                return opened() || (item && item->isEnabled());
            });
            if (opened())
                break;
            if (!enabled || !w().tap(entry))
                return {};
            w().waitFor(opened, 3000);
        }
        if (!opened())
            return {};
        const QString kind = m_shell->stack().currentKind();
        return w().waitForScreen(kind) ? kind : QString();
    }

    void openMenuEntry(int index, const QString &kind, const QString &title)
    {
        backToMenu();
        QVERIFY(w().tap(QStringLiteral("menuEntry%1").arg(index)));
        QVERIFY2(w().waitForScreen(kind), qPrintable(m_shell->stack().currentKind()));
        QCOMPARE(w().titleText(), title);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_data.isValid());
        const QString screenshots = QStringLiteral(VORANDEL_WALK_SCREENSHOTS "/") + g_layout.folder();
        QDir(screenshots).removeRecursively();
        m_server = std::make_unique<standin::StandInServer>(QStringLiteral(VORANDEL_DEMO_DATA));
        QVERIFY(m_server->start());
        app::RunOptions options;
        g_layout.applyTo(options);
        // As the demo, with a key for the Data API's screens in today's forms.
        app::serveDemoForms(*m_server, g_layout.forms);
        options.settings = services::Settings::pointingAt(m_server->hostAndPort(), g_layout.forms,
                                                          g_layout.today() ? QStringLiteral("demo-key") : QString());
        options.webOnlyHost = m_server->hostAndPort(); // as in the demo
        options.storageDir = m_storage.path();
        m_network = std::make_unique<app::DemoNetwork>(m_server->hostAndPort());
        m_network->guardWebViews();
        options.network = [network = m_network.get()](QObject *parent) { return network->createManager(parent); };
        m_shell = std::make_unique<app::Shell>(options, &m_browser, &m_keepAwake);
        testing_support::watchScreenModels(m_shell->stack());
        QVERIFY(m_shell->load());
        QVERIFY(QTest::qWaitForWindowExposed(m_shell->window()));
        QCOMPARE(m_shell->window()->width() > m_shell->window()->height(), g_layout.landscape);
        // The window is as large as the phone reports itself, in layout units.
        if (!g_layout.windowSize.isEmpty()) {
            const QSize size = g_layout.landscape ? g_layout.windowSize.transposed() : g_layout.windowSize;
            QCOMPARE(m_shell->window()->size(), size);
        }
        m_walk = std::make_unique<walk::WalkDriver>(m_shell->window(), m_shell->stack(), screenshots);
        m_walk->setSmallestTextSize(qRound(11 * g_layout.fontScale));
    }

    void mainMenu()
    {
        QVERIFY(w().waitForScreen(QStringLiteral("viewsTools.MenuView")));
        QCOMPARE(w().titleText(), QStringLiteral("Vorandel"));
        for (int i = 0; i < 5; ++i)
            QVERIFY(w().find(QStringLiteral("menuEntry%1").arg(i)));
        QVERIFY(w().find(QStringLiteral("banner")));
        w().screenshot(QStringLiteral("menu"));
    }

    void about()
    {
        backToMenu();
        QVERIFY(w().tap(QStringLiteral("navigationButton")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsTools.AboutView")));
        QCOMPARE(w().titleText(), QStringLiteral("About"));
        QCOMPARE(w().text(QStringLiteral("appName")), QStringLiteral("Vorandel"));
        QVERIFY(!w().exists(QStringLiteral("banner")));
        w().screenshot(QStringLiteral("about"));
        QVERIFY(w().tap(QStringLiteral("navigationButton")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsTools.MenuView")));
        QVERIFY(w().find(QStringLiteral("banner")));
    }

    void itemSchemaAndDetails()
    {
        openMenuEntry(3, QStringLiteral("viewsTools.ItemSchemaView"), QStringLiteral("Item Schema"));
        const int items = m_expected.items;
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("myList")) == items; }, 20000));
        w().screenshot(QStringLiteral("item-schema"));

        QVERIFY(w().tap(QStringLiteral("openSearchButton")));
        QVERIFY(w().type(QStringLiteral("searchTxt"), m_expected.itemSearch));
        w().screenshot(QStringLiteral("item-schema-search"));
        QVERIFY(w().closePopUp(QStringLiteral("searchButton"), QStringLiteral("searchTxt")));
        QVERIFY(w().waitFor([&] {
            const int n = w().count(QStringLiteral("myList"));
            return n > 0 && n < items;
        }));
        w().screenshot(QStringLiteral("item-schema-filtered"));

        // A search that finds nothing says so in the list's place.
        QVERIFY(w().tap(QStringLiteral("openSearchButton")));
        QVERIFY(w().type(QStringLiteral("searchTxt"), QStringLiteral("zzz")));
        QVERIFY(w().closePopUp(QStringLiteral("searchButton"), QStringLiteral("searchTxt")));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("myList")) == 0; }));
        QVERIFY(w().find(QStringLiteral("stateText")));
        w().screenshot(QStringLiteral("item-schema-nothing-found"));
        QVERIFY(w().tap(QStringLiteral("openSearchButton")));
        QVERIFY(w().type(QStringLiteral("searchTxt"), m_expected.itemSearch));
        QVERIFY(w().closePopUp(QStringLiteral("searchButton"), QStringLiteral("searchTxt")));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("myList")) > 0; }));

        QVERIFY(w().tap(QStringLiteral("itemRow0")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsTools.ItemDetailsView")));
        QCOMPARE(w().titleText(), QStringLiteral("Item Details"));
        QVERIFY(!w().text(QStringLiteral("itemName")).isEmpty());
        QVERIFY(w().find(QStringLiteral("banner")));
        w().screenshot(QStringLiteral("item-details"));
        w().back();
        QVERIFY(w().waitForScreen(QStringLiteral("viewsTools.ItemSchemaView")));
        QVERIFY(!w().exists(QStringLiteral("banner")));
        // Coming back starts from the whole list again.
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("myList")) == items; }));

        QVERIFY(w().openScreenMenu());
        w().screenshot(QStringLiteral("item-schema-screen-menu"));
        QVERIFY(w().tap(QStringLiteral("screenMenuEntry0")));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("myList")) == items; }, 20000));
    }

    void statistics()
    {
        openMenuEntry(1, QStringLiteral("viewsStats.StatsView"), QStringLiteral("Statistics"));
        QCOMPARE(w().count(QStringLiteral("usersList")), 0);
        w().screenshot(QStringLiteral("statistics-empty"));

        QVERIFY(w().tap(QStringLiteral("addButton")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsStats.AddProfileView")));
        QCOMPARE(w().titleText(), QStringLiteral("Add New Profile"));
        // A profile visible to friends only is refused with the instructions.
        QVERIFY(w().type(QStringLiteral("customURLTxt"), QStringLiteral("privateplayer")));
        QVERIFY(w().tap(QStringLiteral("lookupButton")));
        QVERIFY(w().find(QStringLiteral("instructionsCloseButton")));
        w().screenshot(QStringLiteral("add-profile-instructions"));
        QVERIFY(w().closePopUp(QStringLiteral("instructionsCloseButton"), QStringLiteral("instructionsCloseButton")));

        QVERIFY(w().type(QStringLiteral("customURLTxt"), QStringLiteral("demoplayer")));
        w().screenshot(QStringLiteral("add-profile"));
        QVERIFY(w().tap(QStringLiteral("lookupButton")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsStats.StatsView")));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("usersList")) == 1; }));
        w().screenshot(QStringLiteral("statistics"));

        // The back key works with the focus in an entry, and saves nothing.
        QVERIFY(w().tap(QStringLiteral("addButton")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsStats.AddProfileView")));
        QVERIFY(w().type(QStringLiteral("customURLTxt"), QStringLiteral("half-typed")));
        w().back();
        QVERIFY(w().waitForScreen(QStringLiteral("viewsStats.StatsView")));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("usersList")) == 1; }));
    }

    void csgoSummaryAndDetails()
    {
        if (m_shell->stack().currentKind() != QLatin1String("viewsStats.StatsView"))
            openMenuEntry(1, QStringLiteral("viewsStats.StatsView"), QStringLiteral("Statistics"));
        QVERIFY(w().tap(QStringLiteral("csgoButton0")));
        QVERIFY(w().waitForScreen(QStringLiteral("GOViews.ProfileDetailsView")));
        QCOMPARE(w().titleText(), QStringLiteral("CS:GO Summary"));
        QVERIFY(w().find(QStringLiteral("banner")));
        QVERIFY(w().waitFor([&] { return !w().text(QStringLiteral("killsTxtValue")).isEmpty(); }));
        w().screenshot(QStringLiteral("csgo-summary"));

        const QStringList details{"GOViews.LifetimeStats", "GOViews.LastMatchView", "GOViews.WeaponStatsView",
                                  "GOViews.MapStatsView", "GOViews.AchievementsView", "GOViews.BackPack"};
        for (int i = 0; i < details.size(); ++i) {
            const QString kind = openDetail(i, details);
            QVERIFY2(!kind.isEmpty(), qPrintable(QStringLiteral("detail entry %1").arg(i)));
            QVERIFY2(!w().exists(QStringLiteral("banner")), qPrintable(kind));
            if (kind == QLatin1String("GOViews.MapStatsView"))
                QCOMPARE(w().count(QStringLiteral("mapList")), 20);
            // The packaged achievement schema names the real picture host; the pictures still
            // come from the stand-in.
            if (kind == QLatin1String("GOViews.AchievementsView"))
                QVERIFY(w().waitFor([&] {
                    return !m_server->requests(QStringLiteral("image"))
                                .filter(QStringLiteral("/steamcommunity/public/images/apps/730/"))
                                .isEmpty();
                }));
            if (kind == QLatin1String("GOViews.BackPack")) {
                QVERIFY(w().waitFor([&] { return w().text(QStringLiteral("pageIndicator")) == QLatin1String("Page 1 of 2"); }));
                w().screenshot(QStringLiteral("inventory"));
                QVERIFY(w().tap(QStringLiteral("graphic1")));
                QVERIFY(w().find(QStringLiteral("itemPopUpCloseButton")));
                QVERIFY(!w().text(QStringLiteral("itemName")).isEmpty());
                // Today's inventory says what an item is; the seed's its level.
                if (g_layout.today())
                    QVERIFY(!w().text(QStringLiteral("itemType")).isEmpty());
                else
                    QVERIFY(w().text(QStringLiteral("myLevel")).startsWith(QLatin1String("Level ")));
                w().screenshot(QStringLiteral("inventory-item"));
                QVERIFY(w().closePopUp(QStringLiteral("itemPopUpCloseButton"), QStringLiteral("itemPopUpCloseButton")));
                QVERIFY(w().tap(QStringLiteral("button2")));
                QVERIFY(w().waitFor([&] { return w().text(QStringLiteral("pageIndicator")) == QLatin1String("Page 2 of 2"); }));
            } else {
                w().screenshot(kind.section(QLatin1Char('.'), 1).toLower());
            }
            w().back();
            QVERIFY(w().waitForScreen(QStringLiteral("GOViews.ProfileDetailsView")));
            QVERIFY(w().find(QStringLiteral("banner")));
        }
    }

    void cssSummaryAndDetails()
    {
        backToMenu();
        openMenuEntry(1, QStringLiteral("viewsStats.StatsView"), QStringLiteral("Statistics"));
        QVERIFY(w().tap(QStringLiteral("cssButton0")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsStats.ProfileDetailsView")));
        QCOMPARE(w().titleText(), QStringLiteral("CS:S Summary"));
        QVERIFY(w().waitFor([&] { return !w().text(QStringLiteral("killsTxtValue")).isEmpty(); }));
        w().screenshot(QStringLiteral("css-summary"));
        const QStringList details{"viewsStats.LifetimeStats", "viewsStats.LastMatchView", "viewsStats.WeaponStatsView",
                                  "viewsStats.MapStatsView", "viewsStats.AchievementsView"};
        for (int i = 0; i < details.size(); ++i) {
            const QString kind = openDetail(i, details);
            QVERIFY2(!kind.isEmpty(), qPrintable(QStringLiteral("detail entry %1").arg(i)));
            if (kind == QLatin1String("viewsStats.MapStatsView"))
                QCOMPARE(w().count(QStringLiteral("mapList")), 18);
            w().screenshot(QStringLiteral("css-") + kind.section(QLatin1Char('.'), 1).toLower());
            w().back();
            QVERIFY(w().waitForScreen(QStringLiteral("viewsStats.ProfileDetailsView")));
        }
        // Deleting the profile returns to an empty list.
        QVERIFY(w().tap(QStringLiteral("deleteButton")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsStats.StatsView")));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("usersList")) == 0; }));
    }

    void news()
    {
        openMenuEntry(0, QStringLiteral("viewsNews.NewsView"), QStringLiteral("News"));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("newsList")) == 3; }));
        w().screenshot(QStringLiteral("news"));

        QVERIFY(w().tap(QStringLiteral("addFeedButton")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsNews.AddFeedView")));
        QCOMPARE(w().titleText(), QStringLiteral("Add New RSS Feed"));
        QCOMPARE(w().text(QStringLiteral("feedURL")), QStringLiteral("http://"));
        const QString host = m_server->hostAndPort();
        QVERIFY(w().type(QStringLiteral("feedURL"), QStringLiteral("http://%1/legacy").arg(host)));
        QVERIFY(w().tap(QStringLiteral("loadRSSButton")));
        QVERIFY(w().find(QStringLiteral("channelInstructionsCloseButton")));
        w().screenshot(QStringLiteral("add-feed-refused"));
        QVERIFY(w().closePopUp(QStringLiteral("channelInstructionsCloseButton"),
                               QStringLiteral("channelInstructionsCloseButton")));
        QVERIFY(w().type(QStringLiteral("feedURL"), QStringLiteral("http://%1/community").arg(host)));
        w().screenshot(QStringLiteral("add-feed"));
        QVERIFY(w().tap(QStringLiteral("loadRSSButton")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsNews.NewsView")));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("newsList")) == 4; }));

        // A Steam news source and one of its articles.
        QVERIFY(w().tap(QStringLiteral("newsRow1")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsNews.NewsDetails")));
        QCOMPARE(w().titleText(), QStringLiteral("CS:GO Updates"));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("newsList")) > 0; }));
        w().screenshot(QStringLiteral("steam-news"));
        QVERIFY(w().tap(QStringLiteral("newsItemRow0")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsNews.NewsItemDetails")));
        QVERIFY(w().waitForWebPage());
        w().screenshot(QStringLiteral("news-article"));
        // A tap inside the page gives it the keyboard focus; the back key still leaves.
        QVERIFY(w().tapInsideWebView());
        w().back();
        QVERIFY(w().waitForScreen(QStringLiteral("viewsNews.NewsDetails")));
        w().back();
        QVERIFY(w().waitForScreen(QStringLiteral("viewsNews.NewsView")));

        // All the news: the announcements of today's form come first (shown as they are here).
        QVERIFY(w().tap(QStringLiteral("newsRow2")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsNews.NewsDetails")));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("newsList")) > 0; }));
        QVERIFY(w().tap(QStringLiteral("newsItemRow0")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsNews.NewsItemDetails")));
        QCOMPARE(w().titleText(), QStringLiteral("The Autumn Map Update"));
        QVERIFY(w().waitForWebPage());
        w().screenshot(QStringLiteral("news-article-announcement"));
        w().back();
        QVERIFY(w().waitForScreen(QStringLiteral("viewsNews.NewsDetails")));
        w().back();
        QVERIFY(w().waitForScreen(QStringLiteral("viewsNews.NewsView")));

        // The blog: an RSS item, opened in the system browser from its article.
        QVERIFY(w().tap(QStringLiteral("newsRow0")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsNews.RSSView")));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("newsList")) > 0; }));
        w().screenshot(QStringLiteral("blog"));
        QVERIFY(w().tap(QStringLiteral("rssItemRow0")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsNews.RSSDetails")));
        QVERIFY(w().waitForWebPage());
        w().screenshot(QStringLiteral("blog-article"));
        const qsizetype opened = m_browser.opened.size();
        QVERIFY(w().tap(QStringLiteral("openInBrowserButton")));
        QCOMPARE(m_browser.opened.size(), opened + 1);
        QVERIFY(w().tapInsideWebView());
        w().back();
        QVERIFY(w().waitForScreen(QStringLiteral("viewsNews.RSSView")));
        w().back();

        // The saved feed, then its delete.
        QVERIFY(w().waitForScreen(QStringLiteral("viewsNews.NewsView")));
        QVERIFY(w().tap(QStringLiteral("newsRow3")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsNews.RSSView")));
        QVERIFY(w().tap(QStringLiteral("deleteFeedButton")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsNews.NewsView")));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("newsList")) == 3; }));
    }

    void groups()
    {
        openMenuEntry(2, QStringLiteral("viewsTools.GroupsView"), QStringLiteral("Groups & Clans"));
        QVERIFY(w().tap(QStringLiteral("addGroupButton")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsTools.AddGroup")));
        QCOMPARE(w().titleText(), QStringLiteral("Add Group"));
        QVERIFY(w().type(QStringLiteral("customURLTxt"), QStringLiteral("demoplayer")));
        w().screenshot(QStringLiteral("add-group"));
        QVERIFY(w().tap(QStringLiteral("searchButton")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsTools.GroupsList")));
        QCOMPARE(w().titleText(), QStringLiteral("Groups List"));
        // Today's profile names three of its four groups by id alone: each is looked up first.
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("list")) == 4; }));
        QCOMPARE(m_server->requests(QStringLiteral("groupDetails")).size(), g_layout.today() ? 3 : 0);
        w().screenshot(QStringLiteral("groups-list"));
        QVERIFY(w().tap(QStringLiteral("groupEntryRow0")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsTools.GroupsView")));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("groupsList")) == 1; }));
        w().screenshot(QStringLiteral("groups"));

        QVERIFY(w().tap(QStringLiteral("groupRow0")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsTools.GroupDetails")));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("list")) > 0; }));
        w().screenshot(QStringLiteral("group-events"));
        QVERIFY(w().tap(QStringLiteral("eventRow0")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsTools.EventDetails")));
        QVERIFY(w().waitForWebPage());
        w().screenshot(QStringLiteral("group-event"));
        QVERIFY(w().tapInsideWebView());
        w().back();
        QVERIFY(w().waitForScreen(QStringLiteral("viewsTools.GroupDetails")));
        QVERIFY(w().tap(QStringLiteral("deleteGroupButton")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsTools.GroupsView")));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("groupsList")) == 0; }));
        // However deep the list was reached, its back button returns to the menu.
        QCOMPARE(m_shell->stack().depth(), 5);
        QVERIFY(w().tap(QStringLiteral("navigationButton")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsTools.MenuView")));
        QCOMPARE(m_shell->stack().depth(), 1);
    }

    void media()
    {
        openMenuEntry(4, QStringLiteral("viewsMedia.MediaView"), QStringLiteral("Media"));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("channelList")) >= 1; }));
        w().screenshot(QStringLiteral("media-channels"));

        // Both menus list the four commands, each read whole.
        QVERIFY(w().openScreenMenu());
        w().screenshot(QStringLiteral("media-screen-menu"));
        w().pressKey(Qt::Key_Escape);
        QVERIFY(w().waitFor([&] { return !w().exists(QStringLiteral("screenMenuPanel")); }));
        QVERIFY(w().tap(QStringLiteral("myCallout")));
        QVERIFY(w().find(QStringLiteral("myCalloutEntry3")));
        w().screenshot(QStringLiteral("media-drop-down"));

        // An own playlist, from the title bar's drop-down.
        QVERIFY(w().tap(QStringLiteral("myCalloutEntry1")));
        QVERIFY(w().type(QStringLiteral("playlistTxt"), QStringLiteral("Clutch moments")));
        w().screenshot(QStringLiteral("media-add-playlist"));
        QVERIFY(w().closePopUp(QStringLiteral("saveButton"), QStringLiteral("playlistTxt")));
        QVERIFY(w().tap(QStringLiteral("tab_playlistState")));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("mediaList")) >= 2; }));
        w().screenshot(QStringLiteral("media-playlists"));

        // The official videos and the player.
        QVERIFY(w().tap(QStringLiteral("mediaRow0")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsMedia.OfficialVideos")));
        QVERIFY(w().count(QStringLiteral("myList")) >= 5);
        w().screenshot(QStringLiteral("official-videos"));
        QVERIFY(w().tap(QStringLiteral("videoRow0")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsMedia.VideoDetails")));
        QVERIFY(m_keepAwake.isHeld());
        QVERIFY(w().waitForWebPage());
        w().screenshot(QStringLiteral("player"));
        QVERIFY(w().tapInsideWebView());
        w().back();
        QVERIFY(w().waitForScreen(QStringLiteral("viewsMedia.OfficialVideos")));
        QVERIFY(!m_keepAwake.isHeld());
        w().back();

        // The built-in channel's uploads.
        QVERIFY(w().waitForScreen(QStringLiteral("viewsMedia.MediaView")));
        QVERIFY(w().tap(QStringLiteral("channelRow0")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsMedia.ChannelDetails")));
        if (m_expected.uploadsFirstPage > 0)
            QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("videosList")) == m_expected.uploadsFirstPage; }));
        else
            QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("videosList")) > 0; }));
        w().screenshot(QStringLiteral("channel"));
        // The list asks for the next page as it reaches its end.
        QVERIFY2(w().waitFor([&] {
            w().scrollToEnd(QStringLiteral("videosList"));
            return w().count(QStringLiteral("videosList")) == m_expected.uploads;
        }, 15000), qPrintable(QString::number(w().count(QStringLiteral("videosList")))));
        w().back();

        // Search, and add a found video to the own playlist.
        QVERIFY(w().waitForScreen(QStringLiteral("viewsMedia.MediaView")));
        QVERIFY(w().tap(QStringLiteral("myCallout")));
        QVERIFY(w().tap(QStringLiteral("myCalloutEntry0")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsMedia.SearchVideos")));
        QCOMPARE(w().titleText(), QStringLiteral("Search Videos"));
        QVERIFY(w().type(QStringLiteral("searchTxt"), QStringLiteral("ace clutch")));
        QVERIFY(w().tap(QStringLiteral("searchButton")));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("searchList")) > 0; }));
        w().screenshot(QStringLiteral("search"));
        QVERIFY(w().tap(QStringLiteral("videoRow0")));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("optionsList")) == 2; }));
        w().screenshot(QStringLiteral("search-options"));
        QVERIFY(w().closePopUp(QStringLiteral("option1"), QStringLiteral("optionsList")));
        QVERIFY(w().tap(QStringLiteral("navigationButton")));

        QVERIFY(w().waitForScreen(QStringLiteral("viewsMedia.MediaView")));
        QVERIFY(w().tap(QStringLiteral("tab_playlistState")));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("mediaList")) >= 2; }));
        const int last = w().count(QStringLiteral("mediaList")) - 1;
        QVERIFY(w().tap(QStringLiteral("mediaRow%1").arg(last)));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsMedia.PlaylistDetails")));
        QCOMPARE(w().titleText(), QStringLiteral("Clutch moments"));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("videosList")) == 1; }));
        w().screenshot(QStringLiteral("own-playlist"));
    }

    void mediaOwnPlaylistEdits()
    {
        // Still on the own playlist: a video added by its ID from the screen menu.
        QVERIFY(w().waitForScreen(QStringLiteral("viewsMedia.PlaylistDetails")));
        QVERIFY(w().openScreenMenu());
        QVERIFY(w().tap(QStringLiteral("screenMenuEntry1")));
        QVERIFY(w().type(QStringLiteral("videoIDTxt"), m_expected.videoId));
        w().screenshot(QStringLiteral("own-playlist-add-video"));
        QVERIFY(w().closePopUp(QStringLiteral("saveButton"), QStringLiteral("videoIDTxt")));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("videosList")) == 2; }));
        QCOMPARE(w().find(QStringLiteral("videoRow1"))->property("label").toString(), m_expected.videoTitle);
        w().screenshot(QStringLiteral("own-playlist-two-videos"));

        // Deleting the playlist returns to the media hub without it.
        QVERIFY(w().openScreenMenu());
        QVERIFY(w().tap(QStringLiteral("screenMenuEntry2")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsMedia.MediaView")));
        QVERIFY(w().tap(QStringLiteral("tab_playlistState")));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("mediaList")) == 1; }));
    }

    void mediaChannelAddBrowseDelete()
    {
        QVERIFY(w().waitForScreen(QStringLiteral("viewsMedia.MediaView")));
        QVERIFY(w().tap(QStringLiteral("tab_State1")));
        QVERIFY(w().tap(QStringLiteral("myCallout")));
        QVERIFY(w().tap(QStringLiteral("myCalloutEntry3")));
        QVERIFY(w().type(QStringLiteral("videoIDTxt"), m_expected.channel));
        w().screenshot(QStringLiteral("media-add-channel"));
        QVERIFY(w().closePopUp(QStringLiteral("saveButton"), QStringLiteral("videoIDTxt")));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("channelList")) == 2; }));
        w().screenshot(QStringLiteral("media-two-channels"));

        // The built-in channel's playlists, and one of them.
        QVERIFY(w().tap(QStringLiteral("channelRow0")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsMedia.ChannelDetails")));
        QVERIFY(!w().exists(QStringLiteral("deleteButton")));
        QVERIFY(w().tap(QStringLiteral("tab_playlistState")));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("playlistList")) == m_expected.channelPlaylists; }));
        w().screenshot(QStringLiteral("channel-playlists"));
        QVERIFY(w().tap(QStringLiteral("playlistRow0")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsMedia.YoutubeChannelPlaylist")));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("videosList")) > 0; }));
        w().screenshot(QStringLiteral("channel-playlist"));
        w().back();
        QVERIFY(w().waitForScreen(QStringLiteral("viewsMedia.ChannelDetails")));
        w().back();

        // The added channel can be deleted; the built-in one cannot.
        QVERIFY(w().waitForScreen(QStringLiteral("viewsMedia.MediaView")));
        QVERIFY(w().tap(QStringLiteral("channelRow1")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsMedia.ChannelDetails")));
        QCOMPARE(w().titleText(), m_expected.channelTitle);
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("videosList")) > 0; }));
        w().screenshot(QStringLiteral("added-channel"));
        QVERIFY(w().tap(QStringLiteral("deleteButton")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsMedia.MediaView")));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("channelList")) == 1; }));
    }

    void mediaYouTubePlaylistAddAndDelete()
    {
        QVERIFY(w().waitForScreen(QStringLiteral("viewsMedia.MediaView")));
        QVERIFY(w().tap(QStringLiteral("myCallout")));
        QVERIFY(w().tap(QStringLiteral("myCalloutEntry2")));
        QVERIFY(w().type(QStringLiteral("videoIDTxt"), m_expected.youtubePlaylist));
        w().screenshot(QStringLiteral("media-add-youtube-playlist"));
        QVERIFY(w().closePopUp(QStringLiteral("saveButton"), QStringLiteral("videoIDTxt")));
        QVERIFY(w().tap(QStringLiteral("tab_playlistState")));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("mediaList")) == 2; }));
        QVERIFY(w().tap(QStringLiteral("mediaRow1")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsMedia.YoutubePlaylist")));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("myList")) > 0; }));
        w().screenshot(QStringLiteral("youtube-playlist"));
        QVERIFY(w().tap(QStringLiteral("deleteButton")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsMedia.MediaView")));
        QVERIFY(w().tap(QStringLiteral("tab_playlistState")));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("mediaList")) == 1; }));
    }

    // The same flows with a finger on a touch screen: every tap below is a touch, the lists are
    // flicked, and the way back is the title bar's back button.
    void touchNewsArticleAndBack()
    {
        backToMenu();
        const TouchInput touch(w());
        QVERIFY(w().tap(QStringLiteral("menuEntry0")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsNews.NewsView")));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("newsList")) == 3; }));
        QVERIFY(w().tap(QStringLiteral("newsRow1")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsNews.NewsDetails")));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("newsList")) > 0; }));
        QVERIFY(w().tap(QStringLiteral("newsItemRow0")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsNews.NewsItemDetails")));
        QVERIFY(w().tapInsideWebView());
        QVERIFY(w().tap(QStringLiteral("navigationButton")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsNews.NewsDetails")));
        QVERIFY(w().tap(QStringLiteral("navigationButton")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsNews.NewsView")));
        QVERIFY(w().tap(QStringLiteral("navigationButton")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsTools.MenuView")));
    }

    void touchGroupsFlickAndOpen()
    {
        backToMenu();
        const TouchInput touch(w());
        QVERIFY(w().tap(QStringLiteral("menuEntry2")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsTools.GroupsView")));
        QVERIFY(w().tap(QStringLiteral("addGroupButton")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsTools.AddGroup")));
        QVERIFY(w().type(QStringLiteral("customURLTxt"), QStringLiteral("sonofthor")));
        QVERIFY(w().tap(QStringLiteral("searchButton")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsTools.GroupsList")));
        // 54 groups: today's profile names 53 of them by id alone, each looked up in turn.
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("list")) == 54; }, 20000));

        // A flick scrolls the list (by the finger's way at least, the glide after it depends on
        // the finger's speed on a busy machine), and opens no group.
        QQuickItem *list = w().find(QStringLiteral("list"));
        QVERIFY(list);
        const qreal before = list->property("contentY").toReal();
        const qreal distance = list->height() / 2;
        QVERIFY(w().flick(QStringLiteral("list"), distance));
        QVERIFY(w().waitUntilStill(QStringLiteral("list")));
        QCOMPARE(m_shell->stack().currentKind(), QStringLiteral("viewsTools.GroupsList"));
        QVERIFY2(list->property("contentY").toReal() > before + distance / 2,
                 qPrintable(QString::number(list->property("contentY").toReal() - before)));

        // A tap on the row in the middle of the list as it now lies saves that group.
        int row = -1;
        QVERIFY(QMetaObject::invokeMethod(list, "indexAt", Q_RETURN_ARG(int, row),
                                          Q_ARG(qreal, list->width() / 2),
                                          Q_ARG(qreal, list->property("contentY").toReal() + list->height() / 2)));
        QVERIFY(row > 0);
        QQuickItem *entry = w().find(QStringLiteral("groupEntryRow%1").arg(row));
        QVERIFY(entry);
        const QString name = entry->property("label").toString();
        QVERIFY(!name.isEmpty());
        QVERIFY(w().tapItem(entry));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsTools.GroupsView")));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("groupsList")) == 1; }));
        QVERIFY(w().tap(QStringLiteral("groupRow0")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsTools.GroupDetails")));
        QCOMPARE(w().titleText(), name);
        QVERIFY(w().waitFor([&] { return !w().text(QStringLiteral("stateText")).isEmpty() || w().count(QStringLiteral("list")) > 0; }));
        QVERIFY(w().tap(QStringLiteral("deleteGroupButton")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsTools.GroupsView")));
        QVERIFY(w().waitFor([&] { return w().count(QStringLiteral("groupsList")) == 0; }));
        QVERIFY(w().tap(QStringLiteral("navigationButton")));
        QVERIFY(w().waitForScreen(QStringLiteral("viewsTools.MenuView")));
    }

    void cleanupTestCase()
    {
        QVERIFY2(g_scriptErrors.isEmpty(), qPrintable(g_scriptErrors.join(QLatin1Char('\n'))));
        // Every screen the walk photographed was also audited: named controls, readable texts.
        const QStringList problems = m_walk->layoutProblems();
        // Each on its own line as well: the failure message keeps only its start.
        for (const QString &problem : problems)
            qWarning("walk: %s", qPrintable(problem));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        // Nothing of the walk asked any host but the stand-in.
        const QStringList outside = m_network->refused();
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1Char('\n'))));
        m_walk.reset();
        m_shell.reset();
        m_server->stop();
    }
};

int main(int argc, char **argv)
{
    g_defaultHandler = qInstallMessageHandler(collectScriptErrors);
    g_layout = WalkLayout::fromEnvironment();
    app::RunOptions options;
    g_layout.applyTo(options);
    app::prepareProcess(options);
    QGuiApplication application(argc, argv);
    app::prepareApplication(options);
    WalkTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_walk.moc"
