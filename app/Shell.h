#pragma once

#include <QObject>
#include <QQmlApplicationEngine>
#include <QQmlIncubationController>
#include <QTimer>
#include <QQmlNetworkAccessManagerFactory>
#include <memory>

#include "app/Application.h"
#include "app/ScreenStack.h"
#include "app/VorandelApp.h"
#include "platform/AppStorage.h"
#include "platform/BannerAds.h"
#include "platform/DatabaseGate.h"
#include "platform/Display.h"
#include "platform/HttpClient.h"
#include "platform/KeepAwake.h"
#include "platform/OrderedWork.h"
#include "platform/SystemBrowser.h"
#include "platform/WebViewLayer.h"
#include "services/SchemaDownload.h"
#include "services/StatsBackups.h"
#include "ui/AppContext.h"
#include "ui/ScreenRegistry.h"

class QQuickWindow;

namespace app {

// The composition root: every platform layer, the screens, the stack and the window, wired
// once. Built after the application object exists; the GUI tests build one of their own.
class Shell
{
public:
    // `browser` and `keepAwake` may be given (tests record them); else the desktop ones are used.
    explicit Shell(const RunOptions &options, platform::SystemBrowser *browser = nullptr,
                   platform::KeepAwake *keepAwake = nullptr);
    ~Shell();

    // Loads the window and shows the first screen in plain items; the controls, the screen
    // stack's view and the database follow its first frame on the event loop.
    bool load();

    QQuickWindow *window() const { return m_window; }
    QQmlApplicationEngine &engine() { return m_engine; }
    ScreenStack &stack() { return m_stack; }
    VorandelApp &vorandel() { return m_vorandel; }
    platform::BannerAds &ads() { return m_ads; }
    platform::AppStorage &storage() { return m_storage; }
    platform::Display &display() { return m_display; }
    ui::AppContext &context() { return m_context; }

private:
    // What follows the window's first frame: the controls, the keys, the database.
    void loadAfterFirstFrame();

    // Incubates pages in slices of a few milliseconds, one after another with the events and
    // frames in between, rather than a slice per frame (which leaves the UI thread idle most
    // of the frame while the new page is made).
    class SlicedIncubation : public QQmlIncubationController
    {
    public:
        SlicedIncubation();

    protected:
        void incubatingObjectCountChanged(int count) override;

    private:
        QTimer m_slices;
    };

    // The pages' managers (the options' own, or plain ones), each with its HTTP cache: the
    // engine makes one on its own thread and one on its picture loader's.
    class NetworkFactory : public QQmlNetworkAccessManagerFactory
    {
    public:
        NetworkFactory(const RunOptions &options, platform::AppStorage &storage)
            : m_options(options), m_storage(storage)
        {
        }
        QNetworkAccessManager *create(QObject *parent) override;

    private:
        const RunOptions &m_options;
        platform::AppStorage &m_storage;
    };

    const RunOptions m_options;
    // Outlives everything that hands work to it.
    platform::OrderedWork m_work;
    platform::HttpClient m_http;
    platform::AppStorage m_storage;
    NetworkFactory m_networkFactory{m_options, m_storage};
    services::SchemaDownload m_schemaDownload;
    services::StatsBackups m_statsBackups;
    platform::BannerAds m_ads;
    platform::QuickWebViewFactory m_webViews;
    std::unique_ptr<platform::SystemBrowser> m_ownBrowser;
    std::unique_ptr<platform::KeepAwake> m_ownKeepAwake;
    platform::Display m_display;
    // The screens' connections wait behind it for start-up's tables.
    platform::DatabaseGate m_tablesMade;
    ui::ScreenRegistry m_registry;
    ScreenStack m_stack;
    ui::AppContext m_context;
    VorandelApp m_vorandel;
    SlicedIncubation m_incubation;
    QQmlApplicationEngine m_engine;
    QQuickWindow *m_window = nullptr;
};

// The app-storage directory of these options (the platform's app-data location by default).
QString storageRoot(const RunOptions &options);

// Prepares the process before the application object is built (style, WebEngine, density).
void prepareProcess(const RunOptions &options);
// Names the application and registers the bundled fonts, once the application object exists.
void prepareApplication(const RunOptions &options);

} // namespace app
