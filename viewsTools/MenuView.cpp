#include "viewsTools/MenuView.h"

#include <array>

namespace viewsTools {

namespace {

struct MenuEntry
{
    const char *name;
    const char *picture;
    const char *kind;
};

constexpr std::array<MenuEntry, 5> kMenuEntries{{
    {"News", "qrc:/assets/menu/news.png", "viewsNews.NewsView"},
    {"Statistics", "qrc:/assets/menu/statistics.png", "viewsStats.StatsView"},
    {"Groups & Clans", "qrc:/assets/menu/groups.png", "viewsTools.GroupsView"},
    {"Item Schema", "qrc:/assets/menu/itemschema.png", "viewsTools.ItemSchemaView"},
    {"Media", "qrc:/assets/menu/media.png", "viewsMedia.MediaView"},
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
                                  {QStringLiteral("picture"), QString::fromUtf8(entry.picture)}});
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
