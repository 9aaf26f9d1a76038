// The floor for the app's start-up: the menu's first frame (title bar, the five pictures at the
// size drawn with their taglines, the house banner, the same fonts) drawn with plain Qt Quick
// items only, no controls, no style, no app code. Quits after its first frame, as the empty
// window does.
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <cstdio>

namespace {

const char *const scene = R"(
import QtQuick
Rectangle {
    color: "#11171A"
    Rectangle {
        id: bar
        width: parent.width; height: 56
        color: "#1A2327"
        Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 2; color: "#F2A33A" }
        Image { x: 16; anchors.verticalCenter: parent.verticalCenter; source: art + "/icons/info-160.png"; sourceSize.width: 24 }
        Text { x: 56; anchors.verticalCenter: parent.verticalCenter; text: "Vorandel"; color: "#ECEFF1"
               font.family: "Bebas Neue"; font.pixelSize: 26; font.letterSpacing: 1 }
    }
    Column {
        x: 8; y: bar.height + 8; spacing: 8
        Repeater {
            model: [["news", "Steam news, the blog and your RSS feeds"], ["statistics", "CS:GO and CS:S player stats"],
                    ["groups", "Your Steam groups and their events"], ["itemschema", "Every CS:GO item, searchable"],
                    ["media", "Channels, playlists and videos"]]
            Rectangle {
                required property var modelData
                width: 344; height: 97; radius: 6; color: "#1A2327"; clip: true
                Image { anchors.fill: parent; source: art + "/menu/" + modelData[0] + "-160.png"
                        fillMode: Image.PreserveAspectCrop; smooth: true; sourceSize.width: 344 }
                Text { x: 25; y: 74; width: 311; text: modelData[1]; textFormat: Text.PlainText; wrapMode: Text.WordWrap
                       color: "#B5C3CA"; font.family: "Roboto"; font.pixelSize: 11 }
            }
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom; width: parent.width; height: 50; color: "#0B0F11"
        Row {
            anchors.centerIn: parent; spacing: 10
            Rectangle { width: 22; height: 14; radius: 2; color: "#F2A33A"; anchors.verticalCenter: parent.verticalCenter
                        Text { anchors.centerIn: parent; text: "AD"; font.family: "Roboto"; font.pixelSize: 9; font.bold: true } }
            Text { text: "Track every match with Vorandel"; color: "#ECEFF1"; font.family: "League Spartan"; font.pixelSize: 14 }
        }
    }
}
)";

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    for (const char *font : {"BebasNeue-Regular.otf", "LeagueSpartan-Regular.otf", "Roboto-Regular.ttf", "Roboto-Bold.ttf",
                             "materialdesignicons-webfont.ttf"})
        QFontDatabase::addApplicationFont(QStringLiteral(VORANDEL_FONTS "/") + QString::fromUtf8(font));
    QQuickView view;
    view.setColor(QColor(0x11, 0x17, 0x1A));
    view.resize(360, 640);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.engine()->rootContext()->setContextProperty(QStringLiteral("art"), QStringLiteral("file://" VORANDEL_ART));
    QQmlComponent component(view.engine());
    component.setData(scene, QUrl());
    auto *root = qobject_cast<QQuickItem *>(component.create());
    if (!root) {
        std::fputs(qPrintable(component.errorString()), stderr);
        return 1;
    }
    view.setContent(QUrl(), &component, root);
    // A path as the argument: a picture of the first frame, to compare it with the app's.
    const QString shot = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QObject::connect(&view, &QQuickWindow::frameSwapped, &app, [&view, shot] {
        if (!shot.isEmpty())
            view.grabWindow().save(shot);
        std::fputs("first-frame\n", stdout);
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    }, Qt::SingleShotConnection);
    view.show();
    return app.exec();
}
