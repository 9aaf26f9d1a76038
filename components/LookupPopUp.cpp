#include "components/LookupPopUp.h"

#include "platform/AsyncConnection.h"
#include "ui/AppContext.h"
#include "components/YouTubeStates.h"

namespace components {

LookupPopUp::LookupPopUp(ui::AppContext &context, services::YouTubeLookup::Kind kind, QObject *parent)
    : QObject(parent), m_context(context), m_lookup(context.http, context.settings, kind)
{
    connect(&m_lookup, &services::YouTubeLookup::found, this, [this](const QVariantMap &values) {
        setBusy(false);
        found(m_lookedUp, values);
    });
    connect(&m_lookup, &services::YouTubeLookup::failed, this, [this](services::YouTubeProblem problem) {
        setBusy(false);
        // The old forms' pop-ups stay silent; today's say what went wrong.
        if (m_context.settings.today())
            setStateText(lookupStateText(problem));
    });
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
    // Today's ids are copied from addresses, where stray spaces would only make them fail.
    m_lookedUp = m_context.settings.today() ? m_videoIDTxt.trimmed() : m_videoIDTxt;
    setStateText({});
    setBusy(true);
    m_lookup.lookUp(m_videoIDTxt);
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
    m_context.openDatabase(*connection);
}

void LookupPopUp::setStateText(const QString &text)
{
    if (m_stateText == text)
        return;
    m_stateText = text;
    emit stateTextChanged();
}

void LookupPopUp::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

} // namespace components
