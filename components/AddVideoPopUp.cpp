#include "components/AddVideoPopUp.h"

#include "platform/AsyncConnection.h"
#include "services/YouTubeRequests.h"
#include "store/PercentEscape.h"
#include "ui/AppContext.h"

namespace components {

AddVideoPopUp::AddVideoPopUp(ui::AppContext &context, QObject *parent)
    : QObject(parent), m_context(context), m_loadVideoInfo(context.http)
{
    connect(&m_loadVideoInfo, &platform::XmlService::result, this, &AddVideoPopUp::loadVideoInfo_resultHandler);
    connect(&m_loadVideoInfo, &platform::XmlService::fault, this, [this] { setBusy(false); });
}

AddVideoPopUp::~AddVideoPopUp() = default;

void AddVideoPopUp::setVideoIDTxt(const QString &text)
{
    if (m_videoIDTxt == text)
        return;
    m_videoIDTxt = text;
    emit videoIDTxtChanged();
}

void AddVideoPopUp::addVideo()
{
    m_lookedUpId = m_videoIDTxt;
    m_loadVideoInfo.setUrl(services::videoById(m_context.settings, m_lookedUpId));
    setBusy(true);
    m_loadVideoInfo.send();
}

void AddVideoPopUp::abandon()
{
    m_loadVideoInfo.abort();
    m_connection.reset();
    setBusy(false);
}

void AddVideoPopUp::loadVideoInfo_resultHandler(const platform::xml::Node &root)
{
    setBusy(false);
    const platform::xml::Node title = root.child(u"title");
    const platform::xml::Node author = root.child(u"author").child(u"name");
    if (root.name() != QLatin1String("entry") || title.isNull() || author.isNull())
        return;
    // The stored ID is the typed one; nothing of it is read back from the reply.
    insert({m_lookedUpId, QString::number(m_playlistID), store::escape(title.text()), author.text()});
}

void AddVideoPopUp::insert(const QVariantList &values)
{
    m_connection = std::make_unique<platform::AsyncConnection>();
    platform::AsyncConnection *connection = m_connection.get();
    connect(connection, &platform::AsyncConnection::opened, this, [this, connection, values] {
        connection->execute(
            QStringLiteral("INSERT INTO users_videos (videoID, playlistID, name, author) VALUES (?, ?, ?, ?)"),
            values, [this](const QVariantList &) { emit committed(); });
    });
    connection->openAsync(m_context.databasePath());
}

void AddVideoPopUp::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

} // namespace components
