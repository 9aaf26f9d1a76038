#include "support/ScreenHarness.h"
#include "support/LoopbackOnlyAccess.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QQmlNetworkAccessManagerFactory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQuickTest/quicktest.h>
#include <sqlite3.h>

#include <algorithm>

#include "app/AllScreens.h"
#include "store/Schema.h"
#include "support/ModelWatch.h"

namespace testing_support {

namespace {

bool copyTree(const QString &from, const QString &to)
{
    QDir source(from);
    if (!source.exists())
        return false;
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

QVariant columnValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_NULL:
        return {};
    default:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                                 sqlite3_column_bytes(statement, column));
    }
}

// How long a test's own statement waits while the app's connection holds a lock.
constexpr int BusyTimeoutMs = 10000;

// QML warnings from every engine and thread, kept while at least one harness lives. Each
// harness reads those since it was made.
struct QmlWarningLog
{
    QMutex mutex;
    QStringList warnings;
    int harnesses = 0;
    QtMessageHandler previous = nullptr;
};

QmlWarningLog &qmlWarningLog()
{
    static QmlWarningLog log;
    return log;
}

bool isQmlMessage(const QMessageLogContext &context, const QString &message)
{
    const QLatin1String category(context.category ? context.category : "");
    const QLatin1String file(context.file ? context.file : "");
    return category == QLatin1String("qml") || category.startsWith(QLatin1String("qt.qml"))
           || file.endsWith(QLatin1String(".qml")) || message.contains(QLatin1String(".qml:"))
           || message.startsWith(QLatin1String("QQml"));
}

void recordQmlWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QmlWarningLog &log = qmlWarningLog();
    QtMessageHandler previous = nullptr;
    {
        QMutexLocker locker(&log.mutex);
        if (type != QtDebugMsg && type != QtInfoMsg && isQmlMessage(context, message))
            log.warnings.append(message);
        previous = log.previous;
    }
    if (previous)
        previous(type, context, message);
}

qsizetype startRecordingQmlWarnings()
{
    QmlWarningLog &log = qmlWarningLog();
    QMutexLocker locker(&log.mutex);
    if (log.harnesses++ == 0) {
        log.warnings.clear();
        log.previous = qInstallMessageHandler(recordQmlWarning);
    }
    return log.warnings.size();
}

void stopRecordingQmlWarnings()
{
    QmlWarningLog &log = qmlWarningLog();
    QMutexLocker locker(&log.mutex);
    if (--log.harnesses == 0) {
        qInstallMessageHandler(log.previous);
        log.previous = nullptr;
        log.warnings.clear();
    }
}

QStringList qmlWarningsSince(qsizetype first)
{
    QmlWarningLog &log = qmlWarningLog();
    QMutexLocker locker(&log.mutex);
    return log.warnings.mid(first);
}

class LoopbackOnlyFactory : public QQmlNetworkAccessManagerFactory
{
public:
    QNetworkAccessManager *create(QObject *parent) override { return new LoopbackOnlyAccess(parent); }
};

LoopbackOnlyFactory loopbackOnlyFactory;

void failTest(const QString &message, const char *file, int line)
{
    QTest::qFail(qPrintable(message), file, line);
}

} // namespace

QQuickItem *webSurface(QQuickWindow &window)
{
    const QList<QQuickItem *> items = window.contentItem()->childItems();
    for (QQuickItem *item : items) {
        if (item->inherits("QQuickWebEngineView"))
            return item;
    }
    return nullptr;
}

void watchScreenModels(app::ScreenStack &stack)
{
    // The stack tells of a new screen before its load steps run.
    QObject::connect(&stack, &app::ScreenStack::currentChanged, &stack, [&stack] { watchModels(stack.current()); });
}

