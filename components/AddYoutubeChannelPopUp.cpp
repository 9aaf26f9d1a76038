#include "components/AddYoutubeChannelPopUp.h"

#include "platform/AsyncConnection.h"
#include "services/YouTubeRequests.h"
#include "store/PercentEscape.h"
#include "ui/AppContext.h"

namespace components {

AddYoutubeChannelPopUp::AddYoutubeChannelPopUp(ui::AppContext &context, QObject *parent)
    : QObject(parent), m_context(context), m_loadVideoInfo(context.http)
{
    connect(&m_loadVideoInfo, &platform::XmlService::result, this,
            &AddYoutubeChannelPopUp::loadVideoInfo_resultHandler);
    connect(&m_loadVideoInfo, &platform::XmlService::fault, this, [this] { setBusy(false); });
}

AddYoutubeChannelPopUp::~AddYoutubeChannelPopUp() = default;

void AddYoutubeChannelPopUp::setVideoIDTxt(const QString &text)
{
    if (m_videoIDTxt == text)
        return;
    m_videoIDTxt = text;
    emit videoIDTxtChanged();
}

void AddYoutubeChannelPopUp::addVideo()
{
    m_loadVideoInfo.setUrl(services::userProfile(m_context.settings, m_videoIDTxt));
    setBusy(true);
    m_loadVideoInfo.send();
}

void AddYoutubeChannelPopUp::abandon()
{
    m_loadVideoInfo.abort();
    m_connection.reset();
    setBusy(false);
}

void AddYoutubeChannelPopUp::loadVideoInfo_resultHandler(const platform::xml::Node &root)
{
    setBusy(false);
    const platform::xml::Node userName = root.child(u"username");
    const platform::xml::Node authorName = root.child(u"author").child(u"name");
    // The picture is the thumbnail directly under the entry.
    const platform::xml::Node thumbnail = root.child(u"thumbnail");
    if (root.name() != QLatin1String("entry") || userName.isNull() || authorName.isNull()
        || !thumbnail.hasAttribute(u"url"))
        return;
    // The stored user name is the one the reply gives, not the typed text.
    insert({userName.text(), store::escape(authorName.text()), thumbnail.attribute(u"url")});
}

void AddYoutubeChannelPopUp::insert(const QVariantList &values)
{
    m_connection = std::make_unique<platform::AsyncConnection>();
    platform::AsyncConnection *connection = m_connection.get();
    connect(connection, &platform::AsyncConnection::opened, this, [this, connection, values] {
        connection->execute(
            QStringLiteral("INSERT INTO users_ytchannels (channelID, channelName, thumbnail) VALUES (?, ?, ?)"),
            values, [this](const QVariantList &) { emit committed(); });
    });
    connection->openAsync(m_context.databasePath());
}

void AddYoutubeChannelPopUp::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

} // namespace components
