// By touch alone: a tap on a title-bar button acts and puts up no tool tip (a finger has no
// hover), the back button in the title bar goes back where there is no back key, and a
// hovering mouse still gets the tool tip.
#include <QPointingDevice>
#include <QQmlContext>
#include <QPointer>
#include <QQmlProperty>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include "phone/AppWindow.h"
#include "ui/AddScreen.h"

using testing_support::ScreenHarness;

namespace {

// The add screens, each over the screen it adds to.
const QList<QPair<QString, QString>> addScreens{
    {QStringLiteral("viewsStats.StatsView"), QStringLiteral("viewsStats.AddProfileView")},
    {QStringLiteral("viewsTools.GroupsView"), QStringLiteral("viewsTools.AddGroup")},
    {QStringLiteral("viewsNews.NewsView"), QStringLiteral("viewsNews.AddFeedView")},
};

// The one tool tip that every control's attached ToolTip shows.
QObject *sharedToolTip(QQuickItem *button)
{
    return QQmlProperty(button, QStringLiteral("ToolTip.toolTip"), qmlContext(button)).read().value<QObject *>();
}

// Counts each time the shared tool tip comes up. The button's tool tip then comes up as soon
// as it is asked for (no delay), so a tool tip asked for at any moment of a tap is counted.
class ToolTipWatch : public QObject
{
    Q_OBJECT
public:
    explicit ToolTipWatch(QQuickItem *button) : m_toolTip(sharedToolTip(button))
    {
        QQmlProperty(button, QStringLiteral("ToolTip.delay"), qmlContext(button)).write(0);
        if (m_toolTip)
            connect(m_toolTip, SIGNAL(visibleChanged()), this, SLOT(changed()));
    }
    bool valid() const { return m_toolTip; }
    bool visible() const { return m_toolTip && m_toolTip->property("visible").toBool(); }
    int shown = 0;

private slots:
    void changed()
    {
        if (visible())
            ++shown;
    }

private:
    QPointer<QObject> m_toolTip;
};

} // namespace

class TouchTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<phone::AppWindow> m_window;
    QPointingDevice *m_finger = nullptr;

    // As a finger taps: down for a few frames (a tenth of a second is six), then up.
    bool tapByTouch(QQuickItem *item)
    {
        QQuickWindow *window = m_window->window();
        const QPoint point = phone::AppWindow::centreOf(item);
        // Counted on the GUI thread, where each frame begins (and where a press turns into a hover).
        QSignalSpy frames(window, &QQuickWindow::afterAnimating);
        QTest::touchEvent(window, m_finger).press(0, point);
        bool framed = true;
        while (framed && frames.count() < 6) {
            window->update();
            framed = frames.wait();
        }
        QTest::touchEvent(window, m_finger).release(0, point);
        return framed;
    }

    ui::AddScreen *openAddScreen(const QString &below, const QString &kind)
    {
        m_window->stack().push(below);
        m_window->stack().push(kind);
        if (!m_window->settled())
            return nullptr;
        return qobject_cast<ui::AddScreen *>(m_window->stack().current());
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        m_finger = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
        m_window = std::make_unique<phone::AppWindow>();
        QVERIFY(m_window->ready());
        // Where the mouse was last: off every control.
        QTest::mouseMove(m_window->window(), QPoint(1, m_window->window()->height() - 1));
    }
    void cleanupTestCase()
    {
        QVERIFY(m_window->settled()); // no page still being made when the engine goes
        m_window.reset();
    }
    void cleanup() { m_window->stack().popToFirst(); }

    void tapActsWithoutToolTip_data()
    {
        QTest::addColumn<QString>("below");
        QTest::addColumn<QString>("kind");
        for (const auto &[below, kind] : addScreens)
            QTest::newRow(qPrintable(kind)) << below << kind;
    }
    void tapActsWithoutToolTip()
    {
        QFETCH(QString, below);
        QFETCH(QString, kind);
        ui::AddScreen *add = openAddScreen(below, kind);
        QVERIFY(add);
        QQuickItem *button = m_window->find(QStringLiteral("instructionsButton"));
        QVERIFY(button);
        ToolTipWatch watch(button);
        QVERIFY(watch.valid());
        QVERIFY(tapByTouch(button));
        QTRY_VERIFY(add->popupOpen());
        QCOMPARE(watch.shown, 0);
        QVERIFY(!watch.visible());
        add->closePopUp();
    }

    // The title bar's back button is the way back where the device has no back key.
    void backButtonByTouch_data() { tapActsWithoutToolTip_data(); }
    void backButtonByTouch()
    {
        QFETCH(QString, below);
        QFETCH(QString, kind);
        QVERIFY(openAddScreen(below, kind));
        QQuickItem *back = m_window->find(QStringLiteral("navigationButton"));
        QVERIFY(back);
        ToolTipWatch watch(back);
        QVERIFY(tapByTouch(back));
        QTRY_COMPARE(m_window->stack().currentKind(), below);
        QCOMPARE(watch.shown, 0);
    }

    // A flick scrolls the list and opens nothing.
    void flickScrollsTheList()
    {
        m_window->stack().push(QStringLiteral("viewsMedia.MediaView"));
        QVERIFY(m_window->settled());
        QVERIFY(QMetaObject::invokeMethod(m_window->stack().current(), "openMedia", Q_ARG(int, 0)));
        QCOMPARE(m_window->stack().currentKind(), QStringLiteral("viewsMedia.OfficialVideos"));
        QVERIFY(m_window->settled());
        QQuickItem *list = nullptr;
        QTRY_VERIFY((list = m_window->find(QStringLiteral("myList"))) != nullptr
                    && list->property("contentHeight").toReal() > list->height() + 40);
        QVERIFY(m_window->settled());
        QQuickWindow *window = m_window->window();
        QPoint point = phone::AppWindow::centreOf(list);
        QTest::touchEvent(window, m_finger).press(0, point);
        for (int step = 0; step < 10; ++step) {
            point.ry() -= 25;
            QTest::touchEvent(window, m_finger).move(0, point);
        }
        QTest::touchEvent(window, m_finger).release(0, point);
        QTRY_VERIFY(!list->property("moving").toBool());
        QVERIFY(list->property("contentY").toReal() - list->property("originY").toReal() > 40);
        QCOMPARE(m_window->stack().currentKind(), QStringLiteral("viewsMedia.OfficialVideos"));
    }

    void mouseHoverShowsToolTip()
    {
        ui::AddScreen *add = openAddScreen(addScreens.first().first, addScreens.first().second);
        QVERIFY(add);
        QQuickItem *button = m_window->find(QStringLiteral("instructionsButton"));
        QVERIFY(button);
        QObject *toolTip = sharedToolTip(button);
        QVERIFY(toolTip);
        // A mouse that comes to rest on the button: one move can land before a busy machine has
        // delivered the page's first hover update, so it keeps moving over it until the tip shows.
        const QPoint centre = phone::AppWindow::centreOf(button);
        QTRY_VERIFY((QTest::mouseMove(m_window->window(), centre + QPoint(1, 0)),
                     QTest::mouseMove(m_window->window(), centre), toolTip->property("visible").toBool()));
        QCOMPARE(toolTip->property("text").toString(), button->property("accessibleName").toString());
        QTest::mouseMove(m_window->window(), QPoint(1, m_window->window()->height() - 1));
        QTRY_VERIFY(!toolTip->property("visible").toBool());
    }
};

QTEST_MAIN(TouchTest)
#include "tst_touch.moc"
