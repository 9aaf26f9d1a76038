#pragma once

#include <memory>

#include "ui/RowListModel.h"
#include "ui/Screen.h"

namespace platform { class AsyncConnection; }

namespace viewsTools {

// The groups of a public profile (the data record is the profile reply's root element);
// a tap saves the group and opens a fresh list of saved groups.
class GroupsList : public ui::Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(ui::RowListModel *list READ list CONSTANT)

public:
    GroupsList(ui::AppContext &context, const QVariant &record);
    ~GroupsList() override;

    ui::RowListModel *list() { return &m_list; }

    Q_INVOKABLE void saveGroup(int row);

private:
    void openDatabaseHandler();
    void openDatabaseResult();

    ui::RowListModel m_list;
    std::unique_ptr<platform::AsyncConnection> m_connection;
    QVariantList m_groupValues;
};

} // namespace viewsTools
