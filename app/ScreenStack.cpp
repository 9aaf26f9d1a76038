#include "app/ScreenStack.h"

#include <utility>

#include "platform/BannerAds.h"
#include "ui/Screen.h"

namespace app {

ScreenStack::ScreenStack(const ui::ScreenRegistry &registry, platform::BannerAds &ads, QObject *parent)
    : QObject(parent), m_registry(registry), m_ads(ads)
{
    connect(&m_undoBar, &ui::UndoBar::undoing, this, [this] { m_movesAtUndo = m_moves; });
    connect(&m_undoBar, &ui::UndoBar::restored, this, &ScreenStack::rebuildTopAfterUndo);
    connect(&m_foreground, &platform::Foreground::changed, this, &ScreenStack::followForeground);
}

void ScreenStack::followForeground(bool inForeground)
{
    m_undoBar.setPaused(!inForeground);
    if (m_current)
        m_current->setInForeground(inForeground);
}

ScreenStack::~ScreenStack()
{
    leaveCurrent();
    releaseRetired();
}

void ScreenStack::start(const QString &firstKind)
{
    m_entries = {Entry{firstKind, {}}};
    buildTop(Move::Replace);
}

void ScreenStack::push(const QString &kind, const QVariant &record)
{
    if (m_moving || !m_registry.find(kind))
        return;
    leaveCurrent();
    m_entries.append(Entry{kind, record});
    buildTop(Move::Push);
}

void ScreenStack::pop()
{
    // The first screen is the bottom of the stack for the life of the app.
    if (m_moving || m_entries.size() <= 1)
        return;
    leaveCurrent();
    m_entries.removeLast();
    buildTop(Move::Pop);
}

void ScreenStack::popToFirst()
{
    if (m_moving || m_entries.size() <= 1)
        return;
    leaveCurrent();
    m_entries.resize(1);
    buildTop(Move::Pop);
}

void ScreenStack::replaceTop(const QString &kind, const QVariant &record)
{
    if (m_moving || m_entries.size() <= 1 || !m_registry.find(kind))
        return;
    leaveCurrent();
    m_entries.last() = Entry{kind, record};
    buildTop(Move::Replace);
}

void ScreenStack::rebuildTopAfterUndo()
{
    // The user has moved on meanwhile: the screen on top lists from the database anyway.
    if (m_moving || m_moves != m_movesAtUndo || !m_current)
        return;
    leaveCurrent();
    buildTop(Move::Replace);
}

void ScreenStack::leaveCurrent()
{
    // An undo is offered on the screen a delete popped back to only.
    m_undoBar.expire();
    if (!m_current)
        return;
    m_moving = true;
    m_current->leave();
    if (m_current->showsBanner())
        m_ads.hideBanner();
    m_moving = false;
    m_retired.append(m_current);
    m_current = nullptr;
    if (!m_viewAttached)
        releaseRetired();
}

void ScreenStack::buildTop(Move move)
{
    const Entry &top = m_entries.last();
    const ui::ScreenRegistry::Entry *entry = m_registry.find(top.kind);
    if (!entry || !m_context)
        return;
    ++m_moves;
    m_current = entry->factory(*m_context, top.record);
    m_current->setParent(this);
    emit currentChanged();
    emit moved(move);
    // Load steps run once the page shows the new controller.
    m_moving = true;
    if (m_current->showsBanner())
        m_ads.showBanner();
    m_moving = false;
    m_current->activate();
    // Built while out of view (a reply moved on meanwhile): it starts out of view too.
    if (m_current && !m_foreground.isInForeground())
        m_current->setInForeground(false);
}

void ScreenStack::pageReplaced(QObject *leaving)
{
    QObject *shown = leaving ? leaving->property("controller").value<QObject *>() : nullptr;
    const QList<QPointer<ui::Screen>> retired = std::exchange(m_retired, {});
    for (const QPointer<ui::Screen> &screen : retired) {
        if (!screen)
            continue;
        if (screen == shown) {
            // Deferred, so the page's own destruction (its bindings included) has ended.
            connect(leaving, &QObject::destroyed, screen, &QObject::deleteLater);
            m_leaving.append(screen);
        } else {
            screen->deleteLater();
        }
    }
    m_leaving.removeAll(nullptr);
}

void ScreenStack::releaseRetired()
{
    for (const QList<QPointer<ui::Screen>> *list : {&m_retired, &m_leaving}) {
        for (const QPointer<ui::Screen> &screen : *list) {
            if (screen)
                screen->deleteLater();
        }
    }
    m_retired.clear();
    m_leaving.clear();
}

QObject *ScreenStack::currentObject() const
{
    return m_current;
}

QUrl ScreenStack::currentPage() const
{
    if (m_entries.isEmpty())
        return {};
    const ui::ScreenRegistry::Entry *entry = m_registry.find(m_entries.last().kind);
    return entry ? entry->page : QUrl();
}

QString ScreenStack::currentKind() const
{
    return m_entries.isEmpty() ? QString() : m_entries.last().kind;
}

QStringList ScreenStack::kinds() const
{
    QStringList result;
    for (const Entry &entry : m_entries)
        result.append(entry.kind);
    return result;
}

} // namespace app
