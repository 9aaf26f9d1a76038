#include "app/VorandelApp.h"

#include "platform/AsyncConnection.h"
#include "platform/BannerAds.h"
#include "platform/DatabaseGate.h"
#include "services/Settings.h"
#include "store/Schema.h"

namespace app {

VorandelApp::VorandelApp(const services::Settings &settings, platform::BannerAds &ads, QString databasePath,
                         platform::DatabaseGate *tablesMade, QObject *parent)
    : QObject(parent), m_settings(settings), m_ads(ads), m_db(std::move(databasePath)), m_tablesMade(tablesMade)
{
}

VorandelApp::~VorandelApp() = default;

void VorandelApp::init()
{
    startBanner();
    openDatabase();
}

void VorandelApp::startBanner()
{
    m_ads.setAdUnitId(m_settings.adUnitId);
    m_ads.showBanner();
}

void VorandelApp::openDatabase()
{
    if (m_conn || m_db.isEmpty())
        return;
    m_conn = new platform::AsyncConnection(this);
    connect(m_conn, &platform::AsyncConnection::opened, this, &VorandelApp::openDatabaseHandler);
    m_conn->openAsync(m_db);
}

void VorandelApp::openDatabaseHandler()
{
    // A failed statement reports nothing, so the screens wait for all seven to come back,
    // whatever each gave.
    if (m_tablesMade)
        connect(m_conn, &platform::AsyncConnection::settled, m_tablesMade, &platform::DatabaseGate::release,
                Qt::SingleShotConnection);
    // Issued one right after the other; the connection runs them in this order.
    for (const QString &statement : store::createTableStatements()) {
        m_myStatement = statement;
        m_conn->execute(m_myStatement, {}, [this](const QVariantList &) { openDatabaseResult(); });
    }
}

void VorandelApp::openDatabaseResult()
{
    if (++m_results == int(store::createTableStatements().size()))
        emit tablesReady();
}

} // namespace app
