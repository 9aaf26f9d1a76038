/*
 * Asks the desktop's screen saver over D-Bus not to start while held, and takes the request back
 * on release. acquire() sends Inhibit and returns at once; the cookie in the reply is kept until
 * release() hands it to UnInhibit. As the reply may come after a release, a generation number,
 * raised whenever the held state changes, decides whether the cookie is kept or handed straight
 * back.
 */
#include "platform/KeepAwake.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <utility>

namespace platform {

namespace {

const QString service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString interface = QStringLiteral("org.freedesktop.ScreenSaver");
constexpr int callTimeoutMs = 2000;

QDBusMessage screenSaverCall(const QString &method)
{
    return QDBusMessage::createMethodCall(service, path, interface, method);
}

} // namespace

// The session bus is reached only when a video first asks to keep the device awake, so
// start-up never waits for it.
DBusKeepAwake::DBusKeepAwake(QObject *parent)
    : QObject(parent), m_bus(QStringLiteral("vorandel-not-connected")), m_connectOnFirstUse(true)
{
}

DBusKeepAwake::DBusKeepAwake(const QDBusConnection &bus, QObject *parent) : QObject(parent), m_bus(bus) {}

DBusKeepAwake::~DBusKeepAwake()
{
    release();
}

void DBusKeepAwake::acquire()
{
    if (m_held)
        return;
    m_held = true;
    // Acquire, release, acquire gives generations 1, 2, 3: the first call's reply carries 1 and is
    // undone, the second's carries 3 and its cookie is kept.
    ++m_generation;
    if (std::exchange(m_connectOnFirstUse, false))
        m_bus = QDBusConnection::sessionBus();
    if (m_bus.isConnected())
        requestInhibit();
}

void DBusKeepAwake::release()
{
    if (!m_held)
        return;
    m_held = false;
    ++m_generation;
    // The cookie is still empty while the Inhibit reply is on its way; nothing is sent then, and
    // the reply's handler undoes the inhibition.
    sendUnInhibit(std::exchange(m_cookie, std::nullopt));
}

void DBusKeepAwake::requestInhibit()
{
    QDBusMessage call = screenSaverCall(QStringLiteral("Inhibit"));
    const QString application = QCoreApplication::applicationName().isEmpty()
        ? QStringLiteral("Vorandel")
        : QCoreApplication::applicationName();
    call << application << QStringLiteral("Playing a video");
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, callTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, generation = m_generation](QDBusPendingCallWatcher *finished) {
                finished->deleteLater();
                const QDBusPendingReply<uint> reply = *finished;
                // m_cookie stays empty, so the later release() sends nothing.
                if (reply.isError())
                    return;
                // Released (or released and taken again) while the call was on its way.
                if (generation != m_generation)
                    sendUnInhibit(reply.value());
                else
                    m_cookie = reply.value();
            });
}

void DBusKeepAwake::sendUnInhibit(std::optional<uint> cookie)
{
    if (!cookie || !m_bus.isConnected())
        return;
    QDBusMessage call = screenSaverCall(QStringLiteral("UnInhibit"));
    call << *cookie;
    m_bus.send(call);
}

} // namespace platform
