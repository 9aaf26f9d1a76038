#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <functional>

#include "ui/AppContext.h"

namespace ui {

class Screen;

// Screen kinds ("viewsStats.StatsView") to their controller factory and QML page.
class ScreenRegistry
{
public:
    using Factory = std::function<Screen *(AppContext &, const QVariant &record)>;

    struct Entry
    {
        Factory factory;
        QUrl page;
    };

    void add(const QString &kind, const QUrl &page, Factory factory);

    // Registers a controller class T (constructible from (AppContext&, const QVariant&)).
    template<typename T>
    void add(const QString &kind, const QUrl &page)
    {
        add(kind, page, [](AppContext &ctx, const QVariant &record) -> Screen * {
            return new T(ctx, record);
        });
    }

    bool contains(const QString &kind) const { return m_entries.contains(kind); }
    const Entry *find(const QString &kind) const;
    QStringList kinds() const;

    // The QML page of a package: qrc:/qt/qml/Vorandel/<package>/<file>
    static QUrl pageUrl(const QString &package, const QString &file);

private:
    QHash<QString, Entry> m_entries;
};

} // namespace ui
