#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QThreadPool>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace platform { class HttpClient; }

namespace GOViews {

// A screen's own picture cache: each address is fetched once while the cache holds its body,
// packaged pictures (qrc:) and downloaded ones alike. Only http(s) and qrc: addresses load.
// Pictures are decoded at the size they are drawn, never at the size they were made, and the
// cache keeps at most `capacity()` bytes of bodies and decoded pictures together: what falls
// out (the least recently used first) is fetched or decoded again when it is asked for.
// Downloaded pictures are decoded on a worker thread, so a huge one never holds the UI.
class PictureCache : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by its screen")

public:
    static constexpr qint64 defaultCapacity = 32 * 1024 * 1024;
    // A larger picture body fails to load.
    static constexpr qint64 maximumBody = 8 * 1024 * 1024;

    enum class Fit { Inside, Cover };

    explicit PictureCache(platform::HttpClient &http, QObject *parent = nullptr);
    // Waits for a decode still running; its picture is dropped.
    ~PictureCache() override;

    // The picture at `url` for an area of `area` device pixels, scaled down (never up) to fit
    // inside the area or to cover it. Null while it loads (ready() follows), when it could not
    // load, or for an empty area (which still starts the fetch).
    QImage image(const QUrl &url, const QSize &area, Fit fit = Fit::Inside);
    bool isLoading(const QUrl &url) const;
    // The picture for that area is being decoded (ready() follows).
    bool isDecoding(const QUrl &url, const QSize &area, Fit fit = Fit::Inside) const;
    // How many network fetches the cache has started.
    int fetchCount() const { return m_fetchCount; }

    qint64 capacity() const { return m_held.maxCost(); }
    void setCapacity(qint64 bytes);
    // Bytes of bodies and decoded pictures held now.
    qint64 heldBytes() const { return m_held.totalCost(); }

signals:
    void ready(const QUrl &url);

private:
    enum class State { Loading, Failed };

    void markFailed(const QUrl &url);
    void fetch(const QUrl &url, const QSize &area, Fit fit);
    void fetched(const QUrl &url, const QByteArray &body, const QSize &area, Fit fit);
    QImage decoded(const QUrl &url, const QSize &area, Fit fit);
    void decodeOffThread(const QUrl &url, const QByteArray &body, const QSize &area, Fit fit);
    void decodedOffThread(const QUrl &url, const QString &key, const QImage &image);

    platform::HttpClient &m_http;
    // Addresses being fetched, and those that failed (they stay failed while the cache lives).
    QHash<QUrl, State> m_states;
    // Downloaded bodies and decoded pictures, costed in bytes.
    QCache<QString, QVariant> m_held;
    int m_fetchCount = 0;
    // Keys of the pictures being decoded, on one thread: a huge picture takes its own size in
    // memory while it is read, so one at a time.
    QSet<QString> m_decoding;
    QThreadPool m_decoder;
};

} // namespace GOViews
