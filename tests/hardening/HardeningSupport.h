#pragma once

#include <QCryptographicHash>
#include <QFile>
#include <QNetworkReply>
#include <QVariant>

#include "support/ScreenHarness.h"
#include "ui/RowListModel.h"

namespace hardening {

inline const QString player = QStringLiteral("76561198092006615");

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QByteArray demoFile(const QString &relative)
{
    return readFile(QStringLiteral(VORANDEL_DEMO_DATA "/") + relative);
}

inline QString dataPath(const QString &relative)
{
    return QStringLiteral(VORANDEL_TEST_DATA "/hardening/") + relative;
}

inline const QStringList &tables()
{
    static const QStringList names{"users_profile",   "users_playlists",  "users_videos", "users_ytplaylists",
                                   "users_groups",    "users_ytchannels", "users_rss"};
    return names;
}

// Every row of every table, to prove that a failure saved or deleted nothing.
inline QVariantList databaseSnapshot(testing_support::ScreenHarness &harness)
{
    QVariantList all;
    for (const QString &table : tables())
        all.append(QVariant(harness.query(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table))));
    return all;
}

// One saved row in each table, so that "unchanged" means something.
inline QStringList savedRows()
{
    return {
        QStringLiteral("INSERT INTO users_profile (avatarURL, customURL, steamID) VALUES "
                       "('http://127.0.0.1:1/a.jpg', 'Demo Player', '76561198092006615')"),
        QStringLiteral("INSERT INTO users_playlists (name) VALUES ('Mine')"),
        QStringLiteral("INSERT INTO users_videos (videoID, playlistID, name, author) VALUES "
                       "('UMFI1hdm96E', '1', 'Old%20one', 'someone')"),
        QStringLiteral("INSERT INTO users_ytplaylists (playlistID, name) VALUES ('46A2F8C9B36B6FE7', 'Saved')"),
        QStringLiteral("INSERT INTO users_groups (groupID, avatarFull, groupName, groupURL, groupHeadline) VALUES "
                       "('103582791429521412', 'http://127.0.0.1:1/g.jpg', 'Valve', 'Valve', 'Hello')"),
        QStringLiteral("INSERT INTO users_ytchannels (channelID, channelName, thumbnail) VALUES "
                       "('valve', 'Valve', 'http://127.0.0.1:1/c.jpg')"),
        QStringLiteral("INSERT INTO users_rss (name, description, url) VALUES ('Mine', 'Feed', 'http://127.0.0.1:1/my/feed')"),
    };
}

// No reply of the app's network access manager is still in flight, and no reply is still
// being parsed or file written off the UI thread.
inline bool networkIdle(testing_support::ScreenHarness &harness)
{
    const auto replies = harness.context().http.network().findChildren<QNetworkReply *>();
    for (QNetworkReply *reply : replies) {
        if (reply->isRunning())
            return false;
    }
    return harness.work().isIdle();
}

// Lets every request end (answered, failed or timed out) and the statements after it report.
inline bool settle(testing_support::ScreenHarness &harness, int timeoutMs = 15000)
{
    QTest::qWait(20);
    const bool idle = testing_support::ScreenHarness::waitFor([&] { return networkIdle(harness); }, timeoutMs);
    QTest::qWait(150);
    return idle && testing_support::ScreenHarness::waitFor([&] { return networkIdle(harness); }, timeoutMs);
}

} // namespace hardening
