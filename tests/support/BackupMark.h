#pragma once
// File attributes for tests of the cached files: the backup mark that platform::AppStorage
// sets, and the immutable flag that makes a file or folder refuse every change, even root's.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/xattr.h>
#include <unistd.h>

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

// Sets or clears the immutable flag of a file or folder; false where the file system or the
// process's rights do not allow it.
inline bool setImmutable(const QByteArray &path, bool on)
{
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

} // namespace testing_support
