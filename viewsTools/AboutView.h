#pragma once

#include "ui/Screen.h"

namespace viewsTools {

// The app's name, version and the licences of what it bundles.
class AboutView : public ui::Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QVariantList licences READ licences CONSTANT)

public:
    AboutView(ui::AppContext &context, const QVariant &record);

    QString version() const;
    // One entry per bundled font or icon set: its name, what it is used for, its authors, the
    // name of its licence and the licence text as paragraphs (from the package's copyright file).
    QVariantList licences() const;
};

} // namespace viewsTools
