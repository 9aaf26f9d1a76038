#pragma once

#include <QString>

namespace services { struct Settings; }
namespace platform::xml { class Node; }

namespace viewsNews {

// Steam's announcements come as BBCode. These turn such a body into the HTML that the article
// page inserts: paragraphs, headings, styles, links, lists, tables, quotes, spoilers, code,
// pictures, YouTube previews and videos. Entities in the text are decoded once and "\[" / "\]"
// are plain brackets. Every piece of text is escaped and only http and https addresses become
// links or pictures, so nothing in a body can run script. Unknown tags stay as text; misnested
// inline tags are closed and opened again, stray closing tags are dropped and open tags end
// with the body.

// Where a body's addresses lead; each is a scheme and host ("https://host"), no slash at the end.
struct BBCodeHosts
{
    QString clanImages;        // stands for "{STEAM_CLAN_IMAGE}" ("https://host/images")
    QString youtubeThumbnails; // a preview's picture, + "/vi/ID/hqdefault.jpg"
    QString youtubeVideos;     // where a preview leads, + "/watch?v=ID"
};

// Without YouTube hosts a preview stays as text.
QString bbcodeToHtml(const QString &bbcode, const BBCodeHosts &hosts);
QString bbcodeToHtml(const QString &bbcode, const QString &clanImageBase);

// The HTML entities of `text` decoded once ("&amp;lt;" becomes "&lt;"); unknown ones stay.
QString decodedEntities(QStringView text);

// A Steam news title as the lists and the title bar show it: entities decoded once, "\[" and
// "\]" as brackets.
QString steamNewsTitle(const QString &title);

// The bodies Steam renders from BBCode itself (its RSS, with "bb_" classes) keep the editor's
// "\[" and "\]"; these become plain brackets. Any other HTML body comes back unchanged.
QString steamRenderedBody(const QString &html);

// A body is BBCode when it holds at least one BBCode tag and either comes from the
// announcements feed (whose bodies are BBCode whatever text they quote) or holds no HTML tag.
bool isBBCodeBody(const QString &contents, const QString &feedname);

// The scheme and news picture host of the settings, then "/images".
QString clanImageBase(const services::Settings &settings);
// The news picture and YouTube hosts of the settings, with their scheme.
BBCodeHosts bbcodeHosts(const services::Settings &settings);

// The body of a Steam news item as its article page shows it: a BBCode body as HTML in today's
// forms, any other body (and every body in the seed's forms) unchanged.
QString steamNewsBody(const platform::xml::Node &item, const services::Settings &settings);

} // namespace viewsNews
