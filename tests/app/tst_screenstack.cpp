// The rules of the screen stack and the banner, driven without QML, and the life of a covered
// screen's controller under the app's own stack view.
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "app/ScreenStack.h"
#include "platform/BannerAds.h"
#include "support/ScreenHarness.h"
#include "ui/Screen.h"
#include "ui/ScreenRegistry.h"

namespace {

// Records what the stack does to it in a shared journal.
class ProbeScreen : public ui::Screen
{
public:
    ProbeScreen(ui::AppContext &context, const QVariant &record, QStringList &journal, bool banner)
        : ui::Screen(context, record), m_journal(journal), m_banner(banner)
    {
        m_journal.append(QStringLiteral("build ") + record.toString());
    }
    ~ProbeScreen() override { m_journal.append(QStringLiteral("destroy ") + record().toString()); }

    bool showsBanner() const override { return m_banner; }
    void askPop() { pop(); }
    void askPush(const QString &record) { push(QStringLiteral("probe"), record); }

    int typedText = 0; // stands for anything the user typed or chose on the screen

protected:
    void init() override { m_journal.append(QStringLiteral("init ") + record().toString()); }
    void deactivate() override { m_journal.append(QStringLiteral("leave ") + record().toString()); }

private:
    QStringList &m_journal;
    bool m_banner;
};

// Runs `move` once, the first time the stack view `view` goes idle, straight from its busy
// signal (after the view's own handlers).
class MoveWhenIdle : public QObject
{
    Q_OBJECT
public:
    MoveWhenIdle(QQuickItem *view, std::function<void()> move) : m_view(view), m_move(std::move(move))
    {
        connect(view, SIGNAL(busyChanged()), this, SLOT(viewBusyChanged()));
    }

private slots:
    void viewBusyChanged()
    {
        if (!m_view->property("busy").toBool() && m_move)
            std::exchange(m_move, {})();
    }

private:
    QQuickItem *m_view;
    std::function<void()> m_move;
};

} // namespace

class ScreenStackTest : public QObject
{
    Q_OBJECT

private:
    struct Fixture
    {
        QStringList journal;
        ui::ScreenRegistry registry;
        platform::BannerAds ads;
        std::unique_ptr<app::ScreenStack> stack;
        testing_support::ScreenHarness harness;
        std::unique_ptr<ui::AppContext> context;

