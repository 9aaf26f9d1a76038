#pragma once

#include <QStringList>

class QQuickItem;

namespace testing_support {

// Every text below `root` that would read its text as markup: a Text or TextEdit whose
// textFormat is not PlainText. Text from a reply, a file or the database must never be read
// as markup (an <img> in it would fetch from any host). Let through: a text that declares
// `ownMarkup: true` (the app's own words, written with markup), and a control's own label
// (a button's, a tab's, a menu entry's), a field's placeholder or a tool tip as long as it
// holds no markup, since those show the app's own words. Hidden texts are checked too: they parse their text all the same.
QStringList markupTexts(QQuickItem *root);

// Every visible text below `root` drawn smaller than `smallestPixelSize` (the theme's smallest
// size at the layout's font scale), shrunk to fit or set that small.
QStringList textsSmallerThan(QQuickItem *root, int smallestPixelSize);

// The texts below `root`, visible ones only, that hold `needle` as they show it.
QStringList textsShowing(QQuickItem *root, const QString &needle);

} // namespace testing_support
