// The list model behind every list, under Qt's model tester: each change signals the rows it
// touches, and reading outside the rows gives nothing.
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "support/ModelWatch.h"
#include "ui/RowListModel.h"

using ui::RowListModel;

namespace {

// Gives a one-field map per name, in the order given. The tests use it both to fill a model and to
// build the value they expect back, so an empty name list stands for an empty model.
QVariantList records(const QStringList &names)
{
    QVariantList result;
    for (const QString &name : names)
        result.append(QVariantMap{{QStringLiteral("name"), name}});
    return result;
}

// The three functions are given in the order icon, label, message. The record "xyz" therefore
// shows as "icon-xyz", "xyz" and "3", three different texts, so a mixed-up role shows in a
// comparison. `name` is captured by copy because the functions outlive this call.
ui::RowFunctions nameRows()
{
    const auto name = [](const QVariant &record) { return record.toMap().value(QStringLiteral("name")).toString(); };
    return {[name](const QVariant &record) { return QStringLiteral("icon-") + name(record); }, name,
            [name](const QVariant &record) { return QString::number(name(record).size()); }};
}

// Reads through index() and data(), the way a view does, rather than through labelAt(), so a
// comparison of labels also covers the model's indexes and role handling.
QStringList labels(const RowListModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result.append(model.data(model.index(row), RowListModel::LabelRole).toString());
    return result;
}

} // namespace

class RowListModelTest : public QObject
{
    Q_OBJECT

private slots:
    // QML reads the rows by these role names, and the accessors by row number.
    void rowsShowTheirRecord()
    {
        RowListModel model(nameRows());
        // Watched before the first records go in, so that the tester also sees the change from
        // empty to filled.
        testing_support::watchModel(&model);
        model.setRecords(records({QStringLiteral("ab"), QStringLiteral("xyz")}));
        const QHash<int, QByteArray> roles = model.roleNames();
        const QModelIndex second = model.index(1);
        // The role number is looked up by its name. Were "icon" renamed in the model, key() would
        // give 0, which is Qt::DisplayRole, and the label "xyz" would come back instead of
        // "icon-xyz".
        QCOMPARE(model.data(second, roles.key("icon")).toString(), QStringLiteral("icon-xyz"));
        QCOMPARE(model.data(second, roles.key("label")).toString(), QStringLiteral("xyz"));
        QCOMPARE(model.data(second, Qt::DisplayRole).toString(), QStringLiteral("xyz"));
        QCOMPARE(model.data(second, roles.key("message")).toString(), QStringLiteral("3"));
        QCOMPARE(model.data(second, roles.key("record")), records({QStringLiteral("xyz")}).first());
        QCOMPARE(model.labelAt(0), QStringLiteral("ab"));
        QCOMPARE(model.messageAt(0), QStringLiteral("2"));
        QCOMPARE(model.iconAt(1), QStringLiteral("icon-xyz"));
        QCOMPARE(model.recordAt(1), records({QStringLiteral("xyz")}).first());
    }

    // A row QML asks for after the list shrank, or a list without row functions, shows nothing.
    void outsideTheRowsNothing()
    {
        RowListModel model(nameRows());
        testing_support::watchModel(&model);
        model.setRecords(records({QStringLiteral("a")}));
        // One row is held, so -1 and 1 are the nearest rows outside it on either side.
        for (const int row : {-1, 1}) {
            QVERIFY(!model.recordAt(row).isValid());
            QVERIFY(model.labelAt(row).isEmpty());
            QVERIFY(model.messageAt(row).isEmpty());
            QVERIFY(model.iconAt(row).isEmpty());
        }
        // The expected warning has to be announced before the call that prints it. QtTest also
        // fails the test when an announced message does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("is not valid")));
        QVERIFY(!model.data(QModelIndex(), RowListModel::LabelRole).isValid());
        QVERIFY(!model.data(model.index(0), Qt::UserRole + 100).isValid());
        // A row has no rows below it: a flat list must answer 0 for a valid parent, or a view
        // could take it for a tree.
        QCOMPARE(model.rowCount(model.index(0)), 0);

        RowListModel bare;
        testing_support::watchModel(&bare);
        bare.append(records({QStringLiteral("a")}));
        QVERIFY(bare.labelAt(0).isEmpty());
        QVERIFY(bare.data(bare.index(0), Qt::DisplayRole).toString().isEmpty());
        QCOMPARE(bare.recordAt(0), records({QStringLiteral("a")}).first());
    }

