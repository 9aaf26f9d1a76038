#include "viewsMedia/PagedFeed.h"

#include "ui/RowListModel.h"

namespace viewsMedia {

PagedFeed::PagedFeed(platform::HttpClient &http, const services::Settings &settings, services::VideoList::Kind kind,
                     ui::RowListModel &list, Subject subject, QObject *parent)
    : QObject(parent), m_service(http, settings, kind), m_list(list), m_subject(std::move(subject))
{
    connect(&m_service, &services::VideoList::page, this, &PagedFeed::resultHandler);
    // A failed page ends the busy indicator but leaves `loading` set: paging stops there
    // instead of asking the failing server again on every scroll.
    connect(&m_service, &services::VideoList::failed, this, [this](services::YouTubeProblem problem) {
        m_loading = true;
        m_problem = problem;
        m_settled = true;
        setBusy(false);
    });
}

void PagedFeed::firstPage()
{
    setBusy(true);
    m_startIndex = 1;
    m_loading = false;
    m_ended = false;
    m_settled = false;
    m_problem = services::YouTubeProblem::None;
    m_service.load(m_subject(), m_startIndex);
}

void PagedFeed::loadMore()
{
    if (m_loading || !m_service.hasMore())
        return;
    m_loading = true;
    m_startIndex += pageSize;
    setBusy(true);
    m_service.loadNext(m_startIndex);
}

void PagedFeed::scrolled(qreal position, qreal contentHeight, qreal visibleHeight)
{
    // Nothing to page on before the first page has rows. Past the end of the old feeds (a
    // page without entries) a short list stays in sight: it would ask again and again.
    if (!m_settled || m_list.count() == 0 || m_ended)
        return;
    if (endInSight(position, contentHeight, visibleHeight))
        loadMore();
}

bool endInSight(qreal position, qreal contentHeight, qreal visibleHeight)
{
    // Scrolled to the end, or rows too few to fill the list, which then cannot scroll at all.
    return position + visibleHeight >= contentHeight - 0.5;
}

void PagedFeed::resultHandler(const QVariantList &records)
{
    if (m_list.count() > 0 && records.isEmpty())
        m_ended = true;
    if (m_list.count() == 0)
        m_list.setRecords(records);
    else
        m_list.append(records);
    m_loading = false;
    m_settled = true;
    m_problem = services::YouTubeProblem::None;
    setBusy(false);
}

void PagedFeed::setBusy(bool busy)
{
    m_busy = busy;
    emit stateChanged();
}

} // namespace viewsMedia
