#pragma once

#include <memory>

#include "platform/HttpClient.h"
#include "ui/RowListModel.h"
#include "ui/FailureText.h"
#include "ui/Screen.h"

namespace platform { class AsyncConnection; }

namespace viewsTools {

// One saved group (a users_groups row, text as stored): its event feed, and the delete.
class GroupDetails : public ui::Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(ui::RowListModel *list READ list CONSTANT)
    Q_PROPERTY(QString picture READ picture CONSTANT)
    Q_PROPERTY(QString headline READ headline CONSTANT)
    // One line in place of the list when it stays empty: no events, or the feed did not load.
    Q_PROPERTY(QString stateText READ stateText NOTIFY stateTextChanged)

public:
    GroupDetails(ui::AppContext &context, const QVariant &record);
    ~GroupDetails() override;

    ui::RowListModel *list() { return &m_list; }
    QString picture() const;
    QString headline() const;
    QString stateText() const { return m_stateText; }

    Q_INVOKABLE void openEvent(int row);
    Q_INVOKABLE void deleteUserGroup();

signals:
    void stateTextChanged();

protected:
    void init() override;

private:
    void loadNews_resultHandler(const platform::xml::Node &root);
    void loadNews_faultHandler();
    void showFailure(ui::FailureCause cause);
    void setStateText(const QString &text);
    void openDatabaseHandler();
    void openDatabaseResult();
    QString column(const char *name) const;

    ui::RowListModel m_list;
    platform::XmlService m_loadNews;
    std::unique_ptr<platform::AsyncConnection> m_connection;
    QString m_stateText;
};

} // namespace viewsTools
