// Renders the statistics screens on the demo data into PNG files, for looking at them and for
// the screenshots in docs/: stats-screenshots <output dir>
#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTest>

#include "support/ScreenHarness.h"
#include "ui/SummaryScreen.h"
#include "viewsStats/AddProfileView.h"
#include "viewsStats/StatsView.h"

using testing_support::ScreenHarness;

namespace {

const QString demoPlayer = QStringLiteral("76561198092006615");

// The house banner under the page while the screen shows it, as the app's window does.
QQuickItem *makeBanner(QQmlEngine &engine, QQuickItem *parent)
{
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Vorandel/app/HouseBanner.qml")));
    auto *banner = qobject_cast<QQuickItem *>(component.create());
    if (banner)
        banner->setParentItem(parent);
    return banner;
}

// Returns false if there is no page, the window is never exposed or the PNG cannot be written.
// Page and banner share the 640 pixels of height, so the page shrinks by the banner's height
// whenever ads are visible.
bool save(ScreenHarness &h, const QString &directory, const QString &name)
{
    auto *page = qobject_cast<QQuickItem *>(h.loadCurrentPage());
    if (!page)
        return false;
    QQuickWindow window;
    window.resize(360, 640);
    page->setParentItem(window.contentItem());
    const int bannerHeight = h.ads().isVisible() ? platform::BannerAds::smartBannerHeight(640) : 0;
    page->setSize(QSizeF(360, 640 - bannerHeight));
    // Declared before the banner, so the banner is destroyed first and its engine outlives it.
    // setParentItem() sets only the visual parent, so the unique_ptr stays the owner.
    QQmlEngine bannerEngine;
    bannerEngine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    std::unique_ptr<QQuickItem> banner(bannerHeight > 0 ? makeBanner(bannerEngine, window.contentItem()) : nullptr);
    if (banner) {
        banner->setY(640 - bannerHeight);
        banner->setSize(QSizeF(360, bannerHeight));
    }
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    QTest::qWait(700); // pictures load, lists lay out
    const bool saved = window.grabWindow().save(directory + QLatin1Char('/') + name + QStringLiteral(".png"));
    // Takes the page out of the local window before that window is destroyed on return.
    page->setParentItem(nullptr);
    return saved;
}

// False at once if the current screen is no SummaryScreen, otherwise waits for its list to be
// enabled, which main() needs before it picks a row.
bool waitForSummary(ScreenHarness &h)
{
    auto *summary = h.current<ui::SummaryScreen>();
    return summary && ScreenHarness::waitFor([&] { return summary->listEnabled(); });
}

} // namespace

// Walks the screens in the order a user would: profile list, add form, then each game's summary
// and its detail screens, with a picture of each. Exits with 0 if all were saved, 1 after a
// failure, 2 without an output directory.
int main(int argc, char **argv)
{
    // The Material style takes its theme and accent from the environment, so both are set before
    // any QML is loaded.
    qputenv("QT_QUICK_CONTROLS_MATERIAL_THEME", "Dark");
    qputenv("QT_QUICK_CONTROLS_MATERIAL_ACCENT", "#F2A33A");
    QGuiApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2) {
        qWarning("usage: stats-screenshots <output dir>");
        return 2;
    }
    const QString out = arguments.at(1);
    QDir().mkpath(out);

    ScreenHarness h;
    // Avatar addresses point at the harness's own server. The waits for a count of 2 below depend
    // on exactly these two rows.
    h.createDatabase({QStringLiteral("INSERT INTO users_profile (avatarURL, customURL, steamID) VALUES "
                                     "('http://%1/images/avatars/demoplayer_full.jpg', 'Demo Player', '%2')")
                          .arg(h.server().hostAndPort(), demoPlayer),
                      QStringLiteral("INSERT INTO users_profile (avatarURL, customURL, steamID) VALUES "
                                     "('http://%1/images/avatars/sonofthor_full.jpg', 'Son of Thor', '76561197983311154')")
                          .arg(h.server().hostAndPort())});

    auto *stats = h.push<viewsStats::StatsView>(QStringLiteral("viewsStats.StatsView"));
    ScreenHarness::waitFor([&] { return stats->usersList()->count() == 2; });
    bool ok = save(h, out, QStringLiteral("stats-profiles"));

    stats->addProfile();
    auto *add = h.current<viewsStats::AddProfileView>();
    add->setCustomURLTxt(QStringLiteral("privateplayer"));
    add->openPopUp();
    // save() stands left of && so that this picture is still taken when an earlier one failed.
    ok = save(h, out, QStringLiteral("stats-add-profile")) && ok;
    add->back();

    auto *listed = h.current<viewsStats::StatsView>();
    ScreenHarness::waitFor([&] { return listed->usersList()->count() == 2; });
    const QVariantMap record = listed->usersList()->recordAt(0).toMap();
    struct Game
    {
        const char *prefix;
        const char *kind;
        // File name endings in the order of the summary's list: the index also picks the row, so i
        // = 1 for csgo opens row 1 and writes csgo-last-match.png.
        QStringList details;
    };
    const Game games[] = {
        {"csgo", "GOViews.ProfileDetailsView", {"lifetime", "last-match", "weapons", "maps", "achievements"}},
        {"css", "viewsStats.ProfileDetailsView", {"lifetime", "last-match", "weapons", "maps", "achievements"}},
    };
    for (const Game &game : games) {
        const QString prefix = QString::fromLatin1(game.prefix);
        h.push(QString::fromLatin1(game.kind), record);
        ok = waitForSummary(h) && save(h, out, prefix + QStringLiteral("-summary")) && ok;
        for (int i = 0; i < game.details.size() && ok; ++i) {
            h.current<ui::SummaryScreen>()->list_changeHandler(i);
            QTest::qWait(300);
            ok = save(h, out, prefix + QLatin1Char('-') + game.details.at(i)) && ok;
            h.current()->back();
            // The summary has to be ready again before the next row is picked; a failure here ends
            // the loop.
            ok = waitForSummary(h) && ok;
        }
        h.current()->back();
    }
    return ok ? 0 : 1;
}
