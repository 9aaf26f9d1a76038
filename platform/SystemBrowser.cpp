#include "platform/SystemBrowser.h"

#include <QDesktopServices>

namespace platform {

// Addresses come from outside pages; only web and mail addresses leave the app, so a page
// cannot make the desktop open a local file or hand a custom scheme to some other program.
void DesktopSystemBrowser::openUrl(const QUrl &url)
{
    static const QStringList allowedSchemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto")};
    if (url.isValid() && allowedSchemes.contains(url.scheme().toLower()))
        QDesktopServices::openUrl(url);
}

} // namespace platform
