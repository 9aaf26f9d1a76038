#include "ui/SummaryScreen.h"

#include "platform/AppStorage.h"
#include "platform/AsyncConnection.h"
#include "services/Replies.h"
#include "services/StatsBackups.h"
#include "ui/FailureText.h"
#include "ui/UndoBar.h"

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
    m_trouble = Trouble::None;
    setStateText(QString());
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
    // A refusal or an error page is a failed load like any other: figures made of it would
    // read as the player's.
    if (!services::holdsStats(root)) {
        failedLoad(refuses(root) ? Trouble::NoStats : Trouble::Unavailable);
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
    setStateText(m_triedCacheFile ? stateTextFor(m_trouble, true) : QString());
}

void SummaryScreen::faultHandler()
{
    if (!isActive())
        return;
    failedLoad(troubleOfFault(loadProfileService.faultStatus()));
}

void SummaryScreen::failedLoad(Trouble trouble)
{
    // The cached reply file is tried once; when it fails too, the screen stops trying and says
    // why the server's load failed.
    if (m_triedCacheFile) {
        setBusy(false);
        setStateText(stateTextFor(m_trouble, false));
        return;
    }
    m_trouble = trouble;
    const QString fileName = cacheFileName();
    if (fileName.isEmpty() || !context().storage.exists(fileName)) {
        setBusy(false);
        setStateText(stateTextFor(m_trouble, false));
        return;
    }
    m_triedCacheFile = true;
    loadProfileService.setUrl(context().storage.fileUrl(fileName));
    loadProfileService.send();
}

SummaryScreen::Trouble SummaryScreen::troubleOfFault(int status) const
{
    return status == 0 ? Trouble::Unreachable : Trouble::Unavailable;
}

QString SummaryScreen::stateTextFor(Trouble trouble, bool showingSavedCopy)
{
    QString state;
    switch (trouble) {
    case Trouble::None:
        return {};
    case Trouble::NoStats:
        state = QStringLiteral("No stats for this game");
        break;
    case Trouble::Private:
        state = QStringLiteral("This player's game details are private");
        break;
    case Trouble::NoKey:
        state = QStringLiteral("This build has no Steam Web API key");
        break;
    case Trouble::KeyRefused:
        state = QStringLiteral("Steam refused this build's Web API key");
        break;
    case Trouble::Unreachable:
        state = ui::couldNotLoadText(QStringLiteral("the stats"), ui::FailureCause::NoConnection);
        break;
    case Trouble::Unavailable:
        state = ui::couldNotLoadText(QStringLiteral("the stats"), ui::FailureCause::ServerError);
        break;
    }
    return showingSavedCopy ? withSavedCopyNote(state) : state;
}

void SummaryScreen::setStateText(const QString &text)
{
    if (m_stateText == text)
        return;
    m_stateText = text;
    emit stateTextChanged();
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
    context().openDatabase(*conn);
}

void SummaryScreen::openDatabaseHandler()
{
    ui::deleteWithUndo(*conn, context().navigator, context().databasePath(), QStringLiteral("users_profile"),
                       QStringLiteral("steamID"), steamID(), QStringLiteral("Profile deleted"),
                       [this] { deleteResultHandler(); });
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
