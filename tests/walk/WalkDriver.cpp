#include "WalkDriver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <algorithm>

#include "app/ScreenStack.h"
#include "support/AccessibilityAudit.h"
#include "support/TextFormatAudit.h"

namespace walk {

WalkDriver::WalkDriver(QQuickWindow *window, app::ScreenStack &stack, QString screenshotDir)
    : m_window(window), m_stack(stack), m_dir(std::move(screenshotDir))
{
    QDir().mkpath(m_dir);
    static QPointingDevice *const touchScreen = QTest::createTouchDevice();
    m_touchScreen = touchScreen;
}

QQuickItem *WalkDriver::search(QQuickItem *root, const QString &objectName) const
{
    if (!root || !root->isVisible() || root->opacity() <= 0.0)
        return nullptr;
    if (root->objectName() == objectName)
        return root;
    // A web view's own items are the engine's (built without type information, see the audit).
    if (root->inherits("QQuickWebEngineView"))
        return nullptr;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = search(child, objectName))
            return found;
    }
    return nullptr;
}

QQuickItem *WalkDriver::find(const QString &objectName, int timeoutMs)
{
    QQuickItem *found = nullptr;
    waitFor([&] {
        found = search(m_window->contentItem(), objectName);
        return found != nullptr;
    }, timeoutMs);
    return found;
}

bool WalkDriver::exists(const QString &objectName)
{
    return search(m_window->contentItem(), objectName) != nullptr;
}

// Scrolls the nearest enclosing list or flickable so that `item` lies inside it, as a person
// scrolls before tapping.
static void scrollIntoView(QQuickItem *item)
{
    for (QQuickItem *p = item->parentItem(); p; p = p->parentItem()) {
        if (!p->inherits("QQuickFlickable"))
            continue;
        QQuickItem *content = p->property("contentItem").value<QQuickItem *>();
        if (!content)
            return;
        const QPointF top = item->mapToItem(content, QPointF(0, 0));
        const qreal viewTop = p->property("contentY").toReal();
        const qreal viewHeight = p->height();
        if (top.y() < viewTop || top.y() + item->height() > viewTop + viewHeight) {
            const qreal maxY = qMax<qreal>(0, p->property("contentHeight").toReal() - viewHeight);
            p->setProperty("contentY", qBound<qreal>(0, top.y() - viewHeight / 3, maxY));
            QTest::qWait(80);
        }
        return;
    }
}

void WalkDriver::scrollToEnd(const QString &objectName)
{
    QQuickItem *list = find(objectName, 2000);
    if (!list || !list->inherits("QQuickFlickable"))
        return;
    const qreal end = list->property("contentHeight").toReal() - list->height();
    list->setProperty("contentY", qMax<qreal>(0, end) + list->property("originY").toReal());
    QQuickTest::qWaitForPolish(m_window);
}

std::optional<QPoint> WalkDriver::reachableCentre(QQuickItem *item)
{
    if (!item)
        return std::nullopt;
    // A list lays itself out over a few frames (more on a busy machine): scroll again until the
    // item has come into view, and tap where it is then, not where it was a moment ago.
    QPointF centre;
    const QRectF windowArea(0, 0, m_window->width(), m_window->height());
    const bool inView = waitFor([&] {
        scrollIntoView(item);
        QQuickTest::qWaitForPolish(m_window);
        centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        return windowArea.contains(centre);
    }, 3000);
    // A control laid out off the window cannot be tapped by a person either.
    if (!inView) {
        qWarning("walk: %s lies outside the window at (%.0f, %.0f)", qPrintable(item->objectName()), centre.x(),
                 centre.y());
        return std::nullopt;
    }
    return centre.toPoint();
}

void WalkDriver::click(QPoint at)
{
    if (m_touchInput) {
        QTest::touchEvent(m_window, m_touchScreen).press(0, at, m_window);
        QTest::touchEvent(m_window, m_touchScreen).release(0, at, m_window);
    } else {
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, at);
    }
}

