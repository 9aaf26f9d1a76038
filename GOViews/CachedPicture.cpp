/*
 * Shows one picture held by a PictureCache. Changes of cache, source, crop mode or size all end in
 * reload(), which asks the cache for an image in device pixels. A null answer leaves the item
 * blank until the cache's ready signal names this source and reload() runs again. paint() only
 * draws the image last obtained.
 */
#include "GOViews/CachedPicture.h"

#include <QPainter>
#include <QQuickWindow>

#include <cmath>

namespace GOViews {

CachedPicture::CachedPicture(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void CachedPicture::setCache(PictureCache *cache)
{
    if (m_cache == cache)
        return;
    // The old cache must be let go first, or its signals would go on reloading this item.
    disconnect(m_readyConnection);
    m_cache = cache;
    if (m_cache)
        m_readyConnection = connect(m_cache, &PictureCache::ready, this, &CachedPicture::cacheReady);
    emit cacheChanged();
    reload();
}

void CachedPicture::setSource(const QUrl &source)
{
    if (m_source == source)
        return;
    m_source = source;
    emit sourceChanged();
    reload();
}

void CachedPicture::setCrop(bool crop)
{
    if (m_crop == crop)
        return;
    m_crop = crop;
    emit cropChanged();
    reload();
}

// Layouts may resize an item several times before a frame: decode once, for the last size.
void CachedPicture::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A mere move needs no new decode.
    if (newGeometry.size() != oldGeometry.size())
        polish();
}

void CachedPicture::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    // Another window or screen may have another pixel ratio, which changes drawnSize() though the
    // item's own size stays.
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged)
        polish();
}

void CachedPicture::updatePolish()
{
    reload();
}

QSize CachedPicture::drawnSize() const
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Rounded up so that the decode is not short of a pixel: 100.5 at ratio 1.5 is 150.75, so 151.
    return QSize(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
}

void CachedPicture::reload()
{
    // isReady() looks at m_image, so the old state has to be read before the image is replaced.
    const bool wasReady = isReady();
    const PictureCache::Fit fit = m_crop ? PictureCache::Fit::Cover : PictureCache::Fit::Inside;
    m_image = m_cache ? m_cache->image(m_source, drawnSize(), fit) : QImage();
    if (wasReady != isReady())
        emit readyChanged();
    update();
}

void CachedPicture::cacheReady(const QUrl &url)
{
    // The cache announces every address it finishes, including those of other items.
    if (url == m_source)
        reload();
}

void CachedPicture::paint(QPainter *painter)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    const QSizeF area(width(), height());
    // A 200x100 image in a 100x100 item is drawn at 100x50 from y = 25 when fitted, and at 200x100
    // from x = -50 when cropped; the clip below cuts the overhang.
    const QSizeF drawn = QSizeF(m_image.size()).scaled(area, m_crop ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    const QRectF target(QPointF((area.width() - drawn.width()) / 2, (area.height() - drawn.height()) / 2), drawn);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipRect(QRectF(QPointF(0, 0), area));
    painter->drawImage(target, m_image);
}

} // namespace GOViews
