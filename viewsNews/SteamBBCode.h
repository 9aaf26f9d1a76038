#pragma once

#include <QString>

namespace services { struct Settings; }
namespace platform::xml { class Node; }

namespace viewsNews {

// Steam's announcements come as BBCode. These turn such a body into the HTML that the article
// page inserts: paragraphs, headings, bold/italic/underline/strike, links, lists and images.
// Every piece of text is escaped and only http and https addresses become links or pictures, so
// nothing in a body can run script. Unknown tags stay as text; misnested inline tags are closed
// and opened again, stray closing tags are dropped and open tags end with the body.

// `clanImageBase` replaces "{STEAM_CLAN_IMAGE}" in addresses ("https://host/images").
QString bbcodeToHtml(const QString &bbcode, const QString &clanImageBase);

// A body is BBCode when it holds at least one BBCode tag and either comes from the
// announcements feed (whose bodies are BBCode whatever text they quote) or holds no HTML tag.
bool isBBCodeBody(const QString &contents, const QString &feedname);

// The scheme and news picture host of the settings, then "/images".
QString clanImageBase(const services::Settings &settings);

// The body of a Steam news item as its article page shows it: a BBCode body as HTML in today's
// forms, any other body (and every body in the seed's forms) unchanged.
QString steamNewsBody(const platform::xml::Node &item, const services::Settings &settings);

} // namespace viewsNews
