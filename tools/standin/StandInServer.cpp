#include "tools/standin/StandInServer.h"

#include <QDir>
#include <QFile>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <optional>
#include <thread>

#include <httplib.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include "tools/standin/Content.h"
#include "tools/standin/Routing.h"
#include "tools/standin/YouTubeTodayRoutes.h"

namespace standin {

namespace {

constexpr auto XmlType = "text/xml; charset=utf-8";
constexpr qint64 HugeSize = 50LL * 1024 * 1024;

const char MalformedBody[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response><error>not closed</response>\n";
const char WrongRootBody[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<html><head><title>Stand-in</title></head>"
                             "<body><p>Not the reply that was asked for.</p></body></html>\n";
const char TruncatedFallback[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<response><message>This reply never arrives whole.</message></response>\n";

struct FaultSetting
{
    StandInServer::Fault fault = StandInServer::Fault::None;
    int delayMs = 0;
    int status = 0;      // FileReply only
    QString file;        // FileReply only; Redirect: the Location
    int normalAnswersFirst = 0; // requests still answered normally before the fault starts
};

void setText(httplib::Response &res, int status, const char *text)
{
    res.status = status;
    res.set_content(text, "text/plain; charset=utf-8");
}

// The server side of the connection from `clientPort`: shut it down so the client sees the
// connection close without any response. httplib keeps its sockets to itself, so find it
// among our own descriptors.
void shutDownConnection(int serverPort, int clientPort)
{
    DIR *dir = opendir("/proc/self/fd");
    if (!dir)
        return;
    while (const dirent *entry = readdir(dir)) {
        bool ok = false;
        const int fd = QByteArray(entry->d_name).toInt(&ok);
        struct stat info;
        if (!ok || fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode))
            continue;
        sockaddr_in local{}, peer{};
        socklen_t length = sizeof(local);
        if (getsockname(fd, reinterpret_cast<sockaddr *>(&local), &length) != 0 || local.sin_family != AF_INET)
            continue;
        length = sizeof(peer);
        if (getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &length) != 0)
            continue;
        if (ntohs(local.sin_port) == serverPort && ntohs(peer.sin_port) == clientPort) {
            ::shutdown(fd, SHUT_RDWR);
            break;
        }
    }
    closedir(dir);
}

// One page of an inventory that never ends, in the community inventory's form: `count` assets
// after asset `after`, all of one description, and paging keys that always ask for more.
QByteArray endlessInventoryPage(qint64 after, int count)
{
    QByteArray page = "{\"assets\":[";
    page.reserve(qsizetype(count) * 96 + 1024);
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            page += ',';
        page += "{\"appid\":730,\"contextid\":\"2\",\"assetid\":\"" + QByteArray::number(after + i)
            + "\",\"classid\":\"4839650857\",\"instanceid\":\"0\",\"amount\":\"1\"}";
    }
    page += "],\"descriptions\":[{\"appid\":730,\"classid\":\"4839650857\",\"instanceid\":\"0\",\"currency\":0,"
            "\"icon_url\":\"endless\",\"tradable\":1,\"name\":\"Dreams & Nightmares Case\","
            "\"market_hash_name\":\"Dreams & Nightmares Case\",\"type\":\"Base Grade Container\","
            "\"tags\":[{\"category\":\"Quality\",\"internal_name\":\"normal\",\"localized_category_name\":\"Category\","
            "\"localized_tag_name\":\"Normal\"}]}],";
    page += "\"more_items\":1,\"last_assetid\":\"" + QByteArray::number(after + count)
        + "\",\"total_inventory_count\":" + QByteArray::number(qint64(count) * 1000) + ",\"success\":1,\"rwgrsn\":-2}";
    return page;
}

// What the real hosts send to let a client ask again conditionally. Picture CDNs and blog
// feeds (WordPress) send ETag and Last-Modified; the YouTube Data API sends an ETag; the Steam
// Web API, the Community site and YouTube's public feeds send neither.
enum class Validators { None, ETagOnly, Both };

Validators validatorsFor(const QString &operation)
{
    if (operation == QLatin1String("image") || operation == QLatin1String("rss"))
        return Validators::Both;
    if (operation.startsWith(QLatin1String("ytApi")))
        return Validators::ETagOnly;
    return Validators::None;
}

// The made-up pictures never change.
const QDateTime pictureDate = QDateTime(QDate(2021, 6, 1), QTime(0, 0), Qt::UTC);

QString httpDate(const QDateTime &time)
{
    return QLocale::c().toString(time.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"));
}

QDateTime parseHttpDate(const std::string &text)
{
    QDateTime time = QLocale::c().toDateTime(QString::fromStdString(text).trimmed(),
                                             QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"));
    time.setTimeSpec(Qt::UTC);
    return time;
}

// An If-None-Match list ("a", W/"b", *) that names `etag`.
bool namesTag(const std::string &list, const QByteArray &etag)
{
    for (QByteArray item : QByteArray::fromStdString(list).split(',')) {
        item = item.trimmed();
        if (item.startsWith("W/"))
            item = item.mid(2);
        if (item == "*" || item == etag)
            return true;
    }
    return false;
}

bool isSafeRelativePath(const QString &relative)
{
    if (relative.isEmpty() || QDir::isAbsolutePath(relative))
        return false;
    const QStringList parts = relative.split(QLatin1Char('/'));
    return std::all_of(parts.begin(), parts.end(), isSafeName);
}

} // namespace

class StandInServer::Private
{
public:
    explicit Private(const QString &dir) : dataDir(dir) {}

    void handle(const httplib::Request &req, httplib::Response &res);
    void handleRoute(const Route &route, const httplib::Request &req, httplib::Response &res);
    void answer(const Route &route, const httplib::Request &req, httplib::Response &res);
    void answerInventory(const Route &route, httplib::Response &res);
    void answerWithValidators(const Route &route, const httplib::Request &req, httplib::Response &res) const;
    std::optional<QByteArray> fileBody(const Route &route) const;
    std::optional<QByteArray> servedFile(const QString &relative, const Route *route) const;
    std::optional<QByteArray> readInside(const QString &relative) const;
    QByteArray picture(const QString &key);
    void trickle(const Route &route, httplib::Response &res, int pauseMs);
    std::string bodyOrFallback(const Route &route);
    FaultSetting faultFor(const QString &operation);
    bool sleepUnlessStopping(int ms);
    QByteArray hostAndPort() const { return "127.0.0.1:" + QByteArray::number(port.load()); }

    const QString dataDir;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    std::atomic<quint16> port{0};
    std::atomic<bool> rewritePictureHosts{true};
    std::atomic<int> inventoryCountCap{2000};
    std::atomic<int> endlessAssetsPerPage{0};
    std::atomic<qint64> bytesServed{0};

    mutable QMutex mutex; // guards log and faults
    struct LoggedRequest
    {
        QString operation;
        QString target;
        QString referer; // empty without the header
        QString cookie;  // the Cookie header; empty without one
        httplib::Headers headers;
        int status = 0;
    };
    QList<LoggedRequest> log;
    QHash<QString, FaultSetting> faults;
    QString overlay; // guarded by mutex

    QMutex pictureMutex;
    QHash<QString, QByteArray> pictures;

    std::mutex wakeMutex;
    std::condition_variable wake;
    bool stopping = false;
};

void StandInServer::Private::handle(const httplib::Request &req, httplib::Response &res)
{
    const QByteArray target = QByteArray::fromStdString(req.target);
    const Route route = routeFor(target);
    qsizetype logged = 0;
    {
        QMutexLocker locker(&mutex);
        logged = log.size();
        log.append({route.operation, QString::fromUtf8(target), QString::fromStdString(req.get_header_value("Referer")),
                    QString::fromStdString(req.get_header_value("Cookie")), req.headers});
    }
    handleRoute(route, req, res);
    QMutexLocker locker(&mutex);
    if (logged < log.size())
        log[logged].status = res.status < 0 ? 200 : res.status;
}

void StandInServer::Private::handleRoute(const Route &route, const httplib::Request &req, httplib::Response &res)
{
    const FaultSetting fault = faultFor(route.operation);
    if (fault.fault == Fault::Trickle) {
        trickle(route, res, fault.delayMs > 0 ? fault.delayMs : 1000);
        return;
    }
    if (fault.delayMs > 0 && !sleepUnlessStopping(fault.delayMs)) {
        setText(res, 503, "Stopping\n");
        return;
    }

    switch (fault.fault) {
    case Fault::Http500:
        setText(res, 500, "Internal Server Error\n");
        return;
    case Fault::Http404:
        setText(res, 404, "Not Found\n");
        return;
    case Fault::Redirect:
        res.set_redirect(fault.file.toStdString(), fault.status);
        return;
    case Fault::DropConnection:
        shutDownConnection(port.load(), req.remote_port);
        setText(res, 500, "Dropped\n");
        return;
    case Fault::MalformedXml:
        res.set_content(MalformedBody, XmlType);
        return;
    case Fault::EmptyBody:
        res.set_content("", XmlType);
        return;
    case Fault::WrongRoot:
        res.set_content(WrongRootBody, XmlType);
        return;
    case Fault::Truncated: {
        const std::optional<QByteArray> body = fileBody(route);
        auto whole = std::make_shared<std::string>(body && body->size() > 1 ? body->toStdString() : TruncatedFallback);
        auto sent = std::make_shared<bool>(false);
        res.set_content_provider(whole->size(), XmlType,
                                 [whole, sent](size_t, size_t, httplib::DataSink &sink) {
                                     if (*sent)
                                         return false; // abort: the connection closes short
                                     *sent = true;
                                     return sink.write(whole->data(), whole->size() / 2);
                                 });
        return;
    }
    case Fault::Huge: {
        static const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<huge>";
        static const std::string tail = "</huge>\n";
        res.set_content_provider(size_t(HugeSize), XmlType, [](size_t offset, size_t length, httplib::DataSink &sink) {
            std::string piece(std::min<size_t>(length, 64 * 1024), ' ');
            const size_t tailStart = size_t(HugeSize) - tail.size();
            for (size_t i = 0; i < piece.size(); ++i) {
                const size_t at = offset + i;
                if (at < head.size())
                    piece[i] = head[at];
                else if (at >= tailStart)
                    piece[i] = tail[at - tailStart];
            }
            return sink.write(piece.data(), piece.size());
        });
        return;
    }
    case Fault::FileReply: {
        Route replaced = route;
        replaced.file = fault.file;
        replaced.startIndex = 0;
        const std::optional<QByteArray> body = fileBody(replaced);
        res.status = fault.status;
        // Steam's error pages come as HTML, whatever the request asked for.
        const bool html = fault.file.endsWith(QLatin1String(".html")) || fault.file.endsWith(QLatin1String(".xhtml"));
        res.set_content(body.value_or(QByteArray()).toStdString(),
                        fault.file.endsWith(QLatin1String(".json")) ? "application/json; charset=UTF-8"
                        : html                                     ? "text/html; charset=UTF-8"
                                                                   : XmlType);
        return;
    }
    case Fault::Stall: {
        auto whole = std::make_shared<std::string>(bodyOrFallback(route));
        auto sent = std::make_shared<bool>(false);
        res.set_content_provider(whole->size(), XmlType, [this, whole, sent](size_t, size_t, httplib::DataSink &sink) {
            if (!*sent) {
                *sent = true;
                return sink.write(whole->data(), whole->size() / 2);
            }
            sleepUnlessStopping(std::numeric_limits<int>::max());
            return false; // the server stops: the connection closes short
        });
        return;
    }
    case Fault::None:
    case Fault::Delay:
    case Fault::Trickle:
        break;
    }
    answer(route, req, res);
    answerWithValidators(route, req, res);
}

// A whole 200 reply of a route whose real host sends validators gets them, and a request whose
// conditions still hold is answered 304 without a body, as those hosts do.
void StandInServer::Private::answerWithValidators(const Route &route, const httplib::Request &req,
                                                  httplib::Response &res) const
{
    const Validators validators = validatorsFor(route.operation);
    if (validators == Validators::None || (res.status >= 0 && res.status != 200))
        return;
    const QByteArray body = QByteArray::fromStdString(res.body);
    const QByteArray etag = '"' + QCryptographicHash::hash(body, QCryptographicHash::Sha1).toHex().left(20) + '"';
    res.set_header("ETag", etag.toStdString());
    QDateTime modified;
    if (validators == Validators::Both) {
        const QFileInfo file(dataDir + QLatin1Char('/') + route.file);
        modified = route.operation == QLatin1String("image") || !file.isFile() ? pictureDate : file.lastModified().toUTC();
        modified = modified.addMSecs(-modified.time().msec());
        res.set_header("Last-Modified", httpDate(modified).toStdString());
    }
    bool unchanged = false;
    if (req.has_header("If-None-Match")) {
        unchanged = namesTag(req.get_header_value("If-None-Match"), etag);
    } else if (modified.isValid() && req.has_header("If-Modified-Since")) {
        const QDateTime since = parseHttpDate(req.get_header_value("If-Modified-Since"));
        unchanged = since.isValid() && modified <= since;
    }
    if (!unchanged)
        return;
    res.status = 304;
    res.body.clear();
    res.headers.erase("Content-Type");
    res.headers.erase("Content-Length");
}

// The answer a byte at a time, `pauseMs` apart, until it is all sent, the client has gone or
// the server stops.
void StandInServer::Private::trickle(const Route &route, httplib::Response &res, int pauseMs)
{
    auto whole = std::make_shared<std::string>(bodyOrFallback(route));
    res.set_content_provider(whole->size(), route.operation == QLatin1String("image") ? "image/png" : XmlType,
                             [this, whole, pauseMs](size_t offset, size_t, httplib::DataSink &sink) {
                                 if (offset > 0 && !sleepUnlessStopping(pauseMs))
                                     return false;
                                 return sink.write(whole->data() + offset, 1);
                             });
}

std::string StandInServer::Private::bodyOrFallback(const Route &route)
{
    if (route.operation == QLatin1String("image"))
        return picture(route.name).toStdString();
    const std::optional<QByteArray> body = fileBody(route);
    return body && body->size() > 1 ? body->toStdString() : std::string(TruncatedFallback);
}

void StandInServer::Private::answer(const Route &route, const httplib::Request &req, httplib::Response &res)
{
    if (route.refused) {
        setText(res, 404, "Not Found\n");
        return;
    }
    if (route.operation == QLatin1String("inventory")) {
        answerInventory(route, res);
        return;
    }
    if (route.operation == QLatin1String("embed")) {
        // Today's player plays only in a page that says who embeds it, and answers any other
        // with its configuration error (status 200, the player's own error screen).
        const QByteArray page = req.has_header("Referer") ? playerPage(route.name) : playerConfigurationErrorPage();
        res.set_content(page.toStdString(), "text/html; charset=utf-8");
        return;
    }
    if (route.operation == QLatin1String("image")) {
        res.set_content(picture(route.name).toStdString(), "image/png");
        return;
    }
    if (route.consentWall && !carriesConsentCookie(QByteArray::fromStdString(req.get_header_value("Cookie")))) {
        res.set_redirect(consentRedirect(hostAndPort(), port.load(), QByteArray::fromStdString(req.target)).toStdString(),
                         302);
        return;
    }
    const std::optional<QByteArray> body = fileBody(route);
    if (!body && route.missingStatus > 0) {
        res.status = route.missingStatus;
        res.set_content(route.missingBody.toStdString(), route.missingType.toStdString());
        return;
    }
    if (!body) {
        setText(res, 404, "Not Found\n");
        return;
    }
    res.set_content(body->toStdString(), route.contentType.isEmpty() ? XmlType : route.contentType.toStdString());
}

// Steam's answers: 400 `null` to a `count` above the cap; otherwise the page's file, with the
// status that a file beside it ("ID.status", "ID/A.status") holds, 200 without one.
void StandInServer::Private::answerInventory(const Route &route, httplib::Response &res)
{
    constexpr auto JsonType = "application/json; charset=utf-8";
    if (route.inventoryCount > inventoryCountCap.load()) {
        res.status = 400;
        res.set_content("null", JsonType);
        return;
    }
    if (const int endless = endlessAssetsPerPage.load(); endless > 0) {
        res.set_content(endlessInventoryPage(route.inventoryStart.toLongLong(), endless).toStdString(), JsonType);
        return;
    }
    QString statusFile = route.file;
    statusFile.replace(statusFile.size() - 5, 5, QStringLiteral(".status"));
    const std::optional<QByteArray> status = readInside(statusFile);
    const std::optional<QByteArray> body = readInside(route.file);
    if (!body && !status) {
        setText(res, 404, "Not Found\n");
        return;
    }
    bool ok = false;
    const int code = status ? status->trimmed().toInt(&ok) : 200;
    res.status = status && ok ? code : 200;
    res.set_content(body.value_or(QByteArray()).toStdString(), JsonType);
}

std::optional<QByteArray> StandInServer::Private::fileBody(const Route &route) const
{
    if (route.refused || route.file.isEmpty())
        return std::nullopt;
    const QString overlaid = [this] {
        QMutexLocker locker(&mutex);
        return overlay;
    }();
    std::optional<QByteArray> body;
    if (!overlaid.isEmpty())
        body = servedFile(overlaid + QLatin1Char('/') + route.file, &route);
    if (!body)
        body = servedFile(route.file, &route);
    if (!body && !route.defaultFile.isEmpty())
        body = servedFile(route.defaultFile, &route);
    return body;
}

std::optional<QByteArray> StandInServer::Private::servedFile(const QString &relative, const Route *route) const
{
    std::optional<QByteArray> body = readInside(relative);
    if (!body)
        return std::nullopt;
    if (relative.endsWith(QLatin1String(".json")))
        *body = prepareJson(*body, hostAndPort(), rewritePictureHosts.load());
    if (relative.endsWith(QLatin1String(".xml"))) {
        *body = prepareXml(*body, hostAndPort(), rewritePictureHosts.load());
        if (route && route->startIndex > 0)
            *body = sliceEntries(*body, route->startIndex, route->maxResults);
        if (route && !route->newsTag.isEmpty())
            *body = keepNewsTagged(*body, route->newsTag);
    }
    return body;
}

// The file, if it lies inside the data directory once every link is resolved.
std::optional<QByteArray> StandInServer::Private::readInside(const QString &relative) const
{
    const QString base = QFileInfo(dataDir).canonicalFilePath();
    if (base.isEmpty() || !isSafeRelativePath(relative))
        return std::nullopt;
    const QFileInfo info(base + QLatin1Char('/') + relative);
    const QString resolved = info.canonicalFilePath();
    if (resolved.isEmpty() || !resolved.startsWith(base + QLatin1Char('/')) || !info.isFile())
        return std::nullopt;
    QFile file(resolved);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

QByteArray StandInServer::Private::picture(const QString &key)
{
    QMutexLocker locker(&pictureMutex);
    auto it = pictures.find(key);
    if (it == pictures.end())
        it = pictures.insert(key, pictureFor(key));
    return it.value();
}

FaultSetting StandInServer::Private::faultFor(const QString &operation)
{
    QMutexLocker locker(&mutex);
    const auto found = faults.find(operation);
    if (found == faults.end())
        return {};
    if (found->normalAnswersFirst > 0) {
        --found->normalAnswersFirst;
        return {};
    }
    return *found;
}

bool StandInServer::Private::sleepUnlessStopping(int ms)
{
    std::unique_lock lock(wakeMutex);
    return !wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
}

StandInServer::StandInServer(const QString &dataDir)
    : d(std::make_unique<Private>(dataDir))
{
}

StandInServer::~StandInServer()
{
    stop();
}

bool StandInServer::start(quint16 port)
{
    if (d->server)
        return true;
    auto server = std::make_unique<httplib::Server>();
    // One request per connection: no idle keep-alive connection can hold up stop().
    server->set_keep_alive_max_count(1);
    // A connection is handed over only once its request has arrived: the server waits for a
    // request by polling every 10 ms, so a client's spare connection opened ahead of need
    // (WebEngine makes them) would wake it a hundred times a second for seconds.
    server->set_socket_options([](socket_t sock) {
        const int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        const int waitSeconds = 600;
        ::setsockopt(sock, IPPROTO_TCP, TCP_DEFER_ACCEPT, &waitSeconds, sizeof waitSeconds);
    });
    server->Get(".*", [this](const httplib::Request &req, httplib::Response &res) { d->handle(req, res); });
    server->set_logger([this](const httplib::Request &, const httplib::Response &res) {
        qint64 bytes = 20 + qint64(res.body.size());
        for (const auto &[name, value] : res.headers)
            bytes += qint64(name.size() + value.size() + 4);
        d->bytesServed += bytes;
    });

    int bound = -1;
    if (port == 0)
        bound = server->bind_to_any_port("127.0.0.1");
    else if (server->bind_to_port("127.0.0.1", port))
        bound = port;
    if (bound <= 0)
        return false;

    {
        std::lock_guard lock(d->wakeMutex);
        d->stopping = false;
    }
    d->port = quint16(bound);
    httplib::Server *raw = server.get();
    d->server = std::move(server);
    d->thread = std::thread([raw] { raw->listen_after_bind(); });
    // stop() only reaches a server whose accept loop runs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!raw->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return raw->is_running();
}

void StandInServer::stop()
{
    if (!d->server)
        return;
    {
        std::lock_guard lock(d->wakeMutex);
        d->stopping = true;
    }
    d->wake.notify_all();
    d->server->stop();
    if (d->thread.joinable())
        d->thread.join();
    d->server.reset();
    d->port = 0;
}

bool StandInServer::isRunning() const
{
    return d->server && d->server->is_running();
}

quint16 StandInServer::port() const
{
    return d->port.load();
}

QString StandInServer::hostAndPort() const
{
    return QString::fromLatin1(d->hostAndPort());
}

void StandInServer::setOverlay(const QString &folder)
{
    QMutexLocker locker(&d->mutex);
    d->overlay = folder;
}

QString StandInServer::dataDir() const
{
    return d->dataDir;
}

QStringList StandInServer::requests() const
{
    QMutexLocker locker(&d->mutex);
    QStringList targets;
    for (const auto &entry : std::as_const(d->log))
        targets.append(entry.target);
    return targets;
}

QStringList StandInServer::requests(const QString &operation) const
{
    QMutexLocker locker(&d->mutex);
    QStringList targets;
    for (const auto &entry : std::as_const(d->log)) {
        if (entry.operation == operation)
            targets.append(entry.target);
    }
    return targets;
}

QStringList StandInServer::referers(const QString &operation) const
{
    QMutexLocker locker(&d->mutex);
    QStringList referers;
    for (const auto &entry : std::as_const(d->log)) {
        if (entry.operation == operation)
            referers.append(entry.referer);
    }
    return referers;
}

QStringList StandInServer::cookies(const QString &operation) const
{
    QMutexLocker locker(&d->mutex);
    QStringList cookies;
    for (const auto &entry : std::as_const(d->log)) {
        if (entry.operation == operation)
            cookies.append(entry.cookie);
    }
    return cookies;
}

QStringList StandInServer::headerValues(const QString &operation, const QByteArray &header) const
{
    QMutexLocker locker(&d->mutex);
    QStringList values;
    for (const auto &entry : std::as_const(d->log)) {
        if (entry.operation != operation)
            continue;
        const auto found = entry.headers.find(header.toStdString());
        values.append(found == entry.headers.end() ? QString() : QString::fromStdString(found->second));
    }
    return values;
}

QList<int> StandInServer::statuses(const QString &operation) const
{
    QMutexLocker locker(&d->mutex);
    QList<int> list;
    for (const auto &entry : std::as_const(d->log)) {
        if (entry.operation == operation)
            list.append(entry.status);
    }
    return list;
}

qint64 StandInServer::bytesServed() const
{
    return d->bytesServed.load();
}

void StandInServer::clearRequests()
{
    QMutexLocker locker(&d->mutex);
    d->log.clear();
}

void StandInServer::setFault(const QString &operation, Fault fault, int delayMs)
{
    QMutexLocker locker(&d->mutex);
    if (fault == Fault::None && delayMs <= 0)
        d->faults.remove(operation);
    else
        d->faults.insert(operation, {fault, delayMs});
}

void StandInServer::setFaultAfter(const QString &operation, int normalAnswers, Fault fault, int delayMs)
{
    QMutexLocker locker(&d->mutex);
    FaultSetting setting{fault, delayMs};
    setting.normalAnswersFirst = qMax(normalAnswers, 0);
    d->faults.insert(operation, setting);
}

void StandInServer::setFaultReply(const QString &operation, int status, const QString &relativeFile)
{
    QMutexLocker locker(&d->mutex);
    d->faults.insert(operation, {Fault::FileReply, 0, status, relativeFile});
}

void StandInServer::setFaultRedirect(const QString &operation, const QString &location)
{
    QMutexLocker locker(&d->mutex);
    d->faults.insert(operation, {Fault::Redirect, 0, 302, location});
}

void StandInServer::clearFaults()
{
    QMutexLocker locker(&d->mutex);
    d->faults.clear();
}

bool StandInServer::setReply(const QString &relativeFile, const QByteArray &body)
{
    if (!isSafeRelativePath(relativeFile))
        return false;
    const QString path = d->dataDir + QLatin1Char('/') + relativeFile;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(body);
    return file.commit();
}

QByteArray StandInServer::servedBody(const QString &relativeFile) const
{
    return d->servedFile(relativeFile, nullptr).value_or(QByteArray());
}

void StandInServer::setInventoryCountCap(int cap)
{
    d->inventoryCountCap = cap;
}

void StandInServer::setEndlessInventory(int assetsPerPage)
{
    d->endlessAssetsPerPage = qMax(assetsPerPage, 0);
}

bool StandInServer::setPicture(const QString &path, const QByteArray &bytes)
{
    const Route route = routeFor(path.toUtf8());
    if (route.operation != QLatin1String("image") || route.refused)
        return false;
    QMutexLocker locker(&d->pictureMutex);
    d->pictures.insert(route.name, bytes);
    return true;
}

void StandInServer::setRewritePictureHosts(bool rewrite)
{
    d->rewritePictureHosts = rewrite;
}

} // namespace standin
