#include "app/Shell.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQuickStyle>
#include <QKeyEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QSGRendererInterface>
#include <unistd.h>

#include "app/AllScreens.h"
#include "platform/HttpCache.h"

namespace app {

namespace {

void registerBundledFonts()
{
    const QStringList fonts{
        QStringLiteral(":/assets/fonts/BebasNeue-Regular.otf"),
        QStringLiteral(":/assets/fonts/LeagueSpartan-Regular.otf"),
        QStringLiteral(":/assets/fonts/Roboto-Regular.ttf"),
        QStringLiteral(":/assets/fonts/Roboto-Bold.ttf"),
        QStringLiteral(":/assets/fonts/materialdesignicons-webfont.ttf"),
    };
    for (const QString &font : fonts)
        QFontDatabase::addApplicationFont(font);
    QGuiApplication::setFont(QFont(QStringLiteral("Roboto")));
}

void prepareWebEngine()
{
    // WebEngine refuses to run as root with its sandbox on; users never run as root.
    if (geteuid() == 0) {
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        if (!flags.contains("--no-sandbox"))
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --no-sandbox").trimmed());
    }
    platform::prepareWebEngineFlags();
    // What WebEngine needs before the application object exists. WebEngine itself loads with
    // the first web view, so start-up does not pay for it.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
}

// The back and menu keys belong to the stack view, wherever the focus is: a tap in a web view
// gives it the focus, and it lies outside the stack view, so the keys would never get there.
// Pop-ups keep their own keys.
class AppKeys : public QObject
{
public:
    explicit AppKeys(QQuickWindow *window) : QObject(window), m_window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Back && key != Qt::Key_Escape && key != Qt::Key_Menu && key != Qt::Key_F10)
            return false;
        // The window's content is made after its first frame, a slice at a time.
        if (!m_stackView)
            m_stackView = m_window->findChild<QQuickItem *>(QStringLiteral("stackView"));
        if (!m_stackView || handledWhereFocusIs())
            return false;
        if (event->type() == QEvent::KeyPress)
            QCoreApplication::sendEvent(m_stackView, event);
        return true;
    }

private:
    bool handledWhereFocusIs() const
    {
        for (const QQuickItem *item = m_window->activeFocusItem(); item; item = item->parentItem()) {
            if (item == m_stackView || item->inherits("QQuickPopupItem"))
                return true;
        }
        return false;
    }

    QQuickWindow *m_window;
    QPointer<QQuickItem> m_stackView;
};

} // namespace

void prepareProcess(const RunOptions &options)
{
    if (options.densityClass > 0)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(options.densityClass / 160.0));
    qputenv("QT_QUICK_CONTROLS_MATERIAL_THEME", "Dark");
    qputenv("QT_QUICK_CONTROLS_MATERIAL_ACCENT", "#F2A33A");
    qputenv("QT_QUICK_CONTROLS_MATERIAL_PRIMARY", "#1A2327");
    // For every control and pop-up: the window is a plain one, whose style the controls cannot take.
    qputenv("QT_QUICK_CONTROLS_MATERIAL_BACKGROUND", "#11171A");
    prepareWebEngine();
}

void prepareApplication(const RunOptions &options)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Vorandel"));
    QCoreApplication::setApplicationName(options.applicationName);
    QCoreApplication::setApplicationVersion(QStringLiteral(VORANDEL_VERSION));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Vorandel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("vorandel"));
    importQmlModules();
    QQuickStyle::setStyle(QStringLiteral("Material"));
    registerBundledFonts();
}

