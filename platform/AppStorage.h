#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

namespace platform {

// Files inside the app-storage directory, addressed by paths relative to it. A path that is
// absolute, holds "..", a backslash or a NUL, or would leave the directory is refused: every
// call then fails and nothing outside the directory is touched.
class AppStorage
{
public:
    explicit AppStorage(const QString &rootDir);

    QString rootDir() const { return m_root; }
    // Empty for a refused path.
    QString absolutePath(const QString &relative) const;
    QUrl fileUrl(const QString &relative) const;

    // Replaces the file whole, creating its folders. The old file stays intact when the write
    // fails. A new file carries no backup mark: mark it again after each write.
    bool write(const QString &relative, const QByteArray &bytes);
    std::optional<QByteArray> read(const QString &relative) const;
    bool remove(const QString &relative);
    bool exists(const QString &relative) const;

    // Best effort: true when the file exists, even where the file system cannot hold the mark.
    bool markExcludedFromBackup(const QString &relative);
    bool isExcludedFromBackup(const QString &relative) const;

private:
    QString checkedPath(const QString &relative) const;

    QString m_root;
};

} // namespace platform
