#include "components/YouTubeStates.h"

#include "ui/FailureText.h"

namespace components {

namespace {

// Texts every YouTube list and pop-up shares; the key itself never appears in any of them.
QString keyProblemText(services::YouTubeProblem problem)
{
    using services::YouTubeProblem;
    switch (problem) {
    case YouTubeProblem::QuotaExceeded:
        return QStringLiteral("The YouTube key has used up its daily quota; try again tomorrow");
    case YouTubeProblem::KeyRefused:
        return QStringLiteral("YouTube refused this build's key");
    case YouTubeProblem::ApiNotEnabled:
        return QStringLiteral("The YouTube Data API is not enabled for the key of this build");
    default:
        return {};
    }
}

// The causes that every screen words alike; nullopt for the ones only YouTube has.
std::optional<ui::FailureCause> sharedCause(services::YouTubeProblem problem)
{
    using services::YouTubeProblem;
    switch (problem) {
    case YouTubeProblem::NoConnection: return ui::FailureCause::NoConnection;
    case YouTubeProblem::Unavailable: return ui::FailureCause::ServerError;
    case YouTubeProblem::NotFound: return ui::FailureCause::NotFound;
    case YouTubeProblem::FeedNotFound: return ui::FailureCause::NotFoundOrFeedsDown;
    case YouTubeProblem::RateLimited: return ui::FailureCause::Busy;
    default: return std::nullopt;
    }
}

} // namespace

QString cannotSearchText()
{
    return QStringLiteral("This build of the app can't search YouTube.");
}

QString listStateText(services::YouTubeProblem problem, const QString &what, const QString &nothing)
{
    using services::YouTubeProblem;
    if (const QString text = keyProblemText(problem); !text.isEmpty())
        return text;
    if (const std::optional<ui::FailureCause> cause = sharedCause(problem))
        return ui::couldNotLoadText(QStringLiteral("the ") + what, *cause);
    if (problem == YouTubeProblem::NeedsKey)
        return QStringLiteral("This build of the app can't load YouTube %1").arg(what);
    return nothing;
}

QString lookupStateText(services::YouTubeProblem problem)
{
    using services::YouTubeProblem;
    if (const QString text = keyProblemText(problem); !text.isEmpty())
        return text;
    if (const std::optional<ui::FailureCause> cause = sharedCause(problem))
        return ui::failureText(QStringLiteral("Could not look it up on YouTube"), *cause);
    return {};
}

} // namespace components
