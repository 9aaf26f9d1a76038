#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNavigationRequest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <unistd.h>

#include "platform/WebViewLayer.h"

using platform::QuickWebViewFactory;
using platform::WebView;

namespace {

// What the engine's pages write to their console (the engine's own refusals among them).
QStringList g_console;
// The handler that was in place before collectConsole. It still gets everything but page output,
// so the test framework keeps seeing ordinary warnings.
QtMessageHandler g_defaultHandler = nullptr;

// Sorts by logging category: "js" is what pages write and is kept, the rest is passed on. The
// category can be null, so it is tested before the comparison.
void collectConsole(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrcmp(context.category, "js") == 0)
        g_console.append(message);
    else
        g_defaultHandler(type, context, message);
}

// A page that leaves the way `how` says: a script run `when` ("at once" while the page is
// parsed, "on load", or shortly after it is shown), a refresh, or nothing (a tap does it).
QString pageThatLeaves(const QString &target, const QString &how, const QString &when = QString())
{
    // At most one of the two gets filled. With an empty `how` both stay empty, and the page sits
    // still until it is tapped.
    QString head;
    QString script;
    if (how == QLatin1String("refresh"))
        head = QStringLiteral("<meta http-equiv='refresh' content='0;url=%1'>").arg(target);
    else if (when == QLatin1String("at once"))
        script = how;
    else if (when == QLatin1String("on load"))
        script = QStringLiteral("window.onload = function() { %1 };").arg(how);
    else if (!how.isEmpty())
        script = QStringLiteral("setTimeout(function() { %1 }, 50);").arg(how);
    // One arg() call with all three values replaces the places in a single pass, so a percent
    // sequence inside the target is not taken for a place. The two links are 300 high each and
    // start at the top edge without a margin, which tap() relies on. `target` is set before the
    // script that uses it. The frame adds a navigation of its own, which must not be reported.
    return QStringLiteral("<html><head>%1</head><body style='margin:0'>"
                          "<a id='link' href='%2' style='display:block;width:100%;height:300px'>link</a>"
                          "<a id='blank' href='%2' target='_blank' style='display:block;height:300px'>window</a>"
                          "<form id='form' action='%2'></form>"
                          "<iframe src='about:blank'></iframe>"
                          "<script>var target = '%2'; %3</script></body></html>")
        .arg(head, target, script);
}

// Children are listed in the order they were added, so the last is the newest view's item. Null
// when the window has no items.
QQuickItem *surfaceOf(QQuickView &window)
{
    const QList<QQuickItem *> items = window.contentItem()->childItems();
    return items.isEmpty() ? nullptr : items.constLast();
}

// What the engine did with the view: each address it showed, each load and its end, each
// window a page asked for.
class EngineRecord : public QObject
{
    Q_OBJECT
public:
    explicit EngineRecord(QQuickItem *surface) : m_surface(surface)
    {
        connect(surface, SIGNAL(urlChanged()), this, SLOT(urlChanged()));
        connect(surface, SIGNAL(loadingChanged(QWebEngineLoadingInfo)), this, SLOT(loadingChanged(QWebEngineLoadingInfo)));
        connect(surface, SIGNAL(newWindowRequested(QQuickWebEngineNewWindowRequest*)), this, SLOT(newWindow()));
        connect(surface, SIGNAL(navigationRequested(QWebEngineNavigationRequest*)), this,
                SLOT(navigationRequested(QWebEngineNavigationRequest*)));
    }

    QStringList shown;
    QStringList requested; // every navigation the engine asked the view about, in order
    // One entry per status change, so the start of a load and its end are separate entries with
    // the same address.
    QList<QPair<QString, QWebEngineLoadingInfo::LoadStatus>> loads;
    // Counts requests, whether or not anything came of them.
    int windows = 0;

