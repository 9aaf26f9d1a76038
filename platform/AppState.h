#pragma once

#include <QObject>

namespace platform {

// Whether the app counts as in view in `state`. Hidden and Suspended never do. Inactive (another
// window has the focus) does on a desktop, where the window stays in sight; not on a phone,
// whose shells report no more than that when the user switches away or the screen locks.
bool inForeground(Qt::ApplicationState state, bool phone);

// A phone's session: its shell says so (Plasma Mobile, Phosh), or every pointing device it
// has is a touch screen.
bool isPhoneSession();

// Follows the application's state and tells when the app goes out of view and comes back.
class Foreground : public QObject
{
    Q_OBJECT
public:
    // `phone`: whether Inactive counts as out of view (isPhoneSession() for the app).
    explicit Foreground(bool phone, QObject *parent = nullptr);

    bool isInForeground() const { return m_inForeground; }
    void setPhone(bool phone) { m_phone = phone; }
    // Where the application's state changes arrive (tests hand states in here too).
    void follow(Qt::ApplicationState state);

signals:
    void changed(bool inForeground);

private:
    bool m_phone;
    bool m_inForeground = true;
};

} // namespace platform
