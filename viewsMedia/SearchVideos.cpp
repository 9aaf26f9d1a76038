#include "viewsMedia/SearchVideos.h"

#include "platform/AsyncConnection.h"
#include "services/YouTubeRequests.h"
#include "store/PercentEscape.h"
#include "viewsMedia/PagedFeed.h"
#include "viewsMedia/VideoFeeds.h"
#include "components/YouTubeStates.h"


namespace viewsMedia {

namespace {

const QString titleKey = QStringLiteral("title");
const QString authorKey = QStringLiteral("author");
const QString videoIdKey = QStringLiteral("videoID");

QString field(const QVariant &video, const QString &key)
{
    return video.toMap().value(key).toString();
}


} // namespace

QString SearchVideosInnerClass0::myIconFunction(const QVariant &video) const
{
    return services::videoThumbnail(*m_settings, field(video, videoIdKey)).toString();
}

QString SearchVideosInnerClass0::myLabelFunction(const QVariant &video)
{
    return field(video, titleKey);
}

QString SearchVideosInnerClass0::myMessageFunction(const QVariant &video)
{
    return QStringLiteral("by ") + field(video, authorKey);
}

ui::RowFunctions SearchVideosInnerClass0::functions() const
{
    return {[row = *this](const QVariant &video) { return row.myIconFunction(video); }, &myLabelFunction,
            &myMessageFunction};
}

SearchVideos::SearchVideos(ui::AppContext &context, const QVariant &record)
    : ui::Screen(context, record),
      m_searchList(SearchVideosInnerClass0(context.settings).functions()),
      m_popup(context),
      m_searchService(context.http, context.settings, services::VideoList::Kind::Search)
{
    setTitle(QStringLiteral("Search Videos"));
    connect(&m_searchService, &services::VideoList::page, this, &SearchVideos::searchService_resultHandler);
    connect(&m_searchService, &services::VideoList::failed, this, &SearchVideos::searchService_faultHandler);
    connect(&m_popup, &components::AddVideoOptionsPopUp::committed, this, [this](const QVariant &optionId) {
        setPopupOpen(false);
        popup_closeHandler(true, optionId);
    });
}

SearchVideos::~SearchVideos() = default;

void SearchVideos::setSearchTxt(const QString &text)
{
    if (m_searchTxt == text)
        return;
    m_searchTxt = text;
    emit searchTxtChanged();
}

void SearchVideos::init()
{
    m_myObject.playlistID = 0;
}

void SearchVideos::deactivate()
{
    setSearchTxt({});
    setPopupOpen(false);
}

void SearchVideos::searchVideo()
{
    setBusy(true);
    m_firstPage = true;
    m_pageRunning = true;
    m_pagingStopped = false;
    m_startIndex = 1;
    m_searchService.load(m_searchTxt);
}

void SearchVideos::propertyChangeHandler(qreal position, qreal contentHeight, qreal visibleHeight)
{
    if (m_searchList.count() == 0 || !endInSight(position, contentHeight, visibleHeight))
        return;
    if (m_pageRunning || m_pagingStopped || !m_searchService.hasMore())
        return;
    setBusy(true);
    m_pageRunning = true;
    m_startIndex += 20;
    m_searchService.loadNext(m_startIndex);
}

void SearchVideos::searchService_resultHandler(const QVariantList &videos)
{
    setBusy(false);
    m_pageRunning = false;
    // A new search replaces the results; a further page adds to them.
    if (m_firstPage)
        m_searchList.setRecords(videos);
    else
        m_searchList.append(videos);
    m_firstPage = false;
    setStateText(m_searchList.count() == 0 ? QStringLiteral("No videos found") : QString());
}

void SearchVideos::searchService_faultHandler(services::YouTubeProblem problem)
{
    setBusy(false);
    m_pageRunning = false;
    // A failed page ends the paging; the results shown stay.
    m_pagingStopped = !m_firstPage;
    if (m_searchList.count() > 0)
        return;
    setStateText(problem == services::YouTubeProblem::NeedsKey
                     ? components::cannotSearchText()
                     : components::listStateText(problem, QStringLiteral("search results"), QStringLiteral("No videos found")));
}

void SearchVideos::setStateText(const QString &text)
{
    if (m_stateText == text)
        return;
    m_stateText = text;
    emit stateTextChanged();
}

void SearchVideos::openPopUp(int row)
{
    if (m_popupOpen) {
        closePopUp();
        return;
    }
    const QVariantMap video = m_searchList.recordAt(row).toMap();
    if (video.isEmpty())
        return;
    m_tapped = video;
    m_popup.init();
    setPopupOpen(true);
}

void SearchVideos::closePopUp()
{
    if (!m_popupOpen)
        return;
    setPopupOpen(false);
    popup_closeHandler(false, {});
}

void SearchVideos::popup_closeHandler(bool committed, const QVariant &optionId)
{
    if (!committed)
        return;
    if (optionId.toString() == components::AddVideoOptionsPopUp::playVideoId) {
        playVideo();
        return;
    }
    m_myObject.playlistID = optionId.toLongLong();
    addVideoPlaylist();
}

void SearchVideos::playVideo()
{
    push(QStringLiteral("viewsMedia.VideoDetails"),
         videoRecord(m_tapped.value(titleKey).toString(), m_tapped.value(videoIdKey).toString()));
}

void SearchVideos::addVideoPlaylist()
{
    const QVariantList values{m_tapped.value(videoIdKey).toString(), QString::number(m_myObject.playlistID),
                              store::escape(m_tapped.value(titleKey).toString()),
                              m_tapped.value(authorKey).toString()};
    // Each insert on a connection of its own, kept until it has run, so two quick adds store
    // two rows. No message follows.
    auto *connection = new platform::AsyncConnection(this);
    connect(connection, &platform::AsyncConnection::opened, this, [connection, values] {
        connection->execute(
            QStringLiteral("INSERT INTO users_videos (videoID, playlistID, name, author) VALUES (?, ?, ?, ?)"),
            values, [connection](const QVariantList &) { connection->deleteLater(); });
    });
    context().openDatabase(*connection);
}

void SearchVideos::setBusy(bool busy)
{
    if (m_myBusy == busy)
        return;
    m_myBusy = busy;
    emit myBusyChanged();
}

void SearchVideos::setPopupOpen(bool open)
{
    if (m_popupOpen == open)
        return;
    m_popupOpen = open;
    emit popupOpenChanged();
}

} // namespace viewsMedia
