#include "components/YouTubeStates.h"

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
        return QStringLiteral("YouTube refused the key set with VORANDEL_YOUTUBE_API_KEY");
    case YouTubeProblem::ApiNotEnabled:
        return QStringLiteral("The YouTube Data API is not enabled for the key of this build");
    case YouTubeProblem::RateLimited:
        return QStringLiteral("YouTube is busy; try again later");
    default:
        return {};
    }
}

} // namespace

QString listStateText(services::YouTubeProblem problem, const QString &what, const QString &nothing)
{
    using services::YouTubeProblem;
    if (const QString text = keyProblemText(problem); !text.isEmpty())
        return text;
    switch (problem) {
    case YouTubeProblem::None:
        return nothing;
    case YouTubeProblem::NotFound:
        return QStringLiteral("YouTube knows no such channel or playlist");
    case YouTubeProblem::NeedsKey:
        return QStringLiteral("The %1 need a YouTube Data API key: build with VORANDEL_YOUTUBE_API_KEY").arg(what);
    default:
        return QStringLiteral("Could not load the %1; try again later").arg(what);
    }
}

QString lookupStateText(services::YouTubeProblem problem)
{
    using services::YouTubeProblem;
    if (const QString text = keyProblemText(problem); !text.isEmpty())
        return text;
    switch (problem) {
    case YouTubeProblem::NeedsKey:
        return QStringLiteral("Handles need a YouTube Data API key: use the channel ID or user name");
    case YouTubeProblem::NotFound:
        return QStringLiteral("YouTube found nothing under this ID");
    case YouTubeProblem::Unavailable:
        return QStringLiteral("Could not reach YouTube; try again later");
    default:
        return {};
    }
}

} // namespace components
