#pragma once

#include <QLatin1StringView>
#include <QStringList>

namespace store {

// The local database "css.db" holds these seven tables; nothing else.
inline constexpr QLatin1StringView UsersProfile{"users_profile"};
inline constexpr QLatin1StringView UsersPlaylists{"users_playlists"};
inline constexpr QLatin1StringView UsersVideos{"users_videos"};
inline constexpr QLatin1StringView UsersYtPlaylists{"users_ytplaylists"};
inline constexpr QLatin1StringView UsersGroups{"users_groups"};
inline constexpr QLatin1StringView UsersYtChannels{"users_ytchannels"};
inline constexpr QLatin1StringView UsersRss{"users_rss"};

inline constexpr QLatin1StringView DatabaseFileName{"css.db"};

// The seven table names in creation order.
QStringList tableNames();

// One CREATE TABLE IF NOT EXISTS statement per table, in creation order. `id` is the row key
// SQLite assigns; every other column is TEXT. There are deliberately no other constraints:
// saving the same thing twice gives two rows.
QStringList createTableStatements();

} // namespace store
