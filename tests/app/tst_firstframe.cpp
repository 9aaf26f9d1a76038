// The window's first frame is drawn before the controls exist (and before the database
// opens), with plain items only, and it is the main menu exactly as the real menu page draws
// it once they are built. The real window
// under Xvfb, drawn as the app draws it.
#include <QDir>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include "app/Shell.h"
#include "support/ScreenHarness.h"

using testing_support::ScreenHarness;

namespace {

QStringList controlsIn(QQuickItem *item)
{
    QStringList found;
    if (item->inherits("QQuickControl") || item->inherits("QQuickPopupItem"))
        found.append(QString::fromLatin1(item->metaObject()->className()));
    for (QQuickItem *child : item->childItems())
        found += controlsIn(child);
    return found;
}

} // namespace

class FirstFrameTest : public QObject
{
    Q_OBJECT

private slots:
    void firstFrameIsTheMenuWithoutControls_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("densityClass");
        QTest::addColumn<double>("fontScale");
        QTest::newRow("portrait") << false << 160 << 1.0;
        QTest::newRow("landscape, two columns") << true << 160 << 1.0;
        QTest::newRow("twice the text size, tiles grown") << false << 160 << 2.0;
        QTest::newRow("landscape, 240 dpi pictures, larger text") << true << 240 << 1.5;
    }

    void firstFrameIsTheMenuWithoutControls()
    {
        QFETCH(bool, landscape);
        QFETCH(int, densityClass);
        QFETCH(double, fontScale);
        QTemporaryDir storage;
        app::RunOptions options;
        options.storageDir = storage.path();
        options.settings = services::Settings::pointingAt(QStringLiteral("127.0.0.1:9"));
        options.landscape = landscape;
        options.densityClass = densityClass;
        options.fontScale = fontScale;
        app::Shell shell(options);
        QVERIFY(shell.load());
        QQuickWindow *window = shell.window();
        QCOMPARE(controlsIn(window->contentItem()), QStringList());
        // Seen as the first-frame options see it: the rest is built after this handler.
        QImage firstFrame;
        bool builtBeforeFirstFrame = true;
        bool databaseBeforeFirstFrame = true;
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
            builtBeforeFirstFrame = ScreenHarness::findItem(window->contentItem(), QStringLiteral("stackView"));
            databaseBeforeFirstFrame = shell.vorandel().conn();
            firstFrame = window->grabWindow();
        }, Qt::SingleShotConnection);
        QVERIFY(ScreenHarness::waitFor([&] { return !firstFrame.isNull(); }));
        QVERIFY(!builtBeforeFirstFrame);
        QVERIFY(!databaseBeforeFirstFrame);

        QQuickItem *stackView = nullptr;
        QVERIFY(ScreenHarness::waitFor([&] { return (stackView = ScreenHarness::findItem(window->contentItem(), QStringLiteral("stackView"))); }));
        QVERIFY(ScreenHarness::waitFor([stackView] { return !stackView->property("busy").toBool(); }));
        QVERIFY(ScreenHarness::waitFor([window] { return ScreenHarness::findItem(window->contentItem(), QStringLiteral("menuEntry0")); }));
        QVERIFY(shell.vorandel().conn());
        // The window is a plain one, so pop-ups get its text size from the app: the title
        // buttons' tool tip follows the font scale as the controls do.
        QQuickItem *about = ScreenHarness::findItem(window->contentItem(), QStringLiteral("navigationButton"));
        QVERIFY(about);
        QQmlExpression toolTipText(qmlContext(about), about, QStringLiteral("ToolTip.toolTip.font.pixelSize"));
        QCOMPARE(toolTipText.evaluate().toInt(), qRound(14 * fontScale));
        const QImage menu = window->grabWindow();
        if (menu != firstFrame) {
            const QString dir = QDir::temp().filePath(QStringLiteral("vorandel-firstframe"));
            QDir().mkpath(dir);
            firstFrame.save(dir + QStringLiteral("/first.png"));
            menu.save(dir + QStringLiteral("/menu.png"));
            QFAIL(qPrintable(QStringLiteral("the first frame and the menu differ; both are in ") + dir));
        }
    }

    // A tap on the first frame, before the controls exist, opens what it names once they do;
    // so does a press that began on it and ends on the real menu.
    void aTapOnTheFirstFrameIsActedOn_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("releaseOnTheMenu");
        QTest::addColumn<QString>("opened");
        QTest::newRow("news tile") << "firstFrameEntry0" << false << "viewsNews.NewsView";
        QTest::newRow("media tile") << "firstFrameEntry4" << false << "viewsMedia.MediaView";
        QTest::newRow("About button") << "firstFrameAbout" << false << "viewsTools.AboutView";
        QTest::newRow("statistics tile, released on the menu") << "firstFrameEntry1" << true << "viewsStats.StatsView";
        QTest::newRow("About button, released on the menu") << "firstFrameAbout" << true << "viewsTools.AboutView";
    }

    void aTapOnTheFirstFrameIsActedOn()
    {
        QFETCH(QString, target);
        QFETCH(bool, releaseOnTheMenu);
        QFETCH(QString, opened);
        QTemporaryDir storage;
        app::RunOptions options;
        options.storageDir = storage.path();
        options.settings = services::Settings::pointingAt(QStringLiteral("127.0.0.1:9"));
        app::Shell shell(options);
        QVERIFY(shell.load());
        QQuickWindow *window = shell.window();
        QPoint at;
        bool controlsBeforeTap = true;
        // Right after the first frame, before the controls are built after it.
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
            controlsBeforeTap = ScreenHarness::findItem(window->contentItem(), QStringLiteral("stackView"));
            QQuickItem *item = ScreenHarness::findItem(window->contentItem(), target);
            if (!item)
                return;
            at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
            if (releaseOnTheMenu)
                QTest::mousePress(window, Qt::LeftButton, {}, at);
            else
                QTest::mouseClick(window, Qt::LeftButton, {}, at);
        }, Qt::SingleShotConnection);
        QVERIFY(ScreenHarness::waitFor([&] { return !at.isNull(); }));
        QVERIFY(!controlsBeforeTap);
        if (releaseOnTheMenu) {
            QVERIFY(ScreenHarness::waitFor([window] { return ScreenHarness::findItem(window->contentItem(), QStringLiteral("menuEntry0")); }));
            QCOMPARE(shell.stack().currentKind(), QStringLiteral("viewsTools.MenuView"));
            QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        }
        QVERIFY(ScreenHarness::waitFor([&] { return shell.stack().currentKind() == opened; }));
        QCOMPARE(shell.stack().depth(), 2);
        // The first frame goes once the press is over.
        QVERIFY(ScreenHarness::waitFor([&] { return !ScreenHarness::findItem(window->contentItem(), target); }));
        QCOMPARE(shell.stack().depth(), 2);
    }

    void menuTilesHoldTheirArtAndTaglines_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<double>("fontScale");
        QTest::newRow("portrait") << false << 1.0;
        QTest::newRow("portrait, large text") << false << 1.5;
        QTest::newRow("portrait, twice the text size") << false << 2.0;
        QTest::newRow("landscape, twice the text size") << true << 2.0;
    }

    // However large the text, a tile's artwork reaches its bottom, and its tagline lies either
    // on one line in the picture, under the title's rule, or wholly under the picture, never
    // across its edge and over the picture's glyph.
    void menuTilesHoldTheirArtAndTaglines()
    {
        QFETCH(bool, landscape);
        QFETCH(double, fontScale);
        QTemporaryDir storage;
        app::RunOptions options;
        options.storageDir = storage.path();
        options.settings = services::Settings::pointingAt(QStringLiteral("127.0.0.1:9"));
        options.landscape = landscape;
        options.fontScale = fontScale;
        app::Shell shell(options);
        QVERIFY(shell.load());
        QQuickWindow *window = shell.window();
        QQuickItem *tile = nullptr;
        QVERIFY(ScreenHarness::waitFor([&] { return (tile = ScreenHarness::findItem(window->contentItem(), QStringLiteral("menuEntry0"))); }));
        QVERIFY(QQuickTest::qWaitForPolish(window));
        for (int i = 0; (tile = ScreenHarness::findItem(window->contentItem(), QStringLiteral("menuEntry%1").arg(i))); ++i) {
            const QString name = tile->objectName();
            QQuickItem *face = tile->property("contentItem").value<QQuickItem *>();
            QVERIFY(face);
            QQuickItem *picture = nullptr;
            QQuickItem *tagline = nullptr;
            qreal artBottom = 0;
            for (QQuickItem *child : face->childItems()) {
                if (child->inherits("QQuickImage"))
                    picture = child;
                if (child->inherits("QQuickText"))
                    tagline = child;
                if ((child->inherits("QQuickImage") || child->inherits("QQuickShaderEffectSource")) && child->isVisible())
                    artBottom = qMax(artBottom, child->y() + child->height());
            }
            QVERIFY2(picture && tagline, qPrintable(name));
            QVERIFY2(artBottom >= face->height() - 1,
                     qPrintable(QStringLiteral("%1: the art ends at %2 in a tile %3 high").arg(name).arg(artBottom).arg(face->height())));
            const qreal top = tagline->y();
            const qreal bottom = top + tagline->property("contentHeight").toReal();
            const bool inPicture = bottom <= picture->height() && tagline->property("lineCount").toInt() == 1;
            const bool underPicture = top >= picture->height();
            QVERIFY2(inPicture || underPicture,
                     qPrintable(QStringLiteral("%1: the tagline (%2 lines) runs from %3 to %4 across a picture %5 high")
                                    .arg(name).arg(tagline->property("lineCount").toInt()).arg(top).arg(bottom).arg(picture->height())));
            QVERIFY2(bottom <= face->height(), qPrintable(name));
        }
    }
};

int main(int argc, char **argv)
{
    // As the app starts: the window draws as it does there.
    app::prepareProcess(app::RunOptions{});
    QGuiApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    app::prepareApplication(app::RunOptions{});
    FirstFrameTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_firstframe.moc"
