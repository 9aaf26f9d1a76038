#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <cstddef>
#include <cstdint>

#include "platform/Xml.h"

// What every reply fuzzer shares: the bytes parsed as the app parses a reply, then handed to
// the walk that the screens do on it.
namespace fuzzing {

inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *application = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    Q_UNUSED(application);
}

template<typename Walk>
int walkReply(const uint8_t *data, size_t size, Walk walk)
{
    ensureApplication();
    const platform::xml::Document document =
        platform::xml::Document::parse(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (document.isValid())
        walk(document.root());
    return 0;
}

// Every element below `node`, its text and attributes read: what a generic walk touches.
inline void touchEverything(const platform::xml::Node &node, int depth = 0)
{
    if (node.isNull() || depth > 64)
        return;
    (void)node.name();
    (void)node.text();
    (void)node.toXml().size();
    for (const platform::xml::Node &child : node.elements())
        touchEverything(child, depth + 1);
}

} // namespace fuzzing
