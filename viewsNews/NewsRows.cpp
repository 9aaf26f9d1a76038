#include "viewsNews/NewsRows.h"

#include <QDateTime>
#include <QLocale>

#include "platform/Xml.h"
#include "viewsNews/NewsSource.h"
#include "viewsNews/SteamBBCode.h"

namespace viewsNews {

namespace {

QString itemText(const QVariant &item, const char16_t *element)
{
    return item.value<platform::xml::Node>().childText(QStringView(element));
}

} // namespace

QString NewsViewInnerClass0::myLabelFunction(const QVariant &source)
{
    return source.toMap().value(source::label).toString();
}

QString NewsViewInnerClass0::myMessageFunction(const QVariant &source)
{
    return source.toMap().value(source::description).toString();
}

ui::RowFunctions NewsViewInnerClass0::functions()
{
    return {{}, &myLabelFunction, &myMessageFunction};
}

QString NewsDetailsInnerClass0::myLabelFunction(const QVariant &item)
{
    return itemText(item, u"title");
}

QString NewsDetailsInnerClass0::myMessageFunction(const QVariant &item)
{
    return dateText(itemText(item, u"date"));
}

ui::RowFunctions NewsDetailsInnerClass0::functions()
{
    return {{}, &myLabelFunction, &myMessageFunction};
}

QString NewsDetailsInnerClass0::todayLabelFunction(const QVariant &item)
{
    return steamNewsTitle(itemText(item, u"title"));
}

ui::RowFunctions NewsDetailsInnerClass0::functions(bool today)
{
    return today ? ui::RowFunctions{{}, &todayLabelFunction, &myMessageFunction} : functions();
}

QString NewsDetailsInnerClass0::dateText(const QString &unixSeconds)
{
    bool ok = false;
    const qint64 seconds = unixSeconds.trimmed().toLongLong(&ok);
    // Some 35,000 years either way: far from overflowing the milliseconds below.
    constexpr qint64 limit = qint64(1) << 40;
    if (!ok || seconds > limit || seconds < -limit)
        return {};
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(seconds * 1000).toLocalTime();
    const QLocale locale = QLocale::system();
    return locale.toString(local.date(), QLocale::ShortFormat) + QStringLiteral(" @ ")
        + locale.toString(local.time(), QLocale::ShortFormat);
}

QString RSSViewInnerClass0::myLabelFunction(const QVariant &item)
{
    return itemText(item, u"title");
}

QString RSSViewInnerClass0::myMessageFunction(const QVariant &item)
{
    return itemText(item, u"pubDate");
}

ui::RowFunctions RSSViewInnerClass0::functions()
{
    return {{}, &myLabelFunction, &myMessageFunction};
}

} // namespace viewsNews
