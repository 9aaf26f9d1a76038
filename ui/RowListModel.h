#pragma once

#include <QAbstractListModel>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace ui {

// How one row record becomes an icon, a label and a message (the screens' *InnerClass0 and
// *Renderer row classes supply these).
struct RowFunctions
{
    std::function<QString(const QVariant &record)> icon;
    std::function<QString(const QVariant &record)> label;
    std::function<QString(const QVariant &record)> message;
    // A colour ("#rrggbb") that marks the row, such as an item's rarity; none when unset or empty.
    std::function<QString(const QVariant &record)> accent = {};
};

// Records made on demand: `size` of them, the one at an index made by `at` when its row is read.
// For lists of thousands of items, whose records would otherwise all be made before the list
// could show.
struct RecordSource
{
    qsizetype size = 0;
    std::function<QVariant(qsizetype index)> at;
};

// The one list model behind every list of the app: a list of row records exposed to QML with
// the roles icon, label, message, accent and record.
class RowListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Lists are owned by their screen")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { IconRole = Qt::UserRole + 1, LabelRole, MessageRole, RecordRole, AccentRole };

    explicit RowListModel(RowFunctions functions = {}, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows ? m_rows->size() : sourceSize()); }
    QVariantList records() const;
    Q_INVOKABLE QVariant recordAt(int row) const;
    Q_INVOKABLE QString labelAt(int row) const;
    Q_INVOKABLE QString messageAt(int row) const;
    Q_INVOKABLE QString iconAt(int row) const;

    void setRecords(const QVariantList &records);
    void setSource(RecordSource source);
    // Shows the records of `source` at `rows`, in that order: a filtered view rather than a copy
    // of each kept record (a search over thousands of items keeps most of them). Rows outside
    // the source are left out.
    void setRows(RecordSource source, QList<qsizetype> rows);
    void append(const QVariantList &records);
    void clear();

signals:
    void countChanged();

private:
    QString call(const std::function<QString(const QVariant &)> &f, int row) const;
    qsizetype sourceSize() const { return m_source.at ? m_source.size : m_records.size(); }
    QVariant sourceRecord(qsizetype index) const { return m_source.at ? m_source.at(index) : m_records.at(index); }
    QVariant recordOf(int row) const { return sourceRecord(m_rows ? m_rows->at(row) : row); }
    void replace(QVariantList records, RecordSource source, std::optional<QList<qsizetype>> rows);

    RowFunctions m_functions;
    // The records the rows are drawn from: m_records, or m_source when it has a function.
    QVariantList m_records;
    RecordSource m_source;
    // A filtered view: the rows shown are these indices into the records.
    std::optional<QList<qsizetype>> m_rows;
};

} // namespace ui
