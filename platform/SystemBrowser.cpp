#include "platform/SystemBrowser.h"

#include <QDesktopServices>
#include <QStringList>

namespace platform {

bool isRefusedAddress(const QUrl &url)
{
    static const QStringList refused{QStringLiteral("file"), QStringLiteral("qrc"), QStringLiteral("data"),
                                     QStringLiteral("javascript")};
    const QString scheme = url.scheme().toLower();
    return !url.isValid() || scheme.isEmpty() || refused.contains(scheme);
}

// Addresses come from outside pages: they go to the system only when they are not refused.
void DesktopSystemBrowser::openUrl(const QUrl &url)
{
    if (!isRefusedAddress(url))
        QDesktopServices::openUrl(url);
}

} // namespace platform
