#pragma once

#include "components/AddVideoOptionsPopUp.h"
#include "services/YouTubeServices.h"
#include "ui/RowListModel.h"
#include "ui/Screen.h"

namespace services { struct Settings; }

namespace viewsMedia {

// Rows of the search results: title, "by " + author, and the video's thumbnail.
class SearchVideosInnerClass0
{
public:
    explicit SearchVideosInnerClass0(const services::Settings &settings) : m_settings(&settings) {}
    QString myIconFunction(const QVariant &video) const;
    static QString myLabelFunction(const QVariant &video);
    static QString myMessageFunction(const QVariant &video);
    ui::RowFunctions functions() const;

private:
    const services::Settings *m_settings;
};

// YouTube's video search: the first 30 results; a tapped one is played or added to an own
// playlist through the options pop-up.
class SearchVideos : public ui::Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(QString searchTxt READ searchTxt WRITE setSearchTxt NOTIFY searchTxtChanged)
    Q_PROPERTY(bool myBusy READ myBusy NOTIFY myBusyChanged)
    Q_PROPERTY(ui::RowListModel *searchList READ searchList CONSTANT)
    Q_PROPERTY(components::AddVideoOptionsPopUp *popup READ popup CONSTANT)
    Q_PROPERTY(bool popupOpen READ popupOpen NOTIFY popupOpenChanged)
    Q_PROPERTY(QString stateText READ stateText NOTIFY stateTextChanged)

public:
    SearchVideos(ui::AppContext &context, const QVariant &record);
    ~SearchVideos() override;

    QString searchTxt() const { return m_searchTxt; }
    void setSearchTxt(const QString &text);
    bool myBusy() const { return m_myBusy; }
    ui::RowListModel *searchList() { return &m_searchList; }
    components::AddVideoOptionsPopUp *popup() { return &m_popup; }
    bool popupOpen() const { return m_popupOpen; }
    // One line instead of an empty result list: nothing found, or why nothing could be.
    QString stateText() const { return m_stateText; }
    // The own playlist chosen last in the options (0 until one is chosen).
    qint64 chosenPlaylistID() const { return m_myObject.playlistID; }

    Q_INVOKABLE void searchVideo();
    // The result list's scroll position, content height and visible height: at its very end
    // the next page is asked for, where the service pages its results.
    Q_INVOKABLE void propertyChangeHandler(qreal position, qreal contentHeight, qreal visibleHeight);
    // Taps a result: opens the options for it (or closes them when they are open).
    Q_INVOKABLE void openPopUp(int row);
    // The options' close image: closes them without a choice.
    Q_INVOKABLE void closePopUp();

signals:
    void searchTxtChanged();
    void myBusyChanged();
    void popupOpenChanged();
    void stateTextChanged();

protected:
    void init() override;
    void deactivate() override;

private:
    struct MyObject
    {
        qint64 playlistID = 0;
    };

    void searchService_resultHandler(const QVariantList &videos);
    void searchService_faultHandler(services::YouTubeProblem problem);
    void setStateText(const QString &text);
    void popup_closeHandler(bool committed, const QVariant &optionId);
    void playVideo();
    void addVideoPlaylist();
    void setBusy(bool busy);
    void setPopupOpen(bool open);

    QString m_searchTxt;
    bool m_myBusy = false;
    ui::RowListModel m_searchList;
    components::AddVideoOptionsPopUp m_popup;
    bool m_popupOpen = false;
    QVariantMap m_tapped;
    MyObject m_myObject;
    services::VideoList m_searchService;
    bool m_firstPage = true;
    bool m_pageRunning = false;
    bool m_pagingStopped = false;
    int m_startIndex = 1;
    QString m_stateText;
};

} // namespace viewsMedia
