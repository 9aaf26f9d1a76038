#include "ui/RowListModel.h"

namespace ui {

RowListModel::RowListModel(RowFunctions functions, QObject *parent)
    : QAbstractListModel(parent), m_functions(std::move(functions))
{
}

int RowListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant RowListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case IconRole:
        return call(m_functions.icon, index.row());
    case LabelRole:
    case Qt::DisplayRole:
        return call(m_functions.label, index.row());
    case MessageRole:
        return call(m_functions.message, index.row());
    case RecordRole:
        return m_records.at(index.row());
    default:
        return {};
    }
}

QHash<int, QByteArray> RowListModel::roleNames() const
{
    return {{IconRole, "icon"}, {LabelRole, "label"}, {MessageRole, "message"}, {RecordRole, "record"}};
}

QVariant RowListModel::recordAt(int row) const
{
    return row >= 0 && row < count() ? m_records.at(row) : QVariant();
}

QString RowListModel::labelAt(int row) const
{
    return call(m_functions.label, row);
}

QString RowListModel::messageAt(int row) const
{
    return call(m_functions.message, row);
}

QString RowListModel::iconAt(int row) const
{
    return call(m_functions.icon, row);
}

void RowListModel::setRecords(const QVariantList &records)
{
    beginResetModel();
    m_records = records;
    endResetModel();
    emit countChanged();
}

void RowListModel::append(const QVariantList &records)
{
    if (records.isEmpty())
        return;
    beginInsertRows({}, count(), count() + int(records.size()) - 1);
    m_records.append(records);
    endInsertRows();
    emit countChanged();
}

void RowListModel::clear()
{
    setRecords({});
}

QString RowListModel::call(const std::function<QString(const QVariant &)> &f, int row) const
{
    if (!f || row < 0 || row >= count())
        return {};
    return f(m_records.at(row));
}

} // namespace ui
