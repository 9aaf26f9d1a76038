#pragma once

#include <QAbstractListModel>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace ui {

// How one row record becomes an icon, a label and a message (the screens' *InnerClass0 and
// *Renderer row classes supply these).
struct RowFunctions
{
    std::function<QString(const QVariant &record)> icon;
    std::function<QString(const QVariant &record)> label;
    std::function<QString(const QVariant &record)> message;
};

// The one list model behind every list of the app: a list of row records exposed to QML with
// the roles icon, label, message and record.
class RowListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Lists are owned by their screen")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { IconRole = Qt::UserRole + 1, LabelRole, MessageRole, RecordRole };

    explicit RowListModel(RowFunctions functions = {}, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_filtered ? m_rows.size() : m_records.size()); }
    QVariantList records() const;
    Q_INVOKABLE QVariant recordAt(int row) const;
    Q_INVOKABLE QString labelAt(int row) const;
    Q_INVOKABLE QString messageAt(int row) const;
    Q_INVOKABLE QString iconAt(int row) const;

    void setRecords(const QVariantList &records);
    // Shows the records at `rows`, in that order: a filtered view that shares `records` rather
    // than copying each kept record (a search over thousands of items keeps most of them).
    // Rows outside `records` are left out.
    void setRows(const QVariantList &records, QList<qsizetype> rows);
    void append(const QVariantList &records);
    void clear();

signals:
    void countChanged();

private:
    QString call(const std::function<QString(const QVariant &)> &f, int row) const;
    const QVariant &recordOf(int row) const { return m_records.at(m_filtered ? m_rows.at(row) : row); }

    RowFunctions m_functions;
    QVariantList m_records;
    // With m_filtered, the rows shown are these indices into m_records.
    QList<qsizetype> m_rows;
    bool m_filtered = false;
};

} // namespace ui
