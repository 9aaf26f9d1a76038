#pragma once

#include <memory>

#include "components/AddVideoPopUp.h"
#include "ui/RowListModel.h"
#include "ui/Screen.h"
#include "viewsMedia/CalloutScreen.h"

namespace services { struct Settings; }
namespace platform { class AsyncConnection; }

namespace viewsMedia {

// Rows of an own playlist: the video's name, "by " + its author, and its thumbnail.
class PlaylistDetailsInnerClass0
{
public:
    explicit PlaylistDetailsInnerClass0(const services::Settings &settings) : m_settings(&settings) {}
    QString myIconFunction(const QVariant &video) const;
    static QString myLabelFunction(const QVariant &video);
    static QString myMessageFunction(const QVariant &video);
    ui::RowFunctions functions() const;

private:
    const services::Settings *m_settings;
};

// An own playlist: the videos stored for it, a menu to find or add videos, and its delete.
// Deleting the playlist leaves its videos' rows in place.
class PlaylistDetails : public CalloutScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(ui::RowListModel *videosList READ videosList CONSTANT)
    Q_PROPERTY(components::AddVideoPopUp *popup READ popup CONSTANT)
    Q_PROPERTY(bool popupOpen READ popupOpen NOTIFY popupOpenChanged)

public:
    PlaylistDetails(ui::AppContext &context, const QVariant &record);
    ~PlaylistDetails() override;

    ui::RowListModel *videosList() { return &m_videosList; }
    components::AddVideoPopUp *popup() { return &m_popup; }
    bool popupOpen() const { return m_popupOpen; }

    QStringList menuEntries() const override;
    Q_INVOKABLE void triggerMenuEntry(int index) override;

    Q_INVOKABLE void openPopUp();
    Q_INVOKABLE void closePopUp();
    Q_INVOKABLE void deletePlaylist();
    Q_INVOKABLE void changeHandler(int row);

signals:
    void popupOpenChanged();

protected:
    void init() override;
    void deactivate() override;

private:
    qint64 playlistId() const;
    void videosResult(const QVariantList &rows);
    void closeWithoutReload();
    void popup_closeHandler();

    ui::RowListModel m_videosList;
    components::AddVideoPopUp m_popup;
    bool m_popupOpen = false;
    std::unique_ptr<platform::AsyncConnection> m_connection;
};

} // namespace viewsMedia
