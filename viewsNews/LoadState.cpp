#include "viewsNews/LoadState.h"

namespace viewsNews {

QString couldNotLoadText(const QString &subject, int status)
{
    QString reason;
    if (status <= 0)
        reason = QStringLiteral("no connection");
    else if (status >= 200 && status <= 299)
        reason = QStringLiteral("the reply could not be read");
    else
        reason = QStringLiteral("the server answered ") + QString::number(status);
    return QStringLiteral("Could not load ") + subject + QStringLiteral(": ") + reason + QLatin1Char('.');
}

} // namespace viewsNews
