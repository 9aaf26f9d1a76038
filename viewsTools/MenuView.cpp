#include "viewsTools/MenuView.h"

#include <array>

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
    {"News", "qrc:/assets/menu/news.png", "viewsNews.NewsView", "Steam news, the blog and your RSS feeds"},
    {"Statistics", "qrc:/assets/menu/statistics.png", "viewsStats.StatsView", "CS:GO and CS:S player stats"},
    {"Groups & Clans", "qrc:/assets/menu/groups.png", "viewsTools.GroupsView", "Your Steam groups and their events"},
    {"Item Schema", "qrc:/assets/menu/itemschema.png", "viewsTools.ItemSchemaView", "Every CS:GO item, searchable"},
    {"Media", "qrc:/assets/menu/media.png", "viewsMedia.MediaView", "Channels, playlists and videos"},
}};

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
                                  {QStringLiteral("picture"), QString::fromUtf8(entry.picture)},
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
