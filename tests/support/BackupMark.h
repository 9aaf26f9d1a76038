#pragma once
// Reading the backup mark that platform::AppStorage sets, for tests of the cached files.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/xattr.h>

namespace testing_support {

inline constexpr char backupAttribute[] = "user.xdg.robots.backup";

// The mark's value on `path`; empty when the file has none.
inline QByteArray backupMarkOf(const QString &path)
{
    char value[64] = {};
    const ssize_t size = ::getxattr(QFile::encodeName(path).constData(), backupAttribute, value, sizeof value);
    return size < 0 ? QByteArray() : QByteArray(value, int(size));
}

// Whether files in `folder` can hold user extended attributes at all (tmpfs and ext4 can).
inline bool holdsUserAttributes(const QString &folder)
{
    const QString probe = folder + QStringLiteral("/xattr-probe");
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.close();
    const bool held = ::setxattr(QFile::encodeName(probe).constData(), "user.probe", "1", 1, 0) == 0;
    QFile::remove(probe);
    return held;
}

} // namespace testing_support
