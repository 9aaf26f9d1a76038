#include "viewsMedia/VideoFeeds.h"

#include "platform/Xml.h"

namespace viewsMedia {

Months fillMonths()
{
    return {{QStringLiteral("01"), QStringLiteral("January")},   {QStringLiteral("02"), QStringLiteral("February")},
            {QStringLiteral("03"), QStringLiteral("March")},     {QStringLiteral("04"), QStringLiteral("April")},
            {QStringLiteral("05"), QStringLiteral("May")},       {QStringLiteral("06"), QStringLiteral("June")},
            {QStringLiteral("07"), QStringLiteral("July")},      {QStringLiteral("08"), QStringLiteral("August")},
            {QStringLiteral("09"), QStringLiteral("September")}, {QStringLiteral("10"), QStringLiteral("October")},
            {QStringLiteral("11"), QStringLiteral("November")},  {QStringLiteral("12"), QStringLiteral("December")}};
}

QString longDate(const QString &published, const Months &months)
{
    // Anything shorter than "yyyy-mm-dd" is not a date at all.
    if (published.size() < 10)
        return {};
    const QString month = months.value(published.mid(5, 2));
    return month + QLatin1Char(' ') + published.mid(8, 2) + QStringLiteral(", ") + published.left(4);
}

QVariantList entryRecords(const platform::xml::Node &feed)
{
    QVariantList records;
    for (const platform::xml::Node &entry : feed.children(u"entry"))
        records.append(QVariant::fromValue(entry));
    return records;
}

platform::xml::Node entryOf(const QVariant &record)
{
    return record.value<platform::xml::Node>();
}

QString entryText(const QVariant &record, QStringView childName)
{
    return entryOf(record).childText(childName);
}

QString firstThumbnailUrl(const platform::xml::Node &entry)
{
    return entry.child(u"group").child(u"thumbnail").attribute(u"url");
}

QString recordText(const QVariant &record, const QString &key)
{
    return record.toMap().value(key).toString();
}

bool moveToTab(QString &state, const QVariantList &tabs, int index)
{
    const QString target = index < 0 || index >= tabs.size() ? QString() : recordText(tabs.at(index), QStringLiteral("state"));
    if (target.isEmpty() || target == state)
        return false;
    state = target;
    return true;
}

QVariantMap videoRecord(const QString &title, const QString &videoId)
{
    return {{QStringLiteral("title"), title}, {QStringLiteral("url"), videoId}};
}

} // namespace viewsMedia
