#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace platform { class HttpClient; }

namespace GOViews {

// A screen's own picture cache: each address is fetched at most once while the cache lives,
// packaged pictures (qrc:) and downloaded ones alike. Only http(s) and qrc: addresses load.
class PictureCache : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by its screen")

public:
    explicit PictureCache(platform::HttpClient &http, QObject *parent = nullptr);

    // The picture at `url`; null while it loads (ready() follows) or when it could not load.
    QImage image(const QUrl &url);
    bool isLoading(const QUrl &url) const;
    // How many network fetches the cache has started.
    int fetchCount() const { return m_fetchCount; }

signals:
    void ready(const QUrl &url);

private:
    struct Entry
    {
        QImage image;
        bool loading = false;
    };

    void fetch(const QUrl &url);
    void store(const QUrl &url, const QImage &image);

    platform::HttpClient &m_http;
    QHash<QUrl, Entry> m_entries;
    int m_fetchCount = 0;
};

} // namespace GOViews
