#include "app/BenchProbe.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <QQuickItem>
#include <QQuickWindow>

#include <cstdio>
#include <unistd.h>

#include "app/ScreenStack.h"
#include "app/SelfTest.h"

namespace app {

BenchProbe::BenchProbe(qsizetype step, ScreenStack &stack, QQuickWindow &window, const services::Settings &settings,
                       std::function<qint64()> servedBytes, QObject *parent)
    : QObject(parent), m_stack(stack), m_stackView(window.findChild<QQuickItem *>(QStringLiteral("stackView"))),
      m_tour(new SelfTestTour(SelfTestTour::Scope::EveryScreen, stack, window, settings, this)), m_step(step),
      m_servedBytes(std::move(servedBytes)), m_input(STDIN_FILENO, QSocketNotifier::Read)
{
    m_tour->stopAt(step);
    connect(m_tour, &SelfTestTour::stepBegun, this, [this](qsizetype index) {
        if (index == m_step)
            m_mark = m_servedBytes ? m_servedBytes() : 0;
    });
    connect(m_tour, &SelfTestTour::reached, this, [this] { report(m_visits++ == 0 ? "bench-ready" : "bench-revisited"); });
    connect(m_tour, &SelfTestTour::finished, this, [] {
        std::fputs("bench-failed\n", stdout);
        std::fflush(stdout);
        QCoreApplication::exit(1);
    });
    connect(&m_input, &QSocketNotifier::activated, this, &BenchProbe::readCommand);
    // Only while a revisit waits for the covering screen to settle.
    m_settle.setInterval(50);
    connect(&m_settle, &QTimer::timeout, this, &BenchProbe::uncoverWhenSettled);
}

bool BenchProbe::start()
{
    if (m_step < 0 || m_step >= m_tour->stepCount()) {
        std::printf("bench-steps %lld\n", static_cast<long long>(m_tour->stepCount()));
        std::fflush(stdout);
        return false;
    }
    m_tour->start();
    return true;
}

void BenchProbe::report(const char *what)
{
    const qint64 bytes = (m_servedBytes ? m_servedBytes() : 0) - m_mark;
    std::printf("%s step=%lld kind=%s bytes=%lld\n", what, static_cast<long long>(m_step),
                qPrintable(m_tour->stepKind(m_step)), static_cast<long long>(bytes));
    std::fflush(stdout);
}

void BenchProbe::readCommand()
{
    char buffer[256];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer - 1);
    if (got <= 0) {
        m_input.setEnabled(false);
        QCoreApplication::exit(0);
        return;
    }
    const QByteArray commands(buffer, int(got));
    if (commands.contains("quit"))
        QCoreApplication::exit(0);
    else if (commands.contains("revisit"))
        revisit();
    else if (commands.contains("animations"))
        listRunningAnimations();
    else if (commands.contains("bytes"))
        report("bench-bytes");
}

// What still runs at rest, for finding what wakes the app.
void BenchProbe::listRunningAnimations()
{
    QList<QObject *> all;
    for (QWindow *window : QGuiApplication::allWindows()) {
        all.append(window);
        all.append(window->findChildren<QObject *>());
    }
    for (QObject *object : std::as_const(all)) {
        const QVariant running = object->property("running");
        if (!running.isValid() || !running.toBool())
            continue;
        QObject *owner = object->parent();
        std::printf("bench-running %s (%s) in %s (%s) visible=%d\n", object->metaObject()->className(),
                    qPrintable(object->objectName()), owner ? owner->metaObject()->className() : "-",
                    owner ? qPrintable(owner->objectName()) : "-",
                    owner ? owner->property("visible").toBool() : -1);
    }
    std::puts("bench-running end");
    std::fflush(stdout);
}

void BenchProbe::revisit()
{
    m_mark = m_servedBytes ? m_servedBytes() : 0;
    m_stack.push(QStringLiteral("viewsTools.AboutView"));
    m_settle.start();
}

void BenchProbe::uncoverWhenSettled()
{
    if (m_stackView && m_stackView->property("busy").toBool())
        return;
    m_settle.stop();
    m_stack.pop();
    m_tour->awaitAgain();
}

} // namespace app
