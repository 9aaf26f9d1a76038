// An RSS feed as the add-feed check, the feed reader and the group events read it.
#include "fuzz/FuzzSupport.h"
#include "viewsNews/AddFeedView.h"
#include "viewsNews/NewsRows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzing::walkReply(data, size, [](const platform::xml::Node &root) {
        (void)viewsNews::AddFeedView::isRss2(root);
        const platform::xml::Node channel = root.child(u"channel");
        (void)channel.childText(u"title");
        (void)channel.childText(u"description");
        for (const platform::xml::Node &item : channel.children(u"item")) {
            const QVariant record = QVariant::fromValue(item);
            (void)viewsNews::RSSViewInnerClass0::myLabelFunction(record);
            (void)viewsNews::RSSViewInnerClass0::myMessageFunction(record);
            (void)item.childText(u"description");
            (void)item.childText(u"link");
        }
    });
}
