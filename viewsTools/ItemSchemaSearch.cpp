#include "viewsTools/ItemSchemaSearch.h"

#include <QThreadPool>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

namespace viewsTools {

using platform::xml::Node;

namespace {

bool isAscii(const char *text, size_t size)
{
    for (size_t i = 0; i < size; ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    }
    return true;
}

bool hasLoneSurrogate(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}

const char *localPart(const char *name)
{
    const char *colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

// The child element with that local name. Schema replies carry no prefixes, so pugixml's own
// look-up by the whole name answers at once; a prefixed name is looked for only after it.
pugi::xml_node childNamed(pugi::xml_node parent, const char *localName)
{
    if (const pugi::xml_node plain = parent.child(localName))
        return plain;
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && std::strcmp(localPart(child.name()), localName) == 0)
            return child;
    }
    return {};
}

bool isTextPiece(pugi::xml_node node)
{
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// The common case, one piece of ASCII text, is a view into the parsed document, which the
// records keep alive; anything else is decoded and encoded again, so that invalid bytes
// compare as the replacement characters that Node::text() gives for them.
std::optional<QByteArray> picturePathOf(pugi::xml_node item)
{
    const pugi::xml_node path = childNamed(item, "image_inventory");
    if (!path)
        return std::nullopt;
    const pugi::xml_node first = path.first_child();
    if (first && isTextPiece(first) && !first.next_sibling()) {
        const char *value = first.value();
        const size_t size = std::strlen(value);
        if (isAscii(value, size))
            return QByteArray::fromRawData(value, qsizetype(size));
    }
    QByteArray pieces;
    for (pugi::xml_node piece = first; piece; piece = piece.next_sibling()) {
        if (isTextPiece(piece))
            pieces.append(piece.value());
    }
    return QString::fromUtf8(pieces).toUtf8();
}

} // namespace

// Slices of at least this many items, on at most this many threads. Even a few hundred items
// leave the UI thread: the list's first frame takes longer than their gathering, so a search
// issued the moment the list shows finds them ready instead of gathering them in its own time.
constexpr qsizetype smallestSlice = 1024;
constexpr qsizetype mostSlices = 4;

ItemSchemaSearch::ItemSchemaSearch(const QList<Node> &items) : m_items(items) {}

// One task leaves the UI thread; it hands the other slices to the pool and gathers the first.
void ItemSchemaSearch::gatherPaths()
{
    const qsizetype count = std::clamp(m_items.size() / smallestSlice, qsizetype(1), mostSlices);
    if (m_items.isEmpty() || m_slices || !m_pending.empty())
        return;
    const qsizetype size = (m_items.size() + count - 1) / count;
    for (qsizetype first = 0; first < m_items.size(); first += size) {
        const qsizetype end = std::min(first + size, m_items.size());
        m_pending.push_back(std::make_shared<SliceJob>([items = m_items, first, end] { return sliceOf(items, first, end); }));
    }
    QThreadPool *pool = QThreadPool::globalInstance();
    pool->start([pool, jobs = m_pending] {
        for (size_t i = 1; i < jobs.size(); ++i)
            pool->start([job = jobs[i]] { job->runOnce(); });
        jobs.front()->runOnce();
    });
}

ItemSchemaSearch::PathSlice ItemSchemaSearch::sliceOf(const QList<Node> &items, qsizetype first, qsizetype end)
{
    PathSlice slice;
    slice.first = first;
    slice.spans.reserve(size_t(end - first));
    for (qsizetype i = first; i < end; ++i) {
        const std::optional<QByteArray> path = picturePathOf(items.at(i).raw());
        if (!path) {
            slice.spans.push_back({});
            continue;
        }
        slice.spans.push_back({slice.text.size(), path->size()});
        slice.text.append(*path);
    }
    return slice;
}

const std::vector<ItemSchemaSearch::PathSlice> &ItemSchemaSearch::slices() const
{
    if (!m_slices) {
        m_slices.emplace();
        if (m_pending.empty()) {
            m_slices->push_back(sliceOf(m_items, 0, m_items.size()));
            return *m_slices;
        }
        // Slices no worker has taken yet are gathered here rather than waited for.
        for (const std::shared_ptr<SliceJob> &job : m_pending) {
            job->runOnce();
            m_slices->push_back(job->result.get());
        }
        m_pending.clear();
    }
    return *m_slices;
}

// One pass of find() over the slice's text; a hit counts when it lies inside one item's path
// (the paths are not separated), and the next look starts after the item it found.
void ItemSchemaSearch::collectMatches(const PathSlice &slice, std::string_view wanted, QList<qsizetype> &matches)
{
    const std::vector<PathSpan> &spans = slice.spans;
    if (wanted.empty()) {
        for (size_t i = 0; i < spans.size(); ++i) {
            if (spans[i].size >= 0)
                matches.push_back(slice.first + qsizetype(i));
        }
        return;
    }
    const std::string_view text(slice.text.constData(), size_t(slice.text.size()));
    size_t item = 0;
    for (size_t at = text.find(wanted); at != std::string_view::npos; at = text.find(wanted, at)) {
        while (spans[item].size < 0 || size_t(spans[item].offset + spans[item].size) <= at)
            ++item;
        const size_t end = size_t(spans[item].offset + spans[item].size);
        if (at + wanted.size() <= end) {
            matches.push_back(slice.first + qsizetype(item));
            at = end;
            ++item;
        } else {
            ++at;
        }
    }
}

// Comparing UTF-8 bytes finds exactly the matches that comparing the UTF-16 code units would:
// both encodings are self-synchronising, and decoded text never holds a lone surrogate, so a
// term with one cannot match anything.
QList<qsizetype> ItemSchemaSearch::matching(const QString &term) const
{
    QList<qsizetype> matches;
    if (!term.isEmpty() && hasLoneSurrogate(term))
        return matches;
    const QByteArray utf8 = term.toUtf8();
    matches.reserve(m_items.size());
    for (const PathSlice &slice : slices())
        collectMatches(slice, std::string_view(utf8.constData(), size_t(utf8.size())), matches);
    return matches;
}

} // namespace viewsTools
