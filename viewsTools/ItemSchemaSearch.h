#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>
#include <vector>

#include "platform/Xml.h"

namespace viewsTools {

// The search of the Item Schema screen over one loaded document: which items' picture path
// (`image_inventory`) holds a term, case-sensitive, at any position. The row records are taken
// once per load; the paths wait for the first search (a visit that never searches does not pay
// for them) and are then kept side by side in one buffer, so each search runs over every item
// through contiguous memory and lists its result without building records.
class ItemSchemaSearch
{
public:
    ItemSchemaSearch() = default;
    explicit ItemSchemaSearch(const QList<platform::xml::Node> &items);

    // Every item as a row record (a platform::xml::Node in a QVariant), in document order.
    const QVariantList &records() const { return m_records; }

    // The records of the matching items, in document order. An item without
    // `image_inventory` never matches; one whose `image_inventory` is empty matches only the
    // empty term.
    QVariantList matching(const QString &term) const;

private:
    struct PicturePath
    {
        // UTF-8, exactly the bytes of the element's text as the app reads it (text()).
        QByteArray utf8;
        bool present = false;
    };
    // Where one item's path lies in the buffer of all paths; absent without `image_inventory`.
    struct PathSpan
    {
        qsizetype offset = 0;
        qsizetype size = -1;
    };

    static PicturePath picturePathOf(const platform::xml::Node &item);
    void takePaths() const;

    QList<platform::xml::Node> m_items;
    QVariantList m_records;
    mutable bool m_pathsTaken = false;
    mutable QByteArray m_pathText;
    mutable std::vector<PathSpan> m_paths;
};

} // namespace viewsTools
