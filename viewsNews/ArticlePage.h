#pragma once

#include <QString>

namespace viewsNews {

// The one way the app shows an HTML body: a fixed style head followed by the body, unchanged.
// fontPercent goes into the body's font-size rule; 100 keeps the web view's default size.
// `extraRules` go at the end of the style head.
QString articlePage(const QString &body, int fontPercent, const QString &extraRules = {});

// Today's forms add these: the look of Steam's spoilers, tables, quotes and code, and of the
// "bb_" classes of the bodies Steam renders itself; pictures fit the page.
QString todayArticleRules();

} // namespace viewsNews
