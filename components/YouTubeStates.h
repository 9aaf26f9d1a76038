#pragma once

#include <QString>

#include <optional>

#include "services/YouTubeReplies.h"

namespace components {

// The one-line text a media screen shows instead of a list that has nothing to show:
// `problem` the reason the load gave nothing (None: it answered without entries), `what` the
// list's content ("uploads", "playlists", "videos"), `nothing` the text for an empty answer.
QString listStateText(services::YouTubeProblem problem, const QString &what, const QString &nothing);

// What a build that cannot search YouTube says in place of the search.
QString cannotSearchText();

// What a pop-up says when its look-up failed; empty where the pop-up stays silent.
QString lookupStateText(services::YouTubeProblem problem);

} // namespace components
