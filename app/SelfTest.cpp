#include "app/SelfTest.h"

#include <QMetaProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>

#include "app/AllScreens.h"
#include "app/ScreenStack.h"
#include "platform/WebViewLayer.h"
#include "services/Settings.h"
#include "ui/ScreenRegistry.h"
#include "ui/WebViewScreen.h"

namespace app {

namespace {

// A screen that has not finished loading after this long has failed (it is not a wait: each
// step goes on as soon as its screen reports that it has loaded).
constexpr int stepLimitMs = 20000;

// The demo's sample player (demo/community/profiles/demoplayer.xml).
const QString demoSteamId = QStringLiteral("76561198092006615");
const QString demoCustomUrl = QStringLiteral("demoplayer");

// Menu entries, in MenuView's order.
enum MenuEntry { News, Statistics, Groups, Items, Media };

using Move = std::function<bool(ScreenStack &)>;

bool call(ScreenStack &stack, const char *method)
{
    return stack.current() && QMetaObject::invokeMethod(stack.current(), method);
}

bool call(ScreenStack &stack, const char *method, int row)
{
    return stack.current() && QMetaObject::invokeMethod(stack.current(), method, Q_ARG(int, row));
}

Move callRow(const char *method, int row)
{
    return [method, row](ScreenStack &stack) { return call(stack, method, row); };
}

Move callMethod(const char *method)
{
    return [method](ScreenStack &stack) { return call(stack, method); };
}

Move pushRecord(const QString &kind, const QVariant &record)
{
    return [kind, record](ScreenStack &stack) {
        stack.push(kind, record);
        return true;
    };
}

Move back()
{
    return [](ScreenStack &stack) {
        stack.pop();
        return true;
    };
}

Move home()
{
    return [](ScreenStack &stack) {
        stack.popToFirst();
        return true;
    };
}

// The summary's own entries for the demo player, as the saved-profiles screen opens them.
Move openSummary(const char *method, const services::Settings &settings)
{
    const QString avatar = QStringLiteral("http://%1/images/avatars/demoplayer_medium.jpg").arg(settings.steamCommunityHost);
    return [method, avatar](ScreenStack &stack) {
        return stack.current()
            && QMetaObject::invokeMethod(stack.current(), method, Q_ARG(QString, demoSteamId), Q_ARG(QString, avatar),
                                         Q_ARG(QString, demoCustomUrl));
    };
}

} // namespace

const QList<AllowedWarning> &allowedWarnings()
{
    // Each entry is a message that Qt, its Material style or its web engine gives whatever the
    // app does; the app cannot avoid it and it does not change what the user sees.
    static const QList<AllowedWarning> list{
        // Where the session has no runtime folder (CI machines, containers), Qt says so and uses
        // one of its own in /tmp; the app keeps nothing there.
        {QStringLiteral("no XDG runtime folder"),
         QRegularExpression(QStringLiteral("^QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '[^']+'$"))},
        // Qt 6.4's WebEngine module registers three of its value types for QML, and the QML
        // engine warns about each as the module loads (the first web view); the app's web view
        // only reads the loading info's status, which works.
        {QStringLiteral("WebEngine's value types at its import"),
         QRegularExpression(QStringLiteral("^QWebEngine(CertificateError|FullScreenRequest|LoadingInfo) is neither a "
                                           "QObject, nor default- and copy-constructible\\. You should not use it as a "
                                           "QML type\\.$"))},
        // With the offscreen platform and the software scene graph (the tests' set-up) WebEngine
        // finds no OpenGL to draw with and composites in software; a real display has OpenGL.
        {QStringLiteral("WebEngine without OpenGL"), QRegularExpression(QStringLiteral("^No suitable graphics backend found$"))},
    };
    return list;
}

const AllowedWarning *allowedWarning(const QString &message)
{
    const QList<AllowedWarning> &list = allowedWarnings();
    const auto match = std::find_if(list.cbegin(), list.cend(),
                                    [&](const AllowedWarning &entry) { return entry.pattern.match(message).hasMatch(); });
    return match == list.cend() ? nullptr : &*match;
}

SelfTestTour::SelfTestTour(Scope scope, ScreenStack &stack, QQuickWindow &window, const services::Settings &settings,
                           QObject *parent)
    : QObject(parent), m_scope(scope), m_stack(stack),
      m_stackView(window.findChild<QQuickItem *>(QStringLiteral("stackView")))
{
    m_steps = steps(settings);
    m_stepLimit.setSingleShot(true);
    m_stepLimit.setInterval(stepLimitMs);
    connect(&m_stepLimit, &QTimer::timeout, this, &SelfTestTour::stepTimedOut);
    connect(&m_stack, &ScreenStack::currentChanged, this, [this] {
        watch();
        check();
    });
    if (m_stackView)
        connect(m_stackView, SIGNAL(busyChanged()), this, SLOT(check()));
}

SelfTestTour::~SelfTestTour() = default;

// Every kind is reached as a person reaches it where its record comes from a reply (an
// article, a player's stats, a group's event); the others get a record of the demo's data.
QList<SelfTestTour::Step> SelfTestTour::steps(const services::Settings &settings) const
{
    const QString menu = QStringLiteral("viewsTools.MenuView");
    if (m_scope == Scope::Menu)
        return {{menu, {}, {}}};
    // Back to the menu, then into one of its areas.
    const auto area = [menu](MenuEntry entry, const QString &kind, const QByteArray &readyWhen = {}) {
        return QList<Step>{{menu, home(), {}}, {kind, callRow("openEntry", entry), readyWhen}};
    };
    const auto pushed = [](const QString &kind, const QVariantMap &record, const QByteArray &readyWhen = {}) {
        return Step{kind, pushRecord(kind, record), readyWhen};
    };
    const QString host = settings.steamCommunityHost;
    // The demo's playlists: a GData one for the seed's forms, a public feed's for today's.
    const QString youtubePlaylist = settings.today() ? QStringLiteral("PLOU2XLYxmsIKpaV8h0AGE05so0fAwwfTw")
                                                     : QStringLiteral("46A2F8C9B36B6FE7");
    const QVariantMap valveGroup{
        {QStringLiteral("groupName"), QStringLiteral("Valve")},
        {QStringLiteral("groupURL"), QStringLiteral("Valve")},
        {QStringLiteral("groupHeadline"), QStringLiteral("VALVE")},
        {QStringLiteral("avatarFull"), QStringLiteral("http://%1/images/groups/valve_full.jpg").arg(host)},
    };

    QList<Step> list{{menu, {}, {}}, {QStringLiteral("viewsTools.AboutView"), callMethod("openAbout"), {}}};
    // First, so that the inventory finds the schema.
    list << area(Items, QStringLiteral("viewsTools.ItemSchemaView"), "myList")
         << Step{QStringLiteral("viewsTools.ItemDetailsView"), callRow("openItem", 0), {}};

    list << area(News, QStringLiteral("viewsNews.NewsView"), "newsList")
         << Step{QStringLiteral("viewsNews.AddFeedView"), callMethod("addFeed"), {}}
         << Step{QStringLiteral("viewsNews.NewsView"), back(), "newsList"}
         << Step{QStringLiteral("viewsNews.RSSView"), callRow("openSource", 0), "newsList"}
         << Step{QStringLiteral("viewsNews.RSSDetails"), callRow("openItem", 0), {}}
         << area(News, QStringLiteral("viewsNews.NewsView"), "newsList")
         << Step{QStringLiteral("viewsNews.NewsDetails"), callRow("openSource", 1), "newsList"}
         << Step{QStringLiteral("viewsNews.NewsItemDetails"), callRow("openItem", 0), {}};

    const QString stats = QStringLiteral("viewsStats.StatsView");
    list << area(Statistics, stats) << Step{QStringLiteral("viewsStats.AddProfileView"), callMethod("addProfile"), {}}
         << Step{stats, back(), {}}
         << summaryAndDetails(QStringLiteral("GOViews.ProfileDetailsView"), openSummary("gotoCSGOProfile", settings),
                              {QStringLiteral("GOViews.LifetimeStats"), QStringLiteral("GOViews.LastMatchView"),
                               QStringLiteral("GOViews.WeaponStatsView"), QStringLiteral("GOViews.MapStatsView"),
                               QStringLiteral("GOViews.AchievementsView"), QStringLiteral("GOViews.BackPack")})
         << Step{stats, back(), {}}
         << summaryAndDetails(QStringLiteral("viewsStats.ProfileDetailsView"), openSummary("gotoCSSProfile", settings),
                              {QStringLiteral("viewsStats.LifetimeStats"), QStringLiteral("viewsStats.LastMatchView"),
                               QStringLiteral("viewsStats.WeaponStatsView"), QStringLiteral("viewsStats.MapStatsView"),
                               QStringLiteral("viewsStats.AchievementsView")});

    const Move lookUpDemoPlayer = [](ScreenStack &stack) {
        return stack.current() && stack.current()->setProperty("customURLTxt", demoCustomUrl)
            && call(stack, "loadProfileInfo");
    };
    list << area(Groups, QStringLiteral("viewsTools.GroupsView"))
         << Step{QStringLiteral("viewsTools.AddGroup"), callMethod("addGroup"), {}}
         << Step{QStringLiteral("viewsTools.GroupsList"), lookUpDemoPlayer, "list"}
         << pushed(QStringLiteral("viewsTools.GroupDetails"), valveGroup, "list")
         << Step{QStringLiteral("viewsTools.EventDetails"), callRow("openEvent", 0), {}};

    list << area(Media, QStringLiteral("viewsMedia.MediaView"), "mediaList")
         << Step{QStringLiteral("viewsMedia.OfficialVideos"), callRow("openMedia", 0), "myList"}
         << Step{QStringLiteral("viewsMedia.VideoDetails"), callRow("playVideo", 0), {}}
         << area(Media, QStringLiteral("viewsMedia.MediaView"), "channelList")
         << Step{QStringLiteral("viewsMedia.ChannelDetails"), callRow("openChannel", 0), {}}
         << pushed(QStringLiteral("viewsMedia.YoutubeChannelPlaylist"),
                   {{QStringLiteral("id"), youtubePlaylist}, {QStringLiteral("title"), QStringLiteral("Demo playlist")}})
         << area(Media, QStringLiteral("viewsMedia.MediaView"))
         // A build that cannot search offers no entry for it; the screen is toured all the same.
         << (settings.youtubeSearchAvailable() ? Step{QStringLiteral("viewsMedia.SearchVideos"), callMethod("searchVideos"), {}}
                                               : pushed(QStringLiteral("viewsMedia.SearchVideos"), {}))
         << pushed(QStringLiteral("viewsMedia.YoutubePlaylist"),
                   {{QStringLiteral("label"), QStringLiteral("Demo playlist")},
                    {QStringLiteral("id"), youtubePlaylist},
                    {QStringLiteral("className"), QStringLiteral("YoutubePlaylist")}})
         << pushed(QStringLiteral("viewsMedia.PlaylistDetails"),
                   {{QStringLiteral("label"), QStringLiteral("Clutch moments")},
                    {QStringLiteral("id"), qlonglong(1)},
                    {QStringLiteral("className"), QStringLiteral("PlaylistDetails")}});
    list << Step{menu, home(), {}};
    return list;
}

// A player's summary, then each of its entries in turn, back to the summary after each: the
// entries' screens take the summary's reply as their record.
QList<SelfTestTour::Step> SelfTestTour::summaryAndDetails(const QString &summary, const Move &open,
                                                          const QStringList &details)
{
    QList<Step> list{{summary, open, "listEnabled"}};
    for (int i = 0; i < details.size(); ++i) {
        list.append({details.at(i), callRow("list_changeHandler", i), {}});
        list.append({summary, back(), "listEnabled"});
    }
    return list;
}

void SelfTestTour::start()
{
    begin(0);
}

void SelfTestTour::begin(qsizetype index)
{
    m_index = index;
    if (m_index >= m_steps.size()) {
        finish(true);
        return;
    }
    const Step &step = m_steps.at(m_index);
    m_stepLimit.start();
    emit stepBegun(m_index);
    if (step.move && !step.move(m_stack)) {
        std::fprintf(stderr, "self-test: the way to %s is gone from %s\n", qPrintable(step.kind),
                     qPrintable(m_stack.currentKind()));
        finish(false);
        return;
    }
    watch();
    check();
}

void SelfTestTour::watch()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_watching))
        disconnect(connection);
    m_watching.clear();
    ui::Screen *screen = m_stack.current();
    if (!screen || m_index < 0 || m_index >= m_steps.size())
        return;
    watchProperty(screen, "myBusy");
    const QByteArray &readyWhen = m_steps.at(m_index).readyWhen;
    if (!readyWhen.isEmpty()) {
        watchProperty(screen, readyWhen.constData());
        if (QObject *list = screen->property(readyWhen.constData()).value<QObject *>())
            watchProperty(list, "count");
    }
    if (auto *webScreen = qobject_cast<ui::WebViewScreen *>(screen); webScreen && webScreen->webView())
        m_watching.append(connect(webScreen->webView(), &platform::WebView::loadEnded, this, &SelfTestTour::check));
}

