#pragma once
// Small helpers every benchmark folder shares: reading a fixture, spinning the event loop until
// something holds, and scaling the packaged schema.
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QTimer>
#include <functional>

namespace bench {

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// Lets events arrive until `done` holds; a heartbeat keeps the loop waking.
inline bool spinUntil(const std::function<bool()> &done, int timeoutMs = 120000)
{
    QTimer heartbeat;
    heartbeat.start(20);
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// A schema's items repeated `copies` times, each copy with its own defindex values.
inline QByteArray scaledSchema(const QByteArray &real, int copies)
{
    if (copies == 1)
        return real;
    const qsizetype open = real.indexOf("<items>") + qsizetype(sizeof "<items>" - 1);
    const qsizetype close = real.indexOf("</items>");
    const QString items = QString::fromUtf8(real.mid(open, close - open));
    static const QRegularExpression defindex(QStringLiteral("<defindex>(\\d+)</defindex>"));
    QByteArray all;
    for (int copy = 0; copy < copies; ++copy) {
        QString shifted;
        qsizetype last = 0;
        for (const QRegularExpressionMatch &match : defindex.globalMatch(items)) {
            shifted += QStringView(items).mid(last, match.capturedStart() - last);
            shifted += QStringLiteral("<defindex>%1</defindex>").arg(match.captured(1).toLongLong() + copy * 1000000LL);
            last = match.capturedEnd();
        }
        shifted += QStringView(items).mid(last);
        all += shifted.toUtf8();
    }
    return real.left(open) + all + real.mid(close);
}

} // namespace bench
