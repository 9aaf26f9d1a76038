#pragma once

#include <QImage>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickPaintedItem>

#include "GOViews/PictureCache.h"

namespace GOViews {

// A picture drawn from a screen's PictureCache (where QML's Image would use the engine-wide
// cache): `crop` fills the item, otherwise the picture fits inside it. It is decoded for the
// item's size in device pixels, and again when that size changes.
class CachedPicture : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GOViews::PictureCache *cache READ cache WRITE setCache NOTIFY cacheChanged)
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool crop READ crop WRITE setCrop NOTIFY cropChanged)
    Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged)

public:
    explicit CachedPicture(QQuickItem *parent = nullptr);

    PictureCache *cache() const { return m_cache; }
    void setCache(PictureCache *cache);
    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    bool crop() const { return m_crop; }
    void setCrop(bool crop);
    bool isReady() const { return !m_image.isNull(); }
    // The size the picture was decoded at (empty while there is none).
    QSize pictureSize() const { return m_image.size(); }

    void paint(QPainter *painter) override;

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void updatePolish() override;

signals:
    void cacheChanged();
    void sourceChanged();
    void cropChanged();
    void readyChanged();

private:
    void reload();
    void cacheReady(const QUrl &url);
    QSize drawnSize() const;

    QPointer<PictureCache> m_cache;
    QMetaObject::Connection m_readyConnection;
    QUrl m_source;
    QImage m_image;
    bool m_crop = false;
};

} // namespace GOViews
