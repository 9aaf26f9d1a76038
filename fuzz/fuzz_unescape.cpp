// Percent-unescape of stored text: never crashes, and escaping then unescaping is exact.
#include <QString>
#include <cstdlib>

#include "store/PercentEscape.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(data), qsizetype(size / 2));
    (void)store::unescape(text);
    (void)store::unescape(QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (store::unescape(store::escape(text)) != text)
        std::abort();
    return 0;
}
