#include "app/Application.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

#include "app/Shell.h"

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
        else if (arg == QLatin1String("--font-scale") && hasValue)
            options.fontScale = arguments.at(++i).toDouble();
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
    g_failOnQmlWarning = options.selfTest;
    g_previousHandler = qInstallMessageHandler(messageHandler);
    prepareProcess(options);

    QGuiApplication application(argc, argv);
    if (beforeWindow && !beforeWindow(options))
        return 1;
    prepareApplication(options);
    Shell shell(options);
    if (!shell.load())
        return 1;
    if (!options.screenshotPath.isEmpty() || options.quitAfterFirstFrame || options.selfTest)
        finishAfterFirstFrame(shell.window(), options);
    return application.exec();
}

} // namespace app
