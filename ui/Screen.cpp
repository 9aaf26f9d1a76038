#include "ui/Screen.h"

#include "ui/Navigator.h"

namespace ui {

Screen::Screen(AppContext &context, const QVariant &record, QObject *parent)
    : QObject(parent), m_context(context), m_record(record)
{
}

Screen::~Screen() = default;

void Screen::activate()
{
    if (m_active)
        return;
    m_active = true;
    emit activeChanged();
    init();
}

void Screen::setInForeground(bool inForeground)
{
    if (inForeground == m_inForeground)
        return;
    m_inForeground = inForeground;
    if (!m_active)
        return;
    if (inForeground)
        enterForeground();
    else
        enterBackground();
}

void Screen::leave()
{
    if (!m_active)
        return;
    deactivate();
    m_active = false;
    emit activeChanged();
}

void Screen::back()
{
    pop();
}

void Screen::triggerMenuEntry(int)
{
}

void Screen::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged();
}

void Screen::push(const QString &kind, const QVariant &record)
{
    if (m_active)
        m_context.navigator.push(kind, record);
}

void Screen::pop()
{
    if (m_active)
        m_context.navigator.pop();
}

void Screen::popToFirst()
{
    if (m_active)
        m_context.navigator.popToFirst();
}

void Screen::replaceWith(const QString &kind, const QVariant &record)
{
    if (m_active)
        m_context.navigator.replaceTop(kind, record);
}

} // namespace ui
