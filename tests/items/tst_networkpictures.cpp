// Every picture that comes from the network is decoded at the size it is drawn: a picture of
// 5600x5600 pixels served by the stand-in ends up no larger than its frame on the screen.
#include <QBuffer>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>

#include <cmath>
#include <memory>

#include "ItemsTestSupport.h"
#include "platform/Xml.h"
#include "support/ScreenHarness.h"
#include "tools/standin/StandInServer.h"

using testing_support::ScreenHarness;
using namespace items_testing;

namespace {

const QString bigPath = QStringLiteral("/images/big.png");

QByteArray bigPng()
{
    static const QByteArray png = [] {
        QImage image(5600, 5600, QImage::Format_RGB32);
        image.fill(QColor(0x33, 0x66, 0x99));
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, image.height() / 2, 0xFFFFFFFF);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG", 9);
        return bytes;
    }();
    return png;
}

bool isImage(const QObject *object)
{
    return object->inherits("QQuickImage");
}

QList<QQuickItem *> imagesIn(QQuickItem *item)
{
    QList<QQuickItem *> images;
    if (isImage(item))
        images.append(item);
    for (QQuickItem *child : item->childItems())
        images.append(imagesIn(child));
    return images;
}

// The picture as loaded (an Image's implicit size is that of its decoded picture) fits the
// larger side of its frame in device pixels: fitted it is no larger than the frame, cropped it
// just covers it.
// A row of `qml` with its picture at `url` (a QML string literal), on `engine`.
std::unique_ptr<QObject> createRow(QQmlEngine &engine, const QByteArray &qml, const QByteArray &url, QString *error)
{
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(QByteArray(qml).replace("URL", url), QUrl(QStringLiteral("qrc:/test/Row.qml")));
    std::unique_ptr<QObject> row(component.create());
    if (!row)
        *error = component.errorString();
    return row;
}

QString checkDecodedSize(QQuickItem *image)
{
    constexpr int ready = 1; // Image.Ready
    if (!QTest::qWaitFor([&] { return image->property("status").toInt() == ready; }, 30000))
        return QStringLiteral("never loaded");
    const qreal ratio = image->window() ? image->window()->effectiveDevicePixelRatio() : 1.0;
    const qreal side = std::ceil(qMax(image->width(), image->height()) * ratio) + 1;
    const QSizeF decoded(image->implicitWidth(), image->implicitHeight());
    if (decoded.width() > side || decoded.height() > side)
        return QStringLiteral("decoded at %1x%2 for a frame of %3x%4")
            .arg(decoded.width()).arg(decoded.height()).arg(image->width()).arg(image->height());
    return {};
}

} // namespace

class NetworkPicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        qputenv("QT_QUICK_CONTROLS_MATERIAL_THEME", "Dark");
        QVERIFY(bigPng().size() < 1024 * 1024); // large on the screen, small on the wire
    }

    static QList<std::pair<const char *, QByteArray>> rowKinds()
    {
        return {
            {"icon row", "import Vorandel.ui\nIconRow { width: 360; index: 0; model: ({icon: URL});"
                         " label: 'a'; message: 'b'; iconWidth: 64; iconHeight: 43 }"},
            {"weapon or map row", "import Vorandel.renderers\nStatRow { width: 360; picture: URL }"},
            {"favourite weapon", "import Vorandel.renderers\nFavouriteWeapon { width: 360; picture: URL }"},
            {"achievement row", "import Vorandel.renderers\nAchievementRow { width: 360; index: 0;"
                                " icon: URL; label: 'a'; message: 'b' }"},
            {"profile row", "import QtQml\nimport Vorandel.renderers\nProfileRenderer { width: 360;"
                            " index: 0; icon: URL; label: 'a'; record: ({}); owner: QtObject {} }"},
        };
    }

    void rows_data()
    {
        QTest::addColumn<QByteArray>("qml");
        for (const auto &[name, qml] : rowKinds())
            QTest::newRow(name) << qml;
    }

    // The rows of lists, each drawn with a picture from the network.
    void rows()
    {
        QFETCH(QByteArray, qml);
        ScreenHarness harness;
        QVERIFY(harness.server().setPicture(bigPath, bigPng()));
        const QByteArray url = "'http://" + harness.server().hostAndPort().toUtf8() + bigPath.toUtf8() + "'";
        QQmlEngine engine;
        QString error;
        std::unique_ptr<QObject> row = createRow(engine, qml, url, &error);
        QVERIFY2(row, qPrintable(error));
        auto window = showInWindow(row.get());
        const QList<QQuickItem *> images = imagesIn(qobject_cast<QQuickItem *>(row.get()));
        QCOMPARE(images.size(), 1);
        const QString problem = checkDecodedSize(images.constFirst());
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(harness.server().requests(QStringLiteral("image")), QStringList{bigPath});
    }

    void rowsHoldAPlaceholderUntilThePictureIsDrawn_data()
    {
        QTest::addColumn<QByteArray>("qml");
        QTest::addColumn<QString>("picture"); // "loading", "missing", "no address" or "loaded"
        for (const auto &[name, qml] : rowKinds()) {
            for (const char *state : {"loading", "missing", "no address", "loaded"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(name), QLatin1String(state))))
                    << qml << QString::fromLatin1(state);
        }
    }

    // While its picture loads and where it cannot be had, a row shows a placeholder in the
    // picture's frame instead of empty space; once the picture is drawn, the picture alone.
    void rowsHoldAPlaceholderUntilThePictureIsDrawn()
    {
        QFETCH(QByteArray, qml);
        QFETCH(QString, picture);
        ScreenHarness harness;
        const QString path = picture == QLatin1String("missing") ? QStringLiteral("/images/missing.png") : bigPath;
        QVERIFY(harness.server().setPicture(bigPath, bigPng()));
        if (picture == QLatin1String("loading"))
            harness.server().setFault(QStringLiteral("image"), standin::StandInServer::Fault::Stall);
        else if (picture == QLatin1String("missing")) {
            harness.server().setFault(QStringLiteral("image"), standin::StandInServer::Fault::Http404);
            harness.allowQmlWarning(QRegularExpression(QStringLiteral("QQuickImage: Error transferring .*Not Found")));
        }
        const QByteArray url = picture == QLatin1String("no address")
                                   ? QByteArray("''")
                                   : "'http://" + harness.server().hostAndPort().toUtf8() + path.toUtf8() + "'";
        QQmlEngine engine;
        QString error;
        std::unique_ptr<QObject> row = createRow(engine, qml, url, &error);
        QVERIFY2(row, qPrintable(error));
        auto window = showInWindow(row.get());
        const QList<QQuickItem *> images = imagesIn(qobject_cast<QQuickItem *>(row.get()));
        QCOMPARE(images.size(), 1);
        QQuickItem *image = images.constFirst();
        auto *placeholder = image->findChild<QQuickItem *>(QStringLiteral("picturePlaceholder"));
        QVERIFY2(placeholder, "no placeholder in the picture's frame");
        constexpr int loadingStatus = 2, readyStatus = 1, errorStatus = 3; // Image.Loading, .Ready, .Error
        if (picture == QLatin1String("loading")) {
            QTRY_VERIFY(!harness.server().requests(QStringLiteral("image")).isEmpty());
            QCOMPARE(image->property("status").toInt(), loadingStatus);
            QVERIFY(placeholder->isVisible());
            QVERIFY(!placeholder->property("failed").toBool());
        } else if (picture == QLatin1String("loaded")) {
            QTRY_COMPARE_WITH_TIMEOUT(image->property("status").toInt(), readyStatus, 30000);
            QVERIFY(!placeholder->isVisible());
        } else {
            if (picture == QLatin1String("missing"))
                QTRY_COMPARE(image->property("status").toInt(), errorStatus);
            QVERIFY(placeholder->isVisible());
            QVERIFY(placeholder->property("failed").toBool());
            QCOMPARE(placeholder->width(), image->width());
            QVERIFY(placeholder->height() > 0);
        }
        row.reset();
        harness.server().stop(); // a stalled picture is let go
    }

    void rowsDecodeOffTheUiThread_data() { rows_data(); }

    // A row's picture is decoded on Qt's reader thread, a local one too: the row is made with
    // the picture still loading, and it comes later.
    void rowsDecodeOffTheUiThread()
    {
        QFETCH(QByteArray, qml);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(dir.filePath(QStringLiteral("big.png")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bigPng()), bigPng().size());
        file.close();
        const QByteArray url = "'" + QUrl::fromLocalFile(file.fileName()).toEncoded() + "'";
        QQmlEngine engine;
        QString error;
        std::unique_ptr<QObject> row = createRow(engine, qml, url, &error);
        QVERIFY2(row, qPrintable(error));
        const QList<QQuickItem *> images = imagesIn(qobject_cast<QQuickItem *>(row.get()));
        QCOMPARE(images.size(), 1);
        constexpr int loading = 2; // Image.Loading
        QCOMPARE(images.constFirst()->property("status").toInt(), loading);
        auto window = showInWindow(row.get());
        const QString problem = checkDecodedSize(images.constFirst());
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void pages_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("picture"); // the Image's objectName
        QTest::newRow("item details") << "viewsTools.ItemDetailsView" << "itemPicture";
        QTest::newRow("group") << "viewsTools.GroupDetails" << "groupPicture";
        QTest::newRow("CS:GO summary") << "GOViews.ProfileDetailsView" << "avatarFullImage";
        QTest::newRow("CS:S summary") << "viewsStats.ProfileDetailsView" << "avatarFullImage";
    }

    // The screens that draw one picture from the network.
    void pages()
    {
        QFETCH(QString, kind);
        QFETCH(QString, picture);
        ScreenHarness harness;
        QVERIFY(harness.server().setPicture(bigPath, bigPng()));
        const QString url = QStringLiteral("http://") + harness.server().hostAndPort() + bigPath;
        QVariant record;
        if (kind.contains(QLatin1String("ItemDetails"))) {
            const QByteArray item = "<item><item_name>Big</item_name><image_url>" + url.toUtf8() + "</image_url></item>";
            record = QVariant::fromValue(platform::xml::Document::parse(item).root());
        } else if (kind.contains(QLatin1String("Group"))) {
            record = QVariantMap{{"id", 1}, {"groupID", "103582791429521412"}, {"avatarFull", url}, {"groupName", "Big"},
                                 {"groupURL", "big"}, {"groupHeadline", "Big"}};
        } else {
            record = QVariantMap{{"steamID", "76561198092006615"}, {"avatarURL", url}, {"customURL", "Big"}};
        }
        harness.push(kind, record);
        QStringList warnings;
        QVERIFY2(harness.loadCurrentPage(&warnings), qPrintable(warnings.join(u'\n')));
        QQuickItem *page = harness.showCurrentPage();
        QVERIFY(page);
        QQuickItem *image = page->findChild<QQuickItem *>(picture);
        QVERIFY(image && isImage(image));
        const QString problem = checkDecodedSize(image);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY(harness.server().requests(QStringLiteral("image")).contains(bigPath));
    }
};

QTEST_MAIN(NetworkPicturesTest)
#include "tst_networkpictures.moc"
