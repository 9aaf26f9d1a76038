#pragma once

#include <QObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

class QQuickItem;

#include "app/ScreenStack.h"
#include "platform/AppStorage.h"
#include "platform/BannerAds.h"
#include "platform/Display.h"
#include "platform/HttpClient.h"
#include "platform/KeepAwake.h"
#include "platform/OrderedWork.h"
#include "platform/SystemBrowser.h"
#include "services/SchemaDownload.h"
#include "services/Settings.h"
#include "services/StatsBackups.h"
#include "support/RecordingWebView.h"
#include "tools/standin/StandInServer.h"
#include "ui/AppContext.h"
#include "ui/Screen.h"
#include "ui/ScreenRegistry.h"

class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace testing_support {

// Qt's model tester on every list of every screen `stack` builds (see ModelWatch.h), from the
// screen's creation on, so a list's change signalled out of turn fails the running test.
void watchScreenModels(app::ScreenStack &stack);

// The web view the layer has put over `window`'s content, or null.
QQuickItem *webSurface(QQuickWindow &window);

// The whole app without its window: every screen registered, every host pointed at a stand-in
// server serving `dataDir` (a copy, so tests may change it), the app-storage directory in a
// temporary folder, and recording stand-ins for the browser, keep-awake and web views.
class ScreenHarness
{
public:
    // dataDir: a folder laid out for the stand-in (the demo data by default). It is copied, so a
    // test may add or change files in dataDir() freely. `forms`: which service forms the screens
    // speak (the seed's by default; tests of today's forms pass Today). `modelChecks`: Qt's model
    // tester on every screen's lists; benchmarks turn it off, as it walks a list on each change.
    enum class ModelChecks { On, Off };
    explicit ScreenHarness(const QString &dataDir = QString(),
                           services::ServiceForms forms = services::ServiceForms::Seed,
                           ModelChecks modelChecks = ModelChecks::On);
    ~ScreenHarness();

    standin::StandInServer &server() { return *m_server; }
    services::Settings &settings() { return m_settings; }
    platform::AppStorage &storage() { return *m_storage; }
    platform::BannerAds &ads() { return m_ads; }
    RecordingWebViewFactory &webViews() { return m_webViews; }
    platform::RecordingSystemBrowser &browser() { return m_browser; }
    platform::RecordingKeepAwake &keepAwake() { return m_keepAwake; }
    platform::Display &display() { return m_display; }
    platform::OrderedWork &work() { return m_work; }
    services::SchemaDownload &schemaDownload() { return *m_schemaDownload; }
    services::StatsBackups &statsBackups() { return *m_statsBackups; }
    app::ScreenStack &stack() { return *m_stack; }
    ui::AppContext &context() { return *m_context; }
    QString dataDir() const { return m_data.path(); }
    QString storageDir() const { return m_storageDir.path(); }

    // Creates "css.db" with the seven tables (as start-up does) and runs extra statements.
    bool createDatabase(const QStringList &statements = {});
    // Runs one statement synchronously on css.db (test set-up and checks only). Waits while
    // the app holds a lock; any error fails the running test at the caller's line, so a
    // dropped INSERT or a failed SELECT never passes for an empty table.
    QVariantList query(const QString &sql, const QVariantList &params = {}, const char *callerFile = __builtin_FILE(),
                       int callerLine = __builtin_LINE());

    // Pushes a screen and returns it, typed.
    template<typename T = ui::Screen>
    T *push(const QString &kind, const QVariant &record = {})
    {
        m_stack->push(kind, record);
        return qobject_cast<T *>(m_stack->current());
    }
    template<typename T = ui::Screen>
    T *current() const { return qobject_cast<T *>(m_stack->current()); }

    // Lets queued events (replies, statement results) arrive until `done` holds or time runs out.
    static bool waitFor(const std::function<bool()> &done, int timeoutMs = 10000);
    // The item of that object name at or below `root` (delegates included); null when none.
    static QQuickItem *findItem(QQuickItem *root, const QString &objectName);

    // Loads the page of the current screen in a QML engine (offscreen) with the controller
    // set, and reports any QML warning through `warnings`. Returns the page object or null.
    QObject *loadCurrentPage(QStringList *warnings = nullptr);
    // Every QML warning since the last loadCurrentPage(), later binding updates included.
    QStringList pageWarnings() const { return m_warnings; }
    // Every QML warning since the harness was made, from any engine; whatever is left when
    // the harness goes fails the running test.
    QStringList qmlWarnings() const;
    // A known fault mended elsewhere: warnings matching `pattern` do not fail the test.
    void allowQmlWarning(const QRegularExpression &pattern) { m_allowedWarnings.append(pattern); }
    // Shows the page loaded last in an offscreen window of `size` (a phone, in layout units)
    // and lets its layouts settle. Returns the page's item, or null without a page.
    QQuickItem *showCurrentPage(const QSize &size = QSize(360, 640));
    QQuickWindow *window() const { return m_window.get(); }

private:
    void bindThemeToDisplay();
    void failOnQmlWarnings();
    void placeInWindow(QQuickItem *page, const QSize &size);

    const qsizetype m_firstQmlWarning;
    QTemporaryDir m_data;
    QTemporaryDir m_storageDir;
    std::unique_ptr<standin::StandInServer> m_server;
    services::Settings m_settings;
    // As in the app: the one ordered work, outliving all that hands work to it.
    platform::OrderedWork m_work;
    platform::HttpClient m_http{m_work};
    std::unique_ptr<platform::AppStorage> m_storage;
    std::unique_ptr<services::SchemaDownload> m_schemaDownload;
    std::unique_ptr<services::StatsBackups> m_statsBackups;
    platform::BannerAds m_ads;
    RecordingWebViewFactory m_webViews;
    platform::RecordingSystemBrowser m_browser;
    platform::RecordingKeepAwake m_keepAwake;
    platform::Display m_display;
    ui::ScreenRegistry m_registry;
    std::unique_ptr<app::ScreenStack> m_stack;
    std::unique_ptr<ui::AppContext> m_context;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QObject *m_page = nullptr;
    QStringList m_warnings;
    QList<QRegularExpression> m_allowedWarnings;
};

} // namespace testing_support
