#include "ui/ScreenRegistry.h"

namespace ui {

void ScreenRegistry::add(const QString &kind, const QUrl &page, Factory factory)
{
    m_entries.insert(kind, Entry{std::move(factory), page});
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
