#pragma once

#include <QHash>
#include <QString>
#include <QStringView>
#include <QVariantMap>

namespace platform::xml { class Node; }

namespace viewsMedia {

// Two-digit month text ("08") to the month's English name ("August").
using Months = QHash<QString, QString>;
Months fillMonths();

// "2013-08-05T17:00:00.000Z" -> "August 05, 2013": month name, day with its leading zero, year.
QString longDate(const QString &published, const Months &months);

// A feed's `entry` elements, in reply order, each as a list record.
QVariantList entryRecords(const platform::xml::Node &feed);
// The entry held by such a record (null for any other record).
platform::xml::Node entryOf(const QVariant &record);
// The text of one child element of the record's entry.
QString entryText(const QVariant &record, QStringView childName);

// The `url` of the first thumbnail in the entry's media group; empty when it has none.
QString firstThumbnailUrl(const platform::xml::Node &entry);

// A text field of a list record (videoID, title, published, label, ...).
QString recordText(const QVariant &record, const QString &key);

// Sets `state` to that of tab `index` of a screen's tab bar; false when the bar has no such tab
// or `state` is already its.
bool moveToTab(QString &state, const QVariantList &tabs, int index);

// The data record of the player: its title bar text and the YouTube video ID.
QVariantMap videoRecord(const QString &title, const QString &videoId);

} // namespace viewsMedia
