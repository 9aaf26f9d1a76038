#pragma once

#include <QObject>
#include <QUrl>
#include <functional>

#include "platform/HttpClient.h"

namespace ui { class RowListModel; }

namespace viewsMedia {

// A video feed read 20 entries at a time into a list: the first page when the screen becomes
// active, each further page when the list is scrolled to its very end. `loading` keeps at most
// one further page on its way; a failed page sets it for good, so paging stops there.
class PagedFeed : public QObject
{
    Q_OBJECT

public:
    static constexpr int pageSize = 20;
    using PageAddress = std::function<QUrl(int startIndex)>;

    PagedFeed(platform::HttpClient &http, ui::RowListModel &list, PageAddress pageAddress,
              QObject *parent = nullptr);

    int startIndex() const { return m_startIndex; }
    bool loading() const { return m_loading; }
    bool busy() const { return m_busy; }
    // A page request has been sent and neither answered nor failed yet.
    bool requestRunning() const { return m_service.isRunning(); }

    void firstPage();
    void loadMore();
    // The list's scroll position, content height and visible height, on every scroll.
    void scrolled(qreal position, qreal contentHeight, qreal visibleHeight);

signals:
    void stateChanged();

private:
    void send();
    void resultHandler(const platform::xml::Node &root);
    void setBusy(bool busy);

    platform::XmlService m_service;
    ui::RowListModel &m_list;
    PageAddress m_pageAddress;
    int m_startIndex = 1;
    bool m_loading = false;
    bool m_busy = false;
};

} // namespace viewsMedia
