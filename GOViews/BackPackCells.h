#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <array>

namespace GOViews {

// The inventory's 25 fixed cells. Paging changes their names and picture addresses in place,
// so the grid's cells are reused for every page.
class BackPackCells : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the inventory screen")

public:
    static constexpr int cellCount = 25;

    struct Cell
    {
        // The position of the shown item as decimal text; empty for an empty cell.
        QString name;
        QString background;
        QString image;
        // The item's display name, for accessibility.
        QString label;
        friend bool operator==(const Cell &, const Cell &) = default;
    };

    enum Role { NameRole = Qt::UserRole + 1, BackgroundRole, ImageRole, LabelRole };

    explicit BackPackCells(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Cells are numbered from 0 here; cell k of the grid is index k - 1.
    const Cell &cell(int index) const { return m_cells.at(size_t(index)); }
    void setCell(int index, Cell cell);

    Q_INVOKABLE QString nameAt(int index) const;
    Q_INVOKABLE QString backgroundAt(int index) const;
    Q_INVOKABLE QString imageAt(int index) const;

private:
    std::array<Cell, cellCount> m_cells;
};

} // namespace GOViews
