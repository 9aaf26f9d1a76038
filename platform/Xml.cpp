#include "platform/Xml.h"

#include <QXmlStreamReader>
#include <QFile>

#include "platform/AppStorage.h"

#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::xml {

namespace {

constexpr unsigned parseOptions = pugi::parse_default | pugi::parse_doctype | pugi::parse_declaration;

const char *localPart(const char *qualifiedName)
{
    const char *colon = std::strrchr(qualifiedName, ':');
    return colon ? colon + 1 : qualifiedName;
}

// Most names carry no prefix: the whole name is compared first, and only a name that differs
// is looked through for a colon.
bool hasLocalName(const char *qualifiedName, const QByteArray &localName)
{
    if (std::strcmp(qualifiedName, localName.constData()) == 0)
        return true;
    const char *colon = std::strrchr(qualifiedName, ':');
    return colon && std::strcmp(colon + 1, localName.constData()) == 0;
}

// Namespace declarations are not attributes of the element.
bool isNamespaceDeclaration(const char *name)
{
    return std::strcmp(name, "xmlns") == 0 || std::strncmp(name, "xmlns:", 6) == 0;
}

bool isBlank(const char *bytes, size_t size)
{
    for (size_t i = 0; i < size; ++i) {
        const char c = bytes[i];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return false;
    }
    return true;
}

size_t endOf(const char *bytes, size_t size, size_t from, std::string_view marker)
{
    const size_t at = std::string_view(bytes, size).find(marker, from);
    return at == std::string_view::npos ? size : at + marker.size();
}

// The end of a DOCTYPE that starts at `from`: its internal subset and quoted texts may hold '>'.
size_t endOfDoctype(const char *bytes, size_t size, size_t from)
{
    int depth = 0;
    char quote = 0;
    for (size_t i = from; i < size; ++i) {
        const char c = bytes[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            ++depth;
        } else if (c == ']') {
            --depth;
        } else if (c == '>' && depth <= 0) {
            return i + 1;
        }
    }
    return size;
}

// pugixml drops character data outside the root element, so a body with text before its root (a
// capture that starts with the HTTP status line and headers) would read as a reply. Before the
// root only a byte order mark, white space, the declaration, processing instructions, comments
// and a DOCTYPE may stand. Bodies in UTF-16 or UTF-32 are left to the parser.
bool hasTextBeforeRoot(const char *bytes, size_t size)
{
    const auto at = [bytes](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    size_t i = 0;
    if (size >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF)
        i = 3;
    else if (size >= 2 && ((at(0) == 0xFE && at(1) == 0xFF) || (at(0) == 0xFF && at(1) == 0xFE) || at(0) == 0 || at(1) == 0))
        return false;
    while (i < size) {
        const char c = bytes[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++i;
        } else if (c != '<') {
            return true;
        } else if (i + 1 < size && bytes[i + 1] == '?') {
            i = endOf(bytes, size, i + 2, "?>");
        } else if (size - i >= 4 && std::memcmp(bytes + i, "<!--", 4) == 0) {
            i = endOf(bytes, size, i + 4, "-->");
        } else if (i + 1 < size && bytes[i + 1] == '!') {
            i = endOfDoctype(bytes, size, i + 2);
        } else {
            return false; // the root's start tag
        }
    }
    return false;
}

// The element children, in document order. Long lists (thousands of schema or inventory items)
// spread their nodes over a tree larger than the caches, so each step to a sibling waits on
// memory; walking from both ends at once overlaps the two chains' waits. Only the node itself
// is read on the way: its name lies elsewhere, in the parsed bytes.
std::vector<pugi::xml_node> elementChildren(pugi::xml_node parent)
{
    std::vector<pugi::xml_node> head, tail;
    pugi::xml_node front = parent.first_child();
    pugi::xml_node back = parent.last_child();
    while (front) {
        if (front.type() == pugi::node_element)
            head.push_back(front);
        if (front == back)
            break;
        if (back.type() == pugi::node_element)
            tail.push_back(back);
        const pugi::xml_node next = front.next_sibling();
        if (next == back)
            break;
        back = back.previous_sibling();
        front = next;
    }
    head.insert(head.end(), tail.rbegin(), tail.rend());
    return head;
}

// Keeps the nodes with that local name. The names are fetched a few nodes ahead of the
// comparison, so their loads overlap too.
void keepNamed(std::vector<pugi::xml_node> &nodes, const QByteArray &localName)
{
    constexpr size_t ahead = 8;
    size_t kept = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (i + ahead < nodes.size())
            __builtin_prefetch(nodes[i + ahead].name());
        if (hasLocalName(nodes[i].name(), localName))
            nodes[kept++] = nodes[i];
    }
    nodes.resize(kept);
}

// A parsed tree together with the bytes it was parsed in: its names and texts point into them.
struct TreeInBytes
{
    QByteArray bytes;
    pugi::xml_document tree;
};

// pugixml's own allocation, so that the tree can take the buffer over and free it.
struct PugiBuffer
{
    void *data = nullptr;
    ~PugiBuffer()
    {
        if (data)
            pugi::get_memory_deallocation_function()(data);
    }
    void *release() { return std::exchange(data, nullptr); }
};

struct ByteArrayWriter : pugi::xml_writer
{
    QByteArray bytes;
    void write(const void *data, size_t size) override
    {
        bytes.append(static_cast<const char *>(data), qsizetype(size));
    }
};

} // namespace

