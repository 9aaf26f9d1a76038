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

    int count() const { return int(m_records.size()); }
    const QVariantList &records() const { return m_records; }
    Q_INVOKABLE QVariant recordAt(int row) const;
    Q_INVOKABLE QString labelAt(int row) const;
    Q_INVOKABLE QString messageAt(int row) const;
    Q_INVOKABLE QString iconAt(int row) const;

    void setRecords(const QVariantList &records);
    void append(const QVariantList &records);
    void clear();

signals:
    void countChanged();

private:
    QString call(const std::function<QString(const QVariant &)> &f, int row) const;

    RowFunctions m_functions;
    QVariantList m_records;
};

} // namespace ui
