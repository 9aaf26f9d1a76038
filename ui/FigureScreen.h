#pragma once

#include <QList>
#include <QVariantList>

#include "ui/Screen.h"

namespace ui {

// One figure of a stat screen: a label of the screen with its caption.
struct Figure
{
    QString name;    // the label's name (killsTxt, kdratioTxt, ...), also its objectName
    QString caption;
    QString text;
    QString colour;  // empty: the figure has no colour of its own
};

// The base of both games' stat screens whose labels are figures with captions (the summaries,
// lifetime and last match), laid out by the page as a grid of cards (renderers/FigureGrid.qml).
class FigureScreen : public ui::Screen
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QVariantList figures READ figures NOTIFY figuresChanged)

public:
    using ui::Screen::Screen;

    QVariantList figures() const;
    const QList<Figure> &figureList() const { return m_figures; }
    Q_INVOKABLE QString figureText(const QString &name) const;
    Q_INVOKABLE QString figureColour(const QString &name) const;

signals:
    void figuresChanged();

protected:
    void setFigures(const QList<Figure> &figures);

private:
    const Figure *find(const QString &name) const;

    QList<Figure> m_figures;
};

} // namespace ui
