#pragma once

#include "components/LookupPopUp.h"

namespace components {

// Saves a YouTube playlist by its ID: the playlist's feed (or the Data API) gives its title,
// then one row of users_ytplaylists is stored. A failed lookup, or a reply without a title,
// saves nothing.
class AddYoutubePlaylistPopUp : public LookupPopUp
{
    Q_OBJECT
    // The pop-up's page has the class's name; QML knows the controller only as a property type.
    QML_ANONYMOUS

public:
    explicit AddYoutubePlaylistPopUp(ui::AppContext &context, QObject *parent = nullptr);

    // The typed ID without its first two characters, at most 18 kept (characters 3 to 20).
    static QString cutPlaylistId(const QString &typed);

private:
    void found(const QString &typed, const QVariantMap &values) override;
};

} // namespace components
