#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "ui/RowListModel.h"

namespace ui { struct AppContext; }
namespace platform { class AsyncConnection; }

namespace components {

// What to do with a found video: "Play Video", then "Add to '<name>'" for each own playlist.
// The options are read again each time the pop-up opens.
class AddVideoOptionsPopUp : public QObject
{
    Q_OBJECT
    // The pop-up's page has the class's name; QML knows the controller only as a property type.
    QML_ANONYMOUS
    Q_PROPERTY(ui::RowListModel *optionsList READ optionsList CONSTANT)

public:
    // The close data of the play option; a playlist option carries the playlist's `id`.
    static inline const QString playVideoId = QStringLiteral("playVideo");

    explicit AddVideoOptionsPopUp(ui::AppContext &context, QObject *parent = nullptr);
    ~AddVideoOptionsPopUp() override;

    ui::RowListModel *optionsList() { return &m_optionsList; }

    // Rebuilds the options; runs on each opening.
    void init();
    // Taps an option: the pop-up closes with a commit and the option's `id`.
    Q_INVOKABLE void choose(int row);

signals:
    void committed(const QVariant &optionId);

private:
    void playlistsResult(const QVariantList &rows);

    ui::AppContext &m_context;
    ui::RowListModel m_optionsList;
    std::unique_ptr<platform::AsyncConnection> m_connection;
};

} // namespace components
