#include "viewsNews/ArticlePage.h"

namespace viewsNews {

QString todayArticleRules()
{
    return QStringLiteral("img {max-width:100%;height:auto;}")
        + QStringLiteral(".bb_spoiler {background-color:#000000;color:#000000;}")
        + QStringLiteral(".bb_spoiler:hover, .bb_spoiler:active {color:white;}")
        + QStringLiteral("table {border-collapse:collapse;}")
        + QStringLiteral("th, td {border:1px solid #5B7394;padding:4px;}")
        + QStringLiteral("blockquote {border-left:3px solid #5B7394;margin-left:0;padding-left:10px;}")
        + QStringLiteral("pre {white-space:pre-wrap;}")
        + QStringLiteral(".bb_h1 {font-size:1.6em;font-weight:bold;margin:0.6em 0;}")
        + QStringLiteral(".bb_h2 {font-size:1.35em;font-weight:bold;margin:0.6em 0;}")
        + QStringLiteral(".bb_h3 {font-size:1.15em;font-weight:bold;margin:0.6em 0;}")
        + QStringLiteral(".bb_paragraph {display:block;margin:0 0 1em 0;}")
        + QStringLiteral(".bb_ul, .bb_ol {display:block;margin:0 0 1em 0;padding-left:1.5em;}");
}

QString articlePage(const QString &body, int fontPercent, const QString &extraRules)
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
        + extraRules
        + QStringLiteral("</style></head>")
        + body;
}

} // namespace viewsNews
