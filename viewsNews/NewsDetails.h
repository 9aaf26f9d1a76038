#pragma once

#include "platform/HttpClient.h"
#include "ui/RowListModel.h"
#include "ui/Screen.h"

namespace viewsNews {

// The items of one Steam news source (a GetNewsForApp reply), in reply order.
class NewsDetails : public ui::Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(ui::RowListModel *newsList READ newsList CONSTANT)
    Q_PROPERTY(bool myBusy READ myBusy NOTIFY myBusyChanged)
    Q_PROPERTY(QString stateText READ stateText NOTIFY stateTextChanged)

public:
    NewsDetails(ui::AppContext &context, const QVariant &record);

    ui::RowListModel *newsList() { return &m_newsList; }
    bool myBusy() const { return m_busy; }
    // One line in the content area when the list is empty: nothing to show, or why it failed.
    QString stateText() const { return m_stateText; }

    Q_INVOKABLE void openItem(int row);

signals:
    void myBusyChanged();
    void stateTextChanged();

protected:
    void init() override;

private:
    void newsService_resultHandler(const platform::xml::Node &root);
    void faultHandler();
    void setBusy(bool busy);
    void setStateText(const QString &text);

    ui::RowListModel m_newsList;
    platform::XmlService m_newsService;
    bool m_busy = true;
    QString m_stateText;
};

} // namespace viewsNews
