#include "components/LookupPopUp.h"

#include "platform/AsyncConnection.h"
#include "ui/AppContext.h"

namespace components {

LookupPopUp::LookupPopUp(ui::AppContext &context, QObject *parent)
    : QObject(parent), m_context(context), m_lookup(context.http)
{
    connect(&m_lookup, &platform::XmlService::result, this, [this](const platform::xml::Node &root) {
        setBusy(false);
        replyArrived(root);
    });
    connect(&m_lookup, &platform::XmlService::fault, this, [this] { setBusy(false); });
}

LookupPopUp::~LookupPopUp() = default;

void LookupPopUp::setVideoIDTxt(const QString &text)
{
    if (m_videoIDTxt == text)
        return;
    m_videoIDTxt = text;
    emit videoIDTxtChanged();
}

void LookupPopUp::addVideo()
{
    m_lookup.setUrl(lookupAddress(m_videoIDTxt));
    setBusy(true);
    m_lookup.send();
}

void LookupPopUp::abandon()
{
    m_lookup.abort();
    m_connection.reset();
    setBusy(false);
}

void LookupPopUp::insertRow(const QString &statement, const QVariantList &values)
{
    m_connection = std::make_unique<platform::AsyncConnection>();
    platform::AsyncConnection *connection = m_connection.get();
    connect(connection, &platform::AsyncConnection::opened, this, [this, connection, statement, values] {
        connection->execute(statement, values, [this](const QVariantList &) { emit committed(); });
    });
    connection->openAsync(m_context.databasePath());
}

void LookupPopUp::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

} // namespace components
