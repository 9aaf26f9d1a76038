#pragma once

#include <QUrl>
#include <memory>

#include "platform/HttpClient.h"
#include "ui/FailureText.h"
#include "ui/Screen.h"

namespace platform { class AsyncConnection; }

namespace ui {

// What the screens that add something by a typed name or address share: the typed text, one
// look-up while `myBusy` shows, the instructions pop-up after a refusal (a refused reply, or a
// failed request where the screen does not say why itself), and on success either one stored row, after which the screen pops, or the
// screen's own next step. Its page is AddScreenPage.
class AddScreen : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(QString typedText READ typedText WRITE setTypedText NOTIFY typedTextChanged)
    Q_PROPERTY(bool myBusy READ myBusy NOTIFY myBusyChanged)
    Q_PROPERTY(bool popupOpen READ popupOpen NOTIFY popupOpenChanged)
    // Why the last look-up got no answer to test; empty when it got one or none ran.
    Q_PROPERTY(QString stateText READ stateText NOTIFY stateTextChanged)

public:
    ~AddScreen() override;

    QString typedText() const { return m_typedText; }
    void setTypedText(const QString &text);
    bool myBusy() const { return m_busy; }
    bool popupOpen() const { return m_popupOpen; }
    QString stateText() const { return m_stateText; }

    // Closes the instructions when they are open, opens them otherwise.
    Q_INVOKABLE void openPopUp();
    Q_INVOKABLE void closePopUp();

signals:
    void typedTextChanged();
    void myBusyChanged();
    void popupOpenChanged();
    void stateTextChanged();

protected:
    AddScreen(AppContext &context, const QVariant &record);

    // Looks `address` up, remembering the text it was made from; an empty address is refused
    // without a request. A press while a look-up or its save runs is ignored, so nothing is
    // saved twice. The reply reaches the handler the screen connected to lookupService().
    void lookUp(const QUrl &address);
    platform::XmlService &lookupService() { return m_lookupService; }
    // The typed text the running look-up was made from.
    QString lookedUpText() const { return m_lookedUpText; }

    // The reply was refused, or the request failed: hide myBusy and show the instructions
    // (left open if the user opened them meanwhile).
    void faultHandler();
    // From now on a request that fails (no answer, an HTTP error, a reply that is not XML)
    // hides myBusy and says so as `whatFailed` + its cause, instead of the instructions: they
    // would send the user to fix a profile that is fine.
    void reportRequestFailures(const QString &whatFailed);
    // A reply that is no answer to the look-up (an outage's HTML page): said as `cause` where
    // the screen reports request failures, the instructions otherwise.
    void replyFailed(FailureCause cause);
    // Stores one row on a connection of the screen's own; once it is in, hides myBusy and
    // pops. A database that cannot be opened or written leaves the screen busy and open.
    void save(const QString &statement, const QVariantList &values);

    // Leaving drops a look-up on its way and empties the screen: no text, no busy indicator,
    // no pop-up.
    void deactivate() override;

private:
    void openDatabaseHandler();
    void openDatabaseResult();
    void setBusy(bool busy);
    void setPopupOpen(bool open);
    void requestFailedHandler();
    void setStateText(const QString &text);

    platform::XmlService m_lookupService;
    std::unique_ptr<platform::AsyncConnection> m_connection;
    QString m_statement;
    QVariantList m_values;
    QString m_typedText;
    QString m_lookedUpText;
    QString m_whatFailed;
    QString m_stateText;
    bool m_busy = false;
    bool m_popupOpen = false;
};

} // namespace ui