bool WalkDriver::tapItem(QQuickItem *item)
{
    const std::optional<QPoint> centre = reachableCentre(item);
    if (!centre)
        return false;
    click(*centre);
    settle();
    return true;
}

bool WalkDriver::flick(const QString &objectName, qreal distance)
{
    QQuickItem *list = find(objectName);
    if (!list)
        return false;
    const QRectF area = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()))
                            .intersected(QRectF(0, 0, m_window->width(), m_window->height()));
    if (area.height() < distance / 2)
        return false;
    // From low in the list upwards, in even steps a frame apart, as fast as a flick goes.
    const qreal x = area.center().x();
    const qreal startY = area.bottom() - area.height() / 8;
    const qreal endY = qMax(area.top() + 1, startY - distance);
    const int steps = 8;
    QTest::touchEvent(m_window, m_touchScreen).press(0, QPointF(x, startY).toPoint(), m_window);
    for (int i = 1; i <= steps; ++i) {
        QTest::qWait(16); // the finger's pace: a flick's speed is distance over time
        const qreal y = startY + (endY - startY) * i / steps;
        QTest::touchEvent(m_window, m_touchScreen).move(0, QPointF(x, y).toPoint(), m_window);
    }
    QTest::touchEvent(m_window, m_touchScreen).release(0, QPointF(x, endY).toPoint(), m_window);
    return true;
}

bool WalkDriver::waitUntilStill(const QString &objectName)
{
    return waitFor([&] {
        QQuickItem *list = find(objectName, 200);
        return list && !list->property("moving").toBool() && !list->property("flicking").toBool();
    });
}

QQuickItem *WalkDriver::visibleWebView()
{
    QQuickItem *surface = nullptr;
    waitFor([&] {
        const QList<QQuickItem *> items = m_window->contentItem()->childItems();
        for (QQuickItem *item : items) {
            if (item->inherits("QQuickWebEngineView") && item->isVisible() && item->width() > 0)
                surface = item;
        }
        return surface != nullptr;
    });
    return surface;
}

bool WalkDriver::tapInsideWebView()
{
    QQuickItem *surface = visibleWebView();
    if (!surface)
        return false;
    const QPointF centre = surface->mapToScene(QPointF(surface->width() / 2, surface->height() / 2));
    click(centre.toPoint());
    return waitFor([&] {
        QQuickItem *focus = m_window->activeFocusItem();
        return focus && (focus == surface || surface->isAncestorOf(focus));
    });
}

// Whether the picture holds more than one colour (a page drawn, not its empty background).
static bool showsSomething(const QImage &picture)
{
    if (picture.isNull())
        return false;
    const QRgb first = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); y += 4) {
        for (int x = 0; x < picture.width(); x += 4) {
            if (picture.pixel(x, y) != first)
                return true;
        }
    }
    return false;
}

bool WalkDriver::waitForWebPage()
{
    QQuickItem *view = visibleWebView();
    if (!view)
        return false;
    return waitFor([&] {
        if (view->property("loading").toBool())
            return false;
        const QImage shot = m_window->grabWindow();
        const qreal ratio = shot.width() / qMax<qreal>(1, m_window->width());
        const QRectF area = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
        const QRect pixels = QRectF(area.topLeft() * ratio, area.size() * ratio).toAlignedRect() & shot.rect();
        return showsSomething(shot.copy(pixels));
    }, 15000);
}

bool WalkDriver::tap(const QString &objectName)
{
    return tapItem(find(objectName));
}

bool WalkDriver::type(const QString &objectName, const QString &text)
{
    QQuickItem *field = find(objectName);
    if (!field || !tapItem(field))
        return false;
    field->forceActiveFocus();
    // Replace what the field holds, as a person selecting all and typing would.
    QTest::keyClick(m_window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_window, Qt::Key_Backspace);
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, m_window, Qt::Key_unknown, ch, Qt::NoModifier);
    settle();
    return true;
}