        explicit Fixture(const QUrl &page = QUrl(QStringLiteral("qrc:/none.qml")))
        {
            registry.add(QStringLiteral("first"), page, [this](ui::AppContext &ctx, const QVariant &r) {
                return new ProbeScreen(ctx, r.isValid() ? r : QVariant(QStringLiteral("first")), journal, true);
            });
            registry.add(QStringLiteral("probe"), page, [this](ui::AppContext &ctx, const QVariant &r) {
                return new ProbeScreen(ctx, r, journal, false);
            });
            registry.add(QStringLiteral("banner"), page, [this](ui::AppContext &ctx, const QVariant &r) {
                return new ProbeScreen(ctx, r, journal, true);
            });
            stack = std::make_unique<app::ScreenStack>(registry, ads);
            const ui::AppContext &h = harness.context();
            context.reset(new ui::AppContext{h.settings, h.http, h.storage, ads, h.webViews, h.browser,
                                             h.keepAwake, h.display, *stack, h.schemaDownload, h.statsBackups});
            stack->setContext(context.get());
            stack->start(QStringLiteral("first"));
            QCoreApplication::processEvents();
            journal.clear();
        }
        ~Fixture() { stack.reset(); }
        ProbeScreen *top() const { return static_cast<ProbeScreen *>(stack->current()); }
        void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    };

private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }

    void pushLeavesAndDiscardsTheCoveredScreen()
    {
        Fixture f;
        f.stack->push(QStringLiteral("probe"), QStringLiteral("A"));
        f.settle();
        QCOMPARE(f.journal, (QStringList{"leave first", "build A", "init A", "destroy first"}));
        QCOMPARE(f.stack->kinds(), (QStringList{"first", "probe"}));
    }

    void popRebuildsTheScreenBelowFromItsRecord()
    {
        Fixture f;
        f.stack->push(QStringLiteral("probe"), QStringLiteral("A"));
        f.top()->typedText = 42;
        f.stack->push(QStringLiteral("probe"), QStringLiteral("B"));
        f.settle();
        f.journal.clear();
        f.stack->pop();
        f.settle();
        QCOMPARE(f.journal, (QStringList{"leave B", "build A", "init A", "destroy B"}));
        QCOMPARE(f.top()->record().toString(), QStringLiteral("A"));
        QCOMPARE(f.top()->typedText, 0); // built anew: nothing from before the push survives
    }

    void popToFirstReturnsToTheMenuHoweverDeep()
    {
        Fixture f;
        for (const char *name : {"A", "B", "C", "D"})
            f.stack->push(QStringLiteral("probe"), QString::fromLatin1(name));
        f.settle();
        f.journal.clear();
        f.stack->popToFirst();
        f.settle();
        QCOMPARE(f.stack->depth(), 1);
        QCOMPARE(f.journal, (QStringList{"leave D", "build first", "init first", "destroy D"}));
    }

    void theFirstScreenIsNeverPopped()
    {
        Fixture f;
        f.stack->pop();
        f.stack->popToFirst();
        QCOMPARE(f.stack->depth(), 1);
        QVERIFY(f.journal.isEmpty());
    }

    void aScreenThatIsNoLongerActiveMovesNothing()
    {
        Fixture f;
        f.stack->push(QStringLiteral("probe"), QStringLiteral("A"));
        QPointer<ProbeScreen> a = f.top();
        f.stack->setViewAttached(true); // keep the covered controller alive, as the view does
        f.stack->push(QStringLiteral("probe"), QStringLiteral("B"));
        QVERIFY(a);
        QVERIFY(!a->isActive());
        a->askPop();              // a late reply on the covered screen
        a->askPush(QStringLiteral("X"));
        QCOMPARE(f.stack->kinds(), (QStringList{"first", "probe", "probe"}));
        QCOMPARE(f.top()->record().toString(), QStringLiteral("B"));
        f.stack->releaseRetired();
        f.settle();
        QVERIFY(!a);
    }

    // The window's stack view animates a covered screen's page out: its controller lives until
    // that page is destroyed and is deleted after, even when the next move comes just as the
    // view goes idle (as a reply or a tap may).
    void aCoveredControllerOutlivesItsLeavingPage()
    {
        QTemporaryDir pages;
        QFile pageFile(pages.filePath(QStringLiteral("ProbePage.qml")));
        QVERIFY(pageFile.open(QIODevice::WriteOnly));
        pageFile.write("import QtQuick\n"
                       "Item {\n"
                       "    required property QtObject controller\n"
                       "    property string shown: controller.title\n"
                       "}\n");
        pageFile.close();
        Fixture f(QUrl::fromLocalFile(pageFile.fileName()));
        f.stack->setViewAttached(true);

        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QStringList warnings;
        connect(&engine, &QQmlEngine::warnings, &engine, [&](const QList<QQmlError> &errors) {
            for (const QQmlError &error : errors)
                warnings.append(error.toString());
        });
        engine.rootContext()->setContextProperty(QStringLiteral("screenStack"), f.stack.get());
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Vorandel/app/AppContent.qml")));
        std::unique_ptr<QObject> content(component.create());
        QVERIFY2(content, qPrintable(component.errorString()));
        QQuickWindow window;
        window.resize(360, 640);
        auto *contentItem = qobject_cast<QQuickItem *>(content.get());
        QVERIFY(contentItem);
        contentItem->setParentItem(window.contentItem());
        contentItem->setSize(QSizeF(360, 640));
        window.show();
        auto *view = content->findChild<QQuickItem *>(QStringLiteral("stackView"));
        QVERIFY(view);
        const auto busy = [view] { return view->property("busy").toBool(); };
        const auto pageShown = [view] { return view->property("currentItem").value<QQuickItem *>(); };
        // Pages are made a slice at a time: the one of `controller` once it is in place.
        const auto pageOf = [&](QObject *controller) -> QQuickItem * {
            QQuickItem *page = pageShown();
            return page && page->property("controller").value<QObject *>() == controller ? page : nullptr;
        };

        f.stack->push(QStringLiteral("probe"), QStringLiteral("A"));
        QPointer<ProbeScreen> a = f.top();
        QPointer<QQuickItem> aPage;
        QTRY_VERIFY((aPage = pageOf(a)));
        QCOMPARE(aPage->property("controller").value<QObject *>(), a.data());
        QVERIFY(busy());
        bool aPageGoneFirst = false;
        connect(a, &QObject::destroyed, &window, [&] { aPageGoneFirst = aPage.isNull(); });
        QPointer<QQuickItem> bPage;
        bool pushedB = false;
        MoveWhenIdle idle(view, [&] {
            f.stack->push(QStringLiteral("probe"), QStringLiteral("B"));
            pushedB = true;
        });
        QTRY_VERIFY(pushedB && (bPage = pageOf(f.top())));
        // A's page animates out; its controller is there, and out of the app's way.
        QVERIFY(busy());
        QVERIFY(aPage);
        QVERIFY(a);
        QVERIFY(!a->isActive());
        QCOMPARE(f.top()->record().toString(), QStringLiteral("B"));
        QTRY_VERIFY(!a);
        QVERIFY(aPageGoneFirst);
        QVERIFY(bPage);
        QVERIFY(f.top()->isActive());
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    }

    void replaceTopHandsOver()
    {
        Fixture f;
        f.stack->push(QStringLiteral("probe"), QStringLiteral("A"));
        f.stack->replaceTop(QStringLiteral("probe"), QStringLiteral("H"));
        QCOMPARE(f.stack->depth(), 2);
        f.stack->pop();
        QCOMPARE(f.top()->record().toString(), QStringLiteral("first"));
    }

    void unknownKindsAreIgnored()
    {
        Fixture f;
        f.stack->push(QStringLiteral("nowhere"));
        QCOMPARE(f.stack->depth(), 1);
        QVERIFY(f.journal.isEmpty());
    }

    void bannerFollowsTheActiveScreen_data()
    {
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<bool>("visible");
        QTest::newRow("first screen") << QStringList{} << true;
        QTest::newRow("plain screen over it") << QStringList{"probe"} << false;
        QTest::newRow("back to first") << QStringList{"probe", "pop"} << true;
        QTest::newRow("banner screen") << QStringList{"probe", "banner"} << true;
        QTest::newRow("detail over banner screen") << QStringList{"banner", "probe"} << false;
        QTest::newRow("back to banner screen") << QStringList{"banner", "probe", "pop"} << true;
        QTest::newRow("pop to first from deep") << QStringList{"banner", "probe", "probe", "first"} << true;
    }

    void bannerFollowsTheActiveScreen()
    {
        QFETCH(QStringList, moves);
        QFETCH(bool, visible);
        Fixture f;
        for (const QString &move : std::as_const(moves)) {
            if (move == QLatin1String("pop"))
                f.stack->pop();
            else if (move == QLatin1String("first"))
                f.stack->popToFirst();
            else
                f.stack->push(move, move);
        }
        QCOMPARE(f.ads.isVisible(), visible);
    }

    void twoShowRequestsGiveOneBanner()
    {
        platform::BannerAds ads;
        ads.showBanner();
        ads.showBanner();
        QVERIFY(ads.isVisible());
        QCOMPARE(ads.showCount(), 1);
        ads.hideBanner();
        ads.showBanner();
        QCOMPARE(ads.showCount(), 2);
    }

    void realMenuAndAbout()
    {
        testing_support::ScreenHarness harness;
        QCOMPARE(harness.stack().currentKind(), QStringLiteral("viewsTools.MenuView"));
        QCOMPARE(harness.stack().current()->title(), QStringLiteral("Vorandel"));
        QVERIFY(harness.ads().isVisible());
        const QStringList entries{"viewsNews.NewsView", "viewsStats.StatsView", "viewsTools.GroupsView",
                                  "viewsTools.ItemSchemaView", "viewsMedia.MediaView"};
        for (int i = 0; i < entries.size(); ++i) {
            QMetaObject::invokeMethod(harness.stack().current(), "openEntry", Q_ARG(int, i));
            QCOMPARE(harness.stack().currentKind(), entries.at(i));
            QVERIFY2(!harness.ads().isVisible(), qPrintable(entries.at(i)));
            harness.stack().current()->back();
            QVERIFY(harness.ads().isVisible());
        }
        QMetaObject::invokeMethod(harness.stack().current(), "openAbout");
        QCOMPARE(harness.stack().current()->title(), QStringLiteral("About"));
        QVERIFY(!harness.ads().isVisible());
        harness.stack().current()->back();
        QCOMPARE(harness.stack().currentKind(), QStringLiteral("viewsTools.MenuView"));
        QVERIFY(harness.ads().isVisible());
    }
};

QTEST_MAIN(ScreenStackTest)
#include "tst_screenstack.moc"
