#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <vector>

#include <pugixml.hpp>

namespace platform::xml {

class Node;

// A parsed XML body. Nodes taken from it share the parsed tree, so they stay valid after the
// Document itself is gone.
class Document
{
public:
    Document() = default;

    // A body of zero bytes or only white space is a valid Document without a root (an empty
    // reply); anything that is not well-formed XML with a root element is not valid, nor is a
    // body with text before its root (white space and a byte order mark may stand there). The tree
    // is built in place inside `bytes`, which the Document keeps: pass the body by move so it
    // is not copied.
    static Document parse(QByteArray bytes);
    // The same for a file, read straight into the parser's buffer. Not valid when the file
    // cannot be read, is no regular file (a named pipe would block the read for good) or is
    // larger than `maximumSize`.
    static Document parseFile(const QString &path, qint64 maximumSize);

    bool isValid() const { return m_valid; }
    Node root() const;

private:
    static Document fromTree(std::shared_ptr<const pugi::xml_document> tree, const pugi::xml_parse_result &result);

    std::shared_ptr<const pugi::xml_document> m_tree;
    bool m_valid = false;
};

// One element of a parsed tree: a cheap value that keeps its tree alive. Names are compared by
// local name (the namespace prefix is dropped), case-sensitively. A null Node answers every
// question with an empty result.
class Node
{
public:
    Node() = default;
    Node(std::shared_ptr<const pugi::xml_document> tree, pugi::xml_node node);

    bool isNull() const { return !m_node; }
    QString name() const;

    Node child(QStringView localName) const;
    QList<Node> children(QStringView localName) const;
    QList<Node> elements() const;
    Node parent() const;

    // The element's own character data: its direct text and CDATA children, concatenated.
    QString text() const;
    QString childText(QStringView localName) const;

    bool hasAttribute(QStringView localName) const;
    QString attribute(QStringView localName) const;

    static QList<Node> filter(const QList<Node> &nodes, const std::function<bool(const Node &)> &test);

    QByteArray toXml() const;
    pugi::xml_node raw() const { return m_node; }

    friend bool operator==(const Node &a, const Node &b) { return a.m_node == b.m_node; }
    friend bool operator!=(const Node &a, const Node &b) { return !(a == b); }

private:
    Node wrap(pugi::xml_node node) const { return Node(m_tree, node); }
    QList<Node> wrapAll(const std::vector<pugi::xml_node> &nodes) const;

    std::shared_ptr<const pugi::xml_document> m_tree;
    pugi::xml_node m_node;
};

// The local name of the body's root element, read without parsing what follows its start tag
// (for large bodies whose kind is all that matters); empty when the body has no element there.
QString rootName(const QByteArray &bytes);

} // namespace platform::xml

Q_DECLARE_METATYPE(platform::xml::Node)
Q_DECLARE_METATYPE(platform::xml::Document)