    bool pageLoaded() const
    {
        return std::any_of(loads.cbegin(), loads.cend(),
                           [](const auto &load) { return load.second == QWebEngineLoadingInfo::LoadSucceededStatus; });
    }
    // A load of the address has come to its end, whichever way.
    bool ended(const QString &address) const
    {
        return std::any_of(loads.cbegin(), loads.cend(), [&](const auto &load) {
            return load.first.startsWith(address) && load.second != QWebEngineLoadingInfo::LoadStartedStatus;
        });
    }
    // How often the engine asked the view about a navigation to the address (all of them have
    // been decided when the engine asks the next).
    qsizetype requestsFor(const QString &address) const
    {
        return std::count_if(requested.cbegin(), requested.cend(), [&](const QString &url) { return url.startsWith(address); });
    }
    bool reached(const QString &address) const
    {
        const bool loaded = std::any_of(loads.cbegin(), loads.cend(), [&](const auto &load) {
            return load.first.startsWith(address) && load.second == QWebEngineLoadingInfo::LoadSucceededStatus;
        });
        return loaded || std::any_of(shown.cbegin(), shown.cend(), [&](const QString &url) { return url.startsWith(address); });
    }

private slots:
    void urlChanged() { shown.append(m_surface->property("url").toUrl().toString()); }
    void loadingChanged(const QWebEngineLoadingInfo &info) { loads.append({info.url().toString(), info.status()}); }
    void newWindow() { ++windows; }
    void navigationRequested(QWebEngineNavigationRequest *request) { requested.append(request->url().toString()); }

private:
    // Not owned. It is read only in urlChanged(), which the item itself sets off, so it exists
    // whenever it is used.
    QQuickItem *m_surface;
};

// Some attempts are turned down by the engine without a load that could end, and the console line
// is then the only trace. Lines stay until g_console is cleared, so a case has to clear it before
// its page loads, or an older refusal of the same address would answer.
bool engineRefused(const QString &address)
{
    return std::any_of(g_console.cbegin(), g_console.cend(), [&](const QString &message) {
        return message.startsWith(QLatin1String("Not allowed")) && message.contains(address);
    });
}

} // namespace

class TestWebViewLayer : public QObject
{
    Q_OBJECT

private:
    // Declared before the factory that is given its address, and therefore destroyed after it.
    QQuickView m_window;
    QuickWebViewFactory m_factory;
    QTemporaryDir m_files;

    std::unique_ptr<WebView> createView(QuickWebViewFactory &factory)
    {
        // No parent is passed, so the returned pointer is the only owner and the view goes at the
        // end of the case. Null means the engine's view could not be built; callers check for it.
        std::unique_ptr<WebView> view(factory.create(nullptr));
        if (!view)
            return nullptr;
        view->setGeometry(QRect(0, 0, 300, 600));
        return view;
    }
    std::unique_ptr<WebView> createView() { return createView(m_factory); }

    // A tap in the middle of the page's first link (or of the one that opens a window).
    void tap(bool newWindowLink)
    {
        // Heights 150 and 450 are the middles of the two links, which cover 0 to 300 and 300 to
        // 600 in pageThatLeaves. The click is sent to the window, so the point is mapped out of
        // the item first.
        QQuickItem *surface = surfaceOf(m_window);
        const QPointF point = surface->mapToScene(QPointF(surface->width() / 2, newWindowLink ? 450 : 150));
        QTest::mouseClick(&m_window, Qt::LeftButton, Qt::NoModifier, point.toPoint());
    }