QString storageRoot(const RunOptions &options)
{
    if (!options.storageDir.isEmpty())
        return options.storageDir;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// A slice short enough to stay under a frame's stall budget with the object that ends it.
constexpr int incubationSliceMs = 3;

Shell::SlicedIncubation::SlicedIncubation()
{
    m_slices.setInterval(0);
    QObject::connect(&m_slices, &QTimer::timeout, &m_slices, [this] {
        incubateFor(incubationSliceMs);
        if (incubatingObjectCount() == 0)
            m_slices.stop();
    });
}

void Shell::SlicedIncubation::incubatingObjectCountChanged(int count)
{
    if (count > 0 && !m_slices.isActive())
        m_slices.start();
}

Shell::Shell(const RunOptions &options, platform::SystemBrowser *browser, platform::KeepAwake *keepAwake)
    : m_options(options),
      m_http(m_work, options.network ? options.network(nullptr) : nullptr),
      m_storage(storageRoot(options)),
      m_schemaDownload(m_http, m_storage, m_work),
      m_statsBackups(m_http, m_storage, m_work),
      m_ownBrowser(browser ? nullptr : std::make_unique<platform::DesktopSystemBrowser>()),
      m_ownKeepAwake(keepAwake ? nullptr : std::make_unique<platform::DBusKeepAwake>()),
      m_stack(m_registry, m_ads),
      m_context{m_options.settings, m_http, m_storage, m_ads, m_webViews,
                browser ? *browser : *m_ownBrowser, keepAwake ? *keepAwake : *m_ownKeepAwake,
                m_display, m_stack, m_schemaDownload, m_statsBackups, &m_tablesMade},
      m_vorandel(m_options.settings, m_ads, m_context.databasePath(), &m_tablesMade)
{
    QDir().mkpath(m_storage.rootDir());
    platform::attachHttpCache(m_http.network(), m_storage, platform::HttpCacheUse::Requests);
    if (options.densityClass > 0)
        m_display.setDensityClass(options.densityClass);
    if (options.fontScale > 0)
        m_display.setFontScale(options.fontScale);
    m_engine.setNetworkAccessManagerFactory(&m_networkFactory);
    // Set before the window offers its own, which would take one slice a frame.
    m_engine.setIncubationController(&m_incubation);
    registerAllScreens(m_registry);
    m_stack.setContext(&m_context);
}

QNetworkAccessManager *Shell::NetworkFactory::create(QObject *parent)
{
    QNetworkAccessManager *network = m_options.network ? m_options.network(parent) : new QNetworkAccessManager(parent);
    const bool uiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    platform::attachHttpCache(*network, m_storage, uiThread ? platform::HttpCacheUse::Pages : platform::HttpCacheUse::Pictures);
    return network;
}

Shell::~Shell()
{
    m_stack.setViewAttached(false);
}

bool Shell::load()
{
    m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    m_engine.rootContext()->setContextProperty(QStringLiteral("screenStack"), &m_stack);
    m_engine.rootContext()->setContextProperty(QStringLiteral("bannerAds"), &m_ads);
    m_engine.rootContext()->setContextProperty(QStringLiteral("appDisplay"), &m_display);
    const QSize portrait = m_options.windowSize.isEmpty() ? QSize(360, 640) : m_options.windowSize;
    m_engine.rootContext()->setContextProperty(QStringLiteral("startSize"),
                                               m_options.landscape ? portrait.transposed() : portrait);
    m_engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Vorandel/app/Main.qml")));
    m_window = m_engine.rootObjects().isEmpty() ? nullptr
                                                : qobject_cast<QQuickWindow *>(m_engine.rootObjects().constFirst());
    if (!m_window)
        return false;
    m_webViews.setWindow(m_window);
    m_webViews.setOnlyHost(m_options.webOnlyHost);
    m_stack.setViewAttached(true);
    m_stack.start(QString::fromLatin1(VorandelApp::firstScreen));
    // Start-up steps run once the event loop reports the app as started; the menu waits for none,
    // and the database waits for the first frame.
    QTimer::singleShot(0, &m_vorandel, &VorandelApp::startBanner);
    // The first frame needs none of the rest. It follows the frame's own handlers (the
    // first-frame options report the frame first), from the event loop.
    QObject::connect(
        m_window, &QQuickWindow::frameSwapped, &m_stack,
        [this] { QTimer::singleShot(0, &m_stack, [this] { loadAfterFirstFrame(); }); },
        Qt::SingleShotConnection);
    return true;
}

void Shell::loadAfterFirstFrame()
{
    QMetaObject::invokeMethod(m_window, "loadContent");
    new AppKeys(m_window);
    m_vorandel.openDatabase();
    // After the start-up steps, as a tap on the menu would come (start-up shows the menu's banner).
    if (!m_options.openScreen.isEmpty())
        QTimer::singleShot(0, &m_stack, [this] { m_stack.push(m_options.openScreen, m_options.openRecord); });
}

} // namespace app
