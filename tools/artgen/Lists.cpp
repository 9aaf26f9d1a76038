/*
 * Parses tab-separated lists from Qt resources and writes their id and label columns back out as
 * text.
 */
#include "Lists.h"

#include <QFile>

namespace artgen {

QList<ListEntry> readList(const QString &name)
{
    QFile file(QStringLiteral(":/lists/%1.tsv").arg(name));
    // To the caller, a list that cannot be opened looks the same as an empty one.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QList<ListEntry> entries;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 2)
            continue;
        // value(2) yields an empty shape when the third field is absent, where at(2) would be out
        // of range.
        entries.append({fields.at(0), fields.at(1), fields.value(2)});
    }
    return entries;
}

QByteArray weaponsText(const QList<ListEntry> &entries)
{
    QByteArray text;
    for (const ListEntry &entry : entries)
        text += entry.id.toUtf8() + '\t' + entry.label.toUtf8() + '\n';
    return text;
}

} // namespace artgen