ScreenHarness::ScreenHarness(const QString &dataDir, services::ServiceForms forms, ModelChecks modelChecks)
    : m_firstQmlWarning(startRecordingQmlWarnings())
{
    app::importQmlModules();
    static const bool styled = [] {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        return true;
    }();
    Q_UNUSED(styled);
    const QString source = dataDir.isEmpty() ? QStringLiteral(VORANDEL_DEMO_DATA) : dataDir;
    copyTree(source, m_data.path());
    m_server = std::make_unique<standin::StandInServer>(m_data.path());
    m_server->start();
    m_settings = services::Settings::pointingAt(m_server->hostAndPort(), forms);
    m_storage = std::make_unique<platform::AppStorage>(m_storageDir.path());
    m_schemaDownload = std::make_unique<services::SchemaDownload>(m_http, *m_storage, m_work);
    m_statsBackups = std::make_unique<services::StatsBackups>(m_http, *m_storage, m_work);
    app::registerAllScreens(m_registry);
    m_stack = std::make_unique<app::ScreenStack>(m_registry, m_ads);
    m_context.reset(new ui::AppContext{m_settings, m_http, *m_storage, m_ads, m_webViews, m_browser,
                                       m_keepAwake, m_display, *m_stack, *m_schemaDownload, *m_statsBackups});
    m_stack->setContext(m_context.get());
    if (modelChecks == ModelChecks::On)
        watchScreenModels(*m_stack);
    m_stack->start(QStringLiteral("viewsTools.MenuView"));
    // As the window does: a page goes when the stack moves to another screen.
    QObject::connect(m_stack.get(), &app::ScreenStack::moved, m_stack.get(), [this] {
        delete m_page;
        m_page = nullptr;
    });
}

ScreenHarness::~ScreenHarness()
{
    delete m_page;
    m_window.reset();
    m_stack.reset();
    m_server->stop();
    failOnQmlWarnings();
    stopRecordingQmlWarnings();
}

QStringList ScreenHarness::qmlWarnings() const
{
    return qmlWarningsSince(m_firstQmlWarning);
}

// A warning fails the test whenever it came: while a page loaded, on a later binding update,
// when a pop-up opened or when the page went.
void ScreenHarness::failOnQmlWarnings()
{
    if (!QTest::currentTestFunction())
        return;
    QStringList unexpected;
    for (const QString &warning : qmlWarnings()) {
        const auto allows = [&](const QRegularExpression &pattern) { return pattern.match(warning).hasMatch(); };
        if (std::none_of(m_allowedWarnings.cbegin(), m_allowedWarnings.cend(), allows))
            unexpected.append(warning);
    }
    if (!unexpected.isEmpty())
        failTest(QStringLiteral("QML warnings:\n") + unexpected.join(QLatin1Char('\n')), __FILE__, __LINE__);
}

bool ScreenHarness::createDatabase(const QStringList &statements)
{
    QStringList all = store::createTableStatements();
    all.append(statements);
    for (const QString &statement : std::as_const(all)) {
        sqlite3 *db = nullptr;
        if (sqlite3_open(context().databasePath().toUtf8().constData(), &db) != SQLITE_OK) {
            sqlite3_close(db);
            return false;
        }
        sqlite3_busy_timeout(db, BusyTimeoutMs);
        char *error = nullptr;
        const int rc = sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, &error);
        sqlite3_free(error);
        sqlite3_close(db);
        if (rc != SQLITE_OK)
            return false;
    }
    return true;
}

