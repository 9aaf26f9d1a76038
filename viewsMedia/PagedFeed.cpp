#include "viewsMedia/PagedFeed.h"

#include <cmath>

#include "ui/RowListModel.h"
#include "viewsMedia/VideoFeeds.h"

namespace viewsMedia {

PagedFeed::PagedFeed(platform::HttpClient &http, ui::RowListModel &list, PageAddress pageAddress,
                     QObject *parent)
    : QObject(parent), m_service(http), m_list(list), m_pageAddress(std::move(pageAddress))
{
    connect(&m_service, &platform::XmlService::result, this, &PagedFeed::resultHandler);
    // A failed page ends the busy indicator but leaves `loading` set: paging stops there
    // instead of asking the failing server again on every scroll.
    connect(&m_service, &platform::XmlService::fault, this, [this] {
        m_loading = true;
        setBusy(false);
    });
}

void PagedFeed::firstPage()
{
    setBusy(true);
    m_startIndex = 1;
    m_loading = false;
    send();
}

void PagedFeed::loadMore()
{
    if (m_loading)
        return;
    m_loading = true;
    m_startIndex += pageSize;
    setBusy(true);
    send();
}

void PagedFeed::scrolled(qreal position, qreal contentHeight, qreal visibleHeight)
{
    // A list that its rows do not fill cannot be scrolled to its end.
    if (contentHeight <= visibleHeight)
        return;
    if (std::abs(position - (contentHeight - visibleHeight)) < 0.5)
        loadMore();
}

void PagedFeed::send()
{
    m_service.setUrl(m_pageAddress(m_startIndex));
    m_service.send();
}

void PagedFeed::resultHandler(const platform::xml::Node &root)
{
    const QVariantList entries = entryRecords(root);
    if (m_list.count() == 0)
        m_list.setRecords(entries);
    else
        m_list.append(entries);
    m_loading = false;
    setBusy(false);
    emit stateChanged();
}

void PagedFeed::setBusy(bool busy)
{
    m_busy = busy;
    emit stateChanged();
}

} // namespace viewsMedia