    void changesSignalTheirRows_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("after");
        // The rows an insertion names (first, last), or none.
        QTest::addColumn<QList<int>>("inserted");
        QTest::addColumn<bool>("reset");
        const QStringList none;
        const QStringList ab{QStringLiteral("a"), QStringLiteral("b")};
        const QStringList cd{QStringLiteral("c"), QStringLiteral("d")};
        QTest::newRow("fill an empty list") << none << "set" << ab << ab << QList<int>{} << true;
        // Two rows replace two, so the count stays 2, yet the test expects one countChanged with
        // the reset.
        QTest::newRow("replace the rows") << ab << "set" << cd << cd << QList<int>{} << true;
        QTest::newRow("next page on an empty list") << none << "append" << cd << cd << QList<int>{0, 1} << false;
        // Rows count from 0: with two rows before, a page of two takes rows 2 to 3.
        QTest::newRow("next page after the rows") << ab << "append" << cd << (ab + cd) << QList<int>{2, 3} << false;
        QTest::newRow("empty page") << ab << "append" << none << ab << QList<int>{} << false;
        QTest::newRow("clear") << ab << "clear" << none << none << QList<int>{} << true;
        QTest::newRow("clear an empty list") << none << "clear" << none << none << QList<int>{} << true;
    }
    void changesSignalTheirRows()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, change);
        QFETCH(QStringList, given);
        QFETCH(QStringList, after);
        QFETCH(QList<int>, inserted);
        QFETCH(bool, reset);
        RowListModel model(nameRows());
        testing_support::watchModel(&model);
        model.setRecords(records(before));
        // The spies start after the model holds its first rows, otherwise the reset that filled it
        // would be counted with the change under test.
        QSignalSpy insertions(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy counts(&model, &RowListModel::countChanged);
        if (change == QLatin1String("set"))
            model.setRecords(records(given));
        else if (change == QLatin1String("append"))
            model.append(records(given));
        else
            model.clear();
        QCOMPARE(labels(model), after);
        QCOMPARE(model.count(), after.size());
        QCOMPARE(model.records(), records(after));
        QCOMPARE(resets.size(), reset ? 1 : 0);
        QCOMPARE(insertions.size(), inserted.isEmpty() ? 0 : 1);
        if (!inserted.isEmpty()) {
            // rowsInserted carries the parent index first, then the first and last new row, hence
            // arguments 1 and 2.
            QCOMPARE(insertions.first().at(1).toInt(), inserted.at(0));
            QCOMPARE(insertions.first().at(2).toInt(), inserted.at(1));
        }
        QCOMPARE(counts.size(), reset || !inserted.isEmpty() ? 1 : 0);
    }

    // Records made on demand, as for thousands of schema items: the whole source, then a
    // search's result shown as rows of it, in the order given, those outside it left out. A
    // next page appended after it extends what is shown.
    void sourceRowsShowTheirRecords_data()
    {
        QTest::addColumn<QList<qsizetype>>("rows");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("some") << QList<qsizetype>{0, 2} << QStringList{"a", "c"};
        QTest::newRow("every row") << QList<qsizetype>{0, 1, 2, 3} << QStringList{"a", "b", "c", "d"};
        QTest::newRow("none") << QList<qsizetype>{} << QStringList{};
        QTest::newRow("in the order given") << QList<qsizetype>{3, 1} << QStringList{"d", "b"};
        // The source holds rows 0 to 3, so -1 and 4 are dropped and row 1 is left as the one
        // shown.
        QTest::newRow("outside the source") << QList<qsizetype>{-1, 1, 4} << QStringList{"b"};
    }
    void sourceRowsShowTheirRecords()
    {
        QFETCH(QList<qsizetype>, rows);
        QFETCH(QStringList, shown);
        const QStringList names{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
        const QVariantList all = records(names);
        // The function reads `all` by reference, so the list has to outlive the model that asks it
        // for records. It does here because it is declared first.
        const ui::RecordSource source{all.size(), [&all](qsizetype index) { return all.at(index); }};
        RowListModel model(nameRows());
        testing_support::watchModel(&model);
        model.setSource(source);
        QCOMPARE(labels(model), names);
        QCOMPARE(model.records(), all);

        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy counts(&model, &RowListModel::countChanged);
        model.setRows(source, rows);
        QCOMPARE(model.count(), shown.size());
        QCOMPARE(resets.size(), 1);
        QCOMPARE(counts.size(), 1);
        QCOMPARE(labels(model), shown);
        QCOMPARE(model.records(), records(shown));
        for (int row = 0; row < shown.size(); ++row) {
            // The row asked for is the place in what is shown, not in the source: with rows {3,
            // 1}, row 0 is "d".
            QCOMPARE(model.recordAt(row), records({shown.at(row)}).first());
            QCOMPARE(model.data(model.index(row), RowListModel::RecordRole), records({shown.at(row)}).first());
        }
        QVERIFY(!model.recordAt(int(shown.size())).isValid());

        QSignalSpy insertions(&model, &QAbstractItemModel::rowsInserted);
        // The new row follows the shown ones, not the source's four: with two rows shown it is
        // inserted as row 2, with none shown as row 0.
        model.append(records({QStringLiteral("e")}));
        QCOMPARE(labels(model), shown + QStringList{"e"});
        QCOMPARE(insertions.size(), 1);
        QCOMPARE(insertions.first().at(1).toInt(), shown.size());

        // Setting plain records replaces the source, the chosen rows and the appended "e"
        // together.
        model.setRecords(all);
        QCOMPARE(labels(model), names);
    }
};

QTEST_MAIN(RowListModelTest)
#include "tst_rowlistmodel.moc"
