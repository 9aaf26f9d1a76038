#include "platform/AppState.h"

#include <QGuiApplication>
#include <QPointingDevice>

namespace platform {

bool inForeground(Qt::ApplicationState state, bool phone)
{
    switch (state) {
    case Qt::ApplicationActive:
        return true;
    case Qt::ApplicationInactive:
        return !phone;
    case Qt::ApplicationHidden:
    case Qt::ApplicationSuspended:
        break;
    }
    return false;
}

bool isPhoneSession()
{
    const QByteArray mobile = qgetenv("QT_QUICK_CONTROLS_MOBILE").toLower();
    if (mobile == "1" || mobile == "true")
        return true;
    if (qEnvironmentVariable("XDG_CURRENT_DESKTOP").contains(QLatin1String("Phosh"), Qt::CaseInsensitive))
        return true;
    bool touch = false;
    const QList<const QInputDevice *> devices = QInputDevice::devices();
    for (const QInputDevice *device : devices) {
        switch (device->type()) {
        case QInputDevice::DeviceType::TouchScreen:
            touch = true;
            break;
        case QInputDevice::DeviceType::Mouse:
        case QInputDevice::DeviceType::TouchPad:
        case QInputDevice::DeviceType::Stylus:
        case QInputDevice::DeviceType::Airbrush:
        case QInputDevice::DeviceType::Puck:
            // Qt makes up a "core pointer" where the platform names no pointing device.
            if (device->systemId() != 1 || device->name() != QLatin1String("core pointer"))
                return false;
            break;
        default:
            break;
        }
    }
    return touch;
}

Foreground::Foreground(bool phone, QObject *parent) : QObject(parent), m_phone(phone)
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        // The app starts in view; until its window has the focus it is Inactive.
        connect(app, &QGuiApplication::applicationStateChanged, this, &Foreground::follow);
    }
}

void Foreground::follow(Qt::ApplicationState state)
{
    const bool now = inForeground(state, m_phone);
    if (now == m_inForeground)
        return;
    m_inForeground = now;
    emit changed(now);
}

} // namespace platform
