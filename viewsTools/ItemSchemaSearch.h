#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Xml.h"

namespace viewsTools {

// The search of the Item Schema screen over one loaded document: which items' picture path
// (`image_inventory`) holds a term, case-sensitive, at any position. The paths touch most of the
// tree (a third of a large load), so they are gathered while the list is first drawn, off the
// UI thread by worker threads a slice of the items each. They are kept side by side in one
// buffer per slice: a search scans contiguous memory and lists its result as row numbers. A
// search that comes before the paths gathers the slices no worker has begun and waits for the
// others.
class ItemSchemaSearch
{
public:
    ItemSchemaSearch() = default;
    explicit ItemSchemaSearch(const QList<platform::xml::Node> &items);

    // Starts gathering the paths on worker threads (once); without it the first search gathers
    // them itself.
    void gatherPaths();

    // The items, in document order.
    const QList<platform::xml::Node> &items() const { return m_items; }

    // The rows (indices into items()) of the matching items, in document order. An item
    // without `image_inventory` never matches; one whose `image_inventory` is empty matches
    // only the empty term.
    QList<qsizetype> matching(const QString &term) const;

private:
    // Where one item's path lies in the buffer of all paths; absent without `image_inventory`.
    struct PathSpan
    {
        qsizetype offset = 0;
        qsizetype size = -1;
    };
    // The paths of the items from `first` on, one after another in `text`.
    struct PathSlice
    {
        qsizetype first = 0;
        QByteArray text;
        std::vector<PathSpan> spans;
    };

    static PathSlice sliceOf(const QList<platform::xml::Node> &items, qsizetype first, qsizetype end);
    static void collectMatches(const PathSlice &slice, std::string_view wanted, QList<qsizetype> &matches);
    const std::vector<PathSlice> &slices() const;

    // One slice's gathering, run by whichever thread claims it first.
    struct SliceJob
    {
        explicit SliceJob(std::function<PathSlice()> gather) : task(std::move(gather)), result(task.get_future()) {}
        void runOnce()
        {
            if (!claimed.exchange(true))
                task();
        }
        std::atomic<bool> claimed{false};
        std::packaged_task<PathSlice()> task;
        std::future<PathSlice> result;
    };

    QList<platform::xml::Node> m_items;
    // Each job keeps the document alive through its copy of the items.
    mutable std::vector<std::shared_ptr<SliceJob>> m_pending;
    mutable std::optional<std::vector<PathSlice>> m_slices;
};

} // namespace viewsTools
