/*
 * Supplies the callbacks for profile rows: the icon is the record's `avatarURL` unchanged, and the
 * label comes from `customURL`, so both keys must be filled.
 */
#include "renderers/ProfileRenderer.h"

namespace renderers {

QString ProfileRenderer::myIconFunction(const QVariant &record)
{
    return record.toMap().value(QStringLiteral("avatarURL")).toString();
}

QString ProfileRenderer::myLabelFunction(const QVariant &record)
{
    return record.toMap().value(QStringLiteral("customURL")).toString();
}

ui::RowFunctions ProfileRenderer::functions()
{
    return {&ProfileRenderer::myIconFunction, &ProfileRenderer::myLabelFunction, {}};
}

} // namespace renderers
