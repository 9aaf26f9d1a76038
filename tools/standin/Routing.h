#pragma once

#include <QByteArray>
#include <QString>

// How the stand-in maps a request target onto its data directory. Kept apart from the server
// so the mapping can be read (and tested) on its own.
namespace standin {

struct Route
{
    QString operation;   // stable name ("playerStats", "profile", ..., "rss", "image", "embed")
    QString file;        // file to answer with, relative to the data directory
    QString defaultFile; // answers instead when `file` is missing (named look-ups only)
    QString name;        // the id of an embed, the decoded path of an image
    int startIndex = 0;  // > 0: answer only the feed entries from this one on
    int maxResults = 0;  // > 0: at most this many entries
    QString newsTag;     // not empty: answer only the news items tagged with it (GetNewsForApp's `tags`)
    bool refused = false; // the target names nothing that can be a file inside the data directory
    int inventoryCount = -1; // the community inventory's `count`; -1 when not asked for
    QString inventoryStart;  // the community inventory's `start_assetid`; empty on the first page
    QByteArray contentType; // of the file's body; empty: XML
    // When `file` is missing (or empty): this status and body instead of a plain 404.
    int missingStatus = 0;
    QByteArray missingBody;
    QByteArray missingType;
    // YouTube's pages: without the consent cookie (SOCS), a redirect to the consent host instead.
    bool consentWall = false;
};

// `target` is the request line's target as received: raw path, then "?" and the raw query.
Route routeFor(const QByteArray &target);

// A single path component that cannot leave its folder.
bool isSafeName(const QString &name);

// Percent-decoding as servers do it; a "%" that starts no valid sequence stays as it is.
QByteArray percentDecode(const QByteArray &encoded);

// The feed with only its `entry` elements from `startIndex` (1-based) on, at most
// `maxResults` of them (all when 0). Everything around the entries stays.
QByteArray sliceEntries(const QByteArray &feed, int startIndex, int maxResults);

// The news reply with only the `newsitem` elements whose `tags` hold a `tag` equal to `tag`, and
// its `count` set to how many are left, as Steam filters by `tags`. Everything else stays.
QByteArray keepNewsTagged(const QByteArray &news, const QString &tag);

} // namespace standin
