#include "ui/SummaryScreen.h"

#include "platform/AppStorage.h"
#include "platform/AsyncConnection.h"
#include "services/Replies.h"
#include "services/StatsBackups.h"

namespace ui {

namespace {

QString field(const QVariant &record, const char *name)
{
    return record.toMap().value(QString::fromLatin1(name)).toString();
}

} // namespace

SummaryScreen::SummaryScreen(ui::AppContext &context, const QVariant &record, const QList<DetailEntry> &entries)
    : FigureScreen(context, record),
      m_list(ui::RowFunctions{{}, [](const QVariant &entry) { return entry.toMap().value(QStringLiteral("text")).toString(); }, {}}),
      m_entries(entries),
      loadProfileService(context.http)
{
    QVariantList rows;
    for (const DetailEntry &entry : entries)
        rows.append(QVariantMap{{QStringLiteral("text"), entry.text}, {QStringLiteral("view"), entry.view}});
    m_list.setRecords(rows);

    connect(&loadProfileService, &platform::XmlService::result, this, &SummaryScreen::loadProfileService_resultHandler);
    connect(&loadProfileService, &platform::XmlService::fault, this, &SummaryScreen::faultHandler);
}

SummaryScreen::~SummaryScreen() = default;

QString SummaryScreen::steamID() const
{
    return field(record(), "steamID");
}

QString SummaryScreen::avatarURL() const
{
    return services::pictureAddress(field(record(), "avatarURL"));
}

QString SummaryScreen::customURL() const
{
    return field(record(), "customURL");
}

bool SummaryScreen::isDecimalSteamId(const QString &steamId)
{
    if (steamId.isEmpty())
        return false;
    for (QChar c : steamId) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

QString SummaryScreen::cacheFileName() const
{
    const QString id = steamID();
    return isDecimalSteamId(id) ? cacheFileNameFor(id) : QString();
}

void SummaryScreen::init()
{
    setBusy(true);
    m_triedCacheFile = false;
    loadProfileService.setUrl(requestUrl());
    loadProfileService.send();
}

void SummaryScreen::deactivate()
{
    loadProfileService.abort();
}

void SummaryScreen::loadProfileService_resultHandler(const platform::xml::Node &root)
{
    if (!isActive())
        return;
    // An empty cached file is a failed load like any unreadable one: nothing more is tried.
    if (m_triedCacheFile && root.isNull()) {
        setBusy(false);
        return;
    }
    if (refuses(root)) {
        pop();
        return;
    }
    createBackup();
    m_reply = root;
    setBusy(false);
    if (!m_listEnabled) {
        m_listEnabled = true;
        emit listEnabledChanged();
    }
    setFigures(figuresOf(root));
}

void SummaryScreen::faultHandler()
{
    if (!isActive())
        return;
    const QString fileName = cacheFileName();
    // The cached reply file is tried once; when it fails too, the screen stops trying.
    if (m_triedCacheFile || fileName.isEmpty()) {
        setBusy(false);
        return;
    }
    m_triedCacheFile = true;
    loadProfileService.setUrl(context().storage.fileUrl(fileName));
    loadProfileService.send();
}

void SummaryScreen::createBackup()
{
    const QString fileName = cacheFileName();
    if (!fileName.isEmpty())
        context().statsBackups.start(fileName, backupUrl());
}

void SummaryScreen::deleteUserProfile()
{
    if (m_deleteRequested)
        return;
    m_deleteRequested = true;
    conn = std::make_unique<platform::AsyncConnection>();
    connect(conn.get(), &platform::AsyncConnection::opened, this, &SummaryScreen::openDatabaseHandler);
    conn->openAsync(context().databasePath());
}

void SummaryScreen::openDatabaseHandler()
{
    conn->execute(QStringLiteral("DELETE FROM users_profile WHERE steamID = ?"), {steamID()},
                  [this](const QVariantList &) { deleteResultHandler(); });
}

void SummaryScreen::deleteResultHandler()
{
    const QString fileName = cacheFileName();
    if (!fileName.isEmpty()) {
        // A second download still running, or its write, would bring the file back.
        context().statsBackups.stop(fileName);
        if (context().storage.exists(fileName))
            context().storage.remove(fileName);
    }
    pop();
}

void SummaryScreen::list_changeHandler(int index)
{
    if (!m_listEnabled || index < 0 || index >= m_entries.size())
        return;
    push(m_entries.at(index).view, QVariant::fromValue(m_reply));
}

void SummaryScreen::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit myBusyChanged();
}

} // namespace ui
