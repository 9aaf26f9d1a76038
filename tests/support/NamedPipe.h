#pragma once

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testing_support {

// A named pipe where a file should be. Opening a pipe for reading waits for a writer, so code
// that reads it blocks for good; to report that rather than hang, a guard thread opens the
// writing end once `patience` has run out (and the pipe is still there) and closes it again,
// which lets a stuck reader go on with an empty read. A test that passes never meets it.
class NamedPipe
{
public:
    explicit NamedPipe(const QString &path, std::chrono::milliseconds patience = std::chrono::seconds(20))
        : m_path(QFile::encodeName(path))
    {
        m_made = ::mkfifo(m_path.constData(), 0600) == 0;
        if (m_made)
            m_guard = std::thread([this, patience] { guard(patience); });
    }
    ~NamedPipe()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        if (m_guard.joinable())
            m_guard.join();
        if (m_made)
            ::unlink(m_path.constData());
    }
    NamedPipe(const NamedPipe &) = delete;
    NamedPipe &operator=(const NamedPipe &) = delete;

    bool made() const { return m_made; }
    // The guard had to free a reader that waited on the pipe.
    bool freedAStuckReader() const { return m_freed.load(); }

private:
    void guard(std::chrono::milliseconds patience)
    {
        std::unique_lock lock(m_mutex);
        if (m_wake.wait_for(lock, patience, [this] { return m_stopping; }))
            return;
        // Only succeeds while someone has the pipe open for reading (or waits to).
        while (!m_stopping) {
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ::close(fd);
                m_freed = true;
            }
            m_wake.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_stopping; });
        }
    }

    QByteArray m_path;
    bool m_made = false;
    std::atomic<bool> m_freed{false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_guard;
};

} // namespace testing_support
