#pragma once

#include <QHash>

#include "platform/HttpClient.h"
#include "platform/Xml.h"
#include "ui/RowListModel.h"
#include "ui/Screen.h"

namespace GOViews {

// How many of the game's achievements the player has unlocked (a count text and a bar), and
// the achievements of the summary's stats reply (the data record) with the names,
// descriptions and pictures of the packaged achievement schema.
class AchievementsView : public ui::Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(ui::RowListModel *myList READ myList CONSTANT)
    Q_PROPERTY(QString totalTxt READ totalTxt NOTIFY countChanged)
    // The share of the bar's track that myBar fills, in whole per cent.
    Q_PROPERTY(int myBarPercent READ myBarPercent NOTIFY countChanged)

public:
    AchievementsView(ui::AppContext &context, const QVariant &record);

    ui::RowListModel *myList() { return &m_list; }
    QString totalTxt() const { return m_totalTxt; }
    int myBarPercent() const { return m_barPercent; }

    // unlocked × 100 / total taken to the nearest whole number, halves upwards; 0 without a total.
    static int barPercent(int unlocked, int total);
    static QString totalText(int unlocked, int total);

    static QString schemaAddress() { return QStringLiteral("qrc:/assets/csgoschema.xml"); }

signals:
    void countChanged();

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
    ui::RowListModel m_list;
    QString m_totalTxt;
    int m_barPercent = 0;
};

} // namespace GOViews
