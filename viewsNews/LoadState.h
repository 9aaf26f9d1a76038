#pragma once

#include <QString>

namespace viewsNews {

// The one-line state of a reader's list: empty while it loads or shows items.
// `subject` names what failed ("the news", "this feed"); `status` is the HTTP status behind the
// fault (0: no answer came; 2xx: the reply was no feed).
QString couldNotLoadText(const QString &subject, int status);

} // namespace viewsNews
