// A Steam BBCode body as the article page reads it. Besides not crashing, the HTML must hold
// no markup but the converter's own tags, and links and pictures only with http(s) addresses.
#include <QRegularExpression>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "viewsNews/SteamBBCode.h"

namespace {

bool onlyOwnTags(const QString &html)
{
    static const QRegularExpression allowed(QStringLiteral(
        R"(^(</?(p|h[1-3]|b|i|u|s|blockquote|ul|ol|li|a|pre|table|tr|th|td|span|div)>|<(hr|br)>)"
        R"(|<span class="bb_spoiler">|<div class="bb_quoteauthor">)"
        R"(|<a href="https?://[^"<>\s]+">|<img src="https?://[^"<>\s]+">)$)"));
    qsizetype from = 0;
    while ((from = html.indexOf(QLatin1Char('<'), from)) >= 0) {
        const qsizetype end = html.indexOf(QLatin1Char('>'), from);
        if (end < 0 || !allowed.match(html.mid(from, end - from + 1)).hasMatch())
            return false;
        from = end + 1;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzing::ensureApplication();
    const QString body = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)viewsNews::isBBCodeBody(body, QStringLiteral("steam_community_announcements"));
    const QString html = viewsNews::bbcodeToHtml(
        body, viewsNews::BBCodeHosts{QStringLiteral("https://clan.akamai.steamstatic.com/images"),
                                     QStringLiteral("https://i.ytimg.com"), QStringLiteral("https://www.youtube.com")});
    if (!onlyOwnTags(html))
        std::abort();
    return 0;
}
