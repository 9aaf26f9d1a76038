#pragma once

#include <QObject>
#include <functional>

#include "services/YouTubeServices.h"

namespace ui { class RowListModel; }

namespace viewsMedia {

// Whether a list shows its last row: scrolled to its very end, or too short to fill its height.
bool endInSight(qreal position, qreal contentHeight, qreal visibleHeight);

// A video list read 20 entries at a time: the first page when the screen becomes active, each
// further page while the list's end is in sight (scrolled to, or a page too short to fill it). `loading` keeps at most one further
// page on its way; a failed page sets it for good, so paging stops there. Whether pages go by
// start index, by page token or not at all (today's public feeds) is the service's business.
class PagedFeed : public QObject
{
    Q_OBJECT

public:
    static constexpr int pageSize = 20;
    using Subject = std::function<QString()>;

    PagedFeed(platform::HttpClient &http, const services::Settings &settings, services::VideoList::Kind kind,
              ui::RowListModel &list, Subject subject, QObject *parent = nullptr);

    int startIndex() const { return m_startIndex; }
    bool loading() const { return m_loading; }
    bool busy() const { return m_busy; }
    // A page request has been sent and neither answered nor failed yet.
    bool requestRunning() const { return m_service.isRunning(); }
    // Why the last page gave nothing (None after a page arrived).
    services::YouTubeProblem problem() const { return m_problem; }
    // The list holds all the public feed gives (its latest 15 entries).
    bool fromPublicFeed() const { return m_service.fromPublicFeed(); }
    // A first page has been answered (with or without entries) or has failed.
    bool settled() const { return m_settled; }

    void firstPage();
    void loadMore();
    // The list's scroll position, content height and visible height, on every scroll and on
    // every change of its rows' or its own height.
    void scrolled(qreal position, qreal contentHeight, qreal visibleHeight);

signals:
    void stateChanged();

private:
    void resultHandler(const QVariantList &records);
    void setBusy(bool busy);

    services::VideoList m_service;
    ui::RowListModel &m_list;
    Subject m_subject;
    int m_startIndex = 1;
    bool m_loading = false;
    bool m_ended = false;
    bool m_busy = false;
    bool m_settled = false;
    services::YouTubeProblem m_problem = services::YouTubeProblem::None;
};

} // namespace viewsMedia
