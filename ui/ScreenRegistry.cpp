#include "ui/ScreenRegistry.h"

#include "ui/Screen.h"

namespace ui {

namespace {

// Stands in for a screen whose package is not part of this build yet.
class PlaceholderScreen : public Screen
{
public:
    PlaceholderScreen(AppContext &context, const QVariant &record, const QString &title)
        : Screen(context, record)
    {
        setTitle(title);
    }
};

} // namespace

void ScreenRegistry::add(const QString &kind, const QUrl &page, Factory factory)
{
    m_entries.insert(kind, Entry{std::move(factory), page});
}

void ScreenRegistry::addPlaceholder(const QString &kind, const QString &title)
{
    add(kind, pageUrl(QStringLiteral("ui"), QStringLiteral("PlaceholderPage.qml")),
        [title](AppContext &ctx, const QVariant &record) -> Screen * {
            return new PlaceholderScreen(ctx, record, title);
        });
}

const ScreenRegistry::Entry *ScreenRegistry::find(const QString &kind) const
{
    auto it = m_entries.constFind(kind);
    return it == m_entries.constEnd() ? nullptr : &it.value();
}

QStringList ScreenRegistry::kinds() const
{
    QStringList result = m_entries.keys();
    result.sort();
    return result;
}

QUrl ScreenRegistry::pageUrl(const QString &package, const QString &file)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Vorandel/%1/%2").arg(package, file));
}

} // namespace ui
