#include "components/AddYoutubePlaylistPopUp.h"

#include "platform/AsyncConnection.h"
#include "services/YouTubeRequests.h"
#include "store/PercentEscape.h"
#include "ui/AppContext.h"

namespace components {

AddYoutubePlaylistPopUp::AddYoutubePlaylistPopUp(ui::AppContext &context, QObject *parent)
    : QObject(parent), m_context(context), m_loadVideoInfo(context.http)
{
    connect(&m_loadVideoInfo, &platform::XmlService::result, this,
            &AddYoutubePlaylistPopUp::loadVideoInfo_resultHandler);
    connect(&m_loadVideoInfo, &platform::XmlService::fault, this, [this] { setBusy(false); });
}

AddYoutubePlaylistPopUp::~AddYoutubePlaylistPopUp() = default;

QString AddYoutubePlaylistPopUp::cutPlaylistId(const QString &typed)
{
    return typed.mid(2, 18);
}

void AddYoutubePlaylistPopUp::setVideoIDTxt(const QString &text)
{
    if (m_videoIDTxt == text)
        return;
    m_videoIDTxt = text;
    emit videoIDTxtChanged();
}

void AddYoutubePlaylistPopUp::addVideo()
{
    m_cutId = cutPlaylistId(m_videoIDTxt);
    m_loadVideoInfo.setUrl(services::playlistById(m_context.settings, m_cutId));
    setBusy(true);
    m_loadVideoInfo.send();
}

void AddYoutubePlaylistPopUp::abandon()
{
    m_loadVideoInfo.abort();
    m_connection.reset();
    setBusy(false);
}

void AddYoutubePlaylistPopUp::loadVideoInfo_resultHandler(const platform::xml::Node &root)
{
    setBusy(false);
    const platform::xml::Node title = root.child(u"title");
    if (root.name() != QLatin1String("feed") || title.isNull())
        return;
    insert(m_cutId, title.text());
}

void AddYoutubePlaylistPopUp::insert(const QString &playlistId, const QString &title)
{
    m_connection = std::make_unique<platform::AsyncConnection>();
    platform::AsyncConnection *connection = m_connection.get();
    const QVariantList values{playlistId, store::escape(title)};
    connect(connection, &platform::AsyncConnection::opened, this, [this, connection, values] {
        connection->execute(QStringLiteral("INSERT INTO users_ytplaylists (playlistID, name) VALUES (?, ?)"),
                            values, [this](const QVariantList &) { emit committed(); });
    });
    connection->openAsync(m_context.databasePath());
}

void AddYoutubePlaylistPopUp::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

} // namespace components
