#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QMetaProperty>
#include <QSet>

namespace testing_support {

// Qt's own model tester on `model` for as long as the model lives: a change signalled out of
// turn (rows that appear before beginInsertRows, a range that does not match the count, an
// index of another model) fails the running test. Watching a model twice adds no second tester.
inline void watchModel(QAbstractItemModel *model)
{
    if (!model || model->findChild<QAbstractItemModelTester *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest, model);
}

namespace detail {

inline void watchModelsOf(QObject *owner, QSet<QObject *> &seen)
{
    if (!owner || seen.contains(owner))
        return;
    seen.insert(owner);
    const QMetaObject *meta = owner->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!(property.metaType().flags() & QMetaType::PointerToQObject))
            continue;
        QObject *shown = property.read(owner).value<QObject *>();
        if (auto *model = qobject_cast<QAbstractItemModel *>(shown))
            watchModel(model);
        else if (property.isConstant())
            watchModelsOf(shown, seen);
    }
}

} // namespace detail

// Watches every model `owner` shows through its properties, and those of the parts it holds for
// good (a screen's pop-up controllers, CONSTANT properties).
inline void watchModels(QObject *owner)
{
    QSet<QObject *> seen;
    detail::watchModelsOf(owner, seen);
}

} // namespace testing_support
