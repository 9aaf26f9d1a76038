#pragma once

#include <QColor>
#include <QList>
#include <array>
#include <functional>
#include <optional>

#include "GOViews/BackPackCells.h"
#include "GOViews/BackPackSchema.h"
#include "GOViews/PictureCache.h"
#include "platform/HttpClient.h"
#include "platform/Xml.h"
#include "services/CommunityInventory.h"
#include "ui/Screen.h"

namespace GOViews {

// A player's CS:GO inventory in pages of 25 cells, drawn against the cached item schema.
// The data record is the parsed stats reply of the CS:GO summary; only its `steamID` is read.
class BackPack : public ui::Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(GOViews::BackPackCells *cells READ cells CONSTANT)
    Q_PROPERTY(GOViews::PictureCache *cache READ cache CONSTANT)
    Q_PROPERTY(bool myBusy READ myBusy NOTIFY myBusyChanged)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY pageChanged)
    Q_PROPERTY(int totalPages READ totalPages NOTIFY pageChanged)
    Q_PROPERTY(QString pageIndicator READ pageIndicator NOTIFY pageChanged)
    Q_PROPERTY(bool pagingVisible READ pagingVisible NOTIFY pagingVisibleChanged)
    Q_PROPERTY(bool popupOpen READ popupOpen NOTIFY popupChanged)
    Q_PROPERTY(QString popupName READ popupName NOTIFY popupChanged)
    // "#rrggbb", or empty for the label's default colour.
    Q_PROPERTY(QString popupNameColor READ popupNameColor NOTIFY popupChanged)
    Q_PROPERTY(QString popupLevel READ popupLevel NOTIFY popupChanged)
    Q_PROPERTY(QString popupCounter READ popupCounter NOTIFY popupChanged)
    Q_PROPERTY(QString popupCounter2 READ popupCounter2 NOTIFY popupChanged)
    Q_PROPERTY(QString popupImage READ popupImage NOTIFY popupChanged)
    // Today's community inventory: a one-line state (private, no items, ...), and the pop-up's
    // type, rarity in its colour, exterior and wear. Empty in the seed's form.
    Q_PROPERTY(QString stateText READ stateText NOTIFY stateChanged)
    Q_PROPERTY(QString popupType READ popupType NOTIFY popupChanged)
    Q_PROPERTY(QString popupRarity READ popupRarity NOTIFY popupChanged)
    Q_PROPERTY(QString popupRarityColor READ popupRarityColor NOTIFY popupChanged)
    Q_PROPERTY(QString popupExterior READ popupExterior NOTIFY popupChanged)
    Q_PROPERTY(QString popupWear READ popupWear NOTIFY popupChanged)

public:
    static constexpr int cellsPerPage = BackPackCells::cellCount;

    BackPack(ui::AppContext &context, const QVariant &record);

    // The quality colour table, indexed by quality number.
    static const std::array<const char *, 14> qualities;
    // A quality's colour as a 24-bit number; none outside the table.
    static std::optional<QRgb> returnQuality(int quality);
    static QString qualityBackground(const QString &quality);
    // Pages of 25 for `itemCount` items, rounded up.
    static int pageCount(qsizetype itemCount);
    // Fills the 25 cells with page `page` (from 1) of `items`, joined with `schema`.
    static void fillPage(BackPackCells &cells, const QList<platform::xml::Node> &items,
                         const BackPackSchema &schema, int page);
    // Today's form: the packaged quality picture for a `Quality` tag's internal name.
    static int qualityNumber(const QString &internalName);
    static QString todayBackground(const QString &internalName);
    static void fillTodayPage(BackPackCells &cells, const QList<services::InventoryItem> &items,
                              const services::Settings &settings, int page);
    // Fills the 25 cells with page `page` (from 1) of `itemCount` items, each cell from
    // `cellAt(position)`; cells past the end are empty. Both forms fill their pages through it.
    static void fillCells(BackPackCells &cells, int page, qsizetype itemCount,
                          const std::function<BackPackCells::Cell(qsizetype position)> &cellAt);
    static QString stateTextFor(services::InventoryPage::Outcome outcome, bool fromCache, bool noItems);
    // A Steam ID goes into a file name only when it is all decimal digits.
    static bool isSafeSteamId(const QString &steamId);

    QString steamId() const { return m_steamId; }
    QString backpackFile() const;
    QString returnURL(const QString &defindex) const;

    BackPackCells *cells() { return &m_cells; }
    PictureCache *cache() { return &m_cache; }
    bool myBusy() const { return m_busy; }
    int currentPage() const { return m_currentPage; }
    int totalPages() const { return m_totalPages; }
    QString pageIndicator() const;
    bool pagingVisible() const { return m_pagingVisible; }
    bool popupOpen() const { return m_popupOpen; }
    QString popupName() const { return m_popupName; }
    QString popupNameColor() const { return m_popupNameColor; }
    QString popupLevel() const { return m_popupLevel; }
    QString popupCounter() const { return m_popupCounter; }
    QString popupCounter2() const { return m_popupCounter2; }
    QString popupImage() const { return m_popupImage; }
    QString stateText() const { return m_stateText; }
    QString popupType() const { return m_popupType; }
    QString popupRarity() const { return m_popupRarity; }
    QString popupRarityColor() const { return m_popupRarityColor; }
    QString popupExterior() const { return m_popupExterior; }
    QString popupWear() const { return m_popupWear; }

    Q_INVOKABLE void loadPrev();
    Q_INVOKABLE void loadNext();
    Q_INVOKABLE void openPopUp(const QString &itemID);
    Q_INVOKABLE void closePopUp();

    void loadMoreItems();
    void downloadBackpack();

signals:
    void myBusyChanged();
    void pageChanged();
    void pagingVisibleChanged();
    void popupChanged();
    void stateChanged();

protected:
    void init() override;
    void deactivate() override;

private:
    void schemaService_resultHandler(const platform::xml::Node &root);
    void schemaService_faultHandler();
    void backpackService_resultHandler(const platform::xml::Node &root);
    void backpackService_faultHandler();
    void stream_completeHandler(const QByteArray &body);
    void requestInventory();
    void loadTodayInventory();
    void community_finishedHandler(const QList<services::InventoryItem> &items,
                                   services::InventoryPage::Outcome outcome, bool fromCache);
    void openTodayPopUp(qsizetype position);
    void showFirstPage(qsizetype itemCount);
    void setBusy(bool busy);
    void setPage(int current, int total);

    QString m_steamId;
    platform::XmlService m_schemaService;
    platform::XmlService m_backpackService;
    platform::ByteStream m_stream;
    BackPackSchema m_schema;
    QList<platform::xml::Node> m_items;
    BackPackCells m_cells;
    PictureCache m_cache;
    bool m_triedCacheFile = false;
    bool m_unavailable = false;
    bool m_busy = false;
    int m_currentPage = 1;
    int m_totalPages = 0;
    bool m_pagingVisible = true;
    bool m_popupOpen = false;
    QString m_popupName;
    QString m_popupNameColor;
    QString m_popupLevel;
    QString m_popupCounter;
    QString m_popupCounter2;
    QString m_popupImage;

    std::unique_ptr<services::CommunityInventory> m_community;
    QList<services::InventoryItem> m_todayItems;
    QString m_stateText;
    QString m_popupType;
    QString m_popupRarity;
    QString m_popupRarityColor;
    QString m_popupExterior;
    QString m_popupWear;
};

} // namespace GOViews
