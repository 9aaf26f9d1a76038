#include "ui/FailureText.h"

namespace ui {

namespace {

QString causeWords(FailureCause cause)
{
    switch (cause) {
    case FailureCause::NoConnection: return QStringLiteral("no connection");
    case FailureCause::ServerError: return QStringLiteral("the server had a problem; try again later");
    case FailureCause::NotFound: return QStringLiteral("not found");
    case FailureCause::NotFoundOrFeedsDown: return QStringLiteral("not found, or YouTube's feeds are down");
    case FailureCause::Unreadable: return QStringLiteral("the reply could not be read");
    case FailureCause::Busy: return QStringLiteral("the server is busy; try again later");
    }
    return QStringLiteral("the server had a problem; try again later");
}

} // namespace

FailureCause failureCauseOfStatus(int status)
{
    if (status <= 0)
        return FailureCause::NoConnection;
    if (status >= 200 && status <= 299)
        return FailureCause::Unreadable;
    if (status == 404 || status == 410)
        return FailureCause::NotFound;
    if (status == 429)
        return FailureCause::Busy;
    return FailureCause::ServerError;
}

FailureCause failureCauseOfWrongReply(const platform::xml::Node &root)
{
    return root.isNull() ? FailureCause::Unreadable : FailureCause::ServerError;
}

QString failureText(const QString &whatFailed, FailureCause cause)
{
    return whatFailed + QStringLiteral(": ") + causeWords(cause) + QLatin1Char('.');
}

QString couldNotLoadText(const QString &subject, FailureCause cause)
{
    return failureText(QStringLiteral("Could not load ") + subject, cause);
}

QString withSavedCopyNote(QString state)
{
    if (state.endsWith(QLatin1Char('.')))
        state.chop(1);
    return state + QStringLiteral(" (showing the saved copy)");
}

} // namespace ui
