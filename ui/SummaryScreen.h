#pragma once

#include <QUrl>
#include <QVariantList>
#include <memory>

#include "platform/HttpClient.h"
#include "platform/Xml.h"
#include "ui/FigureScreen.h"
#include "ui/RowListModel.h"

namespace platform { class AsyncConnection; }

namespace ui {

// What the CS:GO summary and its CS:S twin share: a saved profile's stats are requested, a
// raw copy of the reply is kept as a cached reply file (read back once when the request
// fails, or when its reply holds no stats), the figures are shown, a detail list opens screens
// with the reply as their record, and the action button deletes the saved profile. A line says
// why there is nothing to show, or that the figures are the saved copy.
//
// Data record: the profile record (`steamID`, `avatarURL`, `customURL`).
class SummaryScreen : public FigureScreen
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool myBusy READ myBusy NOTIFY myBusyChanged)
    Q_PROPERTY(bool listEnabled READ listEnabled NOTIFY listEnabledChanged)
    Q_PROPERTY(QString stateText READ stateText NOTIFY stateTextChanged)
    Q_PROPERTY(ui::RowListModel *list READ list CONSTANT)
    Q_PROPERTY(QString avatarURL READ avatarURL CONSTANT)
    Q_PROPERTY(QString customURL READ customURL CONSTANT)

public:
    struct DetailEntry
    {
        QString text;
        QString view;    // screen kind
    };

    SummaryScreen(ui::AppContext &context, const QVariant &record, const QList<DetailEntry> &entries);
    ~SummaryScreen() override;

    bool showsBanner() const override { return true; }

    // Why a load showed no fresh figures.
    enum class Trouble {
        None,
        NoStats,     // Steam's answer for a player without stats of this game
        Private,     // the player's game details are private
        NoKey,       // the build carries no Steam Web API key
        KeyRefused,  // Steam refused the build's key
        Unreachable, // no answer at all
        Unavailable, // any other error, or a reply that holds no stats
    };

    bool myBusy() const { return m_busy; }
    bool listEnabled() const { return m_listEnabled; }
    // Empty while fresh figures are shown (or still loading).
    QString stateText() const { return m_stateText; }
    static QString stateTextFor(Trouble trouble, bool showingSavedCopy);
    ui::RowListModel *list() { return &m_list; }
    QString steamID() const;
    QString avatarURL() const;
    QString customURL() const;

    // The reply shown last (what the detail screens receive).
    platform::xml::Node reply() const { return m_reply; }

    // Deletes every saved row of this player, then the cached reply file, then pops.
    Q_INVOKABLE void deleteUserProfile();
    // Opens the tapped detail entry with the reply shown last.
    Q_INVOKABLE void list_changeHandler(int index);

    // A Steam ID goes into a file name only when it is all decimal digits.
    static bool isDecimalSteamId(const QString &steamId);

signals:
    void myBusyChanged();
    void listEnabledChanged();
    void stateTextChanged();

protected:
    void init() override;
    void deactivate() override;

    virtual QUrl requestUrl() const = 0;
    // The address of the raw second fetch kept as the cached reply file.
    virtual QUrl backupUrl() const = 0;
    // The cached reply file's name for a Steam ID known to be decimal.
    virtual QString cacheFileNameFor(const QString &steamId) const = 0;
    // Steam's answer for a player without stats of this game (a reply without stats that is
    // not one of these is some other failure).
    virtual bool refuses(const platform::xml::Node &root) const = 0;
    // What a failed request says, from the status it failed with (0: no answer at all).
    virtual Trouble troubleOfFault(int status) const;
    virtual QList<Figure> figuresOf(const platform::xml::Node &root) const = 0;

    // Empty when the Steam ID is unfit for a file name.
    QString cacheFileName() const;

private:
    void loadProfileService_resultHandler(const platform::xml::Node &root);
    void faultHandler();
    // The server gave no stats: the cached reply file is read once instead; when it is missing
    // or fails too, the screen says why and stops.
    void failedLoad(Trouble trouble);
    void setStateText(const QString &text);
    // The second download lives with the app (its StatsBackups), so that it still saves the
    // file when the user moves on before it has finished.
    void createBackup();
    void openDatabaseHandler();
    void deleteResultHandler();
    void setBusy(bool busy);

    ui::RowListModel m_list;
    QList<DetailEntry> m_entries;
    platform::xml::Node m_reply;
    platform::XmlService loadProfileService;
    std::unique_ptr<platform::AsyncConnection> conn;
    bool m_busy = false;
    bool m_listEnabled = false;
    bool m_triedCacheFile = false;
    Trouble m_trouble = Trouble::None; // why the server's load failed
    QString m_stateText;
    bool m_deleteRequested = false;
};

} // namespace ui
