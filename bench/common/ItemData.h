#pragma once
// The item data the item benchmarks feed the screens: the packaged schema, a synthetic one ten
// times its size, and seed-form inventories of any size built from the real reply. The
// including target defines VORANDEL_SCHEMA_FILE and VORANDEL_INVENTORY_FILE.
#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>

#include "BenchSupport.h"
#include "platform/Xml.h"

namespace bench {

inline const QByteArray &realSchema()
{
    static const QByteArray bytes = readFile(QStringLiteral(VORANDEL_SCHEMA_FILE));
    return bytes;
}

// The real items repeated ten times, each copy with its own defindex values.
inline const QByteArray &syntheticSchema()
{
    static const QByteArray bytes = scaledSchema(realSchema(), 10);
    return bytes;
}

// An inventory of `n` items, their definitions, levels and qualities taken round-robin from
// the real reply, each with its own asset id (a real reply carries no two alike, and the
// transfer's compression would treat exact copies as a decompression bomb).
inline QByteArray inventoryXml(qsizetype n)
{
    using platform::xml::Node;
    const platform::xml::Document source =
        platform::xml::Document::parse(readFile(QStringLiteral(VORANDEL_INVENTORY_FILE)));
    const QList<Node> realItems = source.root().child(u"items").children(u"item");
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<result>\n\t<status>1</status>\n\t<items>\n";
    for (qsizetype i = 0; i < n; ++i) {
        const Node &real = realItems.at(i % realItems.size());
        const QByteArray id = QByteArray::number(9000000000LL + i * 7919);
        xml += "\t\t<item><id>" + id + "</id><original_id>" + id + "</original_id><defindex>"
             + real.childText(u"defindex").toUtf8() + "</defindex><level>" + real.childText(u"level").toUtf8()
             + "</level><quality>" + real.childText(u"quality").toUtf8() + "</quality><inventory>"
             + QByteArray::number(2147483648LL + i) + "</inventory><quantity>1</quantity></item>\n";
    }
    return xml + "\t</items>\n</result>\n";
}

} // namespace bench
