#pragma once

#include "ui/RowListModel.h"
#include "ui/Screen.h"

namespace services { struct Settings; }

namespace viewsMedia {

// Rows of the official videos: the thumbnail and the video's name as the message line.
class OfficialVideosInnerClass0
{
public:
    explicit OfficialVideosInnerClass0(const services::Settings &settings) : m_settings(&settings) {}
    QString myIconFunction(const QVariant &item) const;
    static QString myLabelFunction(const QVariant &item);
    static QString myMessageFunction(const QVariant &item);
    ui::RowFunctions functions() const;

private:
    const services::Settings *m_settings;
};

// A fixed list of the game's official videos; each plays in the player.
class OfficialVideos : public ui::Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(ui::RowListModel *myList READ myList CONSTANT)

public:
    OfficialVideos(ui::AppContext &context, const QVariant &record);

    // The items that ship with the app: each a `label` and a YouTube `videoID`.
    static QVariantList officialItems();

    ui::RowListModel *myList() { return &m_myList; }
    Q_INVOKABLE void playVideo(int row);

private:
    ui::RowListModel m_myList;
};

} // namespace viewsMedia
