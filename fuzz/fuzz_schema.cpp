// The item schema as the schema browser, its search and the inventory read it.
#include "fuzz/FuzzSupport.h"
#include "GOViews/BackPackSchema.h"
#include "viewsTools/ItemSchemaSearch.h"
#include "viewsTools/ItemSchemaView.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzing::walkReply(data, size, [](const platform::xml::Node &root) {
        (void)viewsTools::ItemSchemaView::isSchemaDocument(root);
        const QList<platform::xml::Node> items = viewsTools::ItemSchemaView::schemaItems(root);
        const viewsTools::ItemSchemaSearch search(items);
        for (const char *term : {"", "weapon", "\xc3\xa9", "_"}) {
            // Rows index the item list, ascending.
            qsizetype previous = -1;
            for (const qsizetype row : search.matching(QString::fromUtf8(term))) {
                if (row <= previous || row >= items.size())
                    __builtin_trap();
                previous = row;
            }
        }
        const GOViews::BackPackSchema schema(root);
        (void)schema.item(QStringLiteral("7"));
        (void)schema.imageUrl(QStringLiteral("1"));
        (void)schema.killEaterTypeName(0);
    });
}
