#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "services/YouTubeServices.h"

namespace ui { struct AppContext; }
namespace platform { class AsyncConnection; }

namespace components {

// What the three "add by ID" pop-ups share: the typed text, one lookup on YouTube while the
// pop-up shows busy, then at most one stored row, after which `committed` is emitted. A failed
// lookup, or a reply without what the row needs, saves nothing; closing the pop-up drops both
// steps.
class LookupPopUp : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString videoIDTxt READ videoIDTxt WRITE setVideoIDTxt NOTIFY videoIDTxtChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // Why the last look-up saved nothing, where today's services say; empty otherwise.
    Q_PROPERTY(QString stateText READ stateText NOTIFY stateTextChanged)

public:
    ~LookupPopUp() override;

    QString videoIDTxt() const { return m_videoIDTxt; }
    void setVideoIDTxt(const QString &text);
    bool busy() const { return m_busy; }
    QString stateText() const { return m_stateText; }

    Q_INVOKABLE void addVideo();
    // The pop-up was closed: a lookup or save still on its way is dropped.
    void abandon();

signals:
    void videoIDTxtChanged();
    void busyChanged();
    void stateTextChanged();
    void committed();

protected:
    LookupPopUp(ui::AppContext &context, services::YouTubeLookup::Kind kind, QObject *parent);

    ui::AppContext &context() { return m_context; }
    // What the look-up found for `typed` (fields as services::YouTubeLookup gives them);
    // stores a row with insertRow().
    virtual void found(const QString &typed, const QVariantMap &values) = 0;
    void insertRow(const QString &statement, const QVariantList &values);

private:
    void setBusy(bool busy);
    void setStateText(const QString &text);

    ui::AppContext &m_context;
    QString m_videoIDTxt;
    bool m_busy = false;
    services::YouTubeLookup m_lookup;
    QString m_lookedUp;
    QString m_stateText;
    std::unique_ptr<platform::AsyncConnection> m_connection;
};

} // namespace components
