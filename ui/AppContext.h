#pragma once

#include <QString>

namespace services {
struct Settings;
class SchemaDownload;
class StatsBackups;
}
namespace platform {
class HttpClient;
class AppStorage;
class BannerAds;
class WebViewFactory;
class SystemBrowser;
class KeepAwake;
class Display;
class AsyncConnection;
class DatabaseGate;
}

namespace ui {

class Navigator;

// What a screen is given when it is built. The composition root owns every piece.
struct AppContext
{
    const services::Settings &settings;
    platform::HttpClient &http;
    platform::AppStorage &storage;
    platform::BannerAds &ads;
    platform::WebViewFactory &webViews;
    platform::SystemBrowser &browser;
    platform::KeepAwake &keepAwake;
    platform::Display &display;
    Navigator &navigator;
    // Downloads that outlive the screen that started them.
    services::SchemaDownload &schemaDownload;
    services::StatsBackups &statsBackups;

    // Start-up's table creation, which every connection to "css.db" waits for; none where the
    // tables are made beforehand (the screen tests).
    platform::DatabaseGate *tablesMade = nullptr;

    // "css.db" in the app-storage directory.
    QString databasePath() const;
    // Opens a screen's own connection to "css.db" once start-up has made the tables.
    void openDatabase(platform::AsyncConnection &connection) const;
};

} // namespace ui
