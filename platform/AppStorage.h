#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

class QFile;

namespace platform {

// Opens `path` for reading only when it is a regular file (links followed). A named pipe, a
// device, a socket or a folder is refused at once: opening or reading a pipe waits for a writer
// that may never come.
bool openRegularFile(QFile &file, const QString &path);
// `path` names a regular file (links followed).
bool isRegularFile(const QString &path);

// Files inside the app-storage directory, addressed by paths relative to it. A path that is
// absolute, holds "..", a backslash or a NUL, or would leave the directory (also through a
// symbolic link, or a link that leads nowhere) is refused: every call then fails and nothing
// outside the directory is read or touched.
class AppStorage
{
public:
    explicit AppStorage(const QString &rootDir);

    QString rootDir() const { return m_root; }
    // Empty for a path that names no place inside the directory (links are not resolved:
    // for reading and writing, use the calls below).
    QString absolutePath(const QString &relative) const;
    // The address to load the file from; empty for a refused path, links checked as read() does.
    QUrl fileUrl(const QString &relative) const;

    // Replaces the file whole, creating its folders. The old file stays intact when the write
    // fails. A new file carries no backup mark: mark it again after each write.
    bool write(const QString &relative, const QByteArray &bytes);
    // Only a regular file is read.
    std::optional<QByteArray> read(const QString &relative) const;
    bool remove(const QString &relative);
    bool exists(const QString &relative) const;

    // Sets the extended attribute "user.xdg.robots.backup" to "false". False when the file is
    // missing or refused, or the file system did not take the mark (the file stays as it is).
    bool markExcludedFromBackup(const QString &relative);
    bool isExcludedFromBackup(const QString &relative) const;

private:
    QString checkedPath(const QString &relative) const;

    QString m_root;
};

} // namespace platform
