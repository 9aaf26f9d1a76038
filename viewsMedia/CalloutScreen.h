#pragma once

#include "ui/Screen.h"

namespace viewsMedia {

// A media screen whose title bar drops down a menu (`myCallout`) that also offers the video
// search: the open state of that drop-down and its search entry.
class CalloutScreen : public ui::Screen
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool calloutOpen READ calloutOpen NOTIFY calloutOpenChanged)
    // A line under the entries that is no entry; empty for none.
    Q_PROPERTY(QString menuNote READ menuNote CONSTANT)

public:
    using ui::Screen::Screen;

    bool calloutOpen() const { return m_calloutOpen; }
    virtual QString menuNote() const { return {}; }
    Q_INVOKABLE void openCallout();
    Q_INVOKABLE void closeCallout();
    // Pushes the video search, where the build can search.
    Q_INVOKABLE void searchVideos();

protected:
    // The search entry is offered only where a search can succeed.
    bool offersSearch() const;

signals:
    void calloutOpenChanged();

private:
    bool m_calloutOpen = false;
};

} // namespace viewsMedia
