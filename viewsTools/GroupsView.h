#pragma once

#include <memory>

#include "ui/RowListModel.h"
#include "ui/Screen.h"

namespace platform { class AsyncConnection; }

namespace viewsTools {

// The saved Steam groups. Its back button returns to the main menu however deep it lies.
class GroupsView : public ui::Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(ui::RowListModel *groupsList READ groupsList CONSTANT)

public:
    GroupsView(ui::AppContext &context, const QVariant &record);
    ~GroupsView() override;

    ui::RowListModel *groupsList() { return &m_groupsList; }

    void back() override;
    Q_INVOKABLE void addGroup();
    Q_INVOKABLE void openGroup(int row);

protected:
    void init() override;

private:
    void openDatabaseHandler();
    void openDatabaseResult(const QVariantList &rows);

    ui::RowListModel m_groupsList;
    std::unique_ptr<platform::AsyncConnection> m_connection;
};

} // namespace viewsTools
