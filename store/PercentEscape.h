#pragma once

#include <QString>

namespace store {

// The form in which free text is kept in the percent-escaped columns: ASCII letters, digits and
// @ * _ + - . / stay; any other UTF-16 code unit becomes %XX (below 256) or %uXXXX, each
// surrogate half on its own. Databases already written use this form, so it must not change.
QString escape(const QString &text);

// Undoes both forms (hex digits in either case). A "%" that does not start a well-formed
// sequence is kept as it is.
QString unescape(const QString &text);

} // namespace store
