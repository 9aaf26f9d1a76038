#pragma once

#include <memory>

#include "ui/RowListModel.h"
#include "ui/Screen.h"

namespace platform { class AsyncConnection; }

namespace viewsNews {

// The news sources: the three built-in ones, then the feeds saved in users_rss.
class NewsView : public ui::Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(ui::RowListModel *newsList READ newsList CONSTANT)

public:
    NewsView(ui::AppContext &context, const QVariant &record);
    ~NewsView() override;

    ui::RowListModel *newsList() { return &m_newsList; }

    Q_INVOKABLE void addFeed();
    Q_INVOKABLE void openSource(int row);

protected:
    void init() override;

private:
    void openDatabaseHandler();
    void openDatabaseResult(const QVariantList &rows);

    ui::RowListModel m_newsList;
    std::unique_ptr<platform::AsyncConnection> m_connection;
};

} // namespace viewsNews
