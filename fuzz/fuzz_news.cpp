// The Steam news reply as the news reader lists it.
#include "fuzz/FuzzSupport.h"
#include "viewsNews/NewsRows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzing::walkReply(data, size, [](const platform::xml::Node &root) {
        const platform::xml::Node items = root.child(u"newsitems");
        for (const platform::xml::Node &item : items.children(u"newsitem")) {
            const QVariant record = QVariant::fromValue(item);
            (void)viewsNews::NewsDetailsInnerClass0::myLabelFunction(record);
            (void)viewsNews::NewsDetailsInnerClass0::myMessageFunction(record);
            (void)item.childText(u"contents");
            (void)viewsNews::NewsDetailsInnerClass0::dateText(item.childText(u"date"));
        }
    });
}
