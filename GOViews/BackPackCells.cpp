/*
 * Offers a fixed array of cells to QML as a flat list model. The row count never changes, so a new
 * page reaches the view purely through setCell() and its dataChanged signals.
 */
#include "GOViews/BackPackCells.h"

namespace GOViews {

BackPackCells::BackPackCells(QObject *parent) : QAbstractListModel(parent) {}

int BackPackCells::rowCount(const QModelIndex &parent) const
{
    // A flat list has no children, so a valid parent must report 0 rows.
    return parent.isValid() ? 0 : cellCount;
}

QVariant BackPackCells::data(const QModelIndex &index, int role) const
{
    // Refuses indexes of other models or out of range, so cell() can't throw below.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Cell &shown = cell(index.row());
    switch (role) {
    case NameRole:
        return shown.name;
    case BackgroundRole:
        return shown.background;
    case ImageRole:
        return shown.image;
    case LabelRole:
        return shown.label;
    default:
        return {};
    }
}

QHash<int, QByteArray> BackPackCells::roleNames() const
{
    return {{NameRole, "cellName"}, {BackgroundRole, "cellBackground"}, {ImageRole, "cellImage"}, {LabelRole, "cellLabel"}};
}

// A cell equal in all four fields is skipped, which spares the view an update.
void BackPackCells::setCell(int index, Cell cell)
{
    if (index < 0 || index >= cellCount || m_cells[size_t(index)] == cell)
        return;
    m_cells[size_t(index)] = std::move(cell);
    const QModelIndex changed = this->index(index);
    // Without a role list the signal covers every role.
    emit dataChanged(changed, changed);
}

QString BackPackCells::nameAt(int index) const
{
    return index >= 0 && index < cellCount ? cell(index).name : QString();
}

QString BackPackCells::backgroundAt(int index) const
{
    return index >= 0 && index < cellCount ? cell(index).background : QString();
}

QString BackPackCells::imageAt(int index) const
{
    return index >= 0 && index < cellCount ? cell(index).image : QString();
}

} // namespace GOViews
