// The inventory's fixed cells under Qt's model tester: a page turn changes cells in place and
// signals exactly the cells it changed.
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "GOViews/BackPackCells.h"
#include "support/ModelWatch.h"

using GOViews::BackPackCells;

namespace {

BackPackCells::Cell shown(const QString &name)
{
    return {name, QStringLiteral("qrc:/bg-") + name, QStringLiteral("http://127.0.0.1/") + name, QStringLiteral("Item ") + name};
}

} // namespace

class BackPackCellsTest : public QObject
{
    Q_OBJECT

private slots:
    // The grid reads a cell by its role names and by number; outside the cells it gets nothing.
    void cellsShowTheirItem()
    {
        BackPackCells cells;
        testing_support::watchModel(&cells);
        cells.setCell(1, shown(QStringLiteral("12")));
        const QHash<int, QByteArray> roles = cells.roleNames();
        const QModelIndex second = cells.index(1);
        QCOMPARE(cells.data(second, roles.key("cellName")).toString(), QStringLiteral("12"));
        QCOMPARE(cells.data(second, roles.key("cellBackground")).toString(), QStringLiteral("qrc:/bg-12"));
        QCOMPARE(cells.data(second, roles.key("cellImage")).toString(), QStringLiteral("http://127.0.0.1/12"));
        QCOMPARE(cells.data(second, roles.key("cellLabel")).toString(), QStringLiteral("Item 12"));
        QCOMPARE(cells.nameAt(1), QStringLiteral("12"));
        QCOMPARE(cells.backgroundAt(1), QStringLiteral("qrc:/bg-12"));
        QCOMPARE(cells.imageAt(1), QStringLiteral("http://127.0.0.1/12"));
        for (const int outside : {-1, int(BackPackCells::cellCount)}) {
            QVERIFY(cells.nameAt(outside).isEmpty());
            QVERIFY(cells.backgroundAt(outside).isEmpty());
            QVERIFY(cells.imageAt(outside).isEmpty());
        }
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("is not valid")));
        QVERIFY(!cells.data(QModelIndex(), roles.key("cellName")).isValid());
        QCOMPARE(cells.rowCount(second), 0);
    }

    void changedCellsAreSignalled_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("name");
        // The cell a change names, or -1 for none.
        QTest::addColumn<int>("signalled");
        QTest::newRow("first cell") << 0 << "7" << 0;
        QTest::newRow("last cell") << BackPackCells::cellCount - 1 << "7" << BackPackCells::cellCount - 1;
        QTest::newRow("the same as before") << 3 << "3" << -1;
        QTest::newRow("before the first") << -1 << "7" << -1;
        QTest::newRow("after the last") << BackPackCells::cellCount << "7" << -1;
    }
    void changedCellsAreSignalled()
    {
        QFETCH(int, cell);
        QFETCH(QString, name);
        QFETCH(int, signalled);
        BackPackCells cells;
        testing_support::watchModel(&cells);
        cells.setCell(3, shown(QStringLiteral("3")));
        QSignalSpy changes(&cells, &QAbstractItemModel::dataChanged);
        cells.setCell(cell, shown(name));
        QCOMPARE(cells.rowCount(), BackPackCells::cellCount);
        if (signalled < 0) {
            QCOMPARE(changes.size(), 0);
            return;
        }
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().at(0).toModelIndex(), cells.index(signalled));
        QCOMPARE(changes.first().at(1).toModelIndex(), cells.index(signalled));
        QCOMPARE(cells.cell(signalled), shown(name));
    }
};

QTEST_MAIN(BackPackCellsTest)
#include "tst_backpackcells.moc"
