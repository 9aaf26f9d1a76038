#pragma once

#include <QString>

#include "platform/Xml.h"

// How the stat screens read a stats reply and write its figures. Shared by the rows of this
// package and the screens of GOViews and viewsStats.
namespace renderers {

// The shortest decimal text that reads back as exactly x, in plain notation for 0 and for
// 1e-6 <= |x| < 1e21 and in exponent notation otherwise ("1.5e-7", "1e+21"); "NaN",
// "Infinity" and "-Infinity" for the special values.
QString numberText(double x);

// The text, surrounding white space ignored, read as a decimal number. The empty text reads
// as 0; anything that is not a decimal number reads as NaN.
double readNumber(const QString &text);

// readNumber with its fraction dropped towards zero; NaN gives 0.
double readWholeNumber(const QString &text);

// The first n characters of a figure's text: a cut, never a rounding.
QString cut(const QString &text, int n);

// The text of the `value` of the `stat` under the root's `stats` whose `name` is exactly
// `name`; the empty text when there is no such stat.
QString statValue(const platform::xml::Node &root, const QString &name);

// Whether the reply holds a `stat` of that name.
bool hasStat(const platform::xml::Node &root, const QString &name);

// Whether the reply holds a `stat` of that name with a `value` child.
bool hasStatValue(const platform::xml::Node &root, const QString &name);

// The stat's value text when the reply has one (even an empty one), else "0".
QString statValueOrZero(const platform::xml::Node &root, const QString &name);

// Figure colours of the summaries.
inline constexpr const char *goodColour = "#009933";
inline constexpr const char *badColour = "#FF0000";
inline QString colourFor(bool good)
{
    return QString::fromLatin1(good ? goodColour : badColour);
}

} // namespace renderers
