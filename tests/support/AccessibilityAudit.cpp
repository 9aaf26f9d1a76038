#include "support/AccessibilityAudit.h"

#include <QAccessible>
#include <QMetaEnum>
#include <QQuickItem>
#include <QSet>

#include <initializer_list>

namespace testing_support {

namespace {

using Role = QAccessible::Role;

// Roles a person can act on: what a button, a tab, a menu entry or a row may say it is.
const QSet<Role> actionRoles{
    QAccessible::Button,      QAccessible::CheckBox,       QAccessible::RadioButton,
    QAccessible::ButtonMenu,  QAccessible::ButtonDropDown, QAccessible::ButtonDropGrid,
    QAccessible::MenuItem,    QAccessible::PageTab,        QAccessible::ListItem,
    QAccessible::TreeItem,    QAccessible::Link,           QAccessible::Cell,
    QAccessible::Row,         QAccessible::ComboBox,       QAccessible::SpinBox,
    QAccessible::Slider,      QAccessible::Dial,           QAccessible::ScrollBar,
    QAccessible::ColumnHeader, QAccessible::RowHeader,     QAccessible::EditableText,
};
const QSet<Role> inputRoles{QAccessible::EditableText, QAccessible::ComboBox, QAccessible::SpinBox,
                            QAccessible::HotkeyField, QAccessible::Terminal};
const QSet<Role> listRoles{QAccessible::List, QAccessible::Table, QAccessible::Tree,
                           QAccessible::PageTabList};
// Rows that are not acted on (a section heading, a figure) still say what they show.
const QSet<Role> rowRoles = actionRoles + QSet<Role>{QAccessible::StaticText, QAccessible::Heading,
                                                     QAccessible::Graphic, QAccessible::Paragraph};

bool inheritsAny(const QObject *object, std::initializer_list<const char *> classNames)
{
    for (const char *name : classNames) {
        if (object->inherits(name))
            return true;
    }
    return false;
}

bool isButton(const QQuickItem *item) { return item->inherits("QQuickAbstractButton"); }

bool isTextInput(const QQuickItem *item)
{
    return inheritsAny(item, {"QQuickTextInput", "QQuickTextEdit"}) && !item->property("readOnly").toBool();
}

bool isText(const QQuickItem *item) { return item->inherits("QQuickText"); }

bool isItemView(const QQuickItem *item) { return item->inherits("QQuickItemView"); }

// What a web view shows is the page's, drawn by the engine's own items; those come from code
// built without type information, which the undefined-behaviour checks cannot follow.
bool isWebView(const QQuickItem *item) { return item->inherits("QQuickWebEngineView"); }

// The list inside a TabBar or a Menu shows the container's own items, each checked by itself.
bool showsContainerContent(const QQuickItem *view)
{
    const QObject *model = qvariant_cast<QObject *>(view->property("model"));
    return model && model->inherits("QQmlObjectModel");
}

QQuickItem *itemProperty(const QObject *object, const char *name)
{
    return qvariant_cast<QQuickItem *>(object->property(name));
}

// The view whose delegate `item` is, if it is one.
QQuickItem *viewOfDelegate(const QQuickItem *item)
{
    const QQuickItem *content = item->parentItem();
    QQuickItem *view = content ? content->parentItem() : nullptr;
    if (!view || !isItemView(view) || itemProperty(view, "contentItem") != content)
        return nullptr;
    for (const char *decoration : {"headerItem", "footerItem", "highlightItem"}) {
        if (itemProperty(view, decoration) == item)
            return nullptr;
    }
    return view;
}

QString typeName(const QObject *object)
{
    QString name = QString::fromLatin1(object->metaObject()->className());
    const qsizetype qmlSuffix = name.indexOf(QLatin1String("_QML"));
    if (qmlSuffix > 0)
        name.truncate(qmlSuffix);
    if (name.startsWith(QLatin1String("QQuick")))
        name.remove(0, 6);
    return name;
}

QString shortText(const QString &text)
{
    QString simple = text.simplified();
    if (simple.size() > 40)
        simple = simple.left(39) + QChar(0x2026);
    return simple;
}

// "addButton (TitleButton)", "Label "Feed address" in addFeedView": enough to find the item.
QString describe(const QQuickItem *item)
{
    QString label = item->objectName().isEmpty()
                        ? typeName(item)
                        : QStringLiteral("%1 (%2)").arg(item->objectName(), typeName(item));
    const QString text = item->property("text").toString();
    if (!text.isEmpty())
        label += QStringLiteral(" \"%1\"").arg(shortText(text));
    if (item->objectName().isEmpty()) {
        for (const QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
            if (!up->objectName().isEmpty()) {
                label += QStringLiteral(" in %1").arg(up->objectName());
                break;
            }
        }
    }
    return label;
}

QString roleName(Role role)
{
    const char *key = QMetaEnum::fromType<QAccessible::Role>().valueToKey(role);
    return key ? QString::fromLatin1(key) : QString::number(int(role));
}

bool takesPart(const QQuickItem *item)
{
    return item->isVisible() && item->isEnabled() && item->opacity() > 0;
}

class AccessibilityWalk
{
public:
    explicit AccessibilityWalk(QQuickItem *root) : m_root(root) {}

