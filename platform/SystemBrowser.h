#pragma once

#include <QList>
#include <QUrl>

namespace platform {

// Addresses that nothing from outside may reach, neither inside the app nor through the
// system: local files, the app's own resources, inline data and scripts. So are addresses
// without a scheme (nothing they could be resolved against).
bool isRefusedAddress(const QUrl &url);

// Opens an address outside the app: the browser, or the handler of its scheme (steam:, mailto:).
class SystemBrowser
{
public:
    virtual ~SystemBrowser() = default;
    virtual void openUrl(const QUrl &url) = 0;
};

class DesktopSystemBrowser : public SystemBrowser
{
public:
    void openUrl(const QUrl &url) override;
};

// For tests: remembers what would have been opened.
class RecordingSystemBrowser : public SystemBrowser
{
public:
    void openUrl(const QUrl &url) override { opened.append(url); }
    QList<QUrl> opened;
};

} // namespace platform
