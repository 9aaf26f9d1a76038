// Preloaded (LD_PRELOAD) into a fresh process by bench_e2e: it watches the process's Qt Quick
// window from inside and prints what it saw as "e2e <key> <value>" lines on stdout.
//   VORANDEL_E2E=startup  the first frame's swap (steady clock, ms), and in the app the frame of
//                         the interactive menu and the longest UI-thread gap between the two
//   VORANDEL_E2E=items    in the app: waits for the interactive menu, taps "Item Schema" as a
//                         finger would, times the tap to the first frame with the list drawn,
//                         issues a search the moment the list shows and another later, reads the
//                         memory figures, goes back to the menu, opens the screen once more, and
//                         reports the longest gaps
// The UI-thread probe is a 1 ms timer on the UI thread; a gap is the time between two of its
// ticks. The process ends itself once it has reported. VORANDEL_E2E_TRACE=1 also prints each
// frame after the tap and every gap over 3 ms ("trace" lines), to see where the time goes.
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <unistd.h>

namespace {

double nowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void report(const char *key, double value)
{
    std::printf("e2e %s %.4f\n", key, value);
    std::fflush(stdout);
}

// VmRSS or VmHWM of this process, in bytes.
double statusBytes(const char *field)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray wanted = QByteArray(field) + ':';
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(wanted))
            return line.mid(wanted.size()).trimmed().split(' ').constFirst().toDouble() * 1024.0;
    }
    return 0;
}

QQuickItem *findItem(QQuickItem *root, const char *name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == QLatin1String(name))
        return root;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

bool shown(QQuickItem *item)
{
    for (QQuickItem *at = item; at; at = at->parentItem()) {
        if (!at->isVisible() || at->opacity() <= 0)
            return false;
    }
    return item != nullptr;
}

// The longest gap between two ticks of the UI thread's 1 ms timer, per phase.
class StallProbe : public QObject
{
public:
    StallProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const double now = nowMs();
            if (m_last > 0 && now - m_last > m_longest)
                m_longest = now - m_last;
            if (m_trace && m_last > 0 && now - m_last > 3)
                std::printf("trace %.2f gap %.2f\n", now - m_traceFrom, now - m_last);
            m_last = now;
        });
        m_timer.start();
    }
    // Starts a new phase: the gap under way counts from here.
    void restart()
    {
        m_longest = 0;
        m_last = nowMs();
    }
    double longest() const { return m_longest; }
    // Prints every gap over 3 ms from now on, timed from now.
    void trace()
    {
        m_trace = true;
        m_traceFrom = nowMs();
    }

private:
    QTimer m_timer;
    double m_last = 0;
    double m_longest = 0;
    bool m_trace = false;
    double m_traceFrom = 0;
};

// Calls `check` on the UI thread's state at each frame's synchronisation (the UI thread is
// blocked then) and `done` with the swap time of the first frame drawn from a state it held.
class FrameWatch : public QObject
{
public:
    FrameWatch(QQuickWindow *window, std::function<bool()> check, std::function<void(double)> done)
        : QObject(window), m_check(std::move(check)), m_done(std::move(done))
    {
        connect(window, &QQuickWindow::afterSynchronizing, this, [this] {
            if (!m_seen && m_check())
                m_seen = true;
        }, Qt::DirectConnection);
        connect(window, &QQuickWindow::frameSwapped, this, [this] {
            if (!m_seen || m_fired.exchange(true))
                return;
            const double at = nowMs();
            QMetaObject::invokeMethod(this, [this, at] {
                m_done(at);
                deleteLater();
            }, Qt::QueuedConnection);
        }, Qt::DirectConnection);
    }

private:
    std::function<bool()> m_check;
    std::function<void(double)> m_done;
    std::atomic<bool> m_seen{false};
    std::atomic<bool> m_fired{false};
};

void finish()
{
    std::fflush(stdout);
    ::_exit(0);
}

class Probe : public QObject
{
public:
    explicit Probe(QByteArray scenario) : m_scenario(std::move(scenario)) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !m_window) {
            if (auto *window = qobject_cast<QQuickWindow *>(watched)) {
                m_window = window;
                watch();
            }
        }
        return false;
    }

