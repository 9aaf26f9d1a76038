#pragma once

#include <QString>
#include <QStringList>

namespace viewsTools {

// What the About screen shows of a bundled package's licence, read from its Debian copyright
// file (machine-readable format): the copyright holders and licence of its main files
// ("Files: *"), and the licence text as paragraphs. The packaging's own entries (file lists of
// build scripts, debian/*) are left out.
struct LicenceNotice
{
    QString upstreamName;
    QStringList authors;
    QString licenceName;      // the short name, as "OFL-1.1"
    QStringList paragraphs;   // empty when the file only refers to the text elsewhere
    QString licenceReference; // that file, as "/usr/share/common-licenses/Apache-2.0"
};

LicenceNotice readCopyrightFile(const QString &text);

// A licence text as readable paragraphs: the lines of a paragraph joined into one, rules of
// dashes and a copied web page's footer dropped, headings and numbered clauses kept apart.
// `dotForBlank`: a line holding only "." is a blank line, as in a copyright file's fields.
QStringList licenceParagraphs(const QStringList &lines, bool dotForBlank);

// A readable name for a licence's short name ("SIL Open Font License 1.1" for "OFL-1.1");
// unknown names come back unchanged.
QString licenceTitle(const QString &shortName);

} // namespace viewsTools
