#include "GOViews/CachedPicture.h"

#include <QPainter>

namespace GOViews {

CachedPicture::CachedPicture(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void CachedPicture::setCache(PictureCache *cache)
{
    if (m_cache == cache)
        return;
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
    update();
}

void CachedPicture::reload()
{
    const bool wasReady = isReady();
    m_image = m_cache ? m_cache->image(m_source) : QImage();
    if (wasReady != isReady())
        emit readyChanged();
    update();
}

void CachedPicture::cacheReady(const QUrl &url)
{
    if (url == m_source)
        reload();
}

void CachedPicture::paint(QPainter *painter)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    const QSizeF area(width(), height());
    const QSizeF drawn = QSizeF(m_image.size()).scaled(area, m_crop ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    const QRectF target(QPointF((area.width() - drawn.width()) / 2, (area.height() - drawn.height()) / 2), drawn);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipRect(QRectF(QPointF(0, 0), area));
    painter->drawImage(target, m_image);
}

} // namespace GOViews
