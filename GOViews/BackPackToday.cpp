// The inventory in today's form: the Steam Community inventory, which brings its own names,
// pictures and qualities, so no schema is read.
#include "GOViews/BackPack.h"
#include "GOViews/BackPackPictures.h"

#include "platform/AppStorage.h"
#include "services/SteamRequests.h"
#include "ui/FailureText.h"

namespace GOViews {

using services::InventoryItem;
using Outcome = services::InventoryPage::Outcome;

namespace {

// Sizes of the picture server's scaled copies: twice the drawn size, for dense screens.
constexpr char cellPictureSize[] = "128fx128f";
constexpr char popupPictureSize[] = "256fx256f";

} // namespace

// The `Quality` tag's internal names, numbered as the packaged quality pictures are. A plain
// item ("normal") takes the unique quality's picture: "0.png" is the empty cell.
int BackPack::qualityNumber(const QString &internalName)
{
    static const QHash<QString, int> numbers{
        {QStringLiteral("normal"), 4},     {QStringLiteral("genuine"), 1},    {QStringLiteral("vintage"), 2},
        {QStringLiteral("unusual"), 3},    {QStringLiteral("unique"), 4},     {QStringLiteral("community"), 5},
        {QStringLiteral("developer"), 6},  {QStringLiteral("selfmade"), 7},   {QStringLiteral("customized"), 8},
        {QStringLiteral("strange"), 9},    {QStringLiteral("completed"), 10}, {QStringLiteral("haunted"), 11},
        {QStringLiteral("tournament"), 12}, {QStringLiteral("unusual_strange"), 3},
    };
    // Unknown and empty names also give 4, so the result stays within 1 to 12 and an item never
    // gets the empty cell's picture.
    return numbers.value(internalName, 4);
}

QString BackPack::todayBackground(const QString &internalName)
{
    // For example, "strange" gives 9 and so qrc:/assets/qualities/9.png.
    return qualityBackground(QString::number(qualityNumber(internalName)));
}

void BackPack::fillTodayPage(BackPackCells &cells, const QList<InventoryItem> &items,
                             const services::Settings &settings, int page)
{
    // Built once per page, so its cells share one prepared address beginning. It keeps a reference
    // to the settings and must not outlive them.
    const BackPackPictures pictures(settings, cellPictureSize);
    // fillCells calls this only for positions inside the list. With 30 items, page 2 covers
    // positions 25 to 49: the first 5 cells come from here and the other 20 are emptied.
    fillCells(cells, page, items.size(), [&](qsizetype position) -> BackPackCells::Cell {
        const InventoryItem &item = items.at(position);
        // The cell's name is its position in the whole list, not on the page; openPopUp parses it
        // back to find the item.
        return {QString::number(position), todayBackground(item.quality), pictures.addressOf(item.iconUrl), item.name};
    });
}

QString BackPack::stateTextFor(Outcome outcome, bool fromCache, bool noItems)
{
    QString state;
    switch (outcome) {
    case Outcome::Items:
        // Returns at once, so fromCache adds no note to this outcome.
        return noItems ? QStringLiteral("No items in this inventory") : QString();
    case Outcome::Private:
        state = QStringLiteral("This inventory is private");
        break;
    case Outcome::Hidden:
        state = QStringLiteral("This player's items are hidden for now: recently traded or trade-protected");
        break;
    case Outcome::NotOwned:
        state = QStringLiteral("This player doesn't own the game");
        break;
    case Outcome::Unavailable:
        state = QStringLiteral("Steam couldn't load this inventory right now");
        break;
    case Outcome::Busy:
        state = ui::couldNotLoadText(QStringLiteral("the inventory"), ui::FailureCause::Busy);
        break;
    case Outcome::CountRefused:
    case Outcome::Failed:
        state = ui::couldNotLoadText(QStringLiteral("the inventory"), ui::FailureCause::ServerError);
        break;
    case Outcome::TooLarge:
        state = QStringLiteral("This inventory is too large to load");
        break;
    case Outcome::TimedOut:
        state = ui::couldNotLoadText(QStringLiteral("the inventory"), ui::FailureCause::NoConnection);
        break;
    }
    return fromCache ? ui::withSavedCopyNote(state) : state;
}

void BackPack::loadTodayInventory()
{
    // Created on the first load and then reused, so the finished signal is connected once and a
    // repeated load does not run the handler twice.
    if (!m_community) {
        m_community = std::make_unique<services::CommunityInventory>(context().settings, context().http, context().storage);
        connect(m_community.get(), &services::CommunityInventory::finished, this, &BackPack::community_finishedHandler);
    }
    m_community->load(m_steamId);
}

void BackPack::community_finishedHandler(const QList<InventoryItem> &items, Outcome outcome, bool fromCache)
{
    // Stored before showFirstPage, which fills the cells from this list.
    m_todayItems = items;
    const QString state = stateTextFor(outcome, fromCache, items.isEmpty());
    if (state != m_stateText) {
        m_stateText = state;
        emit stateChanged();
    }
    // A saved copy counts as available even though the outcome still tells why the fresh load
    // failed.
    m_unavailable = outcome != Outcome::Items && !fromCache;
    // 60 items make 3 pages; exactly 25 make one, which hides the paging. This also ends the busy
    // state that init began.
    showFirstPage(items.size());
    // setPage stays silent when the numbers do not change, as with an empty inventory that remains
    // at page 1 of 0, so the indicator is told here that m_unavailable may have changed.
    emit pageChanged();
}

void BackPack::openTodayPopUp(qsizetype position)
{
    if (position < 0 || position >= m_todayItems.size())
        return;
    const InventoryItem &item = m_todayItems.at(position);
    m_popupName = item.name;
    m_popupNameColor = item.nameColor;
    // The level and counters are filled by the schema-based pop-up alone; clearing them keeps
    // earlier values from showing beside this item.
    m_popupLevel.clear();
    m_popupCounter.clear();
    m_popupCounter2.clear();
    m_popupImage = services::inventoryPicture(context().settings, item.iconUrl, popupPictureSize).toString();
    m_popupType = item.type;
    m_popupRarity = item.rarity;
    m_popupRarityColor = item.rarityColor;
    m_popupExterior = item.exterior;
    // An item without wear keeps the text empty instead of showing a bare "Wear" label.
    m_popupWear = item.wear.isEmpty() ? QString() : QStringLiteral("Wear %1").arg(item.wear);
    m_popupOpen = true;
    // Sent once, after every field is set, because all the pop-up properties share this signal and
    // would otherwise be read half updated.
    emit popupChanged();
}

} // namespace GOViews
