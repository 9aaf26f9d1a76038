#include "viewsNews/ArticlePage.h"

namespace viewsNews {

QString articlePage(const QString &body, int fontPercent)
{
    // The pieces are joined with nothing between them: no doctype, html or body element.
    return QStringLiteral("<head><style type='text/css'>")
        + QStringLiteral("body {background-color:#223956;}")
        + QStringLiteral("body {color:white;}")
        + QStringLiteral("body {padding:10px;}")
        + QStringLiteral("body {font-size:") + QString::number(fontPercent) + QStringLiteral("%}")
        + QStringLiteral("body {font-family:helvetica;}")
        + QStringLiteral("a:link {color:#FFFFFF;}")
        + QStringLiteral("a:visited {color:#FFFFFF;}")
        + QStringLiteral("a:hover {color:#FFFFFF;}")
        + QStringLiteral("a:active {color:#FFFFFF;}")
        + QStringLiteral("</style></head>")
        + body;
}

} // namespace viewsNews
