#pragma once

#include <QFile>
#include <QString>

#include "platform/Xml.h"
#include "services/Settings.h"
#include "support/ScreenHarness.h"
#include "ui/RowListModel.h"

namespace newsTests {

// The stand-in data of these tests (tests/data/news), laid out as the stand-in expects.
inline QString dataDir()
{
    return QStringLiteral(VORANDEL_TEST_DATA "/news");
}

inline platform::xml::Node parse(const QByteArray &xml)
{
    return platform::xml::Document::parse(xml).root();
}

inline platform::xml::Node parseFile(const QString &relativePath)
{
    QFile file(dataDir() + QLatin1Char('/') + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(file.readAll());
}

// The first `element` of a parsed document, as the data record a list hands on.
inline QVariant firstItem(const QByteArray &xml, const char16_t *container, const char16_t *element)
{
    const platform::xml::Node root = parse(xml);
    const platform::xml::Node parent = container ? root.child(QStringView(container)) : root;
    return QVariant::fromValue(parent.child(QStringView(element)));
}

inline QStringList labels(const ui::RowListModel &list)
{
    QStringList result;
    for (int row = 0; row < list.count(); ++row)
        result.append(list.labelAt(row));
    return result;
}

inline QStringList messages(const ui::RowListModel &list)
{
    QStringList result;
    for (int row = 0; row < list.count(); ++row)
        result.append(list.messageAt(row));
    return result;
}

} // namespace newsTests

Q_DECLARE_METATYPE(standin::StandInServer::Fault)
Q_DECLARE_METATYPE(services::ServiceForms)
