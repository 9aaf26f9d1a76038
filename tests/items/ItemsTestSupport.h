#pragma once

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <memory>

#include "GOViews/BackPack.h"
#include "support/ScreenHarness.h"

namespace items_testing {

inline QString dataPath(const QString &relative)
{
    return QStringLiteral(VORANDEL_TEST_DATA "/items/") + relative;
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A fixture as the stand-in would serve it: picture addresses pointing at the stand-in.
inline QByteArray servedForm(const QByteArray &fixture, testing_support::ScreenHarness &harness)
{
    QByteArray bytes = fixture;
    return bytes.replace("{{HOST}}", harness.server().hostAndPort().toUtf8());
}

// What the inventory's 25 cells show as their names (the shown items' positions).
inline QStringList names(GOViews::BackPack &view)
{
    QStringList result;
    for (int k = 0; k < GOViews::BackPackCells::cellCount; ++k)
        result.append(view.cells()->nameAt(k));
    return result;
}

// The names of a page whose first `count` cells show the items from position `first`.
inline QStringList positions(int first, int count)
{
    QStringList result;
    for (int k = 0; k < GOViews::BackPackCells::cellCount; ++k)
        result.append(k < count ? QString::number(first + k) : QString());
    return result;
}

inline QByteArray packagedSchema()
{
    return readFile(QStringLiteral(":/assets/mySchema.xml"));
}

// Puts a loaded page into a window of its own, so that its pop-ups can open and it can be
// grabbed as a picture.
inline std::unique_ptr<QQuickWindow> showInWindow(QObject *page, QSize size = {360, 640})
{
    auto window = std::make_unique<QQuickWindow>();
    window->resize(size);
    auto *item = qobject_cast<QQuickItem *>(page);
    if (item) {
        item->setParentItem(window->contentItem());
        item->setSize(QSizeF(size));
    }
    window->show();
    return window;
}

// Saves a picture of the window when VORANDEL_SCREENSHOT_DIR is set (the docs' screenshots).
inline void saveScreenshot(QQuickWindow &window, const QString &name)
{
    const QString dir = qEnvironmentVariable("VORANDEL_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    window.grabWindow().save(dir + QLatin1Char('/') + name);
}

} // namespace items_testing
