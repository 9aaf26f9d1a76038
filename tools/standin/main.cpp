// vorandel-standin --data DIR [--port N]: serves DIR as the stand-in for Steam and YouTube on
// 127.0.0.1, prints the port on the first line of its output and runs until SIGINT or SIGTERM.

#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include <csignal>
#include <cstdio>
#include <pthread.h>

#include "tools/standin/StandInServer.h"

namespace {

int usage()
{
    std::fprintf(stderr, "usage: vorandel-standin --data DIR [--port N]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QString dataDir;
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--data" && i + 1 < argc) {
            dataDir = QString::fromLocal8Bit(argv[++i]);
        } else if (arg == "--port" && i + 1 < argc) {
            bool ok = false;
            port = QByteArray(argv[++i]).toInt(&ok);
            if (!ok || port < 0 || port > 65535)
                return usage();
        } else {
            return usage();
        }
    }
    if (dataDir.isEmpty())
        return usage();
    if (!QFileInfo(dataDir).isDir()) {
        std::fprintf(stderr, "vorandel-standin: %s is not a directory\n", qPrintable(dataDir));
        return 1;
    }

    // Block the stop signals before the server's threads exist, so only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    standin::StandInServer server(dataDir);
    if (!server.start(quint16(port))) {
        std::fprintf(stderr, "vorandel-standin: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("%u\n", unsigned(server.port()));
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    server.stop();
    return 0;
}
