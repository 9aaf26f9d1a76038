// The number text of the stat screens: any double writes a text that reads back as itself,
// and any text reads as a number without crashing.
#include <QString>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "renderers/StatText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size >= sizeof(double)) {
        double x = 0;
        std::memcpy(&x, data, sizeof x);
        const QString text = renderers::numberText(x);
        const double back = renderers::readNumber(text);
        if (std::isfinite(x) && back != x)
            std::abort();
        (void)renderers::cut(text, int(data[0] % 12));
    }
    const QString typed = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const double read = renderers::readNumber(typed);
    (void)renderers::readWholeNumber(typed);
    (void)renderers::numberText(read);
    return 0;
}