void WalkDriver::pressKey(Qt::Key key)
{
    QTest::keyClick(m_window, key);
    settle();
}

bool WalkDriver::closePopUp(const QString &button, const QString &content)
{
    if (!tap(button) || !waitFor([&] { return !exists(content); }))
        return false;
    QTest::qWait(300); // the fade runs on after the content is hidden
    return true;
}

bool WalkDriver::openScreenMenu()
{
    pressKey(Qt::Key_Menu);
    return waitFor([&] {
        QQuickItem *panel = search(m_window->contentItem(), QStringLiteral("screenMenuPanel"));
        return panel && panel->parentItem() && panel->opacity() > 0
            && qFuzzyCompare(panel->y() + panel->height(), panel->parentItem()->height());
    });
}

bool WalkDriver::waitForScreen(const QString &kind, int timeoutMs)
{
    return waitFor([&] {
        if (m_stack.currentKind() != kind)
            return false;
        QQuickItem *stackView = search(m_window->contentItem(), QStringLiteral("stackView"));
        return stackView && !stackView->property("busy").toBool();
    }, timeoutMs);
}

bool WalkDriver::waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(20);
    }
    return true;
}

QString WalkDriver::titleText()
{
    return text(QStringLiteral("titleText"));
}

QString WalkDriver::text(const QString &objectName)
{
    QQuickItem *item = find(objectName, 2000);
    return item ? item->property("text").toString() : QString();
}

int WalkDriver::count(const QString &objectName)
{
    QQuickItem *item = find(objectName, 2000);
    return item ? item->property("count").toInt() : -1;
}

// Whether a picture on screen is still on its way (Image.Loading).
static bool pictureLoading(const QQuickItem *root)
{
    if (!root->isVisible())
        return false;
    if (root->inherits("QQuickImageBase") && root->property("status").toInt() == 2)
        return true;
    const QList<QQuickItem *> children = root->childItems();
    return std::any_of(children.begin(), children.end(), [](const QQuickItem *child) { return pictureLoading(child); });
}

// Whether a pop-up (or its dimmed backdrop) is fading in or out: the window takes no tap meant
// for the page until it is done.
static bool popUpFading(const QQuickItem *root)
{
    for (const QQuickItem *child : root->childItems()) {
        if (child->inherits("QQuickOverlay")) {
            const QList<QQuickItem *> layers = child->childItems();
            return std::any_of(layers.begin(), layers.end(), [](const QQuickItem *layer) {
                return layer->isVisible() && layer->opacity() > 0.0 && layer->opacity() < 1.0;
            });
        }
    }
    return false;
}

QString WalkDriver::screenshot(const QString &name)
{
    settle();
    // Every picture on screen in place (or failed), no pop-up half faded, and drawn so.
    if (waitFor([&] { return !pictureLoading(m_window->contentItem()) && !popUpFading(m_window->contentItem()); }, 3000))
        settle();
    const QString path = QStringLiteral("%1/%2-%3.png").arg(m_dir).arg(++m_shots, 2, 10, QLatin1Char('0')).arg(name);
    m_window->grabWindow().save(path);
    const QString shot = QFileInfo(path).fileName();
    for (const QString &problem : testing_support::accessibilityProblems(m_window->contentItem()))
        m_problems.append(shot + QLatin1String(": ") + problem);
    for (const QString &problem : testing_support::clippedTexts(m_window->contentItem()))
        m_problems.append(shot + QLatin1String(": ") + problem);
    for (const QString &problem : testing_support::markupTexts(m_window->contentItem()))
        m_problems.append(shot + QLatin1String(": ") + problem);
    for (const QString &problem : testing_support::textsSmallerThan(m_window->contentItem(), m_smallestText))
        m_problems.append(shot + QLatin1String(": ") + problem);
    return path;
}

void WalkDriver::settle()
{
    QTest::qWait(60);
}

} // namespace walk
