// With the on-screen keyboard up (Qt's own, over the lower half of a phone held sideways), the
// field being typed in and the button that acts on it lie in the window above the keyboard, on
// every screen and pop-up that takes typed text; and each field asks the keyboard for what it
// takes (an address, an id, a name).
#include <QGuiApplication>
#include <QInputMethod>
#include <QStandardPaths>
#include <QTest>
#include <cstdio>
#include <cstdlib>

#include "phone/AppWindow.h"

using testing_support::ScreenHarness;

namespace {

// Where a field is typed in: the screens to push (the last one shows it), the method of the
// last screen that opens its pop-up (none: the field is on the screen), the field, its button
// and the hints it gives the keyboard.
struct Typing
{
    QList<QPair<QString, QVariantMap>> screens;
    const char *opens;
    QString field;
    QString button;
    int hints;
};

constexpr int idHints = Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText;
constexpr int addressHints = idHints | Qt::ImhUrlCharactersOnly;

const QVariantMap ownPlaylist{{QStringLiteral("label"), QStringLiteral("Clutch moments")},
                              {QStringLiteral("id"), qlonglong(1)},
                              {QStringLiteral("className"), QStringLiteral("PlaylistDetails")}};

const QList<QPair<const char *, Typing>> typings{
    {"profile", {{{"viewsStats.StatsView", {}}, {"viewsStats.AddProfileView", {}}}, nullptr, "customURLTxt", "lookupButton", addressHints}},
    {"group", {{{"viewsTools.GroupsView", {}}, {"viewsTools.AddGroup", {}}}, nullptr, "customURLTxt", "searchButton", addressHints}},
    {"feed", {{{"viewsNews.NewsView", {}}, {"viewsNews.AddFeedView", {}}}, nullptr, "feedURL", "loadRSSButton", addressHints}},
    {"own playlist", {{{"viewsMedia.MediaView", {}}}, "openPopUp", "playlistTxt", "saveButton", 0}},
    {"YouTube playlist", {{{"viewsMedia.MediaView", {}}}, "openPopUpYT", "videoIDTxt", "saveButton", idHints}},
    {"channel", {{{"viewsMedia.MediaView", {}}}, "openChannelPopup", "videoIDTxt", "saveButton", idHints}},
    {"video by id", {{{"viewsMedia.PlaylistDetails", ownPlaylist}}, "openPopUp", "videoIDTxt", "saveButton", idHints}},
    {"item search", {{{"viewsTools.ItemSchemaView", {}}}, "openPopUp", "searchTxt", "searchButton", idHints}},
    {"video search", {{{"viewsMedia.SearchVideos", {}}}, nullptr, "searchTxt", "searchButton", Qt::ImhNoPredictiveText}},
};

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

} // namespace

Q_DECLARE_METATYPE(Typing)

class KeyboardTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<phone::AppWindow> m_window;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        m_window = std::make_unique<phone::AppWindow>(services::ServiceForms::Today, QSize(640, 360));
        QVERIFY(m_window->ready());
        // The keyboard serves the window that has the focus.
        m_window->window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window->window()));
    }
    void cleanupTestCase() { m_window.reset(); }
    void cleanup()
    {
        QGuiApplication::inputMethod()->hide();
        QTRY_VERIFY(!QGuiApplication::inputMethod()->isVisible());
        m_window->stack().popToFirst();
        QVERIFY(m_window->settled());
    }

    void fieldAndButtonAboveTheKeyboard_data()
    {
        QTest::addColumn<Typing>("typing");
        for (const auto &[name, typing] : typings)
            QTest::newRow(name) << typing;
    }
    void fieldAndButtonAboveTheKeyboard()
    {
        QFETCH(Typing, typing);
        for (const auto &[kind, record] : typing.screens)
            m_window->stack().push(kind, record);
        QCOMPARE(m_window->stack().currentKind(), typing.screens.last().first);
        QVERIFY(m_window->settled());
        if (typing.opens)
            QVERIFY(QMetaObject::invokeMethod(m_window->stack().current(), typing.opens));
        QQuickItem *field = nullptr;
        QTRY_VERIFY((field = m_window->find(typing.field)) != nullptr);
        QCOMPARE(field->property("inputMethodHints").toInt(), typing.hints);

        QVERIFY(m_window->settled());
        QTest::mouseClick(m_window->window(), Qt::LeftButton, {}, phone::AppWindow::centreOf(field));
        QTRY_VERIFY(field->hasActiveFocus());
        QInputMethod *keyboard = QGuiApplication::inputMethod();
        keyboard->show();
        QTRY_VERIFY(keyboard->isVisible() && !keyboard->keyboardRectangle().isEmpty());
        const QRectF keys = keyboard->keyboardRectangle();
        // Over the lower half of the window, or more.
        QVERIFY2(keys.top() <= m_window->window()->height() / 2.0, qPrintable(QString::number(keys.top())));

        const QRectF above(0, 0, m_window->window()->width(), keys.top());
        QQuickItem *button = nullptr;
        // Once the layout has made room (a pop-up moves as it does).
        QTRY_VERIFY((button = m_window->find(typing.button)) != nullptr && above.contains(sceneRect(button))
                    && above.contains(sceneRect(field)));
        QVERIFY(field->hasActiveFocus());
        QVERIFY(button->property("enabled").toBool());
    }
};

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    int status = 0;
    {
        KeyboardTest test;
        status = QTest::qExec(&test, argc, argv);
    }
    // Qt 6.4's on-screen keyboard crashes as the application object tears its input method
    // down; the tests are over by then.
    std::fflush(nullptr);
    std::_Exit(status);
}
#include "tst_keyboard.moc"
