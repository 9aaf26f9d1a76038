/*
 * Finds named stats in an XML reply and converts between their texts and doubles. A renderer
 * typically takes a text from statValue(), reads it with readNumber() or readWholeNumber(),
 * calculates, then formats with numberText() and shortens with cut(). The lookups share findStat()
 * and differ only in how they report a missing stat or value.
 */
#include "renderers/StatText.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace renderers {

namespace {

// The digits and the decimal exponent of the shortest text that reads back as x (x > 0,
// finite): x = 0.d1d2...dk × 10^n.
struct ShortestDigits
{
    std::string digits;
    int n = 0;
};

// For 123.45 the text is "1.2345e+02", which gives digits "12345" and n = 3, that is 0.12345 ×
// 10^3.
ShortestDigits shortestDigits(double x)
{
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific);
    const std::string_view text(buffer, size_t(written.ptr - buffer));
    // "d[.ddd]e[+-]XX"
    const size_t e = text.find('e');
    ShortestDigits result;
    result.digits.push_back(text.front());
    // A single digit has no point, as in "5e+00", so `e` is then at index 1 and there is no
    // fraction to append.
    if (e > 2)
        result.digits.append(text.substr(2, e - 2));
    std::string_view exponent = text.substr(e + 1);
    // std::from_chars accepts a minus sign but not a plus, and would leave `power` at 0.
    if (!exponent.empty() && exponent.front() == '+')
        exponent.remove_prefix(1);
    int power = 0;
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), power);
    result.n = power + 1;
    return result;
}

// Compiled once, on first use. It takes "5.", ".5" and "1e3", but not a lone ".", hexadecimal or
// digit grouping.
const QRegularExpression &decimalPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^[+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE]([+-]?[0-9]+))?$"));
    return pattern;
}

// The power of ten of the first significant digit of a valid, unsigned decimal text (only
// its sign matters: it tells an overflow from an underflow).
long long decimalMagnitude(const QByteArray &text)
{
    // indexOf() gives -1 for the letter that is absent, so the larger result is the one present,
    // or -1 for neither.
    const qsizetype e = std::max(text.indexOf('e'), text.indexOf('E'));
    const QByteArray mantissa = e < 0 ? text : text.left(e);
    long long exponent = 0;
    if (e >= 0) {
        const QByteArray written = text.mid(e + 1);
        const bool negative = written.startsWith('-');
        // Clamped: only far beyond any double's range does the exact value stop mattering.
        for (char c : written) {
            if (c >= '0' && c <= '9')
                exponent = std::min<long long>(exponent * 10 + (c - '0'), 1000000000LL);
        }
        if (negative)
            exponent = -exponent;
    }
    const qsizetype point = mantissa.indexOf('.');
    const qsizetype integerDigits = point < 0 ? mantissa.size() : point;
    for (qsizetype i = 0; i < mantissa.size(); ++i) {
        if (mantissa.at(i) >= '1' && mantissa.at(i) <= '9') {
            // Digits after the point count down from -1, skipping the point itself: "0.001e5"
            // gives -3 + 5 = 2, and "123" gives 2.
            const qsizetype position = i < integerDigits ? integerDigits - i - 1 : integerDigits - i;
            return exponent + position;
        }
    }
    return 0;
}

// Scans the list anew on each call and returns the first stat with that name. A null root or a
// reply without stats ends in a null Node, which callers can query without a check.
platform::xml::Node findStat(const platform::xml::Node &root, const QString &name)
{
    const QList<platform::xml::Node> stats = root.child(u"stats").children(u"stat");
    for (const platform::xml::Node &stat : stats) {
        if (stat.childText(u"name") == name)
            return stat;
    }
    return {};
}

} // namespace

