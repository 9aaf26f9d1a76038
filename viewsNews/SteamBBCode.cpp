#include "viewsNews/SteamBBCode.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QUrl>
#include <utility>

#include "platform/Xml.h"
#include "services/Settings.h"

namespace viewsNews {

namespace {

// A tag is short; looking further for its "]" would make a body of many "[" quadratic.
constexpr qsizetype maximumTagLength = 2048;
// Deeper nesting shows its tags as text, so a hostile body cannot build an endless stack.
constexpr qsizetype maximumDepth = 32;

struct Element
{
    const char *name;
    const char *open;
    const char *close;
    bool block;
    bool reopens; // inline formatting that is opened again after a misnested close
};

// The tags that read as markup; the special tags below have their own rules.
constexpr Element elements[] = {
    {"p", "<p>", "</p>", true, false},
    {"h1", "<h1>", "</h1>", true, false},
    {"h2", "<h2>", "</h2>", true, false},
    {"h3", "<h3>", "</h3>", true, false},
    {"b", "<b>", "</b>", false, true},
    {"i", "<i>", "</i>", false, true},
    {"u", "<u>", "</u>", false, true},
    {"strike", "<s>", "</s>", false, true},
    {"quote", "<blockquote>", "</blockquote>", true, false},
    {"list", "<ul>", "</ul>", true, false},
    {"olist", "<ol>", "</ol>", true, false},
    {"*", "<li>", "</li>", true, false},
    {"spoiler", "<span class=\"bb_spoiler\">", "</span>", false, true},
    {"table", "<table>", "</table>", true, false},
    {"tr", "<tr>", "</tr>", true, false},
    {"th", "<th>", "</th>", true, false},
    {"td", "<td>", "</td>", true, false},
};

// Tags with rules of their own: addresses, embeds and text that is read as it stands.
constexpr const char *specialTags[] = {"url", "img", "hr", "noparse", "code", "previewyoutube", "video", "dynamiclink"};

const Element *elementNamed(QStringView name)
{
    for (const Element &element : elements) {
        if (name == QLatin1String(element.name))
            return &element;
    }
    return nullptr;
}

bool isKnownTag(QStringView name)
{
    if (elementNamed(name))
        return true;
    for (const char *special : specialTags) {
        if (name == QLatin1String(special))
            return true;
    }
    return false;
}

// The element that an item, a row or a cell belongs to: opening one ends the last one there.
QLatin1String containerOf(QStringView name)
{
    if (name == u"*")
        return QLatin1String("list");
    if (name == u"tr")
        return QLatin1String("table");
    if (name == u"td" || name == u"th")
        return QLatin1String("tr");
    return {};
}

struct NamedEntity
{
    const char *name;
    char16_t character;
};

constexpr NamedEntity namedEntities[] = {
    {"amp", u'&'},       {"lt", u'<'},        {"gt", u'>'},        {"quot", u'"'},      {"apos", u'\''},
    {"nbsp", u'\u00a0'}, {"ndash", u'\u2013'}, {"mdash", u'\u2014'}, {"hellip", u'\u2026'},
    {"lsquo", u'\u2018'}, {"rsquo", u'\u2019'}, {"ldquo", u'\u201c'}, {"rdquo", u'\u201d'},
    {"copy", u'\u00a9'}, {"reg", u'\u00ae'},  {"trade", u'\u2122'}, {"deg", u'\u00b0'},
};

// The character(s) of the entity between "&" and ";", or empty when it is none.
QString entityText(QStringView entity)
{
    if (entity.startsWith(u'#')) {
        bool ok = false;
        const bool hex = entity.size() > 1 && (entity.at(1) == u'x' || entity.at(1) == u'X');
        const QStringView digits = entity.mid(hex ? 2 : 1);
        if (digits.isEmpty() || digits.size() > 8)
            return {};
        const uint code = digits.toUInt(&ok, hex ? 16 : 10);
        // No NUL, no halves of a pair and nothing past Unicode: those stay as they are written.
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return {};
        const char32_t character = code;
        return QString::fromUcs4(&character, 1);
    }
    for (const NamedEntity &named : namedEntities) {
        if (entity == QLatin1String(named.name))
            return QString(QChar(named.character));
    }
    return {};
}

QString withPlainBrackets(QString text)
{
    text.replace(QLatin1String("\\["), QLatin1String("["));
    text.replace(QLatin1String("\\]"), QLatin1String("]"));
    return text;
}

bool isBlockTag(QStringView name)
{
    const Element *element = elementNamed(name);
    return (element && element->block) || name == u"hr";
}

struct Tag
{
    bool closing = false;
    QString name;    // lower case
    QString value;   // [name=value] or the first of its attributes that names an address
    QList<std::pair<QString, QString>> attributes; // [name a="x" b=y], names in lower case
    qsizetype end = 0; // just past the "]"

