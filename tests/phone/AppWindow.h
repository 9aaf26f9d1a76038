#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <memory>

#include "app/Shell.h"
#include "platform/KeepAwake.h"
#include "platform/SystemBrowser.h"
#include "support/LoopbackOnlyAccess.h"
#include "support/ScreenHarness.h"
#include "tools/standin/StandInServer.h"

namespace phone {

// The app in its real window, on the demo's data, at a phone's size in layout units.
class AppWindow
{
public:
    explicit AppWindow(services::ServiceForms forms = services::ServiceForms::Today, QSize size = QSize(360, 640))
    {
        m_server = std::make_unique<standin::StandInServer>(QStringLiteral(VORANDEL_DEMO_DATA));
        m_server->start();
        app::RunOptions options;
        options.settings = services::Settings::pointingAt(m_server->hostAndPort(), forms);
        options.storageDir = m_storage.path();
        options.network = [](QObject *parent) -> QNetworkAccessManager * {
            return new testing_support::LoopbackOnlyAccess(parent);
        };
        app::prepareApplication(options);
        m_shell = std::make_unique<app::Shell>(options, &m_browser, &m_keepAwake);
        m_loaded = m_shell->load();
        if (m_loaded) {
            window()->resize(size);
            window()->show();
        }
    }
    ~AppWindow()
    {
        m_shell.reset();
        m_server->stop();
    }

    bool ready()
    {
        return m_loaded && QTest::qWaitForWindowExposed(window())
            && testing_support::ScreenHarness::waitFor([this] { return find(QStringLiteral("stackView")) != nullptr; });
    }
    QQuickWindow *window() const { return m_shell->window(); }
    app::ScreenStack &stack() { return m_shell->stack(); }
    standin::StandInServer &server() { return *m_server; }

    // The shown item of that name, or null.
    QQuickItem *find(const QString &name) const { return findShown(window()->contentItem(), name); }
    // Once the stack view shows the current screen's page (made asynchronously, so perhaps not
    // begun when the move returns), has ended its transition, and the page has laid itself out.
    bool settled()
    {
        QQuickItem *view = find(QStringLiteral("stackView"));
        QObject *current = stack().current();
        const auto shown = [view, current] {
            const auto page = view->property("currentItem").value<QQuickItem *>();
            return page && page->property("controller").value<QObject *>() == current
                && !view->property("busy").toBool();
        };
        if (!view || !testing_support::ScreenHarness::waitFor(shown))
            return false;
        for (int round = 0; round < 3; ++round) {
            QQuickTest::qWaitForPolish(window());
            QCoreApplication::processEvents();
        }
        return true;
    }

    static QPoint centreOf(const QQuickItem *item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

private:
    static QQuickItem *findShown(QQuickItem *item, const QString &objectName)
    {
        if (!item->isVisible())
            return nullptr;
        if (item->objectName() == objectName)
            return item;
        const QList<QQuickItem *> children = item->childItems();
        for (QQuickItem *child : children) {
            if (QQuickItem *found = findShown(child, objectName))
                return found;
        }
        return nullptr;
    }

    QTemporaryDir m_storage;
    std::unique_ptr<standin::StandInServer> m_server;
    platform::RecordingSystemBrowser m_browser;
    platform::RecordingKeepAwake m_keepAwake;
    std::unique_ptr<app::Shell> m_shell;
    bool m_loaded = false;
};

} // namespace phone
