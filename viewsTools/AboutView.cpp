#include "viewsTools/AboutView.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "viewsTools/LicenceNotice.h"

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
        const LicenceNotice notice =
            readCopyrightFile(readResource(QStringLiteral(":/assets/licenses/%1.txt").arg(package)));
        QStringList paragraphs = notice.paragraphs;
        if (paragraphs.isEmpty() && !notice.licenceReference.isEmpty()) {
            // Only a common licence's name: its text is bundled beside the copyright files.
            const QString common = QStringLiteral(":/assets/licenses/common/%1")
                                       .arg(QFileInfo(notice.licenceReference).fileName());
            paragraphs = licenceParagraphs(readResource(common).split(QLatin1Char('\n')), false);
        }
        result.append(QVariantMap{
            {QStringLiteral("name"), QString::fromUtf8(item.name)},
            {QStringLiteral("use"), QString::fromUtf8(item.use)},
            {QStringLiteral("authors"), notice.authors.join(QLatin1Char('\n'))},
            {QStringLiteral("licence"), licenceTitle(notice.licenceName)},
            {QStringLiteral("text"), paragraphs.join(QStringLiteral("\n\n"))},
        });
    }
    return result;
}

} // namespace viewsTools
