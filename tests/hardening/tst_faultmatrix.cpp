// Every screen that reads the network, against every way a server can let it down: the screen
// must end its busy indicator, fall back as it should and leave the saved rows alone.
#include <QtTest>

#include "hardening/HardeningSupport.h"
#include "platform/HttpClient.h"
#include "platform/HttpGet.h"
#include "services/Settings.h"
#include "viewsNews/NewsSource.h"

using namespace std::chrono_literals;
using testing_support::ScreenHarness;
using ServerFault = standin::StandInServer::Fault;

namespace {

enum class Fault { Refused, Http500, Http404, EmptyBody, NotXml, WrongRoot, Truncated, Huge, Stalled };

// Pairs each fault with the word that ends its row tag, so a failing row reads like
// "channel/http500". The order here is the order in which each screen's rows run.
const QList<QPair<Fault, const char *>> &faults()
{
    // Static because callers get a reference and loop over it after the call has returned.
    static const QList<QPair<Fault, const char *>> all{
        {Fault::Refused, "refused"},   {Fault::Http500, "http500"},     {Fault::Http404, "http404"},
        {Fault::EmptyBody, "empty"},   {Fault::NotXml, "notXml"},       {Fault::WrongRoot, "wrongRoot"},
        {Fault::Truncated, "truncated"}, {Fault::Huge, "huge50MB"},     {Fault::Stalled, "stalled"},
    };
    return all;
}

// Must stay well below stallMs. With 1500 ms against 5000 ms the client gives up about 3.5 s
// before the delayed reply is due; a timeout above 5000 ms would turn the stalled rows into slow
// successes.
constexpr auto requestTimeout = 1500ms;
constexpr int stallMs = 5000;

// What the screen shows once its load has failed.
struct Outcome
{
    // When set, the test ends after the database and cache checks, since there is no screen left
    // to ask about its indicator, pop-up or rows.
    bool pops = false;      // the screen popped itself
    // Zero or more is compared exactly, while -1 asks for a count above zero. The helper's -100
    // for a missing list fails both ways.
    int shown = 0;          // rows (or pages) shown; -1: at least one (a fallback)
    // Compared only for cases that name a popupProperty, and then in both directions: the default
    // false demands that the pop-up is closed.
    bool popupOpen = false; // the instructions or add pop-up is open
    // The busy property is expected to equal the negation of this, so the default true demands
    // that it reads false once the requests have ended.
    bool busyEnds = true;
    // False only skips the comparison; it does not demand that the file changed.
    bool cacheKept = true;  // the cached reply file is byte for byte as before
    // True demands some text in the state line, without checking the wording. False demands
    // nothing here, though an empty list can still require the line later in the test.
    bool saysWhy = false;   // the screen's state line says why (a look-up that got no answer)
};

// The table in screens() fills this by position, so a field added or moved in the middle shifts
// the values of every entry. The trailing fields have defaults, which lets an entry stop after its
// failure outcome.
struct ScreenCase
{
    // Forms the first half of the row tag and is also the key in openPopUpProperty(). Renaming an
    // add pop-up case here without renaming it there silently drops its check that the pop-up
    // stayed open.
    QString name;
    // The fault is set on each of these, and the test then requires at least one request among
    // them in total.
    QStringList operations;
    QString cacheFile; // relative to the app-storage directory; empty: none
    // Runs after the database is created and before the cached file is read for comparison, so
    // what it writes is the state the screen must preserve.
    std::function<void(ScreenHarness &)> prepare;
    // Pushes the screen and starts its lookup (for the add screens and pop-ups).
    std::function<ui::Screen *(ScreenHarness &, const QString &host)> open;
    // What holds the busy indicator and the pop-up state (the screen itself by default).
    std::function<QObject *(ui::Screen *)> holder;
    // Read from the holder, not always from the screen. Empty skips the check, as for groupEvents.
    QString busyProperty;
    QString popupProperty;
    // Left empty for the add forms, which have no list to count; that also skips the state line
    // check for empty screens.
    std::function<int(ui::Screen *)> shown;
    // Applies to each fault that has no entry in exceptions.
    Outcome failure;
    // An entry replaces the whole failure outcome and is not merged with it. For the inventory,
    // WrongRoot sets only cacheKept to false, so shown falls back from -1 to the default 0 and no
    // pages are expected.
    QHash<Fault, Outcome> exceptions = {};
    // Today's forms (the inventory, YouTube), and for YouTube without a key or with one.
    services::ServiceForms forms = services::ServiceForms::Seed;
    // Puts a key into the settings before the screen opens. Cases that share an opener differ by
    // this flag and by the operations they expect.
    bool youtubeKey = false;
    // The line that says why the screen is empty (the seed's inventory says it in its page line).
    const char *stateLine = "stateText";
};

// Gives null when the property is missing or holds no object, so callers that use the result
// directly must name a property that is filled by then.
QObject *child(QObject *object, const char *property)
{
    return object->property(property).value<QObject *>();
}

// Returns -100 when the property holds no row list. The value is no possible count and differs
// from the -1 marker in Outcome, so a misspelt list name fails the row instead of passing as an
// empty list.
int listCount(ui::Screen *screen, const char *property)
{
    auto *list = qobject_cast<ui::RowListModel *>(child(screen, property));
    return list ? list->count() : -100;
}

std::function<int(ui::Screen *)> rows(const char *property)
{
    // The closure keeps only the pointer, and the table outlives the call that builds it, so the
    // name must be a string literal or something that lives as long.
    return [property](ui::Screen *screen) { return listCount(screen, property); };
}

ui::Screen *pushed(ScreenHarness &h, const QString &kind, const QVariant &record = {})
{
    return h.push(kind, record);
}

// Types `text` into an input property and runs the lookup, as Enter does.
ui::Screen *lookUp(ScreenHarness &h, const QString &kind, const char *input, const QString &text, const char *method)
{
    ui::Screen *screen = h.push(kind);
    // The text goes in before the method is invoked, because the lookup starts from it. The reply
    // is not awaited here; the test does that with settle().
    screen->setProperty(input, text);
    QMetaObject::invokeMethod(screen, method);
    return screen;
}

// Opens one of a screen's add pop-ups, types `text` and runs its lookup.
ui::Screen *popUpLookUp(ScreenHarness &h, const QString &kind, const QVariant &record, const char *opener,
                        const char *popup, const QString &text)
{
    ui::Screen *screen = h.push(kind, record);
    // The opener runs first, so the form is fetched only once the screen has been told to open it.
    QMetaObject::invokeMethod(screen, opener);
    QObject *form = child(screen, popup);
    // The video, playlist and channel pop-ups share this property and the addVideo method, so one
    // helper serves them all, whatever kind of id is typed.
    form->setProperty("videoIDTxt", text);
    QMetaObject::invokeMethod(form, "addVideo");
    return screen;
}

QVariantMap profileRecord()
{
    // The avatar address points at a port on the local machine, so loading the picture never
    // depends on an outside server.
    return {{"steamID", hardening::player}, {"avatarURL", "http://127.0.0.1:1/a.jpg"}, {"customURL", "Demo Player"}};
}

QVariant statsRecord()
{
    // The inventory screen is handed the root element of a parsed stats file, where the other
    // screens get a plain map.
    return QVariant::fromValue(platform::xml::Document::parse(hardening::demoFile("steam/stats/" + hardening::player + ".xml")).root());
}

// The unused host parameter makes the signature match ScreenCase::open, so the function can stand
// in the table without a wrapping lambda. The feed and API cases share it.
ui::Screen *openTodayChannel(ScreenHarness &h, const QString &)
{
    return pushed(h, "viewsMedia.ChannelDetails",
                  QVariantMap{{"label", "Valve"}, {"channelID", "valve"}, {"id", 1},
                              {"thumbnail", "http://127.0.0.1:1/c.jpg"}, {"className", "ChannelDetails"}});
}

// Used with and without a key: the same record must lead to the feed in one case and to the API in
// the other, which the request count confirms.
ui::Screen *openTodaySavedPlaylist(ScreenHarness &h, const QString &)
{
    return pushed(h, "viewsMedia.YoutubePlaylist",
                  QVariantMap{{"label", "Saved"}, {"id", "PLOU2XLYxmsIKpaV8h0AGE05so0fAwwfTw"}, {"className", "YoutubePlaylist"}});
}

// Shared by the oEmbed and API cases, so both look up the same id from the same pop-up.
ui::Screen *openTodayAddVideo(ScreenHarness &h, const QString &)
{
    return popUpLookUp(h, "viewsMedia.PlaylistDetails", QVariantMap{{"label", "Mine"}, {"id", 1}, {"className", "PlaylistDetails"}},
                       "openPopUp", "popup", "D-lhorsDlUQ");
}

// Each entry describes one screen: what to save first, how to open it, which operations to break
// and what must be visible afterwards. The test addresses entries by index, and the list is built
// once, so the indexes given to the data rows stay valid.
const QList<ScreenCase> &screens()
{
    constexpr services::ServiceForms today = services::ServiceForms::Today;
    // All defaults: no rows, indicator off, pop-up closed, cache untouched.
    const Outcome listStaysEmpty{};
    const Outcome popupOpens{.popupOpen = true};
    // A profile look-up that got no answer says so; the instructions are for refused profiles.
    const Outcome lookUpFailed{.saysWhy = true};
    // At least one page must be visible, and it can only come from the file that prepare saved,
    // because the server's reply is broken.
    const Outcome cacheShown{.shown = -1};
    // A well-formed reply without entries is a page of nothing, not a failure.
    const QHash<Fault, Outcome> feedWithoutEntries{{Fault::EmptyBody, Outcome{}}, {Fault::WrongRoot, Outcome{}}};
    // The outcomes above are copied into the entries on the first call, so they need not be static
    // themselves.
    static const QList<ScreenCase> all{
        {"itemSchema", {"itemSchema"}, {}, {},
         [](ScreenHarness &h, const QString &) { return pushed(h, "viewsTools.ItemSchemaView"); },
         {}, "myBusy", {}, rows("myList"), Outcome{.shown = -1}},
        {"inventory", {"playerItems"}, "backpacks/" + hardening::player + ".xml",
         [](ScreenHarness &h) {
             // The schema is saved as well, but only the backpack file is named as cacheFile, so
             // only that one is compared afterwards.
             h.storage().write("mySchema.xml", hardening::demoFile("steam/schema.xml"));
             h.storage().write("backpacks/" + hardening::player + ".xml", hardening::demoFile("steam/items/" + hardening::player + ".xml"));
         },
         [](ScreenHarness &h, const QString &) { return pushed(h, "GOViews.BackPack", statsRecord()); },
         {}, "myBusy", "popupOpen", [](ui::Screen *s) { return s->property("totalPages").toInt(); }, cacheShown,
         // A reply with no item at all is shown and kept like any other, an empty body too.
         {{Fault::WrongRoot, Outcome{.cacheKept = false}}, {Fault::EmptyBody, Outcome{.cacheKept = false}}},
         services::ServiceForms::Seed, false, "pageIndicator"},
        // Today's community inventory: no reply but a well-formed one replaces the saved one.
        {"inventoryToday", {"inventory"}, "backpacks/" + hardening::player + ".json",
         [](ScreenHarness &h) {
             // Today's form keeps its copy as .json where the seed form uses .xml; the name must
             // match cacheFile or the comparison would look at another file.
             h.storage().write("backpacks/" + hardening::player + ".json",
                               hardening::demoFile("community/inventory/" + hardening::player + ".json"));
         },
         [](ScreenHarness &h, const QString &) { return pushed(h, "GOViews.BackPack", statsRecord()); },
         {}, "myBusy", "popupOpen", [](ui::Screen *s) { return s->property("totalPages").toInt(); }, cacheShown, {},
         services::ServiceForms::Today},
        {"csgoSummary", {"playerStats"}, "go_" + hardening::player + ".xml",
         [](ScreenHarness &h) { h.storage().write("go_" + hardening::player + ".xml", hardening::demoFile("steam/stats/" + hardening::player + ".xml")); },
         [](ScreenHarness &h, const QString &) {
             // The profile list goes underneath, as when a user opens a profile from it. The
             // details screen is the one returned, and it must still be on top at the end.
             h.push("viewsStats.StatsView");
             return pushed(h, "GOViews.ProfileDetailsView", profileRecord());
         },
         // An empty reply or a page of another kind holds no stats: the cached copy is shown and kept.
         {}, "myBusy", {}, [](ui::Screen *s) { return s->property("listEnabled").toBool() ? 1 : 0; }, Outcome{.shown = 1}},
        {"cssSummary", {"cssStats"}, hardening::player + ".xml",
         [](ScreenHarness &h) { h.storage().write(hardening::player + ".xml", hardening::demoFile("community/css/" + hardening::player + ".xml")); },
         [](ScreenHarness &h, const QString &) {
             h.push("viewsStats.StatsView");
             return pushed(h, "viewsStats.ProfileDetailsView", profileRecord());
         },
         {}, "myBusy", {}, [](ui::Screen *s) { return s->property("listEnabled").toBool() ? 1 : 0; }, Outcome{.shown = 1}},
        // Without a cached copy the summaries show nothing, and say why.
        {"csgoSummaryWithoutCache", {"playerStats"}, {}, {},
         [](ScreenHarness &h, const QString &) {
             // Nothing is saved beforehand, so listEnabled must stay false and shown is 0. That
             // zero is what triggers the state line check at the end of the test.
             h.push("viewsStats.StatsView");
             return pushed(h, "GOViews.ProfileDetailsView", profileRecord());
         },
         {}, "myBusy", {}, [](ui::Screen *s) { return s->property("listEnabled").toBool() ? 1 : 0; }, Outcome{}},
        {"cssSummaryWithoutCache", {"cssStats"}, {}, {},
         [](ScreenHarness &h, const QString &) {
             h.push("viewsStats.StatsView");
             return pushed(h, "viewsStats.ProfileDetailsView", profileRecord());
         },
         {}, "myBusy", {}, [](ui::Screen *s) { return s->property("listEnabled").toBool() ? 1 : 0; }, Outcome{}},
        {"addProfile", {"profile"}, {}, {},
         [](ScreenHarness &h, const QString &) { return lookUp(h, "viewsStats.AddProfileView", "customURLTxt", "demoplayer", "checkUserProfile"); },
         {}, "myBusy", "popupOpen", {}, lookUpFailed},
        {"addGroup", {"profile"}, {}, {},
         [](ScreenHarness &h, const QString &) { return lookUp(h, "viewsTools.AddGroup", "customURLTxt", "demoplayer", "loadProfileInfo"); },
         {}, "myBusy", "popupOpen", {}, lookUpFailed},
        {"addFeed", {"rss"}, {}, {},
         [](ScreenHarness &h, const QString &host) {
             return lookUp(h, "viewsNews.AddFeedView", "feedURL", "http://" + host + "/community", "loadRSS");
         },
         {}, "myBusy", "popupOpen", {}, popupOpens},
        {"steamNews", {"news"}, {}, {},
         [](ScreenHarness &h, const QString &) { return pushed(h, "viewsNews.NewsDetails", viewsNews::builtInSources(h.settings()).at(2)); },
         {}, "myBusy", {}, rows("newsList"), listStaysEmpty},
        {"blogFeed", {"rss"}, {}, {},
         [](ScreenHarness &h, const QString &) { return pushed(h, "viewsNews.RSSView", viewsNews::builtInSources(h.settings()).at(0)); },
         {}, "myBusy", {}, rows("newsList"), listStaysEmpty},
        {"blogFeedToday", {"gameRss"}, {}, {},
         [](ScreenHarness &h, const QString &) { return pushed(h, "viewsNews.RSSView", viewsNews::builtInSources(h.settings()).at(0)); },
         {}, "myBusy", {}, rows("newsList"), listStaysEmpty, {}, services::ServiceForms::Today},
        {"steamNewsToday", {"news"}, {}, {},
         [](ScreenHarness &h, const QString &) { return pushed(h, "viewsNews.NewsDetails", viewsNews::builtInSources(h.settings()).at(2)); },
         {}, "myBusy", {}, rows("newsList"), listStaysEmpty, {}, services::ServiceForms::Today},
        {"groupEvents", {"groupEvents"}, {}, {},
         [](ScreenHarness &h, const QString &) {
             // A complete group record, so the events are the only thing this case leaves to the
             // faulty server.
             const QVariantMap group{{"id", 1}, {"groupID", "103582791429521412"}, {"avatarFull", "http://127.0.0.1:1/g.jpg"},
                                     {"groupName", "Valve"}, {"groupURL", "Valve"}, {"groupHeadline", "Hello"}};
             return pushed(h, "viewsTools.GroupDetails", group);
         },
         {}, {}, {}, rows("list"), listStaysEmpty},
        {"savedYoutubePlaylist", {"ytPlaylist"}, {}, {},
         [](ScreenHarness &h, const QString &) {
             return pushed(h, "viewsMedia.YoutubePlaylist",
                           QVariantMap{{"label", "Saved"}, {"id", "46A2F8C9B36B6FE7"}, {"className", "YoutubePlaylist"}});
         },
         {}, "myBusy", {}, rows("myList"), listStaysEmpty},
        // A failed page ends the busy indicator, and no further page is asked for.
        {"channelPlaylist", {"ytPlaylist"}, {}, {},
         [](ScreenHarness &h, const QString &) {
             return pushed(h, "viewsMedia.YoutubeChannelPlaylist", QVariantMap{{"id", "46A2F8C9B36B6FE7"}, {"title", "Musicians"}});
         },
         {}, "myBusy", {}, rows("videosList"), listStaysEmpty, feedWithoutEntries},
        {"channel", {"ytUploads", "ytUserPlaylists"}, {}, {},
         [](ScreenHarness &h, const QString &) {
             // Both of this screen's operations get the fault. Only the uploads list is counted,
             // and a request to either operation is enough to show that the fault was reached.
             return pushed(h, "viewsMedia.ChannelDetails",
                           QVariantMap{{"label", "Valve"}, {"channelID", "valve"}, {"id", 1},
                                       {"thumbnail", "http://127.0.0.1:1/c.jpg"}, {"className", "ChannelDetails"}});
         },
         {}, "myBusy", {}, rows("videosList"), listStaysEmpty, feedWithoutEntries},
        {"search", {"ytSearch"}, {}, {},
         [](ScreenHarness &h, const QString &) { return lookUp(h, "viewsMedia.SearchVideos", "searchTxt", "nuke", "searchVideo"); },
         {}, "myBusy", {}, rows("searchList"), listStaysEmpty},
        {"addVideoById", {"ytVideo"}, {}, {},
         [](ScreenHarness &h, const QString &) {
             // The busy flag sits on the form, hence the holder below, while the flag that says
             // the pop-up is open sits on the screen and is checked through openPopUpProperty().
             return popUpLookUp(h, "viewsMedia.PlaylistDetails", QVariantMap{{"label", "Mine"}, {"id", 1}, {"className", "PlaylistDetails"}},
                                "openPopUp", "popup", "Ww2Qzr-ybsY");
         },
         [](ui::Screen *s) { return child(s, "popup"); }, "busy", {}, {}, Outcome{}},
        {"addYoutubePlaylist", {"ytPlaylist"}, {}, {},
         [](ScreenHarness &h, const QString &) {
             return popUpLookUp(h, "viewsMedia.MediaView", {}, "openPopUpYT", "ytPlaylistPopUp", "PL8A6C1F3B2D4E5F60");
         },
         [](ui::Screen *s) { return child(s, "ytPlaylistPopUp"); }, "busy", {}, {}, Outcome{}},
        {"addChannel", {"ytUser"}, {}, {},
         [](ScreenHarness &h, const QString &) { return popUpLookUp(h, "viewsMedia.MediaView", {}, "openChannelPopup", "channelPopUp", "valve"); },
         [](ui::Screen *s) { return child(s, "channelPopUp"); }, "busy", {}, {}, Outcome{}},
        // Today's forms: the public feeds and oEmbed, and the Data API with a key.
        {"todayChannelFeed", {"ytFeed"}, {}, {}, openTodayChannel, {}, "myBusy", {}, rows("videosList"), listStaysEmpty,
         {}, today},
        {"todayChannelApi", {"ytApiChannels", "ytApiPlaylistItems"}, {}, {}, openTodayChannel, {}, "myBusy", {},
         rows("videosList"), listStaysEmpty, {}, today, true},
        {"todayChannelPlaylistsApi", {"ytApiChannels", "ytApiPlaylists"}, {}, {},
         [](ScreenHarness &h, const QString &host) {
             // The channel opens on its uploads, so the button bar handler is then invoked with 1
             // to reach the playlists. The count is therefore taken from playlistList.
             ui::Screen *screen = openTodayChannel(h, host);
             QMetaObject::invokeMethod(screen, "buttonBarHandler", Q_ARG(int, 1));
             return screen;
         },
         {}, {}, {}, rows("playlistList"), listStaysEmpty, {}, today, true},
        {"todaySavedPlaylistFeed", {"ytFeed"}, {}, {}, openTodaySavedPlaylist, {}, "myBusy", {}, rows("myList"),
         listStaysEmpty, {}, today},
        {"todaySavedPlaylistApi", {"ytApiPlaylistItems"}, {}, {}, openTodaySavedPlaylist, {}, "myBusy", {},
         rows("myList"), listStaysEmpty, {}, today, true},
        {"todayChannelPlaylistApi", {"ytApiPlaylistItems"}, {}, {},
         [](ScreenHarness &h, const QString &) {
             return pushed(h, "viewsMedia.YoutubeChannelPlaylist",
                           QVariantMap{{"id", "PLOU2XLYxmsIKpaV8h0AGE05so0fAwwfTw"}, {"title", "Summit"}});
         },
         {}, "myBusy", {}, rows("videosList"), listStaysEmpty, {}, today, true},
        {"todaySearchApi", {"ytApiSearch"}, {}, {},
         [](ScreenHarness &h, const QString &) { return lookUp(h, "viewsMedia.SearchVideos", "searchTxt", "nuke", "searchVideo"); },
         {}, "myBusy", {}, rows("searchList"), listStaysEmpty, {}, today, true},
        {"todayAddVideoOEmbed", {"ytOEmbed"}, {}, {}, openTodayAddVideo,
         [](ui::Screen *s) { return child(s, "popup"); }, "busy", {}, {}, Outcome{}, {}, today},
        {"todayAddVideoApi", {"ytApiVideos"}, {}, {}, openTodayAddVideo,
         [](ui::Screen *s) { return child(s, "popup"); }, "busy", {}, {}, Outcome{}, {}, today, true},
        {"todayAddPlaylistFeed", {"ytFeed"}, {}, {},
         [](ScreenHarness &h, const QString &) {
             return popUpLookUp(h, "viewsMedia.MediaView", {}, "openPopUpYT", "ytPlaylistPopUp", "PLOU2XLYxmsIKpaV8h0AGE05so0fAwwfTw");
         },
         [](ui::Screen *s) { return child(s, "ytPlaylistPopUp"); }, "busy", {}, {}, Outcome{}, {}, today},
        {"todayAddChannelFeed", {"ytFeed"}, {}, {},
         [](ScreenHarness &h, const QString &) {
             // This case types a channel id and has no key, so the feed is asked; the API case
             // below types a handle and has one.
             return popUpLookUp(h, "viewsMedia.MediaView", {}, "openChannelPopup", "channelPopUp", "UC9PBzalIcEQCsiIkq36PyUA");
         },
         [](ui::Screen *s) { return child(s, "channelPopUp"); }, "busy", {}, {}, Outcome{}, {}, today},
        {"todayAddChannelApi", {"ytApiChannels"}, {}, {},
         [](ScreenHarness &h, const QString &) { return popUpLookUp(h, "viewsMedia.MediaView", {}, "openChannelPopup", "channelPopUp", "@google"); },
         [](ui::Screen *s) { return child(s, "channelPopUp"); }, "busy", {}, {}, Outcome{}, {}, today, true},
    };
    return all;
}

// The pop-ups that must stay open after a failed lookup, asked of the screen.
QString openPopUpProperty(const QString &screenName)
{
    // Keyed by ScreenCase::name. The value is the screen's own property, which differs by pop-up.
    static const QHash<QString, QString> names{{"addVideoById", "popupOpen"},
                                               {"addYoutubePlaylist", "ytPlaylistPopUpOpen"},
                                               {"addChannel", "channelPopUpOpen"},
                                               {"todayAddVideoOEmbed", "popupOpen"},
                                               {"todayAddVideoApi", "popupOpen"},
                                               {"todayAddPlaylistFeed", "ytPlaylistPopUpOpen"},
                                               {"todayAddChannelFeed", "channelPopUpOpen"},
                                               {"todayAddChannelApi", "channelPopUpOpen"}};
    // A name that is not listed gives an empty string, which the test takes as nothing to check.
    return names.value(screenName);
}

// Must run before the screen opens, since a screen may send its first request as soon as it is
// pushed.
void injectFault(ScreenHarness &h, const ScreenCase &screen, Fault fault)
{
    for (const QString &operation : screen.operations) {
        switch (fault) {
        case Fault::Refused:
            // Nothing to set per operation; the server is stopped once, after the loop.
            break;
        case Fault::Http500: h.server().setFault(operation, ServerFault::Http500); break;
        case Fault::Http404: h.server().setFault(operation, ServerFault::Http404); break;
        case Fault::EmptyBody: h.server().setFault(operation, ServerFault::EmptyBody); break;
        case Fault::NotXml: h.server().setFault(operation, ServerFault::MalformedXml); break;
        case Fault::WrongRoot: h.server().setFault(operation, ServerFault::WrongRoot); break;
        case Fault::Truncated: h.server().setFault(operation, ServerFault::Truncated); break;
        case Fault::Huge: h.server().setFault(operation, ServerFault::Huge); break;
        // The only fault with an argument: the delay, which has to outlast requestTimeout.
        case Fault::Stalled: h.server().setFault(operation, ServerFault::Delay, stallMs); break;
        }
    }
    // This takes down the whole server, so every request of the screen fails, not just the listed
    // operations.
    if (fault == Fault::Refused)
        h.server().stop();
}

} // namespace

