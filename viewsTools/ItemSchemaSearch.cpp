#include "viewsTools/ItemSchemaSearch.h"

#include <cstring>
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

} // namespace

ItemSchemaSearch::ItemSchemaSearch(const QList<Node> &items) : m_items(items)
{
    m_records.reserve(items.size());
    for (const Node &item : items)
        m_records.append(QVariant::fromValue(item));
}

void ItemSchemaSearch::takePaths() const
{
    m_pathsTaken = true;
    m_paths.reserve(size_t(m_items.size()));
    for (const Node &item : m_items) {
        const PicturePath path = picturePathOf(item);
        if (!path.present) {
            m_paths.push_back({});
            continue;
        }
        m_paths.push_back({m_pathText.size(), path.utf8.size()});
        m_pathText.append(path.utf8);
    }
}

// The common case, one piece of ASCII text, is a view into the parsed document, which the
// records keep alive; anything else is decoded and encoded again, so that invalid bytes
// compare as the replacement characters that Node::text() gives for them.
ItemSchemaSearch::PicturePath ItemSchemaSearch::picturePathOf(const Node &item)
{
    const pugi::xml_node path = childNamed(item.raw(), "image_inventory");
    if (!path)
        return {};
    const pugi::xml_node first = path.first_child();
    if (first && isTextPiece(first) && !first.next_sibling()) {
        const char *value = first.value();
        const size_t size = std::strlen(value);
        if (isAscii(value, size))
            return {QByteArray::fromRawData(value, qsizetype(size)), true};
    }
    QByteArray pieces;
    for (pugi::xml_node piece = first; piece; piece = piece.next_sibling()) {
        if (isTextPiece(piece))
            pieces.append(piece.value());
    }
    return {QString::fromUtf8(pieces).toUtf8(), true};
}

// Comparing UTF-8 bytes finds exactly the matches that comparing the UTF-16 code units would:
// both encodings are self-synchronising, and decoded text never holds a lone surrogate, so a
// term with one cannot match anything.
QVariantList ItemSchemaSearch::matching(const QString &term) const
{
    QVariantList kept;
    if (!term.isEmpty() && hasLoneSurrogate(term))
        return kept;
    if (!m_pathsTaken)
        takePaths();
    const QByteArray utf8 = term.toUtf8();
    const std::string_view wanted(utf8.constData(), size_t(utf8.size()));
    const char *all = m_pathText.constData();
    for (size_t i = 0; i < m_paths.size(); ++i) {
        const PathSpan &path = m_paths[i];
        if (path.size < 0)
            continue;
        const std::string_view text(all + path.offset, size_t(path.size));
        if (text.find(wanted) != std::string_view::npos)
            kept.append(m_records.at(qsizetype(i)));
    }
    return kept;
}

} // namespace viewsTools
