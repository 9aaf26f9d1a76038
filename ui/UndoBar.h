#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

namespace platform { class AsyncConnection; }

namespace ui {

class Navigator;

// A delete takes one tap, so for a few seconds after it the list it popped back to offers to
// put the rows back. The bar outlives the screen that deleted: it keeps the rows' saved values
// and writes them back on a connection of its own.
class UndoBar : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the screen stack")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(QString text READ text NOTIFY shownChanged)

public:
    static constexpr int offerMs = 5000;

    explicit UndoBar(QObject *parent = nullptr);
    ~UndoBar() override;

    bool shown() const { return m_shown; }
    QString text() const { return m_text; }
    const QTimer &timer() const { return m_timer; }

    // Offers to insert `rows` (every column, as selected) into `table` of `databasePath` again.
    void offer(const QString &text, const QString &databasePath, const QString &table, const QVariantList &rows);

    Q_INVOKABLE void undo();
    // The offer lapses: the timer's end, or any move of the stack.
    Q_INVOKABLE void expire();
    // While the app is out of view the offer's time stands still.
    void setPaused(bool paused);

signals:
    void shownChanged();
    // The undo was tapped; restored() follows once the rows are written.
    void undoing();
    // The rows are back; the screen on top lists them once it is built again.
    void restored();

private:
    void setShown(bool shown);

    QTimer m_timer;
    QString m_text;
    QString m_databasePath;
    QString m_table;
    QVariantList m_rows;
    bool m_shown = false;
    bool m_paused = false;
    int m_remainingMs = 0; // of the offer, while paused
    std::unique_ptr<platform::AsyncConnection> m_connection;
};

// Deletes the rows of `table` whose `column` equals `value` on `connection` (opened or
// opening), then calls `done` (which pops the screen) and offers the rows back on the
// navigator's undo bar. Table and column are the caller's constants; the value is bound.
void deleteWithUndo(platform::AsyncConnection &connection, Navigator &navigator, const QString &databasePath,
                    const QString &table, const QString &column, const QVariant &value, const QString &undoText,
                    std::function<void()> done);

} // namespace ui
