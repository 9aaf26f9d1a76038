#include "platform/AppStorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#if defined(Q_OS_LINUX)
#include <sys/xattr.h>
#endif
#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// freedesktop.org's common extended attribute for backup tools: "false" leaves the file out.
constexpr char backupMarkName[] = "user.xdg.robots.backup";
constexpr char backupMarkValue[] = "false";
constexpr size_t backupMarkSize = sizeof backupMarkValue - 1;

bool isAcceptableRelativePath(const QString &relative)
{
    return !relative.isEmpty() && !QDir::isAbsolutePath(relative) && !relative.startsWith(u'/')
        && !relative.contains(QStringLiteral("..")) && !relative.contains(u'\\') && !relative.contains(QChar(0));
}

// The nearest part of `path` that exists, resolved through symbolic links. Empty when a link
// on the way leads nowhere: where it points cannot be checked, and a write would follow it.
QString canonicalExistingAncestor(QString path)
{
    while (!path.isEmpty()) {
        const QFileInfo info(path);
        const QString canonical = info.canonicalFilePath();
        if (!canonical.isEmpty())
            return canonical;
        if (info.isSymLink())
            return {};
        const QString up = QFileInfo(path).path();
        if (up == path)
            break;
        path = up;
    }
    return {};
}

bool isInside(const QString &path, const QString &root)
{
    return path == root || path.startsWith(root + u'/');
}

} // namespace

bool openRegularFile(QFile &file, const QString &path)
{
    if (path.isEmpty())
        return false;
#if defined(Q_OS_UNIX)
    // Opened without blocking and checked on the open descriptor, so a pipe put in the file's
    // place between a check and the open cannot hold the caller either.
    const QByteArray nativePath = QFile::encodeName(path);
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
#else
    if (!QFileInfo(path).isFile())
        return false;
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly);
#endif
}

bool isRegularFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

AppStorage::AppStorage(const QString &rootDir)
    : m_root(rootDir.isEmpty() ? QString() : QDir::cleanPath(QDir(rootDir).absolutePath()))
{
}

QString AppStorage::absolutePath(const QString &relative) const
{
    if (m_root.isEmpty() || !isAcceptableRelativePath(relative))
        return {};
    const QString path = QDir::cleanPath(m_root + u'/' + relative);
    if (path == m_root || !isInside(path, m_root))
        return {};
    return path;
}

// Also refuses a path that a symbolic link inside the root would carry outside it.
QString AppStorage::checkedPath(const QString &relative) const
{
    const QString path = absolutePath(relative);
    if (path.isEmpty())
        return {};
    const QString canonicalRoot = QFileInfo(m_root).canonicalFilePath();
    if (canonicalRoot.isEmpty())
        return path; // nothing exists yet, so no link can lead out
    const QString reached = canonicalExistingAncestor(path);
    if (reached.isEmpty() || !isInside(reached, canonicalRoot))
        return {};
    return path;
}

QUrl AppStorage::fileUrl(const QString &relative) const
{
    const QString path = checkedPath(relative);
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

bool AppStorage::write(const QString &relative, const QByteArray &bytes)
{
    const QString path = checkedPath(relative);
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).path()) || checkedPath(relative).isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::optional<QByteArray> AppStorage::read(const QString &relative) const
{
    QFile file;
    if (!openRegularFile(file, checkedPath(relative)))
        return std::nullopt;
    return file.readAll();
}

bool AppStorage::remove(const QString &relative)
{
    const QString path = checkedPath(relative);
    return !path.isEmpty() && QFileInfo(path).isFile() && QFile::remove(path);
}

bool AppStorage::exists(const QString &relative) const
{
    const QString path = checkedPath(relative);
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool AppStorage::markExcludedFromBackup(const QString &relative)
{
    const QString path = checkedPath(relative);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
#if defined(Q_OS_LINUX)
    const QByteArray nativePath = QFile::encodeName(path);
    return ::setxattr(nativePath.constData(), backupMarkName, backupMarkValue, backupMarkSize, 0) == 0;
#else
    return false;
#endif
}

bool AppStorage::isExcludedFromBackup(const QString &relative) const
{
    const QString path = checkedPath(relative);
    if (path.isEmpty())
        return false;
#if defined(Q_OS_LINUX)
    const QByteArray nativePath = QFile::encodeName(path);
    char value[16] = {};
    const ssize_t size = ::getxattr(nativePath.constData(), backupMarkName, value, sizeof value);
    return size == ssize_t(backupMarkSize) && QByteArray(value, int(size)) == backupMarkValue;
#else
    return false;
#endif
}

} // namespace platform
