// Today's item catalogue: the bytes as one downloaded file (the check the download makes before
// it writes the cache) and as the cache file the screen reads, every item walked as the list,
// the search and the details walk it.
#include "fuzz/FuzzSupport.h"
#include "services/ItemCatalogue.h"

namespace {

void walk(const services::ItemCatalogue &catalogue)
{
    size_t sink = 0;
    for (qsizetype i = 0; i < catalogue.size(); ++i) {
        const services::ItemCatalogue::Item &item = catalogue.item(i);
        sink += size_t(services::ItemCatalogue::text(item.name).size()) + item.description.size() + item.image.size()
            + item.rarityColor.size();
        for (const services::ItemCatalogue::Ref &ref : catalogue.collections(item) + catalogue.cases(item))
            sink += size_t(services::ItemCatalogue::text(ref.name).size());
    }
    sink += size_t(catalogue.matching(QStringLiteral("a")).size() + catalogue.matching(QString()).size());
    if (sink == size_t(-1))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzing::ensureApplication();
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const auto cache = services::ItemCatalogue::read(body))
        walk(*cache);
    if (services::ItemCatalogue::isCatalogueFile(body)) {
        const auto downloaded = services::ItemCatalogue::read(services::ItemCatalogue::combine({{"skins.json", body}}));
        if (!downloaded)
            __builtin_trap(); // a file the download accepts must read back from the cache
        walk(*downloaded);
    }
    return 0;
}
