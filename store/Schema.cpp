#include "store/Schema.h"

namespace store {

namespace {

struct Table
{
    QLatin1StringView name;
    QStringList textColumns;
};

QList<Table> tables()
{
    return {
        {UsersProfile, {QStringLiteral("avatarURL"), QStringLiteral("customURL"), QStringLiteral("steamID")}},
        {UsersPlaylists, {QStringLiteral("name")}},
        {UsersVideos, {QStringLiteral("videoID"), QStringLiteral("playlistID"), QStringLiteral("name"),
                       QStringLiteral("author")}},
        {UsersYtPlaylists, {QStringLiteral("playlistID"), QStringLiteral("name")}},
        {UsersGroups, {QStringLiteral("groupID"), QStringLiteral("avatarFull"), QStringLiteral("groupName"),
                       QStringLiteral("groupURL"), QStringLiteral("groupHeadline")}},
        {UsersYtChannels, {QStringLiteral("channelID"), QStringLiteral("channelName"), QStringLiteral("thumbnail")}},
        {UsersRss, {QStringLiteral("name"), QStringLiteral("description"), QStringLiteral("url")}},
    };
}

} // namespace

QStringList tableNames()
{
    QStringList names;
    for (const Table &table : tables())
        names.append(table.name);
    return names;
}

QStringList createTableStatements()
{
    QStringList statements;
    for (const Table &table : tables()) {
        QString sql = QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (id INTEGER PRIMARY KEY").arg(table.name);
        for (const QString &column : table.textColumns)
            sql += QStringLiteral(", %1 TEXT").arg(column);
        sql += QLatin1Char(')');
        statements.append(sql);
    }
    return statements;
}

} // namespace store
