#include "platform/OrderedWork.h"

namespace platform {

OrderedWork::OrderedWork(QObject *parent) : QObject(parent)
{
    m_pool.setMaxThreadCount(2);
}

OrderedWork::~OrderedWork()
{
    m_pool.waitForDone();
}

void OrderedWork::enqueue(QObject *receiver, std::function<void()> work, std::function<void()> deliver, bool offThread)
{
    auto done = std::make_shared<std::atomic<bool>>(false);
    m_jobs.push_back({receiver, done, std::move(deliver)});
    if (!offThread) {
        work();
        done->store(true, std::memory_order_release);
        QMetaObject::invokeMethod(this, &OrderedWork::deliverFinished, Qt::QueuedConnection);
        return;
    }
    m_pool.start([this, done, work = std::move(work)] {
        work();
        done->store(true, std::memory_order_release);
        // Posted to this object; the destructor waits for the pool, so it is still alive here.
        QMetaObject::invokeMethod(this, &OrderedWork::deliverFinished, Qt::QueuedConnection);
    });
}

// A delivery may destroy its receiver or hand in more work, so each job leaves the queue
// before it is delivered.
void OrderedWork::deliverFinished()
{
    while (!m_jobs.empty() && m_jobs.front().done->load(std::memory_order_acquire)) {
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        if (job.receiver)
            job.deliver();
    }
}

} // namespace platform
