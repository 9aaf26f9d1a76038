#pragma once

#include <QStringList>

class QQuickItem;

namespace testing_support {

// Every visible, enabled control below `root` that assistive tools could not name or tell
// apart: buttons (tabs, menu entries and delegates included), text inputs, items driven by a
// MouseArea or TapHandler, lists and their rows. Each entry names the item (object name or
// type, and its text) and says what is missing. Switches Qt's accessibility on first, as a
// screen reader does, so controls report their roles; a control's text does not become its
// name that way in Qt 6.4, so every control needs an Accessible.name.
QStringList accessibilityProblems(QQuickItem *root);

// Every visible text below `root` that cannot be read whole: wider or taller than its box
// while it neither elides nor wraps, drawn elided (unless it declares `mayElide: true`, a
// title of any length from outside), a control's own text (a button's, a menu entry's, a
// tab's) drawn cut, drawn over a sibling text, or running out of the list row, pop-up or
// clipping item that holds it. Scrolling content is not clipped.
QStringList clippedTexts(QQuickItem *root);

} // namespace testing_support
