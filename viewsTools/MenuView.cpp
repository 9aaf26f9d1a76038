#include "viewsTools/MenuView.h"

#include <array>

#include "platform/Display.h"
#include "ui/AppContext.h"

namespace viewsTools {

namespace {

struct MenuEntry
{
    const char *name;
    const char *picture;
    const char *kind;
    const char *tagline; // the line under the picture's title, drawn as text
};

constexpr std::array<MenuEntry, 5> kMenuEntries{{
    {"News", "news", "viewsNews.NewsView", "Steam news, the blog and your RSS feeds"},
    {"Statistics", "statistics", "viewsStats.StatsView", "CS:GO and CS:S player stats"},
    {"Groups & Clans", "groups", "viewsTools.GroupsView", "Your Steam groups and their events"},
    {"Item Schema", "itemschema", "viewsTools.ItemSchemaView", "Every CS:GO item, searchable"},
    {"Media", "media", "viewsMedia.MediaView", "Channels, playlists and videos"},
}};

// The banners are drawn at build time at the size a phone shows them, in three densities;
// the nearest one is decoded as it is, without scaling.
int pictureDensity(int densityClass)
{
    if (densityClass >= 280)
        return 320;
    if (densityClass >= 200)
        return 240;
    return 160;
}

} // namespace

MenuView::MenuView(ui::AppContext &context, const QVariant &record)
    : ui::Screen(context, record)
{
    setTitle(QStringLiteral("Vorandel"));
}

QVariantList MenuView::entries() const
{
    QVariantList result;
    for (const MenuEntry &entry : kMenuEntries) {
        result.append(QVariantMap{{QStringLiteral("name"), QString::fromUtf8(entry.name)},
                                  {QStringLiteral("picture"), QStringLiteral("qrc:/assets/menu/%1-%2.png")
                                                                   .arg(QString::fromUtf8(entry.picture))
                                                                   .arg(pictureDensity(context().display.densityClass()))},
                                  {QStringLiteral("tagline"), QString::fromUtf8(entry.tagline)}});
    }
    return result;
}

void MenuView::openEntry(int index)
{
    if (index < 0 || index >= int(kMenuEntries.size()))
        return;
    push(QString::fromUtf8(kMenuEntries[size_t(index)].kind));
}

void MenuView::openAbout()
{
    push(QStringLiteral("viewsTools.AboutView"));
}

} // namespace viewsTools
