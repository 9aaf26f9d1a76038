#pragma once

#include <QList>
#include <QString>

namespace artgen {

// One line of a list file: "id<TAB>label[<TAB>shape]"; '#' starts a comment line.
struct ListEntry
{
    QString id;
    QString label;
    QString shape; // weapon lists only: which silhouette to draw
};

// Reads one of the lists compiled into the generator (":/lists/<name>.tsv").
QList<ListEntry> readList(const QString &name);

// The weapons.txt form the app reads: "id<TAB>label" lines.
QByteArray weaponsText(const QList<ListEntry> &entries);

} // namespace artgen
