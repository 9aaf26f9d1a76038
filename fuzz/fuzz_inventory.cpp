// A player's inventory drawn against the packaged schema, as the inventory screen does.
#include <QFile>

#include "fuzz/FuzzSupport.h"
#include "GOViews/BackPackSchema.h"

namespace {

const GOViews::BackPackSchema &schema()
{
    static const platform::xml::Document document = [] {
        QFile file(QStringLiteral(VORANDEL_FUZZ_SCHEMA));
        return platform::xml::Document::parse(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }();
    static const GOViews::BackPackSchema parsed(document.root());
    return parsed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzing::walkReply(data, size, [](const platform::xml::Node &root) {
        for (const platform::xml::Node &item : root.child(u"items").children(u"item")) {
            (void)schema().definitionOf(item);
            (void)schema().counterText(item, 214, u"kill_eater_score_type");
            for (const char *name : {"defindex", "quality", "level", "id"})
                (void)GOViews::BackPackSchema::textOf(item, name);
            for (const platform::xml::Node &attribute : item.child(u"attributes").children(u"attribute"))
                (void)GOViews::BackPackSchema::readNumber(attribute.childText(u"value"));
        }
    });
}
