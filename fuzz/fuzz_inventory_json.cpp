// Today's community inventory reply: read as the inventory reads it, with the status that the
// first byte picks, then merged with itself as the cached reply is, and read back.
#include "fuzz/FuzzSupport.h"
#include "services/CommunityInventory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzing::ensureApplication();
    // A first byte below 5 picks an error status and is not part of the body.
    static constexpr int statuses[] = {200, 400, 403, 429, 500};
    const bool picked = size > 0 && data[0] < 5;
    const int status = picked ? statuses[data[0]] : 200;
    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char *>(data) + (picked ? 1 : 0),
                                                    qsizetype(size) - (picked ? 1 : 0));
    const services::InventoryPage page = services::readInventoryPage(status, body);
    if (page.outcome == services::InventoryPage::Outcome::Items) {
        const services::InventoryPage again = services::readInventoryPage(200, services::mergedInventoryReply({body, body}));
        if (again.outcome != services::InventoryPage::Outcome::Items || again.items.size() != 2 * page.items.size())
            __builtin_trap(); // a reply read once must read back whole from the cache
    }
    return 0;
}