    void visit(QQuickItem *item)
    {
        if (!takesPart(item))
            return;
        if (isButton(item))
            check(item, actionRoles, "button");
        else if (isTextInput(item))
            check(item, inputRoles, "text input");
        if (isItemView(item) && !showsContainerContent(item))
            checkList(item);
        // A MouseArea's own `enabled` (taking clicks) is not the item's.
        if (item->inherits("QQuickMouseArea") && item->property("enabled").toBool() && item != m_root)
            checkPointerControl(item->parentItem() ? item->parentItem() : item, item);
        if (isWebView(item))
            return;
        for (const QObject *child : item->children()) {
            if (child->inherits("QQuickTapHandler") && child->property("enabled").toBool())
                checkPointerControl(item, item);
        }
        for (QQuickItem *child : item->childItems())
            visit(child);
    }

    QStringList problems;

private:
    void checkList(QQuickItem *view)
    {
        check(view, listRoles, "list");
        const QQuickItem *content = itemProperty(view, "contentItem");
        if (!content)
            return;
        for (QQuickItem *row : content->childItems()) {
            if (takesPart(row) && viewOfDelegate(row))
                check(row, isButton(row) ? actionRoles : rowRoles, "list row");
        }
    }

    // A MouseArea or TapHandler makes its item a control: the nearest item from there up
    // that assistive tools see must name it and say it can be pressed.
    void checkPointerControl(QQuickItem *control, QQuickItem *handlerItem)
    {
        for (QQuickItem *up = handlerItem; up; up = up->parentItem()) {
            if (inheritsAny(up, {"QQuickPage", "QQuickPane", "QQuickPopupItem"}))
                break; // a container, not the control
            if (QAccessible::queryAccessibleInterface(up)) {
                check(up, actionRoles, "pressable item");
                return;
            }
            if (up == m_root)
                break;
        }
        if (m_checked.contains(control))
            return;
        m_checked.insert(control);
        problems.append(QStringLiteral("%1: takes clicks but has no Accessible.role and Accessible.name")
                            .arg(describe(control)));
    }

    void check(QQuickItem *item, const QSet<Role> &usefulRoles, const char *what)
    {
        if (m_checked.contains(item))
            return;
        m_checked.insert(item);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(item);
        if (!accessible) {
            problems.append(QStringLiteral("%1: %2 without Accessible.role and Accessible.name")
                                .arg(describe(item), QLatin1String(what)));
            return;
        }
        if (accessible->text(QAccessible::Name).trimmed().isEmpty())
            problems.append(QStringLiteral("%1: %2 without an accessible name").arg(describe(item), QLatin1String(what)));
        if (!usefulRoles.contains(accessible->role()))
            problems.append(QStringLiteral("%1: %2 with role %3").arg(describe(item), QLatin1String(what),
                                                                       roleName(accessible->role())));
    }

    QQuickItem *m_root;
    QSet<const QQuickItem *> m_checked;
};

// Text geometry ---------------------------------------------------------------------------

// Text's elide modes are Qt's (ElideNone is 3); NoWrap and FixedSize are 0.
bool elides(const QQuickItem *text) { return text->property("elide").toInt() != Qt::ElideNone; }
bool wraps(const QQuickItem *text) { return text->property("wrapMode").toInt() != 0; }
bool shrinksToFit(const QQuickItem *text) { return text->property("fontSizeMode").toInt() != 0; }

bool showsText(const QQuickItem *item)
{
    return isText(item) && item->isVisible() && item->opacity() > 0
           && !item->property("text").toString().isEmpty();
}

QString sizeText(qreal value) { return QString::number(value, 'f', 0); }

// The item that cuts off or frames what `text` draws: its list row, its pop-up, the nearest
// clipping item, or the root. Null when the text lies in scrolling content first.
QQuickItem *frameOf(const QQuickItem *text, QQuickItem *root)
{
    for (QQuickItem *up = text->parentItem(); up; up = up->parentItem()) {
        if (viewOfDelegate(up) || up->inherits("QQuickPopupItem"))
            return up;
        if (up->inherits("QQuickFlickable"))
            return nullptr;
        if (up->clip() || up == root)
            return up;
    }
    return nullptr;
}

class TextWalk
{
public:
    explicit TextWalk(QQuickItem *root) : m_root(root) {}