// Runs the full product of screens() and faults(), one data row for each pair, all through the
// same test body. Adding an entry to either list extends the matrix without touching this class.
class FaultMatrixTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Keeps standard locations away from the user's real settings and data.
        QStandardPaths::setTestModeEnabled(true);
        // The three kinds of client each have their own default. One left out would keep its
        // normal timeout, and its stalled rows could receive the late reply instead of failing.
        platform::XmlService::setDefaultTimeoutForTesting(requestTimeout);
        platform::ByteStream::setDefaultTimeoutForTesting(requestTimeout);
        platform::HttpGet::setDefaultTimeoutForTesting(requestTimeout);
    }

    void cleanupTestCase()
    {
        // Undoes the three overrides from initTestCase(); one added there needs its counterpart
        // here.
        platform::XmlService::setDefaultTimeoutForTesting(0ms);
        platform::ByteStream::setDefaultTimeoutForTesting(0ms);
        platform::HttpGet::setDefaultTimeoutForTesting(0ms);
    }

    void everyScreenSurvivesEveryFault_data()
    {
        // Both columns are plain ints, so the enum needs no registration with Qt's type system.
        // The test casts the fault back after fetching it.
        QTest::addColumn<int>("screenIndex");
        QTest::addColumn<int>("fault");
        // The first row is "itemSchema/refused" with index 0. Such a tag can be passed on the
        // command line to run a single pair.
        for (int i = 0; i < screens().size(); ++i) {
            for (const auto &[fault, faultName] : faults())
                QTest::addRow("%s/%s", qPrintable(screens().at(i).name), faultName) << i << int(fault);
        }
    }

    void everyScreenSurvivesEveryFault()
    {
        QFETCH(int, screenIndex);
        QFETCH(int, fault);
        const ScreenCase &screen = screens().at(screenIndex);
        // Looks for an outcome specific to this fault first and falls back to the case's general
        // one.
        const Outcome expected = screen.exceptions.value(Fault(fault), screen.failure);

        // A new harness for each row, so a stopped server or a fault set in one row does not reach
        // the next.
        ScreenHarness h({}, screen.forms);
        if (screen.youtubeKey)
            h.settings().youtubeApiKey = QStringLiteral("test-key");
        QVERIFY(h.createDatabase(hardening::savedRows()));
        if (screen.prepare)
            screen.prepare(h);
        // Taken after prepare and before the screen opens, so any difference later comes from the
        // screen.
        const QVariantList rowsBefore = hardening::databaseSnapshot(h);
        const QByteArray cacheBefore = screen.cacheFile.isEmpty() ? QByteArray() : hardening::readFile(h.storage().absolutePath(screen.cacheFile));
        // Read while the server is still running, because the next step may stop it.
        const QString host = h.server().hostAndPort();
        injectFault(h, screen, Fault(fault));

        // A guarded pointer, because a screen that pops itself may be deleted while the event loop
        // runs; it then reads as null instead of dangling.
        QPointer<ui::Screen> opened = screen.open(h, host);
        QVERIFY(opened);
        // Waits for the requests to end before anything is judged. A stalled row gets here through
        // the 1500 ms client timeout.
        QVERIFY2(hardening::settle(h), "a request never ended");
        // A stopped server can count no requests. For the other faults the count proves that the
        // screen met the fault, since an empty list would look the same if it had never asked.
        if (Fault(fault) != Fault::Refused) {
            int asked = 0;
            for (const QString &operation : screen.operations)
                asked += h.server().requests(operation).size();
            QVERIFY2(asked > 0, "the faulty operation was never requested");
        }

        // Checked before the early return below, so it holds for a screen that pops itself too.
        QCOMPARE(hardening::databaseSnapshot(h), rowsBefore);
        if (!screen.cacheFile.isEmpty() && expected.cacheKept)
            QCOMPARE(hardening::readFile(h.storage().absolutePath(screen.cacheFile)), cacheBefore);
        if (expected.pops) {
            // Either sign is enough: the screen is already deleted, or it is alive but no longer
            // on top.
            QVERIFY(opened.isNull() || h.current() != opened);
            return;
        }
        QVERIFY2(!opened.isNull() && h.current() == opened, "the screen left the stack");

        // The add pop-ups keep their busy flag on the form; the other cases use the screen itself.
        QObject *holder = screen.holder ? screen.holder(opened) : opened.data();
        QVERIFY(holder);
        if (!screen.busyProperty.isEmpty())
            QCOMPARE(holder->property(qPrintable(screen.busyProperty)).toBool(), !expected.busyEnds);
        if (!screen.popupProperty.isEmpty())
            QCOMPARE(holder->property(qPrintable(screen.popupProperty)).toBool(), expected.popupOpen);
        if (expected.saysWhy)
            QVERIFY2(!opened->property(screen.stateLine).toString().isEmpty(), "a failed look-up without a word");
        // Asked of the screen and not of the holder, because the form does not carry this flag. It
        // keeps the typed text available for another try.
        if (const QString popUp = openPopUpProperty(screen.name); !popUp.isEmpty())
            QVERIFY2(opened->property(qPrintable(popUp)).toBool(), "the add pop-up closed after a failed lookup");
        if (screen.shown) {
            const int shown = screen.shown(opened);
            // For the item schema, shown is -1, so 12 rows pass and 0 rows fail; for a plain list,
            // expected is 0 and a single row fails.
            if (expected.shown < 0)
                QVERIFY2(shown > 0, qPrintable(QStringLiteral("no fallback shown (%1)").arg(shown)));
            else
                QCOMPARE(shown, expected.shown);
            // A screen with a state line never ends in silence: it says there is nothing, or why.
            if (shown == 0 && opened->metaObject()->indexOfProperty(screen.stateLine) >= 0)
                QVERIFY2(!opened->property(screen.stateLine).toString().isEmpty(), "an empty screen without a state line");
        }
    }
};

// Supplies main() with an application object, whose event loop the requests and timeouts need.
QTEST_MAIN(FaultMatrixTest)
#include "tst_faultmatrix.moc"
