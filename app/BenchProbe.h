#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <functional>

class QQuickItem;
class QQuickWindow;

namespace services { struct Settings; }

namespace app {

class ScreenStack;
class SelfTestTour;

// For the benchmarks only (a hidden option of the demo): walks the self-test's tour to one of
// its steps, says on stdout when that screen has loaded and how many bytes its load took from
// the stand-in, then rests until stdin asks for something:
//   revisit  cover the screen with another and uncover it, so that it loads again; report
//   bytes    report the bytes served since the visit (or revisit) began
//   animations  list the objects whose `running` is set (what may wake the app at rest)
//   quit     end the program
class BenchProbe : public QObject
{
    Q_OBJECT
public:
    BenchProbe(qsizetype step, ScreenStack &stack, QQuickWindow &window, const services::Settings &settings,
               std::function<qint64()> servedBytes, QObject *parent = nullptr);

    // False when the tour has no such step (the count is printed).
    bool start();

private:
    void readCommand();
    void revisit();
    void listRunningAnimations();
    void uncoverWhenSettled();
    void report(const char *what);

    ScreenStack &m_stack;
    QQuickItem *m_stackView = nullptr;
    SelfTestTour *m_tour;
    qsizetype m_step;
    std::function<qint64()> m_servedBytes;
    qint64 m_mark = 0;
    int m_visits = 0;
    QSocketNotifier m_input;
    QTimer m_settle;
};

} // namespace app