void SelfTestTour::watchProperty(QObject *object, const char *name)
{
    const int index = object->metaObject()->indexOfProperty(name);
    if (index < 0)
        return;
    const QMetaProperty property = object->metaObject()->property(index);
    if (property.hasNotifySignal())
        m_watching.append(connect(object, property.notifySignal(), this,
                                  metaObject()->method(metaObject()->indexOfSlot("check()"))));
}

bool SelfTestTour::ready() const
{
    if (m_index < 0 || m_index >= m_steps.size())
        return false;
    const Step &step = m_steps.at(m_index);
    ui::Screen *screen = m_stack.current();
    if (!screen || m_stack.currentKind() != step.kind)
        return false;
    if (m_stackView && m_stackView->property("busy").toBool())
        return false;
    if (screen->property("myBusy").toBool())
        return false;
    if (!step.readyWhen.isEmpty()) {
        const QVariant value = screen->property(step.readyWhen.constData());
        QObject *list = value.value<QObject *>();
        if (list ? list->property("count").toInt() == 0 : !value.toBool())
            return false;
    }
    if (auto *webScreen = qobject_cast<ui::WebViewScreen *>(screen); webScreen && webScreen->webView())
        return webScreen->webView()->endedLoads() > 0;
    return true;
}

void SelfTestTour::check()
{
    if (m_checkQueued || m_parked || !ready())
        return;
    // The next move is made once the signal that reported this one has been handled.
    m_checkQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_checkQueued = false;
        if (m_parked || !ready())
            return;
        m_opened.insert(m_steps.at(m_index).kind);
        if (m_index == m_stopAt) {
            m_stepLimit.stop();
            m_parked = true;
            emit reached(m_index);
            return;
        }
        begin(m_index + 1);
    });
}

void SelfTestTour::awaitAgain()
{
    m_parked = false;
    m_stepLimit.start();
    watch();
    check();
}

void SelfTestTour::stepTimedOut()
{
    const Step &step = m_steps.at(m_index);
    std::fprintf(stderr, "self-test: %s did not finish loading (the app shows %s)\n", qPrintable(step.kind),
                 qPrintable(m_stack.currentKind()));
    finish(false);
}

void SelfTestTour::finish(bool ok)
{
    m_stepLimit.stop();
    for (const QMetaObject::Connection &connection : std::as_const(m_watching))
        disconnect(connection);
    m_watching.clear();
    m_index = m_steps.size();
    if (ok && m_scope == Scope::EveryScreen) {
        ui::ScreenRegistry registry;
        registerAllScreens(registry);
        for (const QString &kind : registry.kinds()) {
            if (!m_opened.contains(kind)) {
                std::fprintf(stderr, "self-test: no step opens %s\n", qPrintable(kind));
                ok = false;
            }
        }
    }
    emit finished(ok);
}

} // namespace app
