#pragma once

#include <QString>
#include <QVariant>

#include "ui/RowListModel.h"

namespace viewsNews {

// Rows of the News list: a source's label and its description; no icon.
struct NewsViewInnerClass0
{
    static QString myLabelFunction(const QVariant &source);
    static QString myMessageFunction(const QVariant &source);
    static ui::RowFunctions functions();
};

// Rows of a Steam news list: the item's title and its local "date @ time".
struct NewsDetailsInnerClass0
{
    static QString myLabelFunction(const QVariant &item);
    static QString myMessageFunction(const QVariant &item);
    static ui::RowFunctions functions();
    // Today's forms: titles with their entities decoded (see steamNewsTitle).
    static QString todayLabelFunction(const QVariant &item);
    static ui::RowFunctions functions(bool today);

    // Unix seconds as the device's short local date, " @ ", its short local time; empty when
    // the text is no whole number.
    static QString dateText(const QString &unixSeconds);
};

// Rows of an RSS feed: the item's title and its pubDate exactly as the feed writes it.
struct RSSViewInnerClass0
{
    static QString myLabelFunction(const QVariant &item);
    static QString myMessageFunction(const QVariant &item);
    static ui::RowFunctions functions();
};

} // namespace viewsNews
