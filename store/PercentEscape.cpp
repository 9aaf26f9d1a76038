#include "store/PercentEscape.h"

namespace store {

namespace {

bool isKept(char16_t unit)
{
    if ((unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9'))
        return true;
    switch (unit) {
    case u'@': case u'*': case u'_': case u'+': case u'-': case u'.': case u'/':
        return true;
    default:
        return false;
    }
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// The value of `count` hex digits at `from`, or -1 when they are not all there.
int hexRun(const QString &text, qsizetype from, int count)
{
    if (from + count > text.size())
        return -1;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const int digit = hexValue(text.at(from + i));
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

void appendHex(QString &out, char16_t value, int digits)
{
    static const char upperDigits[] = "0123456789ABCDEF";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out.append(QLatin1Char(upperDigits[(value >> shift) & 0xF]));
}

} // namespace

QString escape(const QString &text)
{
    QString out;
    out.reserve(text.size() * 3);
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (isKept(unit)) {
            out.append(c);
        } else if (unit < 256) {
            out.append(QLatin1Char('%'));
            appendHex(out, unit, 2);
        } else {
            out.append(QLatin1String("%u"));
            appendHex(out, unit, 4);
        }
    }
    return out;
}

QString unescape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('%')) {
            out.append(c);
            continue;
        }
        if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('u')) {
            const int value = hexRun(text, i + 2, 4);
            if (value >= 0) {
                out.append(QChar(char16_t(value)));
                i += 5;
                continue;
            }
        }
        const int value = hexRun(text, i + 1, 2);
        if (value >= 0) {
            out.append(QChar(char16_t(value)));
            i += 2;
            continue;
        }
        out.append(c);
    }
    return out;
}

} // namespace store
