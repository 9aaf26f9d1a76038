#include "app/Application.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTimer>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <cstdio>
#include <unistd.h>

#include "app/AllScreens.h"
#include "app/ScreenStack.h"
#include "app/VorandelApp.h"
#include "platform/AppStorage.h"
#include "platform/BannerAds.h"
#include "platform/Display.h"
#include "platform/HttpClient.h"
#include "platform/KeepAwake.h"
#include "platform/SystemBrowser.h"
#include "platform/WebViewLayer.h"
#include "ui/AppContext.h"
#include "ui/ScreenRegistry.h"

namespace app {

namespace {

bool g_failOnQmlWarning = false;
bool g_sawQmlWarning = false;
QtMessageHandler g_previousHandler = nullptr;

// Qt's own WebEngine module says these when it loads; they are not the app's.
bool isWebEngineNoise(const QString &message)
{
    return message.contains(QLatin1String("QWebEngine")) || message.contains(QLatin1String("WebEngine"));
}

void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_failOnQmlWarning && type >= QtWarningMsg && !isWebEngineNoise(message)
        && (QByteArray(context.category).startsWith("qml") || QByteArray(context.category).startsWith("js")
            || message.contains(QLatin1String(".qml"))))
        g_sawQmlWarning = true;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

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
    QtWebEngineQuick::initialize();
}

QString storageRoot(const RunOptions &options)
{
    if (!options.storageDir.isEmpty())
        return options.storageDir;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// Saves the window once the first screen has been drawn (and its pictures had a moment to
// load), then quits.
void finishAfterFirstFrame(QQuickWindow *window, const RunOptions &options)
{
    const bool wantsShot = !options.screenshotPath.isEmpty();
    auto done = std::make_shared<bool>(false);
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [window, options, wantsShot, done] {
        if (*done)
            return;
        *done = true;
        if (options.quitAfterFirstFrame && !wantsShot) {
            std::fputs("first-frame\n", stdout);
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            return;
        }
        QTimer::singleShot(wantsShot ? 900 : 300, window, [window, options, wantsShot] {
            int code = 0;
            if (wantsShot && !window->grabWindow().save(options.screenshotPath))
                code = 2;
            if (options.selfTest && g_sawQmlWarning)
                code = 1;
            QCoreApplication::exit(code);
        });
    });
}

} // namespace

RunOptions parseCommonOptions(const QStringList &arguments, RunOptions options)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        const bool hasValue = i + 1 < arguments.size();
        if (arg == QLatin1String("--screenshot") && hasValue)
            options.screenshotPath = arguments.at(++i);
        else if (arg == QLatin1String("--storage") && hasValue)
            options.storageDir = arguments.at(++i);
        else if (arg == QLatin1String("--dpi") && hasValue)
            options.densityClass = arguments.at(++i).toInt();
        else if (arg == QLatin1String("--self-test"))
            options.selfTest = true;
        else if (arg == QLatin1String("--quit-after-first-frame"))
            options.quitAfterFirstFrame = true;
        else if (arg == QLatin1String("--landscape"))
            options.landscape = true;
    }
    return options;
}

int runApplication(int argc, char **argv, RunOptions options,
                   const std::function<bool(RunOptions &)> &beforeWindow)
{
    {
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments.append(QString::fromLocal8Bit(argv[i]));
        options = parseCommonOptions(arguments, options);
    }
    if (options.densityClass > 0)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(options.densityClass / 160.0));
    qputenv("QT_QUICK_CONTROLS_MATERIAL_THEME", "Dark");
    qputenv("QT_QUICK_CONTROLS_MATERIAL_ACCENT", "#F2A33A");
    qputenv("QT_QUICK_CONTROLS_MATERIAL_PRIMARY", "#1A2327");
    g_failOnQmlWarning = options.selfTest;
    g_previousHandler = qInstallMessageHandler(messageHandler);
    prepareWebEngine();

    QGuiApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Vorandel"));
    QCoreApplication::setApplicationName(options.applicationName);
    QCoreApplication::setApplicationVersion(QStringLiteral(VORANDEL_VERSION));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Vorandel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("vorandel"));
    if (beforeWindow && !beforeWindow(options))
        return 1;
    importQmlModules();
    QQuickStyle::setStyle(QStringLiteral("Material"));
    registerBundledFonts();

    platform::HttpClient http;
    platform::AppStorage storage(storageRoot(options));
    QDir().mkpath(storage.rootDir());
    platform::BannerAds ads;
    platform::QuickWebViewFactory webViews;
    platform::DesktopSystemBrowser browser;
    platform::DBusKeepAwake keepAwake;
    platform::Display display;
    if (options.densityClass > 0)
        display.setDensityClass(options.densityClass);

    ui::ScreenRegistry registry;
    registerAllScreens(registry);
    ScreenStack stack(registry, ads);
    ui::AppContext context{options.settings, http, storage, ads, webViews, browser, keepAwake, display, stack};
    stack.setContext(&context);
    VorandelApp vorandel(options.settings, ads, context.databasePath());

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.rootContext()->setContextProperty(QStringLiteral("screenStack"), &stack);
    engine.rootContext()->setContextProperty(QStringLiteral("bannerAds"), &ads);
    engine.rootContext()->setContextProperty(QStringLiteral("appDisplay"), &display);
    engine.rootContext()->setContextProperty(QStringLiteral("startLandscape"), options.landscape);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Vorandel/app/Main.qml")));
    auto *window = engine.rootObjects().isEmpty() ? nullptr
                                                  : qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        return 1;
    webViews.setWindow(window);
    stack.setViewAttached(true);
    stack.start(QString::fromLatin1(VorandelApp::firstScreen));
    // Start-up steps run once the event loop reports the app as started; the menu waits for none.
    QTimer::singleShot(0, &vorandel, &VorandelApp::init);

    if (!options.screenshotPath.isEmpty() || options.quitAfterFirstFrame || options.selfTest)
        finishAfterFirstFrame(window, options);
    const int code = application.exec();
    stack.setViewAttached(false);
    return code;
}

} // namespace app
