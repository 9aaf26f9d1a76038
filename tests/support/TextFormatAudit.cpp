#include "support/TextFormatAudit.h"

#include <QFont>
#include <QJSValue>
#include <QQmlEngine>
#include <QQuickItem>

namespace testing_support {

namespace {

// Text.PlainText and TextEdit.PlainText are both 0.
constexpr int plainText = 0;

bool isTextItem(const QQuickItem *item)
{
    return item->inherits("QQuickText") || item->inherits("QQuickTextEdit");
}

// The label a control (button, tab, menu entry, delegate) draws from its own `text`, a text
// field's placeholder, or a tool tip's text (a button's name).
bool isControlLabel(const QQuickItem *item)
{
    const QQuickItem *parent = item->parentItem();
    const bool toolTip = parent && parent->inherits("QQuickPopupItem") && parent->parent()
                         && parent->parent()->inherits("QQuickToolTip");
    return (parent && parent->inherits("QQuickIconLabel")) || item->inherits("QQuickPlaceholderText") || toolTip;
}

bool mayHoldMarkup(const QString &text)
{
    return text.contains(QLatin1Char('<')) || text.contains(QLatin1Char('&'));
}

QString describe(const QQuickItem *item)
{
    QString name = item->objectName();
    for (const QQuickItem *up = item->parentItem(); name.isEmpty() && up; up = up->parentItem())
        name = up->objectName().isEmpty() ? QString() : QStringLiteral("a text in ") + up->objectName();
    const QString text = item->property("text").toString().simplified();
    return QStringLiteral("%1 (%2) \"%3\"")
        .arg(name.isEmpty() ? QStringLiteral("a text") : name,
             QString::fromLatin1(item->metaObject()->className()), text.left(60));
}

void collectMarkup(QQuickItem *item, QStringList &problems)
{
    if (isTextItem(item) && item->property("textFormat").toInt() != plainText
        && !item->property("ownMarkup").toBool()) {
        const bool controlLabel = isControlLabel(item);
        if (!controlLabel || mayHoldMarkup(item->property("text").toString()))
            problems.append(QStringLiteral("%1: reads its text as markup (textFormat %2)")
                                .arg(describe(item))
                                .arg(item->property("textFormat").toInt()));
    }
    for (QQuickItem *child : item->childItems())
        collectMarkup(child, problems);
}

// The size a text is drawn at: its font's, or smaller where it shrinks to fit.
int drawnPixelSize(const QQuickItem *text)
{
    // A control's own label is made in C++ and cannot give its fontInfo; it never shrinks.
    if (!qmlEngine(text))
        return qvariant_cast<QFont>(text->property("font")).pixelSize();
    const QVariant info = text->property("fontInfo");
    const int shown = info.canConvert<QJSValue>() ? info.value<QJSValue>().property(QStringLiteral("pixelSize")).toInt()
                                                  : info.toMap().value(QStringLiteral("pixelSize")).toInt();
    return shown > 0 ? shown : qvariant_cast<QFont>(text->property("font")).pixelSize();
}

void collectSmall(QQuickItem *item, int smallest, QStringList &problems)
{
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty()) {
        const int drawn = drawnPixelSize(item);
        if (drawn > 0 && drawn < smallest)
            problems.append(QStringLiteral("%1: drawn at %2 px, under the smallest size %3 px")
                                .arg(describe(item)).arg(drawn).arg(smallest));
    }
    for (QQuickItem *child : item->childItems())
        collectSmall(child, smallest, problems);
}

void collectShowing(QQuickItem *item, const QString &needle, QStringList &found)
{
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    if (isTextItem(item) && item->property("text").toString().contains(needle))
        found.append(item->property("text").toString());
    for (QQuickItem *child : item->childItems())
        collectShowing(child, needle, found);
}

} // namespace

QStringList markupTexts(QQuickItem *root)
{
    if (!root)
        return {QStringLiteral("no item to check")};
    QStringList problems;
    collectMarkup(root, problems);
    return problems;
}

QStringList textsSmallerThan(QQuickItem *root, int smallestPixelSize)
{
    QStringList problems;
    if (root)
        collectSmall(root, smallestPixelSize, problems);
    return problems;
}

QStringList textsShowing(QQuickItem *root, const QString &needle)
{
    QStringList found;
    if (root)
        collectShowing(root, needle, found);
    return found;
}

} // namespace testing_support
