#include "viewsMedia/ChannelDetails.h"

#include "platform/AsyncConnection.h"
#include "services/YouTubeRequests.h"

namespace viewsMedia {

QString ChannelDetailsInnerClass0::myIconFunction(const QVariant &entry) const
{
    return services::videoThumbnail(*m_settings, videoIdFromEntryId(entryText(entry, u"id"))).toString();
}

QString ChannelDetailsInnerClass0::myLabelFunction(const QVariant &entry)
{
    return entryText(entry, u"title");
}

QString ChannelDetailsInnerClass0::myMessageFunction(const QVariant &entry) const
{
    return longDate(entryText(entry, u"published"), *m_months);
}

ui::RowFunctions ChannelDetailsInnerClass0::functions() const
{
    return {[row = *this](const QVariant &entry) { return row.myIconFunction(entry); }, &myLabelFunction,
            [row = *this](const QVariant &entry) { return row.myMessageFunction(entry); }};
}

QString ChannelDetailsInnerClass1::myIconFunction(const QVariant &entry)
{
    return firstThumbnailUrl(entryOf(entry));
}

QString ChannelDetailsInnerClass1::myLabelFunction(const QVariant &)
{
    return {};
}

QString ChannelDetailsInnerClass1::myMessageFunction(const QVariant &entry)
{
    return entryText(entry, u"title");
}

ui::RowFunctions ChannelDetailsInnerClass1::functions()
{
    return {&myIconFunction, &myLabelFunction, &myMessageFunction};
}

ChannelDetails::ChannelDetails(ui::AppContext &context, const QVariant &record)
    : ui::Screen(context, record),
      m_videosList(ChannelDetailsInnerClass0(context.settings, m_months).functions()),
      m_playlistList(ChannelDetailsInnerClass1::functions()),
      m_uploads(context.http, m_videosList,
                [this](int startIndex) {
                    return services::userUploads(this->context().settings, channelID(), startIndex);
                },
                this),
      m_channelPlaylists(context.http)
{
    setTitle(record.toMap().value(QStringLiteral("label")).toString());
    connect(&m_uploads, &PagedFeed::stateChanged, this, &ChannelDetails::pagingChanged);
    connect(&m_channelPlaylists, &platform::XmlService::result, this,
            &ChannelDetails::channelPlaylists_resultHandler);
}

ChannelDetails::~ChannelDetails() = default;

QVariantList ChannelDetails::tabs() const
{
    return {QVariantMap{{QStringLiteral("label"), QStringLiteral("Uploads")}, {QStringLiteral("state"), uploadsState}},
            QVariantMap{{QStringLiteral("label"), QStringLiteral("Playlists")},
                        {QStringLiteral("state"), playlistState}}};
}

bool ChannelDetails::deletable() const
{
    return record().toMap().contains(QStringLiteral("id"));
}

void ChannelDetails::init()
{
    m_months = fillMonths();
    // Held open for the delete; nothing is read.
    m_connection = std::make_unique<platform::AsyncConnection>();
    m_connection->openAsync(context().databasePath());
    m_uploads.firstPage();
}

void ChannelDetails::buttonBarHandler(int tabIndex)
{
    const QVariantList all = tabs();
    if (tabIndex < 0 || tabIndex >= all.size())
        return;
    const QString state = all.at(tabIndex).toMap().value(QStringLiteral("state")).toString();
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
    // Entering the playlists tab always asks for them again.
    if (m_state == playlistState)
        loadPlaylists();
}

void ChannelDetails::loadMore()
{
    m_uploads.loadMore();
}

void ChannelDetails::propertyChangeHandler(qreal position, qreal contentHeight, qreal visibleHeight)
{
    m_uploads.scrolled(position, contentHeight, visibleHeight);
}

void ChannelDetails::playVideo(int row)
{
    const QVariant entry = m_videosList.recordAt(row);
    if (!entry.isValid())
        return;
    const QString videoId = videoIdFromEntryId(entryText(entry, u"id"));
    push(QStringLiteral("viewsMedia.VideoDetails"), videoRecord(entryText(entry, u"title"), videoId));
}

void ChannelDetails::playlistList_changeHandler(int row)
{
    const QVariant entry = m_playlistList.recordAt(row);
    if (!entry.isValid())
        return;
    push(QStringLiteral("viewsMedia.YoutubeChannelPlaylist"),
         QVariantMap{{QStringLiteral("id"), entryText(entry, u"playlistId")},
                     {QStringLiteral("title"), entryText(entry, u"title")}});
}

void ChannelDetails::deleteChannel()
{
    // The built-in channel has no row: nothing to delete, the screen stays.
    if (!deletable() || !m_connection)
        return;
    m_connection->execute(QStringLiteral("DELETE FROM users_ytchannels WHERE id = ?"),
                          {record().toMap().value(QStringLiteral("id"))}, [this](const QVariantList &) { pop(); });
}

QString ChannelDetails::channelID() const
{
    return record().toMap().value(QStringLiteral("channelID")).toString();
}

void ChannelDetails::loadPlaylists()
{
    m_channelPlaylists.setUrl(services::userPlaylists(context().settings, channelID()));
    m_channelPlaylists.send();
}

void ChannelDetails::channelPlaylists_resultHandler(const platform::xml::Node &root)
{
    m_playlistList.setRecords(entryRecords(root));
}

} // namespace viewsMedia
