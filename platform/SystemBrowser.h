#pragma once

#include <QList>
#include <QUrl>

namespace platform {

// Opens an address outside the app.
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
