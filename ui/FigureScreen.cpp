#include "ui/FigureScreen.h"

namespace ui {

QVariantList FigureScreen::figures() const
{
    QVariantList result;
    for (const Figure &figure : m_figures) {
        result.append(QVariantMap{{QStringLiteral("name"), figure.name},
                                  {QStringLiteral("caption"), figure.caption},
                                  {QStringLiteral("text"), figure.text},
                                  {QStringLiteral("colour"), figure.colour}});
    }
    return result;
}

QString FigureScreen::figureText(const QString &name) const
{
    const Figure *figure = find(name);
    return figure ? figure->text : QString();
}

QString FigureScreen::figureColour(const QString &name) const
{
    const Figure *figure = find(name);
    return figure ? figure->colour : QString();
}

void FigureScreen::setFigures(const QList<Figure> &figures)
{
    m_figures = figures;
    emit figuresChanged();
}

const Figure *FigureScreen::find(const QString &name) const
{
    for (const Figure &figure : m_figures) {
        if (figure.name == name)
            return &figure;
    }
    return nullptr;
}

} // namespace ui
