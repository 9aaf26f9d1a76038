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
    case AccentRole:
        return call(m_functions.accent, index.row());
    default:
        return {};
    }
}

QHash<int, QByteArray> RowListModel::roleNames() const
{
    return {{IconRole, "icon"}, {LabelRole, "label"}, {MessageRole, "message"}, {RecordRole, "record"}, {AccentRole, "accent"}};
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
    if (!m_rows && !m_source.at)
        return m_records;
    QVariantList shown;
    shown.reserve(count());
    for (int row = 0; row < count(); ++row)
        shown.append(recordOf(row));
    return shown;
}

void RowListModel::setRecords(const QVariantList &records)
{
    replace(records, {}, std::nullopt);
}

void RowListModel::setSource(RecordSource source)
{
    replace({}, std::move(source), std::nullopt);
}

void RowListModel::setRows(RecordSource source, QList<qsizetype> rows)
{
    rows.removeIf([size = source.size](qsizetype row) { return row < 0 || row >= size; });
    replace({}, std::move(source), std::move(rows));
}

void RowListModel::replace(QVariantList records, RecordSource source, std::optional<QList<qsizetype>> rows)
{
    if (!source.at)
        source.size = 0;
    beginResetModel();
    m_records = std::move(records);
    m_source = std::move(source);
    m_rows = std::move(rows);
    endResetModel();
    emit countChanged();
}

void RowListModel::append(const QVariantList &records)
{
    if (records.isEmpty())
        return;
    if (m_rows || m_source.at) {
        // Appending ends the view: the shown rows become the list.
        m_records = this->records();
        m_source = {};
        m_rows.reset();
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
