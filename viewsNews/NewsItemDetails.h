#pragma once

#include "viewsNews/ArticleScreen.h"

namespace viewsNews {

// One Steam news item: its `contents` as the article page (a BBCode body as HTML in today's
// forms). Links open inside the web view.
class NewsItemDetails : public ArticleScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")

public:
    NewsItemDetails(ui::AppContext &context, const QVariant &record);

protected:
    QString body() const override;
};

} // namespace viewsNews