QString numberText(double x)
{
    // NaN has to be caught first, since it compares false with everything below.
    if (std::isnan(x))
        return QStringLiteral("NaN");
    // Negative zero also compares equal here, so it loses its sign.
    if (x == 0)
        return QStringLiteral("0");
    if (x < 0)
        return QLatin1Char('-') + numberText(-x);
    if (std::isinf(x))
        return QStringLiteral("Infinity");

    const ShortestDigits shortest = shortestDigits(x);
    const QString digits = QString::fromLatin1(shortest.digits.data(), qsizetype(shortest.digits.size()));
    const int k = int(digits.size());
    const int n = shortest.n;
    // All digits lie before the point: 1500 has digits "15" and n = 4, so two zeros are added.
    if (k <= n && n <= 21)
        return digits + QString(n - k, QLatin1Char('0'));
    // The point falls inside the digits: 12.5 has "125" and n = 2.
    if (0 < n && n <= 21)
        return digits.left(n) + QLatin1Char('.') + digits.mid(n);
    // Small fractions get leading zeros: 0.05 has n = -1, giving "0.05". The smallest power
    // written this way is 0.000001; 1e-7 goes on to the exponent form.
    if (-6 < n && n <= 0)
        return QStringLiteral("0.") + QString(-n, QLatin1Char('0')) + digits;

    const int exponent = n - 1;
    const QString exponentText = (exponent < 0 ? QStringLiteral("e-") : QStringLiteral("e+"))
                                 + QString::number(std::abs(exponent));
    if (k == 1)
        return digits + exponentText;
    return digits.left(1) + QLatin1Char('.') + digits.mid(1) + exponentText;
}

// Blank text reads as 0, while text that is no number gives NaN, so callers must be ready for
// both.
double readNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    if (trimmed == QLatin1String("Infinity") || trimmed == QLatin1String("+Infinity"))
        return std::numeric_limits<double>::infinity();
    if (trimmed == QLatin1String("-Infinity"))
        return -std::numeric_limits<double>::infinity();

    // Checked before std::from_chars, which would also accept words such as "inf" and "nan".
    const QRegularExpressionMatch match = decimalPattern().match(trimmed);
    if (!match.hasMatch())
        return std::numeric_limits<double>::quiet_NaN();

    // The sign is taken off because std::from_chars refuses a leading plus and decimalMagnitude()
    // expects unsigned text; it is put back at the end.
    QByteArray latin = trimmed.toLatin1();
    const bool negative = latin.startsWith('-');
    if (latin.startsWith('+') || negative)
        latin.remove(0, 1);
    double value = 0;
    const auto parsed = std::from_chars(latin.constData(), latin.constData() + latin.size(), value);
    // std::from_chars leaves `value` untouched here, so the magnitude decides: "1e400" becomes
    // Infinity and "1e-400" becomes 0.
    if (parsed.ec == std::errc::result_out_of_range) {
        // Too large gives Infinity, too small gives 0, as a double would.
        value = decimalMagnitude(latin) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (parsed.ec != std::errc() || parsed.ptr != latin.constData() + latin.size()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return negative ? -value : value;
}

// Drops the fraction toward zero, "12.9" to 12 and "-3.7" to -3. NaN becomes 0, but an infinity
// passes through.
double readWholeNumber(const QString &text)
{
    const double value = readNumber(text);
    return std::isnan(value) ? 0.0 : std::trunc(value);
}

QString cut(const QString &text, int n)
{
    return text.left(n);
}

// Empty for a missing stat, a missing value and an empty value alike; hasStat() and hasStatValue()
// tell these apart.
QString statValue(const platform::xml::Node &root, const QString &name)
{
    return findStat(root, name).childText(u"value");
}

bool hasStat(const platform::xml::Node &root, const QString &name)
{
    return !findStat(root, name).isNull();
}

bool hasStatValue(const platform::xml::Node &root, const QString &name)
{
    return !findStat(root, name).child(u"value").isNull();
}

// Only a missing value element gives "0"; one that is present but empty gives empty text.
QString statValueOrZero(const platform::xml::Node &root, const QString &name)
{
    const platform::xml::Node value = findStat(root, name).child(u"value");
    return value.isNull() ? QStringLiteral("0") : value.text();
}

} // namespace renderers
