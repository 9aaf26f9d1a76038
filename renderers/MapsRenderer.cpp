/*
 * Supplies the icon and label callbacks for map rows, both reading straight from the record; a
 * record without `name` still yields a path, with nothing before ".png".
 */
#include "renderers/MapsRenderer.h"

namespace renderers {

QString MapsRenderer::myIconFunction(const QVariant &record)
{
    return QStringLiteral("qrc:/assets/cssmaps/%1.png").arg(record.toMap().value(QStringLiteral("name")).toString());
}

QString MapsRenderer::myLabelFunction(const QVariant &record)
{
    return record.toMap().value(QStringLiteral("label")).toString();
}

ui::RowFunctions MapsRenderer::functions()
{
    return {&MapsRenderer::myIconFunction, &MapsRenderer::myLabelFunction, {}};
}

} // namespace renderers