    // Ways a page can try to leave, with what the page or a tap does for each.
    static void addWays(const QString &prefix, const QString &target, const std::function<void(QTestData &)> &rest)
    {
        // Each entry holds a row name, the script and the moment. Rows with a tap have no script,
        // since the click does the work. The window.open entry writes its result into the page
        // title, where the test can read it from outside.
        const QList<QStringList> ways{
            {QStringLiteral("window.open at once"), QStringLiteral("document.title = window.open(target) ? 'window' : 'none';"), QStringLiteral("at once")},
            {QStringLiteral("location at once"), QStringLiteral("location.href = target;"), QStringLiteral("at once")},
            {QStringLiteral("location.replace at once"), QStringLiteral("location.replace(target);"), QStringLiteral("at once")},
            {QStringLiteral("location on load"), QStringLiteral("location = target;"), QStringLiteral("on load")},
            {QStringLiteral("meta refresh"), QStringLiteral("refresh"), QString()},
            {QStringLiteral("form at once"), QStringLiteral("document.getElementById('form').submit();"), QStringLiteral("at once")},
            {QStringLiteral("link clicked by script"), QStringLiteral("document.getElementById('link').click();"), QString()},
            {QStringLiteral("tapped link"), QString(), QStringLiteral("tap")},
            {QStringLiteral("tapped link to a new window"), QString(), QStringLiteral("tap window")},
        };
        for (const QStringList &way : ways) {
            // Fills target, how and when, so a data function must have added these three columns
            // first and in this order. Further columns are filled by `rest`.
            QTestData &row = QTest::newRow(qPrintable(prefix + QStringLiteral(", ") + way[0]))
                             << target << way[1] << way[2];
            rest(row);
        }
    }

    // Starts the page and waits until it has tried to leave (and a tap, if the row has one).
    void loadAndTry(WebView &view, EngineRecord &record, const QString &target, const QString &how, const QString &when)
    {
        // The moments "tap" and "tap window" are for this function only and are not passed on to
        // the page. A tap needs a page to hit, so it waits for the load. Other rows return right
        // after loadHtml, before the page has run, so the caller has to wait for the outcome.
        const bool tapped = when.startsWith(QLatin1String("tap"));
        view.loadHtml(pageThatLeaves(target, how, tapped ? QString() : when));
        if (tapped) {
            QTRY_VERIFY_WITH_TIMEOUT(record.pageLoaded(), 20000);
            tap(when.endsWith(QLatin1String("window")));
        }
    }

private slots:
    void initTestCase()
    {
        // Over the test's own handler, which is in place from here on.
        g_defaultHandler = qInstallMessageHandler(collectConsole);
        QStandardPaths::setTestModeEnabled(true);
        // Sized like the views from createView, so that both links can be tapped.
        m_window.resize(300, 600);
        m_window.show();
        m_factory.setWindow(&m_window);
        QVERIFY(m_files.isValid());
        // The file has to exist and be readable: a view that got through to it would then load it
        // with success, and the checks would notice.
        QFile secret(m_files.filePath(QStringLiteral("secret.html")));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("<title>secret</title>local file");
    }

    void theViewLiesOverTheContentAtItsRectangle()
    {
        auto view = createView();
        QVERIFY2(view, "Qt WebEngine's WebEngineView could not be built");
        QQuickItem *surface = surfaceOf(m_window);
        QVERIFY(surface);
        // Keeps the page above the ordinary content of the window.
        QVERIFY(surface->z() >= 1000);

        view->setGeometry(QRect(10, 44, 300, 200));
        // WebView takes device pixels while items are placed in layout units, so the two differ by
        // the pixel ratio: at a ratio of 2, x 10 and y 44 become 5 and 22.
        const qreal ratio = m_window.devicePixelRatio();
        QCOMPARE(view->geometry(), QRect(10, 44, 300, 200));
        QCOMPARE(surface->position(), QPointF(10 / ratio, 44 / ratio));
        QCOMPARE(surface->size(), QSizeF(300 / ratio, 200 / ratio));

        // Disposal takes it off the screen at once.
        view.reset();
        // The item is still read after its view is gone. It has to leave the window now but be
        // deleted later from the event loop, which the QPointer then confirms.
        QVERIFY(!surface->isVisible() || !surface->parentItem());
        QVERIFY(!m_window.contentItem()->childItems().contains(surface));
        QPointer<QQuickItem> gone(surface);
        QTRY_VERIFY(!gone);
    }

