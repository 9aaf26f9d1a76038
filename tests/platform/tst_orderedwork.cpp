#include <QPointer>
#include <QSemaphore>
#include <QTest>
#include <QThread>

#include "platform/OrderedWork.h"

using platform::OrderedWork;

class TestOrderedWork : public QObject
{
    Q_OBJECT

private slots:
    // The second job finishes first (the first waits for it), yet is delivered second; the
    // third, run at once on the calling thread, still waits for both.
    void resultsComeInTheOrderWorkWasHandedIn()
    {
        OrderedWork work;
        QObject receiver;
        QSemaphore secondDone;
        QStringList delivered;
        Qt::HANDLE uiThread = QThread::currentThreadId();
        bool onUiThread = true;
        const auto note = [&](QString &&name) {
            onUiThread = onUiThread && QThread::currentThreadId() == uiThread;
            delivered.append(name);
        };
        work.run<QString>(&receiver, [&secondDone] {
            secondDone.acquire();
            return QStringLiteral("first");
        }, note);
        work.run<QString>(&receiver, [&secondDone] {
            secondDone.release();
            return QStringLiteral("second");
        }, note);
        work.run<QString>(&receiver, [] { return QStringLiteral("third"); }, note, false);
        QVERIFY(delivered.isEmpty());
        QVERIFY(!work.isIdle());
        QTRY_VERIFY_WITH_TIMEOUT(work.isIdle(), 10000);
        QCOMPARE(delivered, (QStringList{"first", "second", "third"}));
        QVERIFY(onUiThread);
    }

    // A receiver gone before its result is skipped; a delivery may destroy its receiver and
    // hand in more work.
    void goneReceiversAreSkippedAndDeliveriesMayHandInWork()
    {
        OrderedWork work;
        auto *gone = new QObject;
        auto *destroyedByDelivery = new QObject;
        QPointer<QObject> guard(destroyedByDelivery);
        QObject receiver;
        QList<int> delivered;
        work.run<int>(gone, [] { return 1; }, [&](int &&n) { delivered.append(n); });
        work.run<int>(destroyedByDelivery, [] { return 2; }, [&](int &&n) {
            delivered.append(n);
            delete destroyedByDelivery;
            work.run<int>(&receiver, [] { return 4; }, [&](int &&m) { delivered.append(m); });
        });
        work.run<int>(&receiver, [] { return 3; }, [&](int &&n) { delivered.append(n); });
        delete gone;
        QTRY_VERIFY_WITH_TIMEOUT(work.isIdle(), 10000);
        QCOMPARE(delivered, (QList<int>{2, 3, 4}));
        QVERIFY(guard.isNull());
    }

    // Destroying the worker waits for running work and delivers nothing.
    void destructionWaitsAndDeliversNothing()
    {
        int delivered = 0;
        std::atomic<bool> ran{false};
        QObject receiver;
        {
            OrderedWork work;
            QSemaphore started;
            work.run<int>(&receiver, [&] {
                started.release();
                ran = true;
                return 1;
            }, [&](int &&) { ++delivered; });
            started.acquire();
        }
        QVERIFY(ran);
        QCoreApplication::processEvents();
        QCOMPARE(delivered, 0);
    }
};

QTEST_GUILESS_MAIN(TestOrderedWork)
#include "tst_orderedwork.moc"