    QString attribute(QLatin1String attributeName) const
    {
        for (const auto &[name, text] : attributes) {
            if (name == attributeName)
                return text;
        }
        return {};
    }
};

QString unquoted(QString value)
{
    value = value.trimmed();
    if (value.size() >= 2
        && ((value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            || (value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))))
        return value.mid(1, value.size() - 2);
    return value;
}

// `="value" more="x"`: a quoted value ends at its quote, whatever follows; any other runs to the end.
QString tagValue(const QString &text)
{
    const QString value = text.trimmed();
    if (value.size() >= 2 && (value.at(0) == QLatin1Char('"') || value.at(0) == QLatin1Char('\''))) {
        const qsizetype quote = value.indexOf(value.at(0), 1);
        if (quote > 0)
            return value.mid(1, quote - 1);
    }
    return unquoted(value);
}

// Attributes such as `src="..."` or `mp4=... poster=...` (Steam's newer form).
QList<std::pair<QString, QString>> tagAttributes(const QString &text)
{
    static const QRegularExpression attribute(
        QStringLiteral(R"((?:^|\s)([A-Za-z][A-Za-z0-9_-]*)\s*=\s*("[^"]*"|'[^']*'|\S+))"));
    QList<std::pair<QString, QString>> attributes;
    for (const QRegularExpressionMatch &match : attribute.globalMatch(text))
        attributes.append({match.captured(1).toLower(), unquoted(match.captured(2))});
    return attributes;
}

// The first attribute that names an address.
QString addressAttribute(const QList<std::pair<QString, QString>> &attributes)
{
    for (const auto &[name, text] : attributes) {
        if (name == QLatin1String("src") || name == QLatin1String("href") || name == QLatin1String("url"))
            return text;
    }
    return {};
}

// The tag that starts at `start` (a "["), when it is one of the known ones.
bool readTag(const QString &text, qsizetype start, Tag &tag)
{
    const qsizetype limit = qMin(text.size(), start + maximumTagLength);
    qsizetype end = start + 1;
    while (end < limit && text.at(end) != QLatin1Char(']') && text.at(end) != QLatin1Char('['))
        ++end;
    if (end >= limit || text.at(end) != QLatin1Char(']'))
        return false;
    QStringView inner = QStringView(text).mid(start + 1, end - start - 1);
    tag.closing = inner.startsWith(QLatin1Char('/'));
    if (tag.closing)
        inner = inner.mid(1);
    qsizetype nameEnd = 0;
    while (nameEnd < inner.size() && (inner.at(nameEnd).isLetterOrNumber() || inner.at(nameEnd) == QLatin1Char('*')))
        ++nameEnd;
    tag.name = inner.left(nameEnd).toString().toLower();
    const QStringView rest = inner.mid(nameEnd);
    if (!isKnownTag(tag.name))
        return false;
    if (tag.closing) {
        if (!rest.trimmed().isEmpty())
            return false;
    } else if (rest.startsWith(QLatin1Char('='))) {
        tag.value = tagValue(decodedEntities(rest.mid(1)));
    } else if (!rest.isEmpty()) {
        if (!rest.at(0).isSpace())
            return false;
        tag.attributes = tagAttributes(decodedEntities(rest));
        tag.value = addressAttribute(tag.attributes);
    }
    tag.end = end + 1;
    return true;
}


QString escaped(const QString &text)
{
    QString out = text.toHtmlEscaped();
    out.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    return out;
}

// An http or https address with a host, fully encoded; empty for anything else.
QString safeAddress(QString address, const QString &clanImageBase)
{
    address = address.trimmed();
    address.replace(QLatin1String("{STEAM_CLAN_IMAGE}"), clanImageBase, Qt::CaseInsensitive);
    address.replace(QLatin1String("{STEAM_CLAN_LOC_IMAGE}"), clanImageBase, Qt::CaseInsensitive);
    const QUrl url(address, QUrl::TolerantMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url.toString(QUrl::FullyEncoded);
}

class Converter
{
public:
    Converter(const QString &text, const BBCodeHosts &hosts)
        : m_text(text), m_hosts(hosts)
    {
    }

    QString run()
    {
        qsizetype i = 0;
        while (i < m_text.size()) {
            const qsizetype bracket = nextBracket(i);
            if (bracket < 0) {
                m_pending += QStringView(m_text).mid(i);
                break;
            }
            m_pending += QStringView(m_text).mid(i, bracket - i);
            if (m_text.at(bracket) == QLatin1Char('\\')) {
                // The editor writes a bracket of the text as "\[" or "\]".
                m_pending += m_text.at(bracket + 1);
                i = bracket + 2;
                continue;
            }
            Tag tag;
            if (!readTag(m_text, bracket, tag)) {
                m_pending += QLatin1Char('[');
                i = bracket + 1;
                continue;
            }
            i = handle(tag, bracket);
        }
        flushText(false);
        closeDownTo(0);
        return m_out;
    }

private:
    struct Open
    {
        QString name;
        QString openHtml;
        QString closeHtml;
        bool reopens;
    };

    // The next "[", or "\" before a bracket; -1 when there is none.
    qsizetype nextBracket(qsizetype from) const
    {
        for (qsizetype i = from; i < m_text.size(); ++i) {
            const QChar c = m_text.at(i);
            if (c == QLatin1Char('['))
                return i;
            if (c == QLatin1Char('\\') && i + 1 < m_text.size()
                && (m_text.at(i + 1) == QLatin1Char('[') || m_text.at(i + 1) == QLatin1Char(']')))
                return i;
        }
        return -1;
    }

    // Handles the tag read at `start`; returns where reading goes on.
    qsizetype handle(const Tag &tag, qsizetype start)
    {
        const QString raw = m_text.mid(start, tag.end - start);
        if (tag.closing) {
            closeTag(tag.name);
            return tag.end;
        }
        if (m_open.size() >= maximumDepth) {
            m_pending += raw;
            return tag.end;
        }
        if (tag.name == QLatin1String("hr")) {
            emitTag(QStringLiteral("<hr>"), true);
            return tag.end;
        }
        if (tag.name == QLatin1String("img"))
            return image(tag, start);
        if (tag.name == QLatin1String("url"))
            return link(tag, start);
        if (tag.name == QLatin1String("noparse") || tag.name == QLatin1String("code"))
            return literal(tag);
        if (tag.name == QLatin1String("previewyoutube"))
            return youtubePreview(tag, start);
        if (tag.name == QLatin1String("video"))
            return video(tag, start);
        if (tag.name == QLatin1String("dynamiclink"))
            return dynamicLink(tag, start);
        if (!containerOf(tag.name).isEmpty())
            return part(tag, raw);
        if (tag.name == QLatin1String("quote") && !tag.value.isEmpty()) {
            openElement({tag.name,
                         QStringLiteral("<blockquote><div class=\"bb_quoteauthor\">Originally posted by <b>")
                             + escaped(tag.value.trimmed()) + QStringLiteral("</b>:</div>"),
                         QStringLiteral("</blockquote>"), false},
                        true);
            return tag.end;
        }
        const Element *element = elementNamed(tag.name);
        openElement({tag.name, QLatin1String(element->open), QLatin1String(element->close), element->reopens},
                    element->block);
        return tag.end;
    }

    // [img]address[/img], [img=address] or [img src="address"][/img].
    qsizetype image(const Tag &tag, qsizetype start)
    {
        const qsizetype closing = findClosing(tag.end, tag.name);
        qsizetype next = tag.end;
        QString address = tag.value;
        if (address.isEmpty()) {
            if (closing < 0)
                return showAsText(start, tag.end);
            address = m_text.mid(tag.end, closing - tag.end);
        }
        if (closing >= 0 && (tag.value.isEmpty() || onlySpaceBetween(tag.end, closing)))
            next = pastClosing(closing, tag.name);
        const QString safe = safeAddress(address, m_hosts.clanImages);
        if (safe.isEmpty())
            return showAsText(start, next);
        emitTag(QStringLiteral("<img src=\"") + escaped(safe) + QStringLiteral("\">"), false);
        return next;
    }

    // [url=address]text[/url] or [url]address[/url].
    qsizetype link(const Tag &tag, qsizetype start)
    {
        if (tag.value.isEmpty()) {
            const qsizetype closing = findClosing(tag.end, tag.name);
            if (closing < 0)
                return showAsText(start, tag.end);
            const QString address = m_text.mid(tag.end, closing - tag.end);
            const QString safe = safeAddress(address, m_hosts.clanImages);
            if (safe.isEmpty() || isOpen(QStringLiteral("url")))
                return showAsText(start, pastClosing(closing, tag.name));
            emitTag(QStringLiteral("<a href=\"") + escaped(safe) + QStringLiteral("\">") + escaped(address.trimmed())
                        + QStringLiteral("</a>"),
                    false);
            return pastClosing(closing, tag.name);
        }
        const QString safe = safeAddress(tag.value, m_hosts.clanImages);
        // A refused address, or a link inside a link, keeps its text and loses the link.
        const QString openHtml = safe.isEmpty() || isOpen(QStringLiteral("url"))
            ? QString()
            : QStringLiteral("<a href=\"") + escaped(safe) + QStringLiteral("\">");
        openElement({tag.name, openHtml, openHtml.isEmpty() ? QString() : QStringLiteral("</a>"), false}, false);
        return tag.end;
    }

    // [*] starts an item of the innermost list, [tr] a row of the innermost table and [td] or
    // [th] a cell of the innermost row, ending the one before; elsewhere they are text.
    qsizetype part(const Tag &tag, const QString &raw)
    {
        const qsizetype container = innermost(containerOf(tag.name));
        if (container < 0) {
            m_pending += raw;
            return tag.end;
        }
        flushText(true);
        closeDownTo(container + 1);
        const Element *element = elementNamed(tag.name);
        openElement({tag.name, QLatin1String(element->open), QLatin1String(element->close), false}, true);
        return tag.end;
    }

    // [noparse] shows its text as it is written, tags and all; [code] does too, as a block.
    // Unclosed, they take the rest of the body.
    qsizetype literal(const Tag &tag)
    {
        const qsizetype closing = findClosing(tag.end, tag.name);
        const qsizetype textEnd = closing < 0 ? m_text.size() : closing;
        const qsizetype next = closing < 0 ? m_text.size() : pastClosing(closing, tag.name);
        if (tag.name == QLatin1String("noparse")) {
            showAsText(tag.end, textEnd);
            return next;
        }
        QString code = m_text.mid(tag.end, textEnd - tag.end);
        code.remove(QLatin1Char('\r'));
        while (code.startsWith(QLatin1Char('\n')))
            code.remove(0, 1);
        while (code.endsWith(QLatin1Char('\n')))
            code.chop(1);
        emitTag(QStringLiteral("<pre>") + escaped(decodedEntities(code)) + QStringLiteral("</pre>"), true);
        return next;
    }

    // [previewyoutube="ID;full"][/previewyoutube]: the video's picture, leading to the video.
    qsizetype youtubePreview(const Tag &tag, qsizetype start)
    {
        static const QRegularExpression videoId(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
        const QString id = tag.value.section(QLatin1Char(';'), 0, 0).trimmed();
        const qsizetype next = pastEmptyClosing(tag);
        if (!videoId.match(id).hasMatch() || m_hosts.youtubeThumbnails.isEmpty() || m_hosts.youtubeVideos.isEmpty())
            return showAsText(start, next);
        const QString picture = safeAddress(m_hosts.youtubeThumbnails + QStringLiteral("/vi/") + id
                                                + QStringLiteral("/hqdefault.jpg"),
                                            m_hosts.clanImages);
        const QString watch = safeAddress(m_hosts.youtubeVideos + QStringLiteral("/watch?v=") + id, m_hosts.clanImages);
        if (picture.isEmpty() || watch.isEmpty())
            return showAsText(start, next);
        emitTag(QStringLiteral("<a href=\"") + escaped(watch) + QStringLiteral("\"><img src=\"") + escaped(picture)
                    + QStringLiteral("\"></a>"),
                false);
        return next;
    }

    // [video mp4=... webm=... poster=...][/video]: the poster, leading to the video itself.
    qsizetype video(const Tag &tag, qsizetype start)
    {
        const qsizetype next = pastEmptyClosing(tag);
        QString address = safeAddress(tag.attribute(QLatin1String("mp4")), m_hosts.clanImages);
        if (address.isEmpty())
            address = safeAddress(tag.attribute(QLatin1String("webm")), m_hosts.clanImages);
        const QString poster = safeAddress(tag.attribute(QLatin1String("poster")), m_hosts.clanImages);
        if (address.isEmpty() && poster.isEmpty())
            return showAsText(start, next);
        QString html = poster.isEmpty() ? escaped(address) : QStringLiteral("<img src=\"") + escaped(poster) + QStringLiteral("\">");
        if (!address.isEmpty())
            html = QStringLiteral("<a href=\"") + escaped(address) + QStringLiteral("\">") + html + QStringLiteral("</a>");
        emitTag(html, false);
        return next;
    }

    // [dynamiclink href="..."][/dynamiclink]: Steam shows a card of the page; here, a link to it.
    qsizetype dynamicLink(const Tag &tag, qsizetype start)
    {
        const qsizetype next = pastEmptyClosing(tag);
        const QString safe = isOpen(QStringLiteral("url")) ? QString() : safeAddress(tag.value, m_hosts.clanImages);
        if (safe.isEmpty())
            return showAsText(start, next);
        emitTag(QStringLiteral("<a href=\"") + escaped(safe) + QStringLiteral("\">") + escaped(tag.value.trimmed())
                    + QStringLiteral("</a>"),
                false);
        return next;
    }

    // Just past the tag's own closing tag when only space stands between them; else past the tag.
    qsizetype pastEmptyClosing(const Tag &tag)
    {
        const qsizetype closing = findClosing(tag.end, tag.name);
        return closing >= 0 && onlySpaceBetween(tag.end, closing) ? pastClosing(closing, tag.name) : tag.end;
    }

    static qsizetype pastClosing(qsizetype closing, const QString &name) { return closing + name.size() + 3; }

    // Where the closing tag `[/name]` starts at or after `from`, or -1. The last answer is kept,
    // so that a body of many unclosed tags is still read in one pass.
    qsizetype findClosing(qsizetype from, const QString &name)
    {
        Closing &known = m_closings[name];
        if (known.searched && (known.at < 0 || known.at >= from))
            return known.at;
        known.at = m_text.indexOf(QStringLiteral("[/") + name + QLatin1Char(']'), from, Qt::CaseInsensitive);
        known.searched = true;
        return known.at;
    }

    // Stops at the first other character, so a far closing tag costs nothing.
    bool onlySpaceBetween(qsizetype from, qsizetype to) const
    {
        for (qsizetype i = from; i < to; ++i) {
            if (!m_text.at(i).isSpace())
                return false;
        }
        return true;
    }

    qsizetype showAsText(qsizetype from, qsizetype to)
    {
        m_pending += QStringView(m_text).mid(from, to - from);
        return to;
    }

    void openElement(const Open &element, bool block)
    {
        flushText(block);
        m_out += element.openHtml;
        m_open.append(element);
        m_afterBlock = block;
    }

    void emitTag(const QString &html, bool block)
    {
        flushText(block);
        m_out += html;
        m_afterBlock = block;
    }

    void closeTag(const QString &name)
    {
        qsizetype index = m_open.size() - 1;
        while (index >= 0 && m_open.at(index).name != name)
            --index;
        if (index < 0)
            return; // a stray closing tag
        const bool block = isBlockTag(name);
        flushText(block);
        QList<Open> reopened;
        if (!block) {
            for (qsizetype i = index + 1; i < m_open.size(); ++i) {
                if (m_open.at(i).reopens)
                    reopened.append(m_open.at(i));
            }
        }
        closeDownTo(index);
        for (const Open &element : std::as_const(reopened)) {
            m_out += element.openHtml;
            m_open.append(element);
        }
        m_afterBlock = block;
    }

    void closeDownTo(qsizetype depth)
    {
        while (m_open.size() > depth)
            m_out += m_open.takeLast().closeHtml;
    }

    bool isOpen(const QString &name) const
    {
        for (const Open &element : m_open) {
            if (element.name == name)
                return true;
        }
        return false;
    }

    // The innermost open `container` ("list" stands for both kinds of list), or -1.
    qsizetype innermost(QLatin1String container) const
    {
        const bool list = container == QLatin1String("list");
        for (qsizetype i = m_open.size() - 1; i >= 0; --i) {
            const QString &name = m_open.at(i).name;
            if (name == container || (list && name == QLatin1String("olist")))
                return i;
        }
        return -1;
    }

    // Line breaks next to a block tag only lay out the source; the others are kept.
    void flushText(bool beforeBlock)
    {
        QString text = std::exchange(m_pending, {});
        text.remove(QLatin1Char('\r'));
        if (m_afterBlock) {
            qsizetype lead = 0;
            while (lead < text.size() && text.at(lead) == QLatin1Char('\n'))
                ++lead;
            text.remove(0, lead);
        }
        if (beforeBlock) {
            while (text.endsWith(QLatin1Char('\n')))
                text.chop(1);
        }
        if (text.isEmpty())
            return;
        m_out += escaped(decodedEntities(text)).replace(QLatin1Char('\n'), QLatin1String("<br>"));
        m_afterBlock = false;
    }

    const QString &m_text;
    const BBCodeHosts &m_hosts;
    QString m_out;
    QString m_pending;
    QList<Open> m_open;
    bool m_afterBlock = true;
    struct Closing { bool searched = false; qsizetype at = -1; };
    QHash<QString, Closing> m_closings;
};

} // namespace

QString bbcodeToHtml(const QString &bbcode, const BBCodeHosts &hosts)
{
    return Converter(bbcode, hosts).run();
}

QString bbcodeToHtml(const QString &bbcode, const QString &clanImageBase)
{
    return bbcodeToHtml(bbcode, BBCodeHosts{clanImageBase, {}, {}});
}

QString decodedEntities(QStringView text)
{
    // An entity is short; a longer run after "&" is text.
    constexpr qsizetype longestEntity = 10;
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype amp = text.indexOf(QLatin1Char('&'), i);
        if (amp < 0) {
            out += text.mid(i);
            break;
        }
        out += text.mid(i, amp - i);
        const qsizetype semicolon = text.mid(amp + 1, longestEntity + 1).indexOf(QLatin1Char(';'));
        const QString character = semicolon > 0 ? entityText(text.mid(amp + 1, semicolon)) : QString();
        if (character.isEmpty()) {
            out += QLatin1Char('&');
            i = amp + 1;
        } else {
            out += character;
            i = amp + 1 + semicolon + 1;
        }
    }
    return out;
}

QString steamNewsTitle(const QString &title)
{
    return withPlainBrackets(decodedEntities(title));
}

QString steamRenderedBody(const QString &html)
{
    static const QRegularExpression steamClass(QStringLiteral(R"(class\s*=\s*["']?bb_)"));
    return steamClass.match(html).hasMatch() ? withPlainBrackets(html) : html;
}

bool isBBCodeBody(const QString &contents, const QString &feedname)
{
    static const QRegularExpression bbcodeTag(
        QStringLiteral(R"(\[/?(p|h[1-3]|b|i|u|strike|quote|list|olist|\*|url|img|hr|spoiler|table|tr|th|td|noparse|code)"
                       R"(|previewyoutube|video|dynamiclink)(\]|=|\s))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression htmlTag(QStringLiteral(R"(</?[A-Za-z][A-Za-z0-9]*(\s[^<>]*)?/?>|<!--)"));
    if (!bbcodeTag.match(contents).hasMatch())
        return false;
    return feedname.trimmed() == QLatin1String("steam_community_announcements") || !htmlTag.match(contents).hasMatch();
}

QString clanImageBase(const services::Settings &settings)
{
    const QString scheme = settings.schemeOverride.isEmpty() ? QStringLiteral("https") : settings.schemeOverride;
    return scheme + QStringLiteral("://") + settings.newsImageHost + QStringLiteral("/images");
}

BBCodeHosts bbcodeHosts(const services::Settings &settings)
{
    const QString scheme = settings.schemeOverride.isEmpty() ? QStringLiteral("https") : settings.schemeOverride;
    return {clanImageBase(settings), scheme + QStringLiteral("://") + settings.youtubeThumbnailHost,
            scheme + QStringLiteral("://") + settings.youtubeEmbedHost};
}

QString steamNewsBody(const platform::xml::Node &item, const services::Settings &settings)
{
    const QString contents = item.childText(u"contents");
    if (!settings.today() || !isBBCodeBody(contents, item.childText(u"feedname")))
        return contents;
    return bbcodeToHtml(contents, bbcodeHosts(settings));
}

} // namespace viewsNews