QVariantList ScreenHarness::query(const QString &sql, const QVariantList &params, const char *callerFile,
                                  int callerLine)
{
    QVariantList rows;
    sqlite3 *db = nullptr;
    const auto fail = [&](const char *step) {
        failTest(QStringLiteral("%1 of \"%2\" failed: %3")
                     .arg(QLatin1String(step), sql, QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory")),
                 callerFile, callerLine);
        return QVariantList();
    };
    const QByteArray path = context().databasePath().toUtf8();
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const QVariantList none = fail("opening the database for");
        sqlite3_close(db);
        return none;
    }
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    sqlite3_stmt *statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr);
    const int wanted = rc == SQLITE_OK ? sqlite3_bind_parameter_count(statement) : 0;
    if (rc == SQLITE_OK && wanted != params.size()) {
        sqlite3_finalize(statement);
        sqlite3_close(db);
        failTest(QStringLiteral("\"%1\" takes %2 values, given %3").arg(sql).arg(wanted).arg(params.size()), callerFile, callerLine);
        return rows;
    }
    for (int i = 0; rc == SQLITE_OK && i < params.size(); ++i) {
        const QVariant &value = params.at(i);
        if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int) {
            rc = sqlite3_bind_int64(statement, i + 1, value.toLongLong());
        } else {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text(statement, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
    }
    if (rc != SQLITE_OK) {
        rows = fail("preparing");
    } else {
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            QVariantMap row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                row.insert(QString::fromUtf8(sqlite3_column_name(statement, c)), columnValue(statement, c));
            rows.append(row);
        }
        if (rc != SQLITE_DONE)
            rows = fail("running");
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

QQuickItem *ScreenHarness::findItem(QQuickItem *root, const QString &objectName)
{
    if (root->objectName() == objectName)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    }
    return nullptr;
}

bool ScreenHarness::waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(5);
    }
    return true;
}

QObject *ScreenHarness::loadCurrentPage(QStringList *warnings)
{
    delete m_page;
    m_page = nullptr;
    m_warnings.clear();
    if (!m_engine) {
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_engine->setNetworkAccessManagerFactory(&loopbackOnlyFactory);
        m_engine->setOutputWarningsToStandardError(true);
        QObject::connect(m_engine.get(), &QQmlEngine::warnings, m_engine.get(),
                         [this](const QList<QQmlError> &errors) {
                             for (const QQmlError &error : errors)
                                 m_warnings.append(error.toString());
                         });
        bindThemeToDisplay();
    }
    QQmlComponent component(m_engine.get(), m_stack->currentPage());
    if (component.isError()) {
        for (const QQmlError &error : component.errors()) {
            m_warnings.append(error.toString());
            qWarning().noquote() << error.toString();
        }
    } else {
        m_page = component.createWithInitialProperties(
            {{QStringLiteral("controller"), QVariant::fromValue<QObject *>(m_stack->current())}});
        placeInWindow(qobject_cast<QQuickItem *>(m_page), QSize(360, 640));
        QCoreApplication::processEvents();
    }
    if (warnings)
        *warnings = m_warnings;
    return m_page;
}

// As the window does, the pages' Theme follows the display's font scale.
void ScreenHarness::bindThemeToDisplay()
{
    QQmlComponent binding(m_engine.get());
    binding.setData("import QtQml\n"
                    "import Vorandel.ui\n"
                    "Binding {\n"
                    "    required property QtObject display\n"
                    "    target: Theme; property: \"fontScale\"; value: display.fontScale\n"
                    "}\n",
                    QUrl(QStringLiteral("qrc:/testing_support/ThemeBinding.qml")));
    QObject *created = binding.createWithInitialProperties(
        {{QStringLiteral("display"), QVariant::fromValue<QObject *>(&m_display)}});
    if (!created) {
        for (const QQmlError &error : binding.errors()) {
            m_warnings.append(error.toString());
            qWarning().noquote() << error.toString();
        }
        return;
    }
    created->setParent(m_engine.get());
}

// As in the app, a page always lives in a window (not shown until showCurrentPage), so that
// its pop-ups have one to open in.
void ScreenHarness::placeInWindow(QQuickItem *page, const QSize &size)
{
    if (!page)
        return;
    if (!m_window)
        m_window = std::make_unique<QQuickWindow>();
    m_window->resize(size);
    page->setParentItem(m_window->contentItem());
    page->setSize(size);
}

QQuickItem *ScreenHarness::showCurrentPage(const QSize &size)
{
    auto *page = qobject_cast<QQuickItem *>(m_page);
    if (!page)
        return nullptr;
    placeInWindow(page, size);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        return nullptr;
    // Layouts settle over a few polish rounds (a list fills its rows, rows size their text).
    for (int round = 0; round < 3; ++round) {
        QQuickTest::qWaitForPolish(m_window.get());
        QCoreApplication::processEvents();
    }
    return page;
}

} // namespace testing_support
