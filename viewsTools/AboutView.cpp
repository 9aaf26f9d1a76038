#include "viewsTools/AboutView.h"

#include <QCoreApplication>
#include <QFile>

namespace viewsTools {

namespace {

QString readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

AboutView::AboutView(ui::AppContext &context, const QVariant &record)
    : ui::Screen(context, record)
{
    setTitle(QStringLiteral("About"));
}

QString AboutView::version() const
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral(VORANDEL_VERSION) : version;
}

QVariantList AboutView::licences() const
{
    struct Bundled
    {
        const char *name;
        const char *use;
        const char *package;
    };
    static constexpr Bundled bundled[] = {
        {"Bebas Neue", "titles and figures", "fonts-bebas-neue"},
        {"League Spartan", "captions", "fonts-league-spartan"},
        {"Roboto", "text, regular and bold", "fonts-roboto-unhinted"},
        {"Material Design Icons", "icons", "fonts-materialdesignicons-webfont"},
    };
    QVariantList result;
    for (const Bundled &item : bundled) {
        const QString package = QString::fromUtf8(item.package);
        result.append(QVariantMap{
            {QStringLiteral("name"), QString::fromUtf8(item.name)},
            {QStringLiteral("use"), QString::fromUtf8(item.use)},
            {QStringLiteral("text"), readResource(QStringLiteral(":/assets/licenses/%1.txt").arg(package))},
        });
    }
    return result;
}

} // namespace viewsTools
