#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "ui/AppContext.h"

namespace ui {

// A screen's controller: holds its state and handlers; its QML page only lays out and binds.
// The stack builds it with its data record, calls init() when it becomes active and
// deactivate() when it stops being active, then destroys it.
class Screen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Screens are built by the screen stack")
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QStringList menuEntries READ menuEntries NOTIFY menuEntriesChanged)
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)

public:
    Screen(AppContext &context, const QVariant &record, QObject *parent = nullptr);
    ~Screen() override;

    virtual QString title() const { return m_title; }
    // Entries of the screen menu (opened with the device's menu key); empty for most screens.
    virtual QStringList menuEntries() const { return {}; }
    // Whether the banner shows while this screen is active.
    virtual bool showsBanner() const { return false; }

    const QVariant &record() const { return m_record; }
    bool isActive() const { return m_active; }

    // Called by the stack only.
    void activate();
    void leave();
    // The app went out of view (another app in front, the screen locked) or came back. The
    // screen stays as it is; only what runs on its own (playback, the keep-awake) waits.
    void setInForeground(bool inForeground);
    bool isInForeground() const { return m_inForeground; }

    Q_INVOKABLE virtual void back();
    Q_INVOKABLE virtual void triggerMenuEntry(int index);

signals:
    void titleChanged();
    void menuEntriesChanged();
    void activeChanged();

protected:
    virtual void init() {}
    virtual void deactivate() {}
    // While active: out of view, and back in view.
    virtual void enterBackground() {}
    virtual void enterForeground() {}

    void setTitle(const QString &title);
    AppContext &context() const { return m_context; }

    // Moves asked for by a screen that is no longer active are ignored, so a late reply
    // can never pop or push anything.
    void push(const QString &kind, const QVariant &record = {});
    void pop();
    void popToFirst();
    void replaceWith(const QString &kind, const QVariant &record = {});

private:
    AppContext &m_context;
    QVariant m_record;
    QString m_title;
    bool m_active = false;
    bool m_inForeground = true;
};

} // namespace ui