private:
    QQuickItem *item(const char *name) const { return findItem(m_window->contentItem(), name); }

    // The real menu has taken the first frame's place.
    bool menuInteractive() const
    {
        return shown(item("menuEntry0")) && !item("firstFrameEntry0");
    }

    void watch()
    {
        connect(m_window, &QQuickWindow::frameSwapped, this, [this] {
            if (m_firstFrame.exchange(true))
                return;
            report("first_frame_ms", nowMs());
            QMetaObject::invokeMethod(this, [this] { afterFirstFrame(); }, Qt::QueuedConnection);
        }, Qt::DirectConnection);
    }

    void afterFirstFrame()
    {
        m_stalls.restart();
        if (qEnvironmentVariableIsSet("VORANDEL_E2E_TRACE"))
            m_stalls.trace();
        // A window with no menu (the baselines) ends at its first frame.
        if (!findItem(m_window->contentItem(), "firstFrameEntry0") && !item("menuEntry0"))
            finish();
        new FrameWatch(m_window, [this] { return menuInteractive(); }, [this](double at) {
            report("interactive_menu_ms", at);
            report("stall_first_frame_to_menu_ms", m_stalls.longest());
            if (m_scenario != "items")
                finish();
            // The start-up's own steps (the database, the banner) settle first.
            QTimer::singleShot(700, this, [this] { tapItemSchema(); });
        });
    }

    QObject *currentScreen() const
    {
        QQmlEngine *engine = qmlEngine(m_window);
        QObject *stack = engine ? engine->rootContext()->contextProperty(QStringLiteral("screenStack")).value<QObject *>()
                                : nullptr;
        return stack ? stack->property("current").value<QObject *>() : nullptr;
    }

    QQuickItem *itemSchemaTile() const
    {
        for (int i = 0; i < 16; ++i) {
            QQuickItem *tile = item(qPrintable(QStringLiteral("menuEntry%1").arg(i)));
            if (tile && tile->property("modelData").toMap().value(QStringLiteral("name")).toString()
                            == QLatin1String("Item Schema"))
                return tile;
        }
        return nullptr;
    }

    void tap(QQuickItem *target)
    {
        const QPointF at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        const QPointF global = m_window->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &release);
    }

    // The list's rows are there from its top to its bottom edge (or to its last row).
    bool listDrawn() const
    {
        QQuickItem *list = item("myList");
        const int count = list ? list->property("count").toInt() : 0;
        QQuickItem *first = item("itemRow0");
        if (count == 0 || !shown(first) || first->height() <= 0)
            return false;
        const int rows = std::min(count, int(std::ceil(list->height() / first->height())));
        return item(qPrintable(QStringLiteral("itemRow%1").arg(rows - 1))) != nullptr;
    }

    void tapItemSchema()
    {
        QQuickItem *tile = itemSchemaTile();
        if (!tile) {
            std::fputs("e2e error no Item Schema tile\n", stdout);
            finish();
        }
        report("menu_rss_bytes", statusBytes("VmRSS"));
        report("menu_hwm_bytes", statusBytes("VmHWM"));
        m_stalls.restart();
        const double tapped = nowMs();
        new FrameWatch(m_window, [this] { return listDrawn(); }, [this, tapped](double at) {
            report("tap_to_list_ms", at - tapped);
            report("list_rss_bytes", statusBytes("VmRSS"));
            firstSearch();
        });
        if (qEnvironmentVariableIsSet("VORANDEL_E2E_TRACE"))
            trace(tapped);
        if (qEnvironmentVariableIsSet("VORANDEL_E2E_TRACE"))
            m_stalls.trace();
        tap(tile);
        // What the tap itself held the UI thread for (building the screen, and its page when
        // it is built at once), and what it added.
        report("tap_handled_ms", nowMs() - tapped);
        report("after_tap_rss_bytes", statusBytes("VmRSS"));
    }

    // Each frame's swap after the tap, with what the list showed at its synchronisation.
    void trace(double tapped)
    {
        auto *state = new QByteArray;
        connect(m_window, &QQuickWindow::afterSynchronizing, this, [this, state] {
            QQuickItem *list = item("myList");
            QQuickItem *row = item("itemRow0");
            double opacity = 1;
            for (QQuickItem *at = row; at; at = at->parentItem())
                opacity *= at->opacity();
            *state = "list " + QByteArray::number(list ? list->property("count").toInt() : -1) + " row "
                + QByteArray::number(row ? 1 : 0) + " opacity " + QByteArray::number(opacity, 'f', 2);
        }, Qt::DirectConnection);
        connect(m_window, &QQuickWindow::frameSwapped, this, [state, tapped] {
            std::printf("trace %.2f swap %s\n", nowMs() - tapped, state->constData());
        }, Qt::DirectConnection);
    }

    double timedSearch(const QString &term)
    {
        QObject *screen = currentScreen();
        const QVariant record = QVariantMap{{QStringLiteral("searchTerm"), term}};
        const double start = nowMs();
        QMetaObject::invokeMethod(screen, "popup_closeHandler", Q_ARG(QVariant, record));
        return nowMs() - start;
    }

    // The moment the list shows, as a search pop-up closing then would.
    void firstSearch()
    {
        report("first_search_ms", timedSearch(QStringLiteral("weapon_")));
        QTimer::singleShot(400, this, [this] {
            report("open_stall_ms", m_stalls.longest());
            report("later_search_ms", timedSearch(QStringLiteral("ak47")));
            QTimer::singleShot(300, this, [this] {
                report("schema_hwm_bytes", statusBytes("VmHWM"));
                report("schema_rss_bytes", statusBytes("VmRSS"));
                goBack();
            });
        });
    }

    void goBack()
    {
        m_stalls.restart();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &release);
        QTimer::singleShot(600, this, [this] {
            report("close_stall_ms", m_stalls.longest());
            report("back_at_menu", shown(item("menuEntry0")) ? 1 : 0);
            openAgain();
        });
    }

    // The same screen once more: its page's parts are compiled and its file is cached now.
    void openAgain()
    {
        QQuickItem *tile = itemSchemaTile();
        if (!tile)
            finish();
        m_stalls.restart();
        const double tapped = nowMs();
        new FrameWatch(m_window, [this] { return listDrawn(); }, [this, tapped](double at) {
            report("second_tap_to_list_ms", at - tapped);
            QTimer::singleShot(300, this, [this] {
                report("second_open_stall_ms", m_stalls.longest());
                finish();
            });
        });
        tap(tile);
    }

    QByteArray m_scenario;
    QPointer<QQuickWindow> m_window;
    StallProbe m_stalls;
    std::atomic<bool> m_firstFrame{false};
};

void startProbe()
{
    const QByteArray scenario = qgetenv("VORANDEL_E2E");
    if (scenario.isEmpty())
        return;
    new Probe(scenario);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startProbe)
