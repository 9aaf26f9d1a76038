// Walks the news and groups screens of the demo and saves a picture of each, for the docs:
//   xvfb-run -a -s "-screen 0 1080x1920x24" news_screenshots OUTPUT_DIR [seed|today]
// (the build's service forms unless named).
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <sqlite3.h>

#include "app/Application.h"
#include "app/ScreenStack.h"
#include "platform/Xml.h"
#include "store/PercentEscape.h"
#include "store/Schema.h"
#include "tools/standin/StandInServer.h"
#include "viewsNews/NewsSource.h"

namespace {

// One stop of the walk. The action changes the screen, settleMs is the wait that follows in
// milliseconds, and only then is the window grabbed.
struct Step
{
    std::function<void(app::ScreenStack &)> action;
    int settleMs;
    QString picture; // empty: no picture after this step
};

// Runs the statements in order on the SQLite file, creating it if needed, and stops at the first
// that fails. The values at index i are bound to statement i as text. The values list may be
// shorter than the statements, in which case the remaining statements run with no parameters.
bool run(const QString &databasePath, const QStringList &statements, const QList<QVariantList> &values)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(databasePath.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    bool ok = true;
    for (qsizetype i = 0; i < statements.size() && ok; ++i) {
        sqlite3_stmt *statement = nullptr;
        ok = sqlite3_prepare_v2(db, statements.at(i).toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK;
        const QVariantList params = i < values.size() ? values.at(i) : QVariantList();
        for (int p = 0; ok && p < params.size(); ++p) {
            const QByteArray text = params.at(p).toString().toUtf8();
            // SQLite numbers parameters from 1, hence p + 1. SQLITE_TRANSIENT makes it copy the
            // bytes, which is needed because text is gone by the time the statement is stepped.
            sqlite3_bind_text(statement, p + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        // Success means SQLITE_DONE, so a statement that returns a row would count as failed.
        ok = ok && sqlite3_step(statement) == SQLITE_DONE;
        // Finalizing a null statement does nothing, so a failed prepare can pass through here too.
        // An unfinalized statement would keep sqlite3_close from closing the database.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return ok;
}

// A saved feed and a few of the demo profile's groups, as the screens would have saved them.
void seedDatabase(const QString &databasePath, const QString &dataDir, const QString &host)
{
    QStringList statements = store::createTableStatements();
    // One empty parameter list for each table statement keeps both lists in step. From here on,
    // every statement appended needs its values appended as well, or later inserts would bind the
    // wrong ones.
    QList<QVariantList> values(statements.size());
    statements.append(QStringLiteral("INSERT INTO users_rss (name, description, url) VALUES (?, ?, ?)"));
    values.append({store::escape(QStringLiteral("L'Équipe – Counter-Strike community news")),
                   store::escape(QStringLiteral("Tournaments, maps & more")),
                   QStringLiteral("http://") + host + QStringLiteral("/community")});
    QFile file(dataDir + QStringLiteral("/community/profiles/sonofthor.xml"));
    file.open(QIODevice::ReadOnly);
    const auto root = platform::xml::Document::parse(file.readAll()).root();
    const auto groups = root.child(u"groups").children(u"group");
    // At most seven groups are taken, fewer if the profile has fewer.
    for (qsizetype i = 0; i < groups.size() && i < 7; ++i) {
        const auto &g = groups.at(i);
        QString avatar = g.childText(u"avatarFull");
        avatar.replace(QStringLiteral("media.steampowered.com"), host);
        statements.append(QStringLiteral("INSERT INTO users_groups (groupID, avatarFull, groupName, groupURL, "
                                         "groupHeadline) VALUES (?, ?, ?, ?, ?)"));
        values.append({g.childText(u"groupID64"), avatar, store::escape(g.childText(u"groupName")),
                       store::escape(g.childText(u"groupURL")), store::escape(g.childText(u"headline"))});
    }
    run(databasePath, statements, values);
}

// Calls a method of the current screen by its name, so it must be a slot or invokable and take one
// int. The result is not checked: a wrong name gives only a Qt warning and the walk goes on.
void invoke(app::ScreenStack &stack, const char *method, int row)
{
    QMetaObject::invokeMethod(stack.current(), method, Q_ARG(int, row));
}

// Plays the steps one after another on the event loop. Each pass of next() acts, waits by timer,
// grabs the picture if one is named, and calls next() again, so two steps never overlap.
class Walk : public QObject
{
public:
    Walk(QString outputDir, QList<Step> steps) : m_outputDir(std::move(outputDir)), m_steps(std::move(steps)) {}

    // The delay leaves time for the window and its QML to come up, since next() ends the program
    // with 1 if it finds no screen stack.
    void start() { QTimer::singleShot(1500, this, [this] { next(); }); }

private:
    QQuickWindow *window() const
    {
        for (QWindow *w : QGuiApplication::topLevelWindows()) {
            if (auto *quick = qobject_cast<QQuickWindow *>(w))
                return quick;
        }
        return nullptr;
    }

    // Reaches the stack through the "screenStack" property of the window's QML context. Null if
    // the window, its engine or the property is missing.
    app::ScreenStack *stack() const
    {
        QQmlEngine *engine = window() ? qmlEngine(window()) : nullptr;
        if (!engine)
            return nullptr;
        return qobject_cast<app::ScreenStack *>(
            engine->rootContext()->contextProperty(QStringLiteral("screenStack")).value<QObject *>());
    }

    void next()
    {
        app::ScreenStack *screens = stack();
        // Ends the walk in two cases: exit code 0 when all steps are done, 1 when the stack cannot
        // be found.
        if (!screens || m_index >= m_steps.size()) {
            QCoreApplication::exit(screens ? 0 : 1);
            return;
        }
        // A copy, because the timer below fires after this call has returned. The index moves on
        // before the action runs.
        const Step step = m_steps.at(m_index++);
        step.action(*screens);
        QTimer::singleShot(step.settleMs, this, [this, step] {
            if (!step.picture.isEmpty())
                window()->grabWindow().save(m_outputDir + QLatin1Char('/') + step.picture);
            // Goes on only after the grab, so the next action cannot change the screen in the
            // picture.
            next();
        });
    }

    QString m_outputDir;
    QList<Step> m_steps;
    qsizetype m_index = 0;
};

} // namespace

int main(int argc, char **argv)
{
    const QString outputDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(outputDir);
    // Removed with its contents when main returns, so each run starts from a fresh database.
    QTemporaryDir storage;
    app::RunOptions options;
    options.applicationName = QStringLiteral("vorandel-news-screenshots");
    options.storageDir = storage.path();
    // Server and walk are owned here and not in the callback, which returns before the first step
    // runs.
    std::unique_ptr<standin::StandInServer> server;
    std::unique_ptr<Walk> walk;
    const QString dataDir = QStringLiteral(VORANDEL_DEMO_DATA);
    return app::runApplication(argc, argv, options, [&](app::RunOptions &run) {
        server = std::make_unique<standin::StandInServer>(dataDir);
        if (!server->start())
            return false;
        services::ServiceForms forms = services::Settings::buildForms();
        // Any second argument other than "seed" selects today's forms, not just "today".
        if (argc > 2)
            forms = QByteArray(argv[2]) == "seed" ? services::ServiceForms::Seed : services::ServiceForms::Today;
        // The server must already be started here, as its host and port go into the settings and
        // into the seeded addresses.
        run.settings = services::Settings::pointingAt(server->hostAndPort(), forms);
        seedDatabase(storage.path() + QStringLiteral("/css.db"), dataDir, server->hostAndPort());
        const QVariantList sources = viewsNews::builtInSources(run.settings);
        // Builds an action to run later, so kind and record are captured by copy.
        const auto push = [](const QString &kind, const QVariant &record = {}) {
            return [kind, record](app::ScreenStack &stack) { stack.push(kind, record); };
        };
        const auto home = [](app::ScreenStack &stack) { stack.popToFirst(); };
        // Order matters: openItem, openGroup and openEvent act on whatever screen is current, so
        // each must follow the step that shows its list, with enough settling time for the rows to
        // load. The home steps return to the first screen between the groups.
        walk = std::make_unique<Walk>(outputDir, QList<Step>{
            {push(QStringLiteral("viewsNews.NewsView")), 1200, QStringLiteral("news-list.png")},
            {push(QStringLiteral("viewsNews.NewsDetails"), sources.at(2)), 1500, QStringLiteral("steam-news.png")},
            {[](app::ScreenStack &s) { invoke(s, "openItem", 0); }, 5000, QStringLiteral("news-article.png")},
            {home, 300, {}},
            {push(QStringLiteral("viewsNews.RSSView"), sources.at(0)), 1500, QStringLiteral("blog-feed.png")},
            {[](app::ScreenStack &s) { invoke(s, "openItem", 0); }, 5000, QStringLiteral("blog-article.png")},
            {home, 300, {}},
            // Nothing listens on port 1: the reader says it could not load.
            {push(QStringLiteral("viewsNews.NewsDetails"),
                  QVariantMap{{QStringLiteral("label"), QStringLiteral("CS:GO News")},
                              {QStringLiteral("url"), QStringLiteral("http://127.0.0.1:1/")}}),
             1500, QStringLiteral("news-offline.png")},
            {home, 300, {}},
            {push(QStringLiteral("viewsNews.AddFeedView")), 600, {}},
            {[](app::ScreenStack &s) { QMetaObject::invokeMethod(s.current(), "openPopUp"); }, 800,
             QStringLiteral("add-feed-instructions.png")},
            {home, 300, {}},
            {push(QStringLiteral("viewsTools.GroupsView")), 1500, QStringLiteral("groups.png")},
            {[](app::ScreenStack &s) { invoke(s, "openGroup", 0); }, 1500, QStringLiteral("group-events.png")},
            {[](app::ScreenStack &s) { invoke(s, "openEvent", 0); }, 5000, QStringLiteral("event-article.png")},
            {home, 300, {}},
            {push(QStringLiteral("viewsTools.AddGroup")), 500, {}},
            {[](app::ScreenStack &s) {
                 // The field must be filled before loadProfileInfo is called in the next line.
                 s.current()->setProperty("customURLTxt", QStringLiteral("sonofthor"));
                 QMetaObject::invokeMethod(s.current(), "loadProfileInfo");
             },
             2000, QStringLiteral("groups-list.png")},
        });
        walk->start();
        return true;
    });
}
