#include "viewsTools/LicenceNotice.h"

#include <QRegularExpression>

namespace viewsTools {

namespace {

struct Field
{
    QString name;
    QString firstLine;
    QStringList lines; // continuation lines, one leading space removed
};
using Stanza = QList<Field>;

QList<Stanza> stanzas(const QString &text)
{
    QList<Stanza> result;
    Stanza current;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty()) {
            if (!current.isEmpty())
                result.append(current);
            current.clear();
        } else if (line.front().isSpace()) {
            if (!current.isEmpty())
                current.last().lines.append(line.mid(1));
        } else {
            const qsizetype colon = line.indexOf(QLatin1Char(':'));
            if (colon > 0)
                current.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed(), {}});
        }
    }
    if (!current.isEmpty())
        result.append(current);
    return result;
}

const Field *field(const Stanza &stanza, QStringView name)
{
    for (const Field &candidate : stanza) {
        if (candidate.name.compare(name, Qt::CaseInsensitive) == 0)
            return &candidate;
    }
    return nullptr;
}

bool isRule(const QString &line)
{
    static const QRegularExpression rule(QStringLiteral("^[-=_*\\s]{3,}$"));
    return rule.match(line).hasMatch();
}

// "PREAMBLE", "DEFINITIONS", "TERMS AND CONDITIONS": a line of capitals.
bool isHeading(const QString &line)
{
    return line.size() < 80 && line != line.toLower() && line == line.toUpper();
}

// "1)", "2.", "(a)", "- ", "* ": a clause or an item starts a paragraph of its own.
bool startsClause(const QString &line)
{
    static const QRegularExpression clause(QStringLiteral("^(\\(?[0-9a-z]{1,2}[).]|[-*]\\s)"));
    return clause.match(line).hasMatch();
}

// The footer of the web page a licence text was once copied from, carried along in some
// copyright files (Material Design Icons'): not part of the licence.
bool isCopiedPageFooter(const QString &line)
{
    return line == QLatin1String("Status API Training Shop Blog About Pricing");
}

} // namespace

QStringList licenceParagraphs(const QStringList &lines, bool dotForBlank)
{
    QStringList paragraphs;
    QString current;
    bool capitals = false; // the paragraph so far is in capitals: a heading, or a disclaimer
    const auto finish = [&] {
        if (!current.isEmpty())
            paragraphs.append(current);
        current.clear();
    };
    for (const QString &raw : lines) {
        const QString line = raw.simplified();
        if (line.isEmpty() || (dotForBlank && line == QLatin1String("."))) {
            finish();
        } else if (isRule(line) || isCopiedPageFooter(line)) {
            finish();
        } else {
            // A line in capitals after text ("PREAMBLE" after the title), or text after one,
            // starts a paragraph; lines in capitals in a row are one paragraph.
            const bool lineInCapitals = isHeading(line);
            if (startsClause(line) || (!current.isEmpty() && lineInCapitals != capitals))
                finish();
            if (current.isEmpty())
                capitals = lineInCapitals;
            current += current.isEmpty() ? line : QLatin1Char(' ') + line;
        }
    }
    finish();
    return paragraphs;
}

LicenceNotice readCopyrightFile(const QString &text)
{
    LicenceNotice notice;
    const QList<Stanza> all = stanzas(text);
    QString inlineText;
    QStringList inlineLines;
    for (const Stanza &stanza : all) {
        if (const Field *name = field(stanza, u"Upstream-Name"))
            notice.upstreamName = name->firstLine;
        const Field *files = field(stanza, u"Files");
        if (!files || !notice.licenceName.isEmpty())
            continue;
        const QStringList patterns = (QStringList{files->firstLine} + files->lines).join(QLatin1Char(' '))
                                         .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!patterns.contains(QLatin1String("*")))
            continue;
        if (const Field *copyright = field(stanza, u"Copyright")) {
            for (const QString &line : QStringList{copyright->firstLine} + copyright->lines) {
                if (!line.trimmed().isEmpty())
                    notice.authors.append(line.simplified());
            }
        }
        if (const Field *licence = field(stanza, u"License")) {
            notice.licenceName = licence->firstLine;
            inlineLines = licence->lines;
        }
    }
    if (!inlineLines.isEmpty()) {
        notice.paragraphs = licenceParagraphs(inlineLines, true);
        return notice;
    }
    // The text of the main files' licence is in a stanza of its own.
    for (const Stanza &stanza : all) {
        const Field *licence = field(stanza, u"License");
        if (field(stanza, u"Files") || !licence || licence->firstLine != notice.licenceName)
            continue;
        notice.paragraphs = licenceParagraphs(licence->lines, true);
        if (const Field *reference = field(stanza, u"License-Reference"))
            notice.licenceReference = reference->firstLine;
        break;
    }
    return notice;
}

QString licenceTitle(const QString &shortName)
{
    static const QList<QPair<QString, QString>> titles{
        {QStringLiteral("OFL-1.1"), QStringLiteral("SIL Open Font License 1.1")},
        {QStringLiteral("Apache-2.0"), QStringLiteral("Apache License 2.0")},
        {QStringLiteral("SIL-OPEN-FONT-LICENSE-and-CC-BY"),
         QStringLiteral("SIL Open Font License 1.1 (the font) and Creative Commons Attribution (the icons)")},
    };
    for (const auto &[name, title] : titles) {
        if (name == shortName)
            return title;
    }
    return shortName;
}

} // namespace viewsTools
