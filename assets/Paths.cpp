#include "Paths.h"

#include <QFile>

namespace assets {

namespace {

// weapons.txt: one "id<TAB>label" line per weapon.
QList<WeaponEntry> readWeapons(const QString &folder)
{
    QFile file(Paths::filePath(folder + QStringLiteral("/weapons.txt")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QList<WeaponEntry> entries;
    while (!file.atEnd()) {
        const QStringList fields = QString::fromUtf8(file.readLine()).trimmed().split(QLatin1Char('\t'));
        if (fields.size() == 2 && !fields.at(0).isEmpty())
            entries.append({fields.at(0), fields.at(1)});
    }
    return entries;
}

} // namespace

QUrl Paths::url(const QString &relative)
{
    return QUrl(QStringLiteral("qrc:/assets/") + relative);
}

QString Paths::filePath(const QString &relative)
{
    return QStringLiteral(":/assets/") + relative;
}

QList<WeaponEntry> Paths::goWeapons()
{
    return readWeapons(QStringLiteral("goweapons"));
}

QList<WeaponEntry> Paths::cssWeapons()
{
    return readWeapons(QStringLiteral("cssweapons"));
}

} // namespace assets
