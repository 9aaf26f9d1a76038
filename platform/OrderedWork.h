#pragma once

#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

// Work taken off the UI thread (parsing a reply, writing a file) whose results come back to the
// UI thread as events, strictly in the order the work was handed in, so a screen sees them as
// if they had been done in place. A result whose receiver is gone is dropped. The composition
// root makes the app's one and hands it to what needs it (the HttpClient, the cached-file
// downloads), so that every result of the app comes back in one order.
class OrderedWork : public QObject
{
    Q_OBJECT
public:
    explicit OrderedWork(QObject *parent = nullptr);
    // Waits for work still running; its results are dropped.
    ~OrderedWork() override;

    // No work is waiting to run, running, or waiting to be delivered.
    bool isIdle() const { return m_jobs.empty(); }

    // `work` runs on a worker thread and must touch nothing but what it captured; `deliver`
    // runs on this object's thread with its result, after every earlier delivery, unless
    // `receiver` was destroyed first. Work too small to be worth a thread (`offThread` false)
    // runs at once on the calling thread, its delivery still a later event in the same order.
    template<typename T>
    void run(QObject *receiver, std::function<T()> work, std::function<void(T &&)> deliver, bool offThread = true)
    {
        auto slot = std::make_shared<std::optional<T>>();
        enqueue(receiver, [slot, work = std::move(work)] { slot->emplace(work()); },
                [slot, deliver = std::move(deliver)] { deliver(std::move(**slot)); }, offThread);
    }

private:
    struct Job
    {
        QPointer<QObject> receiver;
        std::shared_ptr<std::atomic<bool>> done;
        std::function<void()> deliver;
    };

    void enqueue(QObject *receiver, std::function<void()> work, std::function<void()> deliver, bool offThread);
    void deliverFinished();

    QThreadPool m_pool;
    std::deque<Job> m_jobs;
};

} // namespace platform
