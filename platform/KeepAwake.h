#pragma once

#include <QDBusConnection>
#include <QObject>

#include <optional>

namespace platform {

// Keeps the device from going idle while held (a video is playing).
class KeepAwake
{
public:
    virtual ~KeepAwake() = default;
    virtual void acquire() = 0;
    virtual void release() = 0;
    virtual bool isHeld() const = 0;
};

// The freedesktop ScreenSaver Inhibit call on the session bus. Without the bus or the service
// it only tracks the state. Calls are asynchronous, so the UI never waits for the bus.
class DBusKeepAwake : public QObject, public KeepAwake
{
    Q_OBJECT
public:
    explicit DBusKeepAwake(QObject *parent = nullptr);
    explicit DBusKeepAwake(const QDBusConnection &bus, QObject *parent = nullptr);
    ~DBusKeepAwake() override;

    void acquire() override;
    void release() override;
    bool isHeld() const override { return m_held; }

    // The ScreenSaver's cookie while its inhibition is in force.
    std::optional<uint> cookie() const { return m_cookie; }

private:
    void requestInhibit();
    void sendUnInhibit(std::optional<uint> cookie);

    QDBusConnection m_bus;
    bool m_connectOnFirstUse = false;
    bool m_held = false;
    std::optional<uint> m_cookie;
    quint64 m_generation = 0; // tells a late Inhibit reply from a current one
};

// For tests.
class RecordingKeepAwake : public KeepAwake
{
public:
    void acquire() override
    {
        m_held = true;
        ++acquireCount;
    }
    void release() override { m_held = false; }
    bool isHeld() const override { return m_held; }
    int acquireCount = 0;

private:
    bool m_held = false;
};

} // namespace platform