    // While intercepting, every navigation the page starts is stopped; one that a tap starts is
    // reported, then the page is still the one shown.
    void tappedNavigationsAreCancelledAndReported_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("when");
        QTest::addColumn<QUrl>("reported");
        const QString web = QStringLiteral("http://127.0.0.1:9/away");
        const QUrl away(web);
        QTest::newRow("tapped link") << web << "tap" << away;
        QTest::newRow("tapped link to a new window") << web << "tap window" << away;
        QTest::newRow("tapped steam: link") << "steam://url/GroupEventsPage/103582791429521412" << "tap"
                                            << QUrl("steam://url/GroupEventsPage/103582791429521412");
        QTest::newRow("tapped mailto: link") << "mailto:events@example.com" << "tap"
                                             << QUrl("mailto:events@example.com");
    }

    void tappedNavigationsAreCancelledAndReported()
    {
        QFETCH(QString, target);
        QFETCH(QString, when);
        QFETCH(QUrl, reported);

        auto view = createView();
        QVERIFY(view);
        EngineRecord record(surfaceOf(m_window));
        QSignalSpy navigation(view.get(), &WebView::navigationRequested);
        view->setInterceptNavigation(true);
        loadAndTry(*view, record, target, QString(), when);
        QVERIFY(navigation.wait(20000));
        QCOMPARE(navigation.constFirst().constFirst().toUrl(), reported);

        // A navigation the page starts by itself after that is stopped and not reported: once the
        // engine has asked about it, there is still the one report.
        const QString end = QStringLiteral("http://127.0.0.1:9/end");
        QMetaObject::invokeMethod(surfaceOf(m_window), "runJavaScript",
                                  Q_ARG(QString, QStringLiteral("location.href = '%1';").arg(end)));
        QTRY_VERIFY_WITH_TIMEOUT(record.requestsFor(end) > 0, 20000);
        QCOMPARE(navigation.count(), 1);
        QVERIFY(!record.reached(target));
        QVERIFY(!record.reached(end));
        QCOMPARE(record.windows, when.endsWith(QLatin1String("window")) ? 1 : 0);
        QCOMPARE(surfaceOf(m_window)->property("url").toUrl(), QUrl(QStringLiteral("about:blank")));
    }

    // What a page starts without a tap never leaves the app (event pages): stopped, not reported.
    void untappedNavigationsAreDropped_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("when");
        const QString web = QStringLiteral("http://127.0.0.1:9/away");
        QTest::newRow("link clicked by script") << web << "document.getElementById('link').click();" << "";
        QTest::newRow("script location") << web << "location.href = target;" << "";
        QTest::newRow("form") << web << "document.getElementById('form').submit();" << "";
        QTest::newRow("location at once") << web << "location.href = target;" << "at once";
        QTest::newRow("location.replace at once") << web << "location.replace(target);" << "at once";
        QTest::newRow("location on load") << web << "location = target;" << "on load";
        QTest::newRow("link clicked at once") << web << "document.getElementById('link').click();" << "at once";
        QTest::newRow("form at once") << web << "document.getElementById('form').submit();" << "at once";
        QTest::newRow("meta refresh") << web << "refresh" << "";
        // Other schemes (steam:) the engine itself takes only from a gesture: see aTapLeavesOnce.
    }

    void untappedNavigationsAreDropped()
    {
        QFETCH(QString, target);
        QFETCH(QString, how);
        QFETCH(QString, when);

        auto view = createView();
        QVERIFY(view);
        EngineRecord record(surfaceOf(m_window));
        QSignalSpy navigation(view.get(), &WebView::navigationRequested);
        view->setInterceptNavigation(true);
        loadAndTry(*view, record, target, how, when);
        QTRY_VERIFY_WITH_TIMEOUT(record.requestsFor(target) > 0, 20000);
        QCOMPARE(navigation.count(), 0);
        QVERIFY(!record.reached(target));
        QCOMPARE(surfaceOf(m_window)->property("url").toUrl(), QUrl(QStringLiteral("about:blank")));
    }

    // A page that keeps leaving after a tap (a script setting its location over and over) is
    // reported once for that tap, and once more for the next one.
    void aTapLeavesOnce_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("intercept");
        QTest::newRow("event page, web address") << "http://127.0.0.1:9/again" << true;
        // A steam: address the engine itself lets go once per gesture, whatever the view does.
    }

    void aTapLeavesOnce()
    {
        QFETCH(QString, target);
        QFETCH(bool, intercept);

        auto view = createView();
        QVERIFY(view);
        EngineRecord record(surfaceOf(m_window));
        QSignalSpy navigation(view.get(), &WebView::navigationRequested);
        view->setInterceptNavigation(intercept);
        const QString loop = QStringLiteral(
            "document.getElementById('link').addEventListener('click', function() {"
            " setInterval(function() { location.href = target; }, 1); });");
        view->loadHtml(pageThatLeaves(target, loop, QStringLiteral("at once")));
        QTRY_VERIFY_WITH_TIMEOUT(record.pageLoaded(), 20000);
        tap(false);
        QTRY_VERIFY_WITH_TIMEOUT(record.requestsFor(target) >= 30, 20000);
        QCOMPARE(navigation.count(), 1);
        QCOMPARE(navigation.constFirst().constFirst().toUrl(), QUrl(target));

        tap(false);
        const qsizetype before = record.requestsFor(target);
        QTRY_VERIFY_WITH_TIMEOUT(navigation.count() >= 2 && record.requestsFor(target) >= before + 30, 20000);
        QCOMPARE(navigation.count(), 2);
        QVERIFY(!record.reached(target));
    }

    // No page leads the view to a local file, the app's resources or inline data, in any way,
    // whether its links open in the view or not; nothing of it is reported either.
    void refusedAddressesAreNeverReached_data()
    {
        // Each addWays call adds nine rows, so the four calls give 36, and two rows for windows
        // with a web address follow. Local files are tried with interception on and off.
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("when");
        QTest::addColumn<bool>("intercept");
        const QString file = QUrl::fromLocalFile(m_files.filePath(QStringLiteral("secret.html"))).toString();
        const QString resource = QStringLiteral("qrc:/vorandel/platform/WebSurface.qml");
        const QString data = QStringLiteral("data:text/html,<title>inline</title>inline");
        addWays(QStringLiteral("file"), file, [](QTestData &row) { row << false; });
        addWays(QStringLiteral("qrc"), resource, [](QTestData &row) { row << false; });
        addWays(QStringLiteral("data"), data, [](QTestData &row) { row << false; });
        addWays(QStringLiteral("file, intercepting"), file, [](QTestData &row) { row << true; });
        // Nor does a page open a window by itself, whatever its address.
        QTest::newRow("web, window.open at once") << QStringLiteral("http://127.0.0.1:9/window")
                                                  << QStringLiteral("document.title = window.open(target) ? 'window' : 'none';")
                                                  << QStringLiteral("at once") << false;
        QTest::newRow("web, window.open at once, intercepting") << QStringLiteral("http://127.0.0.1:9/window")
                                                  << QStringLiteral("document.title = window.open(target) ? 'window' : 'none';")
                                                  << QStringLiteral("at once") << true;
    }

    void refusedAddressesAreNeverReached()
    {
        QFETCH(QString, target);
        QFETCH(QString, how);
        QFETCH(QString, when);
        QFETCH(bool, intercept);

        auto view = createView();
        QVERIFY(view);
        QQuickItem *surface = surfaceOf(m_window);
        EngineRecord record(surface);
        QSignalSpy navigation(view.get(), &WebView::navigationRequested);
        view->setInterceptNavigation(intercept);
        // Earlier rows use the same addresses, and their refusals would make this row look
        // finished before its page has run.
        g_console.clear();
        loadAndTry(*view, record, target, how, when);

        // The attempt has been dealt with: its load ended (cancelled, or worse, shown), the
        // engine refused it itself, the page learnt that it got no window, or the window it
        // asked for was turned down.
        const bool tappedWindow = when.endsWith(QLatin1String("window"));
        const bool scriptWindow = how.contains(QLatin1String("window.open"));
        // Tells when to stop waiting. Without it the checks below would pass at once, simply
        // because the page had not tried yet.
        const auto dealtWith = [&] {
            const QString title = surface->property("title").toString();
            // Either title ends the wait, so a window that was granted fails at the title check
            // below and not by timeout.
            if (scriptWindow)
                return title == QLatin1String("none") || title == QLatin1String("window");
            if (tappedWindow)
                return record.windows > 0;
            return record.ended(target) || engineRefused(target);
        };
        QTRY_VERIFY_WITH_TIMEOUT(dealtWith(), 20000);
        if (how.contains(QLatin1String("window.open")))
            QCOMPARE(surface->property("title").toString(), QStringLiteral("none"));
        // On failure prints the addresses the view has shown.
        QVERIFY2(!record.reached(target), qPrintable(record.shown.join(QLatin1Char(' '))));
        // A refused address is not handed to the app either, which might otherwise open it by
        // other means.
        QVERIFY(navigation.isEmpty());
        QVERIFY(surface->property("url").toUrl() == QUrl(QStringLiteral("about:blank")));
    }

    // A page draws pictures from the web and inline data, never the app's resources or local files.
    void pagesReachNoResourceOrFile_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("padding"); // bytes of text before it (a large page is shown otherwise)
        QFile svg(QStringLiteral(":/webviewtest/picture.svg"));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QByteArray bytes = svg.readAll();
        QFile local(m_files.filePath(QStringLiteral("picture.svg")));
        QVERIFY(local.open(QIODevice::WriteOnly));
        local.write(bytes);
        local.close();
        const QString inline_ = QString::fromLatin1("data:image/svg+xml;base64," + bytes.toBase64());
        const QString file = QUrl::fromLocalFile(local.fileName()).toString();
        for (const int padding : {0, 3 * 1024 * 1024}) {
            const char *page = padding ? "large page" : "page";
            QTest::addRow("%s, inline data", page) << inline_ << "loaded" << padding;
            QTest::addRow("%s, the app's resource", page) << "qrc:/webviewtest/picture.svg" << "refused" << padding;
            QTest::addRow("%s, the app's resource, upper case", page) << "QRC:/webviewtest/picture.svg" << "refused" << padding;
            QTest::addRow("%s, local file", page) << file << "refused" << padding;
        }
    }

    void pagesReachNoResourceOrFile()
    {
        QFETCH(QString, picture);
        QFETCH(QString, outcome);
        QFETCH(int, padding);
        auto view = createView();
        QVERIFY(view);
        QQuickItem *surface = surfaceOf(m_window);
        view->loadHtml(QStringLiteral("<head><style>p{color:red}</style></head><p>%2</p>"
                                      "<img src='%1' onload=\"document.title='loaded'\" onerror=\"document.title='refused'\">")
                           .arg(picture, QString(padding, QLatin1Char('x'))));
        const QStringList ends{QStringLiteral("loaded"), QStringLiteral("refused")};
        QTRY_VERIFY_WITH_TIMEOUT(ends.contains(surface->property("title").toString()), 20000);
        QCOMPARE(surface->property("title").toString(), outcome);
    }

    // Links open in the view, as web pages do; what it cannot show goes to the app.
    void withoutInterceptionWebLinksLoadInTheView_data()
    {
        // `shown` separates addresses that replace the page from those that go to the app while
        // the page stays.
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("when");
        QTest::addColumn<bool>("shown");
        const QString web = QStringLiteral("http://127.0.0.1:9/link");
        QTest::newRow("link clicked by script") << web << "" << true;
        QTest::newRow("tapped link") << web << "tap" << true;
        // There is no second view to open, so the link is expected to load in the same one.
        QTest::newRow("tapped link to a new window") << web << "tap window" << true;
        QTest::newRow("tapped steam: link") << "steam://rungameid/730" << "tap" << false;
        QTest::newRow("tapped mailto: link") << "mailto:news@example.com" << "tap" << false;
        QTest::newRow("tapped steam: link to a new window") << "steam://rungameid/730" << "tap window" << false;
    }

    void withoutInterceptionWebLinksLoadInTheView()
    {
        QFETCH(QString, target);
        QFETCH(QString, when);
        QFETCH(bool, shown);

        // Interception is left untouched, so this also pins down that it is off in a new view.
        auto view = createView();
        QVERIFY(view);
        QQuickItem *surface = surfaceOf(m_window);
        EngineRecord record(surface);
        QSignalSpy navigation(view.get(), &WebView::navigationRequested);
        // An empty `when` means the script clicks the link. Otherwise the page gets no script and
        // loadAndTry taps it.
        loadAndTry(*view, record, target, when.isEmpty() ? QStringLiteral("document.getElementById('link').click();") : QString(),
                   when);
        if (shown) {
            // Compares the address and not the success of the load, so no server has to answer
            // there.
            QTRY_COMPARE_WITH_TIMEOUT(surface->property("url").toUrl(), QUrl(target), 20000);
            QCOMPARE(navigation.count(), 0);
        } else {
            QVERIFY(navigation.wait(20000));
            QCOMPARE(navigation.constFirst().constFirst().toUrl(), QUrl(target));
            QCOMPARE(surface->property("url").toUrl(), QUrl(QStringLiteral("about:blank")));
        }
    }

    // With one server only (the demo), a page that leads anywhere else says that there is no
    // network instead of showing the engine's error.
    void withOneHostOtherAddressesSayThereIsNoNetwork_data()
    {
        // The last row differs from the first in its port alone, so the port is part of what
        // counts as the one host.
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("reachable");
        QTest::newRow("the one host") << "http://127.0.0.1:9/ok" << true;
        QTest::newRow("another host") << "https://store.example.com/app/730" << false;
        QTest::newRow("another port") << "http://127.0.0.1:10/ok" << false;
    }

    void withOneHostOtherAddressesSayThereIsNoNetwork()
    {
        QFETCH(QString, target);
        QFETCH(bool, reachable);

        // A factory of its own, so the limit does not carry over to m_factory and the other cases.
        // It is declared before the view and so outlives it.
        QuickWebViewFactory demo;
        demo.setWindow(&m_window);
        demo.setOnlyHost(QStringLiteral("127.0.0.1:9"));
        auto view = createView(demo);
        QVERIFY(view);
        QQuickItem *surface = surfaceOf(m_window);
        view->loadHtml(pageThatLeaves(target, QStringLiteral("document.getElementById('link').click();")));
        if (reachable) {
            QTRY_COMPARE_WITH_TIMEOUT(surface->property("url").toUrl(), QUrl(target), 20000);
        } else {
            // The notice is recognised by its title, and the address must still be the blank one:
            // the refused target does not show up as the current page.
            QTRY_COMPARE_WITH_TIMEOUT(surface->property("title").toString(), QStringLiteral("No network in the demo"), 20000);
            QCOMPARE(surface->property("url").toUrl(), QUrl(QStringLiteral("about:blank")));
        }
    }

    // A page larger than a data: address holds is shown whole, keeps the rules of any page
    // (a tap leaves, a script does not) and loads nothing local.
    void largePagesAreShownWhole_data()
    {
        QTest::addColumn<QString>("filler");
        QTest::addColumn<int>("times");
        QTest::newRow("3 MB of ASCII") << "<p>Patch notes line.</p>\n" << 3 * 1024 * 1024 / 25;
        QTest::newRow("800 000 accented letters") << QStringLiteral("\u00E9") << 800000;
        QTest::newRow("just over the data: limit") << "%" << 2 * 1024 * 1024 / 3 + 100;
    }

    void largePagesAreShownWhole()
    {
        QFETCH(QString, filler);
        QFETCH(int, times);
        auto view = createView();
        QVERIFY(view);
        QQuickItem *surface = surfaceOf(m_window);
        EngineRecord record(surface);
        QSignalSpy navigation(view.get(), &WebView::navigationRequested);
        view->setInterceptNavigation(true);
        const QString target = QStringLiteral("http://127.0.0.1:9/from-large-page");
        const QString body = filler.repeated(times);
        view->loadHtml(QStringLiteral("<head><style>p{margin:0}</style></head>"
                                      "<a id='link' href='%1' style='display:block;width:100%;height:300px'>link</a>"
                                      "<div id='body'>%2</div>"
                                      "<script>document.title = 'ended ' + document.getElementById('body').textContent.length;"
                                      "setTimeout(function() { location.href = '%1'; }, 0);</script>")
                           .arg(target, body));
        const QString whole = QStringLiteral("ended %1").arg(QString(body).remove(QRegularExpression(QStringLiteral("<[^>]*>"))).size());
        QTRY_COMPARE_WITH_TIMEOUT(surface->property("title").toString(), whole, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(record.requestsFor(target) > 0, 20000);
        QCOMPARE(navigation.count(), 0);
        tap(false);
        QVERIFY(navigation.wait(20000));
        QCOMPARE(navigation.constFirst().constFirst().toUrl(), QUrl(target));
        QVERIFY(!record.reached(target));
    }

    // Each load the app asks for reports its end, shown or failed.
    void loadsReportTheirEnd()
    {
        // The first end is awaited before the second load starts, so the two cannot run into each
        // other. The count then goes from 1 to 2 even though the second address is expected to
        // fail.
        auto view = createView();
        QVERIFY(view);
        QSignalSpy ended(view.get(), &WebView::loadEnded);
        view->loadHtml(QStringLiteral("<p>x</p>"));
        QVERIFY(ended.wait(20000));
        QCOMPARE(view->endedLoads(), 1);
        view->loadUrl(QUrl(QStringLiteral("http://127.0.0.1:9/unreachable")));
        QTRY_COMPARE_WITH_TIMEOUT(view->endedLoads(), 2, 20000);
    }

    // Interception is for what pages start. An address the app asks for itself must load although
    // interception is on, and must not come back as a report.
    void loadUrlIsNotAPageNavigation()
    {
        auto view = createView();
        QVERIFY(view);
        QSignalSpy navigation(view.get(), &WebView::navigationRequested);
        view->setInterceptNavigation(true);
        view->loadUrl(QUrl(QStringLiteral("http://127.0.0.1:9/embed/x")));
        QQuickItem *surface = surfaceOf(m_window);
        // Waits for the load to be over as well as for the address, so a wrong report would have
        // had time to arrive before the count is checked.
        QTRY_VERIFY_WITH_TIMEOUT(!surface->property("loading").toBool()
                                     && surface->property("url").toUrl() == QUrl(QStringLiteral("http://127.0.0.1:9/embed/x")),
                                 20000);
        QCOMPARE(navigation.count(), 0);
    }
};

int main(int argc, char **argv)
{
    // The engine's sandbox refuses to start as root (CI machines), never for users.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --no-sandbox");
    // As the app starts WebEngine.
    platform::prepareWebEngineFlags();
    QtWebEngineQuick::initialize();
    QGuiApplication application(argc, argv);
    TestWebViewLayer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webviewlayer.moc"
