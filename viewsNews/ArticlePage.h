#pragma once

#include <QString>

namespace viewsNews {

// The one way the app shows an HTML body: a fixed style head followed by the body, unchanged.
// fontPercent goes into the body's font-size rule; 100 keeps the web view's default size.
QString articlePage(const QString &body, int fontPercent);

} // namespace viewsNews
