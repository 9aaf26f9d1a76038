#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <functional>

class QQuickItem;
class QQuickWindow;

namespace services { struct Settings; }

namespace app {

class ScreenStack;

// A message Qt or its web engine gives on its own that says nothing about the app. Anything
// else at warning level or above fails the self-test.
struct AllowedWarning
{
    QString name;
    QRegularExpression pattern;
};
const QList<AllowedWarning> &allowedWarnings();
// The entry that allows `message`, or null.
const AllowedWarning *allowedWarning(const QString &message);

// Opens the menu, or every screen kind once on the demo's data (the way its parent screen
// opens it where the record comes from the parent's reply), and goes on to the next once the
// screen has finished loading: the page is shown, the screen is no longer busy, the list the
// next step picks from has its rows, a web view has ended its load. Each wait follows signals.
class SelfTestTour : public QObject
{
    Q_OBJECT
public:
    enum class Scope { Menu, EveryScreen };

    SelfTestTour(Scope scope, ScreenStack &stack, QQuickWindow &window, const services::Settings &settings,
                 QObject *parent = nullptr);
    ~SelfTestTour() override;

    void start();

    // Benchmarks: the tour stops at step `index`, reports `reached` once that step's screen
    // has loaded, and stays there; `awaitAgain` waits for the screen to load again (after it
    // was covered and uncovered) and reports `reached` once more.
    void stopAt(qsizetype index) { m_stopAt = index; }
    void awaitAgain();
    qsizetype stepCount() const { return m_steps.size(); }
    QString stepKind(qsizetype index) const { return m_steps.value(index).kind; }

signals:
    // `ok`: every registered screen kind was opened and finished loading.
    void finished(bool ok);
    void stepBegun(qsizetype index);
    void reached(qsizetype index);

private slots:
    void check();
    void stepTimedOut();

private:
    struct Step
    {
        QString kind;                                // the screen the step ends on
        std::function<bool(ScreenStack &)> move;    // what takes the app there; false: its way is gone
        QByteArray readyWhen;                        // a list with rows or a flag that is set
    };

    QList<Step> steps(const services::Settings &settings) const;
    static QList<Step> summaryAndDetails(const QString &summary, const std::function<bool(ScreenStack &)> &open,
                                         const QStringList &details);
    void begin(qsizetype index);
    void watch();
    void watchProperty(QObject *object, const char *name);
    bool ready() const;
    void finish(bool ok);

    const Scope m_scope;
    ScreenStack &m_stack;
    QPointer<QQuickItem> m_stackView;
    QList<Step> m_steps;
    qsizetype m_index = -1;
    QSet<QString> m_opened;
    QList<QMetaObject::Connection> m_watching;
    QTimer m_stepLimit;
    bool m_checkQueued = false;
    qsizetype m_stopAt = -1;
    bool m_parked = false;
};

} // namespace app
