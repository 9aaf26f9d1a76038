#pragma once

#include <memory>

#include "platform/HttpClient.h"
#include "ui/RowListModel.h"
#include "ui/Screen.h"

namespace platform { class AsyncConnection; }

namespace viewsTools {

// The groups of a public profile (the data record is the profile reply's root element);
// a tap saves the group and opens a fresh list of saved groups. Today's profiles name their groups
// but the primary one by groupID64 alone: each is looked up, one after the other, and listed in
// the profile's order once its details are in; one whose look-up fails is left out.
class GroupsList : public ui::Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(ui::RowListModel *list READ list CONSTANT)
    // While groups are still being looked up.
    Q_PROPERTY(bool myBusy READ myBusy NOTIFY myBusyChanged)

public:
    GroupsList(ui::AppContext &context, const QVariant &record);
    ~GroupsList() override;

    ui::RowListModel *list() { return &m_list; }
    bool myBusy() const { return m_busy; }

    Q_INVOKABLE void saveGroup(int row);

signals:
    void myBusyChanged();

private:
    void lookUpNextGroup();
    void loadGroupService_resultHandler(const platform::xml::Node &root);
    void loadGroupService_faultHandler();
    void setBusy(bool busy);
    void openDatabaseHandler();
    void openDatabaseResult();

    ui::RowListModel m_list;
    std::unique_ptr<platform::AsyncConnection> m_connection;
    QVariantList m_groupValues;
    platform::XmlService m_loadGroupService;
    QList<platform::xml::Node> m_entries;
    qsizetype m_nextEntry = 0;
    bool m_busy = false;
};

} // namespace viewsTools
