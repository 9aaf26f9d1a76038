#include "ui/AddScreen.h"

#include "platform/AsyncConnection.h"
#include "ui/FailureText.h"

namespace ui {

AddScreen::AddScreen(AppContext &context, const QVariant &record)
    : Screen(context, record), m_lookupService(context.http)
{
    connect(&m_lookupService, &platform::XmlService::fault, this, &AddScreen::requestFailedHandler);
}

AddScreen::~AddScreen() = default;

void AddScreen::setTypedText(const QString &text)
{
    if (m_typedText == text)
        return;
    m_typedText = text;
    emit typedTextChanged();
}

void AddScreen::lookUp(const QUrl &address)
{
    if (m_busy)
        return;
    setBusy(true);
    setStateText(QString());
    m_lookedUpText = m_typedText;
    if (address.isEmpty()) {
        faultHandler();
        return;
    }
    m_lookupService.setUrl(address);
    m_lookupService.send();
}

void AddScreen::faultHandler()
{
    setBusy(false);
    setPopupOpen(true);
}

void AddScreen::reportRequestFailures(const QString &whatFailed)
{
    m_whatFailed = whatFailed;
}

void AddScreen::requestFailedHandler()
{
    replyFailed(failureCauseOfStatus(m_lookupService.faultStatus()));
}

void AddScreen::replyFailed(FailureCause cause)
{
    if (m_whatFailed.isEmpty()) {
        faultHandler();
        return;
    }
    setBusy(false);
    setStateText(failureText(m_whatFailed, cause));
}

void AddScreen::setStateText(const QString &text)
{
    if (m_stateText == text)
        return;
    m_stateText = text;
    emit stateTextChanged();
}

void AddScreen::save(const QString &statement, const QVariantList &values)
{
    m_statement = statement;
    m_values = values;
    m_connection = std::make_unique<platform::AsyncConnection>();
    connect(m_connection.get(), &platform::AsyncConnection::opened, this, &AddScreen::openDatabaseHandler);
    context().openDatabase(*m_connection);
}

void AddScreen::openDatabaseHandler()
{
    m_connection->execute(m_statement, m_values, [this](const QVariantList &) { openDatabaseResult(); });
}

void AddScreen::openDatabaseResult()
{
    setBusy(false);
    pop();
}

void AddScreen::openPopUp()
{
    setPopupOpen(!m_popupOpen);
}

void AddScreen::closePopUp()
{
    if (m_popupOpen)
        setPopupOpen(false);
}

void AddScreen::deactivate()
{
    m_lookupService.abort();
    setTypedText(QString());
    setBusy(false);
    setStateText(QString());
    closePopUp();
}

void AddScreen::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit myBusyChanged();
}

void AddScreen::setPopupOpen(bool open)
{
    if (m_popupOpen == open)
        return;
    m_popupOpen = open;
    emit popupOpenChanged();
}

} // namespace ui
