#pragma once

#include <QString>
#include <QVariant>

namespace ui {

// The screen stack as the screens see it: moves by screen kind and data record.
class UndoBar;

class Navigator
{
public:
    virtual ~Navigator() = default;
    virtual void push(const QString &kind, const QVariant &record = {}) = 0;
    virtual void pop() = 0;
    virtual void popToFirst() = 0;
    // Pops the top screen and pushes another in its place (a hand-over).
    virtual void replaceTop(const QString &kind, const QVariant &record = {}) = 0;
    // The bar that offers to undo a delete on the screen the delete popped back to; none
    // where the stack has no view.
    virtual UndoBar *undoBar() { return nullptr; }
};

} // namespace ui
