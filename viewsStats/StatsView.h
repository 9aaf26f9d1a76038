#pragma once

#include <memory>

#include "ui/RowListModel.h"
#include "ui/Screen.h"

namespace platform { class AsyncConnection; }

namespace viewsStats {

// The saved Steam players (users_profile), each with a CS:S and a CS:GO button, and the add
// button. The list is read afresh each time the screen becomes active.
class StatsView : public ui::Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(ui::RowListModel *usersList READ usersList CONSTANT)

public:
    StatsView(ui::AppContext &context, const QVariant &record);
    ~StatsView() override;

    ui::RowListModel *usersList() { return &m_usersList; }

    Q_INVOKABLE void addProfile();
    Q_INVOKABLE void gotoCSSProfile(const QString &steamID, const QString &avatarURL, const QString &customURL);
    Q_INVOKABLE void gotoCSGOProfile(const QString &steamID, const QString &avatarURL, const QString &customURL);

    // The data record both summaries receive: exactly these three texts.
    static QVariantMap profileRecord(const QString &steamID, const QString &avatarURL, const QString &customURL);

protected:
    void init() override;

private:
    void openDatabaseHandler();
    void openDatabaseResult(const QVariantList &rows);

    ui::RowListModel m_usersList;
    std::unique_ptr<platform::AsyncConnection> conn;
    QString myStatement;
};

} // namespace viewsStats
