// By touch alone: a tap on a title-bar button acts and puts up no tool tip (a finger has no
// hover), the back button in the title bar goes back where there is no back key, and a
// hovering mouse still gets the tool tip.
#include <QPointingDevice>
#include <QQmlContext>
#include <QQmlProperty>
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

// What the button's attached tool tip is asked to do, and the one shared tool tip itself.
QQmlProperty toolTipRequest(QQuickItem *button)
{
    return QQmlProperty(button, QStringLiteral("ToolTip.visible"), qmlContext(button));
}
QObject *sharedToolTip(QQuickItem *button)
{
    return QQmlProperty(button, QStringLiteral("ToolTip.toolTip"), qmlContext(button)).read().value<QObject *>();
}

// Counts every time the request turns on.
class RequestWatch : public QObject
{
    Q_OBJECT
public:
    explicit RequestWatch(QQuickItem *button) : m_request(toolTipRequest(button))
    {
        m_request.connectNotifySignal(this, SLOT(changed()));
    }
    int shown = 0;

private slots:
    void changed()
    {
        if (m_request.read().toBool())
            ++shown;
    }

private:
    QQmlProperty m_request;
};

} // namespace

class TouchTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<phone::AppWindow> m_window;
    QPointingDevice *m_finger = nullptr;

    void tapByTouch(QQuickItem *item)
    {
        const QPoint point = phone::AppWindow::centreOf(item);
        QTest::touchEvent(m_window->window(), m_finger).press(0, point);
        QTest::touchEvent(m_window->window(), m_finger).release(0, point);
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
    void cleanupTestCase() { m_window.reset(); }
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
        RequestWatch watch(button);
        tapByTouch(button);
        QTRY_VERIFY(add->popupOpen());
        QCOMPARE(watch.shown, 0);
        QVERIFY(!toolTipRequest(button).read().toBool());
        QObject *toolTip = sharedToolTip(button);
        QVERIFY(toolTip);
        QVERIFY(!toolTip->property("visible").toBool());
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
        RequestWatch watch(back);
        tapByTouch(back);
        QTRY_COMPARE(m_window->stack().currentKind(), below);
        QCOMPARE(watch.shown, 0);
    }

    void mouseHoverShowsToolTip()
    {
        ui::AddScreen *add = openAddScreen(addScreens.first().first, addScreens.first().second);
        QVERIFY(add);
        QQuickItem *button = m_window->find(QStringLiteral("instructionsButton"));
        QVERIFY(button);
        QTest::mouseMove(m_window->window(), phone::AppWindow::centreOf(button));
        QObject *toolTip = sharedToolTip(button);
        QVERIFY(toolTip);
        QTRY_VERIFY(button->property("hovered").toBool());
        QTRY_VERIFY(toolTipRequest(button).read().toBool());
        QTRY_VERIFY(toolTip->property("visible").toBool());
        QCOMPARE(toolTip->property("text").toString(), button->property("accessibleName").toString());
        QTest::mouseMove(m_window->window(), QPoint(1, m_window->window()->height() - 1));
        QTRY_VERIFY(!toolTip->property("visible").toBool());
    }
};

QTEST_MAIN(TouchTest)
#include "tst_touch.moc"
