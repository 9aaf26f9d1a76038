#pragma once

#include "components/LookupPopUp.h"

namespace components {

// Adds a video to an own playlist by its YouTube ID: the video's entry gives its title and
// author, then one row of users_videos is stored with the ID as typed.
class AddVideoPopUp : public LookupPopUp
{
    Q_OBJECT
    // The pop-up's page has the class's name; QML knows the controller only as a property type.
    QML_ANONYMOUS

public:
    explicit AddVideoPopUp(ui::AppContext &context, QObject *parent = nullptr);

    // The own playlist's `id`, given before each opening.
    qint64 playlistID() const { return m_playlistID; }
    void setPlaylistID(qint64 id) { m_playlistID = id; }

private:
    void found(const QString &typed, const QVariantMap &values) override;

    qint64 m_playlistID = 0;
};

} // namespace components
