#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace standin {

// A local HTTP server on 127.0.0.1 that answers the Steam and YouTube requests from files in a
// data directory (layout in tools/standin/README.md), makes up pictures and the embedded
// player, records every request and fails on demand. It serves on threads of its own, so a
// test's event loop can talk to it from the same process; every method is thread-safe.
class StandInServer
{
public:
    enum class Fault {
        None,
        Http500,        // status 500, small text body
        Http404,        // status 404
        DropConnection, // the connection closes before any response
        MalformedXml,   // status 200, a body that is not well-formed XML
        EmptyBody,      // status 200, zero bytes
        WrongRoot,      // status 200, well-formed XML of another kind (an HTML page)
        Truncated,      // the full length is announced, half the body is sent, then the connection closes
        Huge,           // status 200, a 50 MB body
        Delay,          // answers normally after delayMs
        FileReply,      // a given status with a file's body (setFaultReply)
        Trickle,        // status 200, the full length announced, then the body one byte every delayMs (1 s when 0)
        Stall,          // status 200, the full length announced, half the body, then nothing until stop()
        Redirect,       // status 302 to a given address (setFaultRedirect), as sites answer moved pages
    };

    explicit StandInServer(const QString &dataDir);
    ~StandInServer();
    StandInServer(const StandInServer &) = delete;
    StandInServer &operator=(const StandInServer &) = delete;

    // 0 picks a free port. False when the port cannot be bound. Starting a running server
    // does nothing and returns true.
    bool start(quint16 port = 0);
    // Closes the port and waits for the requests in progress (delays are cut short).
    void stop();
    bool isRunning() const;
    quint16 port() const;
    // "127.0.0.1:<port>", what Settings::pointingAt wants.
    QString hostAndPort() const;
    QString dataDir() const;

    // Every request so far, in arrival order, as its target exactly as received: the raw path,
    // then "?" and the raw query when there is one. Pictures and the player page included.
    QStringList requests() const;
    // Only those of one operation (names below).
    QStringList requests(const QString &operation) const;
    // The Referer header of each request of `operation`, in the same order; empty without one.
    QStringList referers(const QString &operation) const;
    // The Cookie header of each request of `operation`, in the same order; empty without one.
    QStringList cookies(const QString &operation) const;
    // The value of `header` in each request of `operation`, in the same order; empty without one.
    QStringList headerValues(const QString &operation, const QByteArray &header) const;
    // The status each request of `operation` was answered with, in the same order.
    QList<int> statuses(const QString &operation) const;
    void clearRequests();
    // Bytes sent so far in replies (status line, headers and body), for measurements.
    qint64 bytesServed() const;

    // Makes every later request of `operation` fail as `fault`, after `delayMs` when given
    // (with Fault::Delay the request is then answered normally; with Fault::Trickle it is the
    // pause between bytes). Operations: "playerStats",
    // "itemSchema", "playerItems", "news", "profile", "profileById", "cssStats" (both forms),
    // "groupEvents", "groupDetails",
    // "ytPlaylist" (by id and the pages), "ytUser", "ytUploads", "ytUserPlaylists", "ytSearch",
    // "ytVideo", "gameRss" (today's blog), "rss" (every other path, the seed's blog feed too),
    // "image", "embed", "inventory" (today's community inventory), "catalogue" (today's item
    // catalogue, every file) and today's YouTube
    // operations named below.
    void setFault(const QString &operation, Fault fault, int delayMs = 0);
    void clearFaults();
    // Makes every later request of `operation` answer `status` with the body of `relativeFile`
    // (served like any file of its kind), e.g. a Data API error reply:
    // setFaultReply("ytApiSearch", 403, "youtube-today/errors/quotaExceeded.json").
    // Today's YouTube operations: "ytFeed" (/feeds/videos.xml), "ytOEmbed", "ytApiChannels",
    // "ytApiPlaylistItems", "ytApiPlaylists", "ytApiVideos", "ytApiSearch", "ytChannelPage" (/@HANDLE,
    // /c/NAME), "ytConsent" (the consent page).
    void setFaultReply(const QString &operation, int status, const QString &relativeFile);
    // As setFault, once `normalAnswers` more requests of `operation` were answered normally: the
    // request after them is the first to fail.
    void setFaultAfter(const QString &operation, int normalAnswers, Fault fault, int delayMs = 0);
    // Makes every later request of `operation` answer 302 with `location` as its Location.
    void setFaultRedirect(const QString &operation, const QString &location);

    // Writes `body` to `relativeFile` in the data directory (folders created), e.g.
    // setReply("community/profiles/alice.xml", ...). False for a path outside it.
    bool setReply(const QString &relativeFile, const QByteArray &body);

    // The bytes a request answered from `relativeFile` receives ("{{HOST}}" and the picture
    // hosts replaced), for byte-for-byte comparisons; empty when there is no such file.
    QByteArray servedBody(const QString &relativeFile) const;

    // The community inventory answers 400 `null` to a `count` above this (2000 by default).
    void setInventoryCountCap(int cap);
    // A hostile inventory server: from now on every page of every community inventory holds
    // `assetsPerPage` new assets (ids counting on from `start_assetid`, from 1 on the first page),
    // `more_items` 1 and a new `last_assetid`, so the pages never end. 0 serves the files again.
    void setEndlessInventory(int assetsPerPage);
    // Serves `bytes` (as image/png) for the picture at `path` ("/images/big.png") instead of the
    // made-up square. False for a path that is no picture.
    bool setPicture(const QString &path, const QByteArray &bytes);

    // On by default: the real picture hosts in served XML point at the stand-in.
    void setRewritePictureHosts(bool rewrite);

    // Files below `folder` (inside the data directory) answer in place of the same path outside
    // it where they exist: replies that changed while their request stayed the same, e.g. the
    // demo's "today" profiles. Empty (the default) serves the data directory alone.
    void setOverlay(const QString &folder);

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace standin
