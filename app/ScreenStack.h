#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariant>

#include "platform/AppState.h"
#include "ui/Navigator.h"
#include "ui/Screen.h"
#include "ui/ScreenRegistry.h"
#include "ui/UndoBar.h"

namespace platform { class BannerAds; }

namespace app {

// The stack of screens as (kind, data record) pairs. Only the top screen exists: a covered
// screen is destroyed after its leave steps and built anew from its record when uncovered.
class ScreenStack : public QObject, public ui::Navigator
{
    Q_OBJECT
    Q_PROPERTY(QObject *current READ currentObject NOTIFY currentChanged)
    Q_PROPERTY(QUrl currentPage READ currentPage NOTIFY currentChanged)
    Q_PROPERTY(QString currentKind READ currentKind NOTIFY currentChanged)
    Q_PROPERTY(int depth READ depth NOTIFY currentChanged)
    Q_PROPERTY(ui::UndoBar *undoBar READ undoBar CONSTANT)

public:
    enum class Move { Push, Pop, Replace };
    Q_ENUM(Move)

    ScreenStack(const ui::ScreenRegistry &registry, platform::BannerAds &ads, QObject *parent = nullptr);
    ~ScreenStack() override;

    // The context handed to every screen; set once by the composition root.
    void setContext(ui::AppContext *context) { m_context = context; }

    // Set while a QML view shows the pages: a covered controller then lives until the view
    // has destroyed its page (see pageReplaced), so no binding of a page animating out reads
    // a deleted object.
    void setViewAttached(bool attached) { m_viewAttached = attached; }
    // The view has put the new top screen's page in place of `leaving` (null when it had no
    // page). The leaving page's controller is deleted once that page is destroyed; a covered
    // controller the view never showed is deleted now.
    Q_INVOKABLE void pageReplaced(QObject *leaving);
    // Deletes every covered controller, whatever its page does.
    void releaseRetired();

    void start(const QString &firstKind);

    void push(const QString &kind, const QVariant &record = {}) override;
    void pop() override;
    void popToFirst() override;
    void replaceTop(const QString &kind, const QVariant &record = {}) override;
    ui::UndoBar *undoBar() override { return &m_undoBar; }

    // Whether the app is in view; the top screen is told each time that changes, and an undo
    // offer waits while the app is out of view.
    platform::Foreground &foreground() { return m_foreground; }

    ui::Screen *current() const { return m_current; }
    QObject *currentObject() const;
    QUrl currentPage() const;
    QString currentKind() const;
    int depth() const { return int(m_entries.size()); }
    QStringList kinds() const;

signals:
    // After every move; the view replaces its page with the new one.
    void currentChanged();
    void moved(app::ScreenStack::Move move);

private:
    struct Entry
    {
        QString kind;
        QVariant record;
    };

    void leaveCurrent();
    void buildTop(Move move);
    // Rows put back by the undo show once the top screen is built again from its record.
    void rebuildTopAfterUndo();
    void followForeground(bool inForeground);

    const ui::ScreenRegistry &m_registry;
    platform::BannerAds &m_ads;
    ui::AppContext *m_context = nullptr;
    QList<Entry> m_entries;
    QPointer<ui::Screen> m_current;
    // Covered controllers: those the view has not yet replaced, and those whose page leaves.
    QList<QPointer<ui::Screen>> m_retired;
    QList<QPointer<ui::Screen>> m_leaving;
    bool m_viewAttached = false;
    bool m_moving = false;
    ui::UndoBar m_undoBar;
    platform::Foreground m_foreground{platform::isPhoneSession()};
    quint64 m_moves = 0;
    quint64 m_movesAtUndo = 0;
};

} // namespace app
