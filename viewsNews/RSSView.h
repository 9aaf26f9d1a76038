#pragma once

#include <memory>

#include "platform/HttpClient.h"
#include "ui/RowListModel.h"
#include "ui/Screen.h"

namespace platform { class AsyncConnection; }

namespace viewsNews {

// The items of one RSS feed (the blog or a saved feed), in feed order; a saved feed can be
// deleted from here.
class RSSView : public ui::Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(ui::RowListModel *newsList READ newsList CONSTANT)
    Q_PROPERTY(bool myBusy READ myBusy NOTIFY myBusyChanged)
    Q_PROPERTY(QString stateText READ stateText NOTIFY stateTextChanged)
    Q_PROPERTY(bool canDelete READ canDelete CONSTANT)

public:
    RSSView(ui::AppContext &context, const QVariant &record);
    ~RSSView() override;

    ui::RowListModel *newsList() { return &m_newsList; }
    bool myBusy() const { return m_busy; }
    // One line in the content area when the list is empty: nothing to show, or why it failed.
    QString stateText() const { return m_stateText; }
    // Only saved feeds carry an id; the built-in blog cannot be deleted.
    bool canDelete() const;

    Q_INVOKABLE void openItem(int row);
    Q_INVOKABLE void deleteRSS();

signals:
    void myBusyChanged();
    void stateTextChanged();

protected:
    void init() override;

private:
    void rssService_resultHandler(const platform::xml::Node &root);
    void faultHandler();
    void deleteResult();
    void setBusy(bool busy);
    void setStateText(const QString &text);

    ui::RowListModel m_newsList;
    platform::XmlService m_rssService;
    std::unique_ptr<platform::AsyncConnection> m_connection;
    bool m_busy = true;
    QString m_stateText;
};

} // namespace viewsNews
