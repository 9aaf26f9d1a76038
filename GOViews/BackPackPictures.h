#pragma once

#include <QString>

#include "services/Settings.h"

namespace GOViews {

// Today's inventory pictures of one size, each address exactly as the request builder forms
// it. A token of plain characters only (as Steam's are) needs no encoding, so its address is
// the shared beginning, the token and the size; any other token goes through the builder.
class BackPackPictures
{
public:
    BackPackPictures(const services::Settings &settings, const char *size);

    QString addressOf(const QString &iconToken) const;

private:
    const services::Settings &m_settings;
    const char *m_size;
    // Everything before the token, and "/" + size; empty when the builder forms no address.
    QString m_start;
    QString m_end;
};

} // namespace GOViews