Document Document::fromTree(std::shared_ptr<const pugi::xml_document> tree, const pugi::xml_parse_result &result)
{
    Document document;
    if (!result || !tree->document_element())
        return document;
    document.m_tree = std::move(tree);
    document.m_valid = true;
    return document;
}

Document Document::parse(QByteArray bytes)
{
    if (isBlank(bytes.constData(), size_t(bytes.size()))) {
        Document empty;
        empty.m_valid = true;
        return empty;
    }
    if (hasTextBeforeRoot(bytes.constData(), size_t(bytes.size())))
        return {};
    auto holder = std::make_shared<TreeInBytes>();
    holder->bytes = std::move(bytes);
    char *data = holder->bytes.data(); // detaches only when the caller kept a copy
    const pugi::xml_parse_result result =
        holder->tree.load_buffer_inplace(data, size_t(holder->bytes.size()), parseOptions, pugi::encoding_auto);
    return fromTree(std::shared_ptr<const pugi::xml_document>(holder, &holder->tree), result);
}

Document Document::parseFile(const QString &path, qint64 maximumSize)
{
    QFile file;
    if (!openRegularFile(file, path))
        return {};
    const qint64 size = file.size();
    if (size < 0 || size > maximumSize)
        return {};
    PugiBuffer buffer;
    buffer.data = pugi::get_memory_allocation_function()(size_t(size) + 1);
    if (!buffer.data)
        return {};
    char *data = static_cast<char *>(buffer.data);
    qint64 filled = 0;
    while (filled < size) {
        const qint64 got = file.read(data + filled, size - filled);
        if (got <= 0)
            break;
        filled += got;
    }
    // A file that shrank while read is read as far as it went; one that grew is not read on.
    if (filled < size && file.error() != QFileDevice::NoError)
        return {};
    if (isBlank(data, size_t(filled))) {
        Document empty;
        empty.m_valid = true;
        return empty;
    }
    if (hasTextBeforeRoot(data, size_t(filled)))
        return {};
    auto tree = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result result =
        tree->load_buffer_inplace_own(buffer.release(), size_t(filled), parseOptions, pugi::encoding_auto);
    return fromTree(std::move(tree), result);
}

Node Document::root() const
{
    if (!m_tree)
        return {};
    return Node(m_tree, m_tree->document_element());
}

Node::Node(std::shared_ptr<const pugi::xml_document> tree, pugi::xml_node node)
    : m_tree(std::move(tree)), m_node(m_tree ? node : pugi::xml_node())
{
}

QString Node::name() const
{
    return QString::fromUtf8(localPart(m_node.name()));
}

Node Node::child(QStringView localName) const
{
    const QByteArray wanted = localName.toUtf8();
    for (pugi::xml_node element = m_node.first_child(); element; element = element.next_sibling()) {
        if (element.type() == pugi::node_element && hasLocalName(element.name(), wanted))
            return wrap(element);
    }
    return {};
}

QList<Node> Node::children(QStringView localName) const
{
    std::vector<pugi::xml_node> found = elementChildren(m_node);
    keepNamed(found, localName.toUtf8());
    return wrapAll(found);
}

QList<Node> Node::elements() const
{
    return wrapAll(elementChildren(m_node));
}

QList<Node> Node::wrapAll(const std::vector<pugi::xml_node> &nodes) const
{
    QList<Node> wrapped;
    wrapped.reserve(qsizetype(nodes.size()));
    for (const pugi::xml_node node : nodes)
        wrapped.append(wrap(node));
    return wrapped;
}

Node Node::parent() const
{
    const pugi::xml_node up = m_node.parent();
    return up.type() == pugi::node_element ? wrap(up) : Node();
}

QString Node::text() const
{
    QByteArray utf8;
    for (pugi::xml_node part = m_node.first_child(); part; part = part.next_sibling()) {
        if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata)
            utf8.append(part.value());
    }
    return QString::fromUtf8(utf8);
}

QString Node::childText(QStringView localName) const
{
    return child(localName).text();
}

bool Node::hasAttribute(QStringView localName) const
{
    const QByteArray wanted = localName.toUtf8();
    for (pugi::xml_attribute attribute = m_node.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        if (!isNamespaceDeclaration(attribute.name()) && hasLocalName(attribute.name(), wanted))
            return true;
    }
    return false;
}

QString Node::attribute(QStringView localName) const
{
    const QByteArray wanted = localName.toUtf8();
    for (pugi::xml_attribute attribute = m_node.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        if (!isNamespaceDeclaration(attribute.name()) && hasLocalName(attribute.name(), wanted))
            return QString::fromUtf8(attribute.value());
    }
    return {};
}

QList<Node> Node::filter(const QList<Node> &nodes, const std::function<bool(const Node &)> &test)
{
    QList<Node> kept;
    for (const Node &node : nodes) {
        if (test(node))
            kept.append(node);
    }
    return kept;
}

QByteArray Node::toXml() const
{
    if (isNull())
        return {};
    ByteArrayWriter writer;
    m_node.print(writer, "\t", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
    return writer.bytes;
}

QString rootName(const QByteArray &bytes)
{
    QXmlStreamReader reader(bytes);
    reader.setNamespaceProcessing(false); // an undeclared prefix still names the root
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            const QStringView name = reader.qualifiedName();
            const qsizetype colon = name.lastIndexOf(u':');
            return name.mid(colon + 1).toString();
        }
    }
    return {};
}

} // namespace platform::xml