    void visit(QQuickItem *item)
    {
        if (!item->isVisible() || item->opacity() <= 0 || isWebView(item))
            return;
        QList<QQuickItem *> texts;
        for (QQuickItem *child : item->childItems()) {
            if (showsText(child)) {
                checkCut(child);
                checkOwnBox(child);
                checkFrame(child);
                texts.append(child);
            }
        }
        checkOverlaps(item, texts);
        for (QQuickItem *child : item->childItems())
            visit(child);
    }

    QStringList problems;

private:
    // An elided text is a cut text: a figure without its "%", a caption "ACCUR…", a state line
    // without the words that say what it shows. Only a text that declares `mayElide: true` (a
    // title from a feed, of any length, in a row of fixed lines) may be drawn cut. A button,
    // menu entry or tab is told apart from the others by its whole text: drawing it cut
    // ("Add You…") is a fault even where it says it may elide.
    void checkCut(QQuickItem *text)
    {
        if (!text->property("truncated").toBool())
            return;
        const QQuickItem *control = text->parentItem();
        for (int up = 0; control && up < 3 && !isButton(control); ++up)
            control = control->parentItem();
        if (control && isButton(control) && control->property("text").toString() == text->property("text").toString())
            problems.append(QStringLiteral("%1: the text of a control is cut (%2 wide in a box %3 wide)")
                                .arg(describe(text), sizeText(text->implicitWidth()), sizeText(text->width())));
        else if (!text->property("mayElide").toBool())
            problems.append(QStringLiteral("%1: drawn cut (%2x%3 in a box %4x%5)")
                                .arg(describe(text), sizeText(text->implicitWidth()), sizeText(text->implicitHeight()),
                                     sizeText(text->width()), sizeText(text->height())));
    }

    void checkOwnBox(QQuickItem *text)
    {
        if (elides(text))
            return;
        const QRectF drawn = text->boundingRect();
        const bool fixedSize = !shrinksToFit(text);
        const bool tooWide = wraps(text) ? drawn.width() > text->width() + 1
                                         : fixedSize && text->implicitWidth() > text->width() + 1;
        const bool tooTall = fixedSize && text->implicitHeight() > text->height() + 1;
        if (tooWide)
            problems.append(QStringLiteral("%1: text %2 wide in a box %3 wide, neither elided nor wrapped")
                                .arg(describe(text), sizeText(std::max(drawn.width(), text->implicitWidth())),
                                     sizeText(text->width())));
        if (tooTall)
            problems.append(QStringLiteral("%1: text %2 tall in a box %3 tall and not elided")
                                .arg(describe(text), sizeText(text->implicitHeight()), sizeText(text->height())));
    }

    void checkFrame(QQuickItem *text)
    {
        QQuickItem *frame = frameOf(text, m_root);
        if (!frame || frame->width() <= 0 || frame->height() <= 0)
            return;
        const QRectF drawn = text->mapRectToItem(frame, text->boundingRect());
        const QRectF room = QRectF(0, 0, frame->width(), frame->height()).adjusted(-1, -1, 1, 1);
        if (!room.contains(drawn))
            problems.append(QStringLiteral("%1: text runs out of %2 (drawn at %3,%4 %5x%6 in %7x%8)")
                                .arg(describe(text), describe(frame), sizeText(drawn.x()), sizeText(drawn.y()),
                                     sizeText(drawn.width()), sizeText(drawn.height()),
                                     sizeText(frame->width()), sizeText(frame->height())));
    }

    void checkOverlaps(QQuickItem *parent, const QList<QQuickItem *> &texts)
    {
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const QRectF first = texts[i]->mapRectToItem(parent, texts[i]->boundingRect());
            for (qsizetype j = i + 1; j < texts.size(); ++j) {
                const QRectF shared = first & texts[j]->mapRectToItem(parent, texts[j]->boundingRect());
                if (shared.width() > 1 && shared.height() > 1)
                    problems.append(QStringLiteral("%1: text drawn over %2").arg(describe(texts[i]), describe(texts[j])));
            }
        }
    }

    QQuickItem *m_root;
};

} // namespace

QStringList accessibilityProblems(QQuickItem *root)
{
    if (!root)
        return {QStringLiteral("no item to check")};
    // Controls fill in their roles and names (from their text) once a reader is there.
    QAccessible::setActive(true);
    AccessibilityWalk walk(root);
    walk.visit(root);
    return walk.problems;
}

QStringList clippedTexts(QQuickItem *root)
{
    if (!root)
        return {QStringLiteral("no item to check")};
    TextWalk walk(root);
    walk.visit(root);
    return walk.problems;
}

} // namespace testing_support
