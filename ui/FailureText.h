#pragma once

#include <QString>

#include "platform/Xml.h"

namespace ui {

// Why a request gave nothing to show, as far as the reply tells it. Every screen words a cause
// the same way, through failureText().
enum class FailureCause {
    NoConnection,  // no answer came, or it broke off
    ServerError,   // an HTTP error, or a page that is not the reply
    NotFound,      // the service knows no such thing
    NotFoundOrFeedsDown, // YouTube's feeds answered 404: a bad id and their outages look alike
    Unreadable,    // a reply came but could not be read
    Busy,          // the service asks to come back later
};

// The cause behind an HTTP fault: status 0 when no answer came, a 2xx status when the answer
// came but was not what was asked for.
FailureCause failureCauseOfStatus(int status);
// The cause behind a reply that came whole but is not the document asked for: nothing to read
// (an empty body), or a page of another kind (an outage's HTML page).
FailureCause failureCauseOfWrongReply(const platform::xml::Node &root);

// "<what failed>: <the cause's words>." as in "Could not load the news: no connection."
QString failureText(const QString &whatFailed, FailureCause cause);
// "Could not load " + subject + the cause, as in failureText().
QString couldNotLoadText(const QString &subject, FailureCause cause);

// A state line for a screen that shows its saved copy instead: "<state> (showing the saved copy)",
// the state's closing full stop dropped.
QString withSavedCopyNote(QString state);

} // namespace ui
