// Child of tst_databasestates: inserts rows through the app's own connection, one after
// another, and prints each row number once SQLite has reported it done, until it is killed.
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "platform/AsyncConnection.h"

namespace {

QString rowText(int row)
{
    return QStringLiteral("row %1 %2").arg(row).arg(QString(200, QLatin1Char('x')));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 2)
        return 2;

    platform::AsyncConnection connection;
    int next = 1;
    std::function<void()> insertNext = [&] {
        const int row = next++;
        connection.execute(QStringLiteral("INSERT INTO users_rss (name, description, url) VALUES (?, ?, ?)"),
                           {rowText(row), QString::number(row), QStringLiteral("http://127.0.0.1:1/feed")},
                           [&, row](const QVariantList &) {
                               std::printf("%d\n", row);
                               std::fflush(stdout);
                               insertNext();
                           });
    };
    QObject::connect(&connection, &platform::AsyncConnection::opened, &connection, [&] {
        connection.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS users_rss "
                                          "(id INTEGER PRIMARY KEY, name TEXT, description TEXT, url TEXT)"),
                           {}, [&](const QVariantList &) { insertNext(); });
    });
    connection.openAsync(arguments.at(1));
    return application.exec();
}
