#pragma once

#include <QHash>

#include "platform/HttpClient.h"
#include "platform/Xml.h"
#include "ui/AchievementsScreen.h"

namespace GOViews {

// How many of the game's achievements the player has unlocked (a count text and a bar), and
// the achievements of the summary's stats reply (the data record) with the names,
// descriptions and pictures of the packaged achievement schema.
class AchievementsView : public ui::AchievementsScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")

public:
    AchievementsView(ui::AppContext &context, const QVariant &record);

    static QString schemaAddress() { return QStringLiteral("qrc:/assets/csgoschema.xml"); }

protected:
    void init() override;
    void deactivate() override { schemaService.abort(); }

private:
    void schemaService_resultHandler(const platform::xml::Node &schema);
    platform::xml::Node schemaEntry(const QVariant &row) const;

    // The row class: label, message and icon from the row's schema entry.
    QString myIconFunction(const QVariant &row) const;
    QString myLabelFunction(const QVariant &row) const;
    QString myMessageFunction(const QVariant &row) const;

    platform::XmlService schemaService;
    QHash<QString, platform::xml::Node> m_schemaByName;
};

} // namespace GOViews
