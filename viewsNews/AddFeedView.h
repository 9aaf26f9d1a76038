#pragma once

#include <memory>

#include "platform/HttpClient.h"
#include "ui/Screen.h"

namespace platform { class AsyncConnection; }

namespace viewsNews {

// Adds an RSS feed: the typed address is fetched, accepted only as RSS version 2, and saved
// with its channel's title and description.
class AddFeedView : public ui::Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(QString feedURL READ feedURL WRITE setFeedURL NOTIFY feedURLChanged)
    Q_PROPERTY(bool myBusy READ myBusy NOTIFY myBusyChanged)
    Q_PROPERTY(bool popupOpen READ popupOpen NOTIFY popupOpenChanged)

public:
    AddFeedView(ui::AppContext &context, const QVariant &record);
    ~AddFeedView() override;

    QString feedURL() const { return m_feedURL; }
    void setFeedURL(const QString &url);
    bool myBusy() const { return m_busy; }
    bool popupOpen() const { return m_popupOpen; }
    QString myTitle() const { return m_myTitle; }
    QString myDescription() const { return m_myDescription; }

    Q_INVOKABLE void loadRSS();
    Q_INVOKABLE void openPopUp();
    Q_INVOKABLE void closePopUp();

    // The root is `rss` and its version, read as a number, is 2.
    static bool isRss2(const platform::xml::Node &root);

signals:
    void feedURLChanged();
    void myBusyChanged();
    void popupOpenChanged();

protected:
    void init() override;
    void deactivate() override;

private:
    void rssService_resultHandler(const platform::xml::Node &root);
    void faultHandler();
    void openDatabaseHandler();
    void openDatabaseResult();
    void setBusy(bool busy);
    void setPopupOpen(bool open);

    platform::XmlService m_rssService;
    std::unique_ptr<platform::AsyncConnection> m_connection;
    QString m_feedURL;
    // The address that was checked is the one saved.
    QString m_checkedURL;
    QString m_myTitle;
    QString m_myDescription;
    bool m_busy = false;
    bool m_popupOpen = false;
};

} // namespace viewsNews
