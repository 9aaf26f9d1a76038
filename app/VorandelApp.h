#pragma once

#include <QObject>
#include <QString>

namespace platform {
class AsyncConnection;
class BannerAds;
class DatabaseGate;
}
namespace services { struct Settings; }

namespace app {

// Where the app begins: the ad unit id, the start-up banner and the local database with its
// seven tables. It holds nothing for the screens; the menu never waits for it, and the screens'
// connections wait behind `tablesMade` until the seven statements have come back.
class VorandelApp : public QObject
{
    Q_OBJECT

public:
    static constexpr int designDensity = 160;
    static constexpr auto firstScreen = "viewsTools.MenuView";

    VorandelApp(const services::Settings &settings, platform::BannerAds &ads, QString databasePath,
                platform::DatabaseGate *tablesMade = nullptr, QObject *parent = nullptr);
    ~VorandelApp() override;

    // Runs when the platform reports that start-up has completed: both steps below.
    void init();
    // The ad unit and the banner.
    void startBanner();
    // Opens the database and creates the tables it lacks, off the UI thread.
    void openDatabase();

    const QString &db() const { return m_db; }
    platform::AsyncConnection *conn() const { return m_conn; }
    int resultsSeen() const { return m_results; }

signals:
    // Every table statement has reported back (for tests and the self-test).
    void tablesReady();

private:
    void openDatabaseHandler();
    void openDatabaseResult();

    const services::Settings &m_settings;
    platform::BannerAds &m_ads;
    QString m_db;
    platform::DatabaseGate *m_tablesMade;
    platform::AsyncConnection *m_conn = nullptr;
    QString m_myStatement;
    int m_results = 0;
};

} // namespace app
