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
        return recordOf(index.row());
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
    return row >= 0 && row < count() ? recordOf(row) : QVariant();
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

QVariantList RowListModel::records() const
{
    if (!m_filtered)
        return m_records;
    QVariantList shown;
    shown.reserve(m_rows.size());
    for (const qsizetype row : m_rows)
        shown.append(m_records.at(row));
    return shown;
}

void RowListModel::setRecords(const QVariantList &records)
{
    beginResetModel();
    m_records = records;
    m_rows.clear();
    m_filtered = false;
    endResetModel();
    emit countChanged();
}

void RowListModel::setRows(const QVariantList &records, QList<qsizetype> rows)
{
    rows.removeIf([size = records.size()](qsizetype row) { return row < 0 || row >= size; });
    beginResetModel();
    m_records = records;
    m_rows = std::move(rows);
    m_filtered = true;
    endResetModel();
    emit countChanged();
}

void RowListModel::append(const QVariantList &records)
{
    if (records.isEmpty())
        return;
    if (m_filtered) {
        // Appending ends the view: the shown rows become the list.
        m_records = this->records();
        m_rows.clear();
        m_filtered = false;
    }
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
    return f(recordOf(row));
}

} // namespace ui
