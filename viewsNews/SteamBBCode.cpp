#include "viewsNews/SteamBBCode.h"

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

// The tags that read as markup; "url", "img" and "hr" have their own rules below.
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
};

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
    return elementNamed(name) || name == u"url" || name == u"img" || name == u"hr";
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
    qsizetype end = 0; // just past the "]"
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

// The address in attributes such as `src="..."` or `href="..."` (Steam's newer form).
QString addressAttribute(const QString &attributes)
{
    static const QRegularExpression attribute(
        QStringLiteral(R"((?:^|\s)(src|href|url)\s*=\s*("[^"]*"|'[^']*'|\S+))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = attribute.match(attributes);
    return match.hasMatch() ? unquoted(match.captured(2)) : QString();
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
        tag.value = unquoted(rest.mid(1).toString());
    } else if (!rest.isEmpty()) {
        if (!rest.at(0).isSpace())
            return false;
        tag.value = addressAttribute(rest.toString());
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
    Converter(const QString &text, const QString &clanImageBase) : m_text(text), m_clanImageBase(clanImageBase) {}

    QString run()
    {
        qsizetype i = 0;
        while (i < m_text.size()) {
            const qsizetype bracket = m_text.indexOf(QLatin1Char('['), i);
            if (bracket < 0) {
                m_pending += QStringView(m_text).mid(i);
                break;
            }
            m_pending += QStringView(m_text).mid(i, bracket - i);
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
        if (tag.name == QLatin1String("*"))
            return listItem(tag, raw);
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
            next = closing + 6; // "[/img]"
        const QString safe = safeAddress(address, m_clanImageBase);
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
            const QString safe = safeAddress(address, m_clanImageBase);
            if (safe.isEmpty() || isOpen(QStringLiteral("url")))
                return showAsText(start, closing + 6); // "[/url]"
            emitTag(QStringLiteral("<a href=\"") + escaped(safe) + QStringLiteral("\">") + escaped(address.trimmed())
                        + QStringLiteral("</a>"),
                    false);
            return closing + 6;
        }
        const QString safe = safeAddress(tag.value, m_clanImageBase);
        // A refused address, or a link inside a link, keeps its text and loses the link.
        const QString openHtml = safe.isEmpty() || isOpen(QStringLiteral("url"))
            ? QString()
            : QStringLiteral("<a href=\"") + escaped(safe) + QStringLiteral("\">");
        openElement({tag.name, openHtml, openHtml.isEmpty() ? QString() : QStringLiteral("</a>"), false}, false);
        return tag.end;
    }

    // [*] starts an item of the innermost list; outside a list it is text.
    qsizetype listItem(const Tag &tag, const QString &raw)
    {
        const qsizetype list = innermostList();
        if (list < 0) {
            m_pending += raw;
            return tag.end;
        }
        flushText(true);
        closeDownTo(list + 1);
        openElement({tag.name, QStringLiteral("<li>"), QStringLiteral("</li>"), false}, true);
        return tag.end;
    }

    // Where the closing tag `[/name]` starts at or after `from`, or -1. The last answer is kept,
    // so that a body of many unclosed tags is still read in one pass.
    qsizetype findClosing(qsizetype from, const QString &name)
    {
        Closing &known = name == QLatin1String("img") ? m_imgClosing : m_urlClosing;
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

    qsizetype innermostList() const
    {
        for (qsizetype i = m_open.size() - 1; i >= 0; --i) {
            if (m_open.at(i).name == QLatin1String("list") || m_open.at(i).name == QLatin1String("olist"))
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
        m_out += escaped(text).replace(QLatin1Char('\n'), QLatin1String("<br>"));
        m_afterBlock = false;
    }

    const QString &m_text;
    const QString &m_clanImageBase;
    QString m_out;
    QString m_pending;
    QList<Open> m_open;
    bool m_afterBlock = true;
    struct Closing { bool searched = false; qsizetype at = -1; };
    Closing m_imgClosing;
    Closing m_urlClosing;
};

} // namespace

QString bbcodeToHtml(const QString &bbcode, const QString &clanImageBase)
{
    return Converter(bbcode, clanImageBase).run();
}

bool isBBCodeBody(const QString &contents, const QString &feedname)
{
    static const QRegularExpression bbcodeTag(
        QStringLiteral(R"(\[/?(p|h[1-3]|b|i|u|strike|quote|list|olist|\*|url|img|hr)(\]|=|\s))"),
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

QString steamNewsBody(const platform::xml::Node &item, const services::Settings &settings)
{
    const QString contents = item.childText(u"contents");
    if (!settings.today() || !isBBCodeBody(contents, item.childText(u"feedname")))
        return contents;
    return bbcodeToHtml(contents, clanImageBase(settings));
}

} // namespace viewsNews
