#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <optional>

class QPointingDevice;

namespace app { class ScreenStack; }

namespace walk {

// Drives the app's window the way a person does: finds controls by object name and sends
// real mouse (or, with touch input on, touch screen) and key events to their centres.
class WalkDriver
{
public:
    WalkDriver(QQuickWindow *window, app::ScreenStack &stack, QString screenshotDir);

    // The first visible item with this object name, waiting up to `timeoutMs` for it.
    QQuickItem *find(const QString &objectName, int timeoutMs = 5000);
    bool exists(const QString &objectName);
    bool tap(const QString &objectName);
    // Scrolls the list (or flickable) to its end, as far as its content reaches now.
    void scrollToEnd(const QString &objectName);
    // Taps, types and taps inside web views with a finger on a touch screen instead of the mouse.
    void setTouchInput(bool touch) { m_touchInput = touch; }
    bool touchInput() const { return m_touchInput; }
    // Moves a finger up over the list by `distance` (layout units) and lifts it while it moves,
    // as a person flicks; false when the list is not on screen. The list then glides on.
    bool flick(const QString &objectName, qreal distance);
    // Waits until the list has come to rest after a flick.
    bool waitUntilStill(const QString &objectName);
    bool tapItem(QQuickItem *item);
    bool type(const QString &objectName, const QString &text);
    void pressKey(Qt::Key key);
    void back() { pressKey(Qt::Key_Escape); }
    // Taps the middle of the web view over the screen and waits until it has the keyboard
    // focus, as it takes it from a person's tap; false when there is no web view.
    bool tapInsideWebView();
    // Waits until the web view on screen has loaded its page and drawn some of it.
    bool waitForWebPage();
    // Taps `button` of a pop-up and waits until `content` (an item inside it) is gone and the
    // pop-up's closing fade has ended.
    bool closePopUp(const QString &button, const QString &content);
    // Presses the menu key and waits until the screen menu has slid fully in.
    bool openScreenMenu();
    // Waits until the stack shows `kind` and the page transition has ended.
    bool waitForScreen(const QString &kind, int timeoutMs = 8000);
    bool waitFor(const std::function<bool()> &done, int timeoutMs = 8000);
    QString titleText();
    QString text(const QString &objectName);
    int count(const QString &objectName);
    // Saves the window as <dir>/<nn>-<name>.png and returns the path. The screen is audited
    // at the same moment: controls without an accessible name or role, texts cut or overlapping.
    QString screenshot(const QString &name);
    // What the audits found, each line prefixed with the screenshot's name.
    QStringList layoutProblems() const { return m_problems; }
    // The theme's smallest text size in this layout: no text may be drawn smaller.
    void setSmallestTextSize(int pixels) { m_smallestText = pixels; }

private:
    QQuickItem *search(QQuickItem *root, const QString &objectName) const;
    void settle();
    QQuickItem *visibleWebView();
    // Where a person would put a finger on `item`: its centre once scrolled into the window.
    std::optional<QPoint> reachableCentre(QQuickItem *item);
    void click(QPoint at);

    QPointingDevice *m_touchScreen = nullptr;
    bool m_touchInput = false;

    QPointer<QQuickWindow> m_window;
    app::ScreenStack &m_stack;
    QString m_dir;
    int m_shots = 0;
    QStringList m_problems;
    int m_smallestText = 0;
};

} // namespace walk
