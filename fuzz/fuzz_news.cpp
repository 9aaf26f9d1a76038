// The Steam news reply as the news reader lists it and its article pages read the bodies.
#include "fuzz/FuzzSupport.h"
#include "services/Settings.h"
#include "viewsNews/NewsRows.h"
#include "viewsNews/SteamBBCode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const services::Settings today = services::Settings::pointingAt(QStringLiteral("127.0.0.1:1"),
                                                                           services::ServiceForms::Today);
    return fuzzing::walkReply(data, size, [](const platform::xml::Node &root) {
        const platform::xml::Node items = root.child(u"newsitems");
        for (const platform::xml::Node &item : items.children(u"newsitem")) {
            const QVariant record = QVariant::fromValue(item);
            (void)viewsNews::NewsDetailsInnerClass0::myLabelFunction(record);
            (void)viewsNews::NewsDetailsInnerClass0::myMessageFunction(record);
            (void)viewsNews::steamNewsBody(item, today);
            (void)viewsNews::NewsDetailsInnerClass0::dateText(item.childText(u"date"));
        }
    });
}
