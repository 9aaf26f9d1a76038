#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "platform/HttpClient.h"

namespace ui { struct AppContext; }
namespace platform { class AsyncConnection; }

namespace components {

// What the three "add by ID" pop-ups share: the typed text, one lookup on YouTube while the
// pop-up shows busy, then at most one stored row, after which `committed` is emitted. A failed
// lookup, or a reply the pop-up refuses, saves nothing; closing the pop-up drops both steps.
class LookupPopUp : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString videoIDTxt READ videoIDTxt WRITE setVideoIDTxt NOTIFY videoIDTxtChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    ~LookupPopUp() override;

    QString videoIDTxt() const { return m_videoIDTxt; }
    void setVideoIDTxt(const QString &text);
    bool busy() const { return m_busy; }

    Q_INVOKABLE void addVideo();
    // The pop-up was closed: a lookup or save still on its way is dropped.
    void abandon();

signals:
    void videoIDTxtChanged();
    void busyChanged();
    void committed();

protected:
    LookupPopUp(ui::AppContext &context, QObject *parent);

    ui::AppContext &context() { return m_context; }
    // The address to look the typed text up at; called once per lookup.
    virtual QUrl lookupAddress(const QString &typed) = 0;
    // The lookup's reply; stores a row with insertRow(), or refuses by returning without one.
    virtual void replyArrived(const platform::xml::Node &root) = 0;
    void insertRow(const QString &statement, const QVariantList &values);

private:
    void setBusy(bool busy);

    ui::AppContext &m_context;
    QString m_videoIDTxt;
    bool m_busy = false;
    platform::XmlService m_lookup;
    std::unique_ptr<platform::AsyncConnection> m_connection;
};

} // namespace components
