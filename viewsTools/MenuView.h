#pragma once

#include <QVariantList>

#include "ui/Screen.h"

namespace viewsTools {

// The main menu: five picture entries and the About button.
class MenuView : public ui::Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(QVariantList entries READ entries CONSTANT)

public:
    MenuView(ui::AppContext &context, const QVariant &record);

    bool showsBanner() const override { return true; }
    QVariantList entries() const;

    Q_INVOKABLE void openEntry(int index);
    Q_INVOKABLE void openAbout();
};

} // namespace viewsTools
