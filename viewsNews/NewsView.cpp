#include "viewsNews/NewsView.h"

#include "platform/AsyncConnection.h"
#include "viewsNews/NewsRows.h"
#include "viewsNews/NewsSource.h"

namespace viewsNews {

NewsView::NewsView(ui::AppContext &context, const QVariant &record)
    : ui::Screen(context, record), m_newsList(NewsViewInnerClass0::functions())
{
    setTitle(QStringLiteral("News"));
}

NewsView::~NewsView() = default;

void NewsView::init()
{
    m_connection = std::make_unique<platform::AsyncConnection>();
    connect(m_connection.get(), &platform::AsyncConnection::opened, this, &NewsView::openDatabaseHandler);
    context().openDatabase(*m_connection);
}

void NewsView::openDatabaseHandler()
{
    m_connection->execute(QStringLiteral("SELECT * FROM users_rss"), {},
                          [this](const QVariantList &rows) { openDatabaseResult(rows); });
}

void NewsView::openDatabaseResult(const QVariantList &rows)
{
    // Without the saved feeds the list stays empty: the built-in sources come with them.
    m_newsList.setRecords(newsSources(context().settings, rows));
}

void NewsView::addFeed()
{
    push(QStringLiteral("viewsNews.AddFeedView"));
}

void NewsView::openSource(int row)
{
    const QVariantMap source = m_newsList.recordAt(row).toMap();
    const QString reader = source.value(source::myClass).toString();
    if (!reader.isEmpty())
        push(reader, source);
}

} // namespace viewsNews
