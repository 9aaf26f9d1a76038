#include "GOViews/BackPack.h"

#include "platform/AppStorage.h"
#include "platform/OrderedWork.h"
#include "services/SteamRequests.h"

namespace GOViews {

using platform::xml::Node;

namespace {

const QString schemaFile = QStringLiteral("mySchema.xml");
const QString itemSchemaScreen = QStringLiteral("viewsTools.ItemSchemaView");

bool isSchemaDocument(const Node &root)
{
    return !root.isNull() && root.name() == u"result";
}

// The seed form's inventory reply, like the schema, has the root `result`.
bool isInventoryReply(const Node &root)
{
    return !root.isNull() && root.name() == u"result";
}

// Compares with ASCII 0 to 9 because QChar::isDigit() would also accept digits of other scripts.
// Empty text is refused, so it can't yield a nameless file or picture.
bool isDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

// Each entry keeps a two-character "0x" prefix, which returnQuality() cuts off before parsing.
const std::array<const char *, 14> BackPack::qualities = {
    "0xFFFFFF", "0x4D7455", "0x476291", "0x8650AC", "0xFFFFFF", "0xFFFFFF", "0xFFFFFF",
    "0xFFFFFF", "0xFFFFFF", "0xCF6A32", "0xFFFFFF", "0xFFFFFF", "0x8650AC", "0xFFFFFF",
};

// The handlers are connected before init() sends anything. The closing loadMoreItems() runs with
// empty lists, so the cells have their empty look before a reply arrives.
BackPack::BackPack(ui::AppContext &context, const QVariant &record)
    : ui::Screen(context, record),
      m_steamId(qvariant_cast<Node>(record).childText(u"steamID")),
      m_schemaService(context.http),
      m_backpackService(context.http),
      m_stream(context.http),
      m_cache(context.http)
{
    setTitle(QStringLiteral("Inventory"));
    connect(&m_schemaService, &platform::XmlService::result, this, &BackPack::schemaService_resultHandler);
    connect(&m_schemaService, &platform::XmlService::fault, this, &BackPack::schemaService_faultHandler);
    connect(&m_backpackService, &platform::XmlService::result, this, &BackPack::backpackService_resultHandler);
    connect(&m_backpackService, &platform::XmlService::fault, this, &BackPack::backpackService_faultHandler);
    connect(&m_stream, &platform::ByteStream::complete, this, &BackPack::stream_completeHandler);
    // Progress and failures of the save fetch change nothing: the earlier file stays.
    loadMoreItems();
}

std::optional<QRgb> BackPack::returnQuality(int quality)
{
    if (quality < 0 || quality >= int(qualities.size()))
        return std::nullopt;
    bool ok = false;
    // Quality 9 finds "0xCF6A32", mid(2) leaves "CF6A32", and base 16 gives 0xCF6A32. The top
    // byte, alpha in a QRgb, stays 0.
    const uint colour = QByteArray(qualities[size_t(quality)]).mid(2).toUInt(&ok, 16);
    return ok ? std::optional<QRgb>(colour) : std::nullopt;
}

// Quality numbers come from the network: only digits go into the resource path.
QString BackPack::qualityBackground(const QString &quality)
{
    return QStringLiteral("qrc:/assets/qualities/") + (isDigits(quality) ? quality : QStringLiteral("0")) + QStringLiteral(".png");
}

int BackPack::pageCount(qsizetype itemCount)
{
    // Adding 24 before the division rounds up: 50 items give 74 / 25 = 2 pages, 51 give 75 / 25 =
    // 3, and none give 24 / 25 = 0.
    return int((itemCount + cellsPerPage - 1) / cellsPerPage);
}

bool BackPack::isSafeSteamId(const QString &steamId)
{
    return isDigits(steamId);
}

QString BackPack::backpackFile() const
{
    // An empty result means there is no usable file name; both the fallback and the save check for
    // it and then do without the file.
    return isSafeSteamId(m_steamId) ? QStringLiteral("backpacks/%1.xml").arg(m_steamId) : QString();
}

QString BackPack::returnURL(const QString &defindex) const
{
    return m_schema.imageUrl(defindex);
}

QString BackPack::pageIndicator() const
{
    // Today's states have a line of their own.
    if (context().settings.today() && m_totalPages == 0)
        return {};
    // Tested before the page count, because a failed load also leaves 0 pages and would otherwise
    // read as "No items".
    if (m_unavailable)
        return QStringLiteral("Inventory unavailable");
    if (m_totalPages == 0)
        return m_busy ? QString() : QStringLiteral("No items");
    return QStringLiteral("Page %1 of %2").arg(m_currentPage).arg(m_totalPages);
}

void BackPack::init()
{
    setBusy(true);
    if (context().settings.today()) {
        loadTodayInventory();
        return;
    }
    m_schemaService.setUrl(context().storage.fileUrl(schemaFile));
    m_schemaService.send();
}

void BackPack::deactivate()
{
    m_schemaService.abort();
    m_backpackService.abort();
    if (m_community)
        m_community->abort();
    closePopUp();
}

void BackPack::schemaService_resultHandler(const Node &root)
{
    // A document that parsed but has another root takes the same way out as a failed load.
    if (!isSchemaDocument(root)) {
        schemaService_faultHandler();
        return;
    }
    // The schema must be in place before the inventory is requested, since filling the page joins
    // the two.
    m_schema = BackPackSchema(root);
    requestInventory();
}

// Without a usable cached schema the Item Schema screen takes this screen's place and fetches
// one; the inventory is not requested.
void BackPack::schemaService_faultHandler()
{
    // The busy state ends first and replaceWith() comes last, so nothing here touches the screen
    // after it has given up its place.
    setBusy(false);
    replaceWith(itemSchemaScreen);
}

void BackPack::requestInventory()
{
    m_backpackService.setUrl(services::playerItems(context().settings, m_steamId));
    m_backpackService.send();
}

// The cached reply is tried once; when it fails too the screen stops.
void BackPack::backpackService_faultHandler()
{
    const QString file = backpackFile();
    if (m_triedCacheFile || file.isEmpty()) {
        // Set before setBusy(false), which emits pageChanged and so makes listeners read the
        // indicator again. The explicit emit below covers the case where the busy flag was already
        // off.
        m_unavailable = true;
        setBusy(false);
        emit pageChanged();
        return;
    }
    // Set before the file is requested: the file's own failure comes back to this same handler and
    // must end in the unavailable state instead of another try.
    m_triedCacheFile = true;
    context().storage.markExcludedFromBackup(file);
    m_backpackService.setUrl(context().storage.fileUrl(file));
    m_backpackService.send();
}

void BackPack::backpackService_resultHandler(const Node &root)
{
    m_items = root.child(u"items").children(u"item");
    showFirstPage(m_items.size());
    downloadBackpack();
}

// Page 1, paging hidden for exactly one page, the cells filled.
void BackPack::showFirstPage(qsizetype itemCount)
{
    const int pages = pageCount(itemCount);
    // The page has to be set before loadMoreItems(), which reads m_currentPage to choose the
    // items.
    setPage(1, pages);
    if (pages == 1 && m_pagingVisible) {
        m_pagingVisible = false;
        emit pagingVisibleChanged();
    }
    loadMoreItems();
    setBusy(false);
}

// Rewrites the cells for the current page from the list already held; it requests nothing and
// appends nothing. The busy flag is off afterwards even if it was on at entry, so the wait begun
// in init() ends here.
void BackPack::loadMoreItems()
{
    setBusy(true);
    if (context().settings.today())
        fillTodayPage(m_cells, m_todayItems, context().settings, m_currentPage);
    else
        fillPage(m_cells, m_items, m_schema, m_currentPage);
    setBusy(false);
}

// Writes all 25 cells on every call, so nothing of the previous page remains. With 60 items, page
// 3 starts at position 50: cells 0 to 9 get positions 50 to 59, and cells 10 to 24 become empty.
// cellAt is called only with positions inside the list, so callers may index without a check.
void BackPack::fillCells(BackPackCells &cells, int page, qsizetype itemCount,
                         const std::function<BackPackCells::Cell(qsizetype position)> &cellAt)
{
    static const QString emptyBackground = qualityBackground(QStringLiteral("0"));
    // The cast comes before the multiplication so that the product is formed in the wider type.
    const qsizetype first = qsizetype(page - 1) * cellsPerPage;
    for (int k = 0; k < cellsPerPage; ++k) {
        const qsizetype position = first + k;
        if (position < 0 || position >= itemCount)
            cells.setCell(k, {QString(), emptyBackground, QString(), QString()});
        else
            cells.setCell(k, cellAt(position));
    }
}

void BackPack::fillPage(BackPackCells &cells, const QList<Node> &items, const BackPackSchema &schema, int page)
{
    fillCells(cells, page, items.size(), [&](qsizetype position) -> BackPackCells::Cell {
        const Node &item = items.at(position);
        const Node definition = schema.definitionOf(item);
        // The cell's name is the position in the whole list, not on the page: the first cell of
        // page 2 is named "25". openPopUp() turns that text back into an index.
        return {QString::number(position), qualityBackground(BackPackSchema::textOf(item, "quality")),
                BackPackSchema::textOf(definition, "image_url"), BackPackSchema::textOf(definition, "item_name")};
    });
}

void BackPack::loadPrev()
{
    if (m_currentPage == 1)
        return;
    setPage(m_currentPage - 1, m_totalPages);
    loadMoreItems();
}

void BackPack::loadNext()
{
    // Greater-or-equal also covers an empty inventory, where the current page is 1 and the total
    // is 0.
    if (m_currentPage >= m_totalPages)
        return;
    setPage(m_currentPage + 1, m_totalPages);
    loadMoreItems();
}

// Fetches the address the inventory was last loaded from once more, as raw bytes: the
// server's after a reply, the cached file's own after a fallback.
void BackPack::downloadBackpack()
{
    if (backpackFile().isEmpty())
        return;
    m_stream.load(m_backpackService.url());
}

// Only an inventory reply replaces the cached file: an error page sent with status 200 must
// not overwrite the last good copy. A large inventory takes a while to parse and write, so
// both happen off the UI thread; the file is written even when the screen has gone by then.
void BackPack::stream_completeHandler(const QByteArray &body)
{
    setBusy(false);
    const QString file = backpackFile();
    // A copy: the work may still run while the app (or a test) takes its storage down.
    context().http.work().run<bool>(
        this,
        [storage = context().storage, file, body]() mutable {
            const platform::xml::Document document = platform::xml::Document::parse(body);
            if (!document.isValid() || !isInventoryReply(document.root()) || !storage.write(file, body))
                return false;
            storage.markExcludedFromBackup(file);
            return true;
        },
        [](bool &&) {});
}

// Works as a toggle: while a pop-up is open, any call only closes it, even one naming another
// item. Empty cells have an empty name and open nothing.
void BackPack::openPopUp(const QString &itemID)
{
    if (m_popupOpen) {
        closePopUp();
        return;
    }
    if (itemID.isEmpty())
        return;
    bool ok = false;
    const qsizetype position = itemID.toLongLong(&ok);
    // Branches off before the range check below, which measures m_items and not today's list. The
    // position is therefore passed on unchecked against any list.
    if (ok && context().settings.today()) {
        openTodayPopUp(position);
        return;
    }
    // ok must be tested as well, since failed parsing yields 0, which is a valid position.
    if (!ok || position < 0 || position >= m_items.size())
        return;
    const Node &item = m_items.at(position);
    const Node definition = m_schema.definitionOf(item);

    m_popupName = definition.childText(u"item_name");
    bool isNumber = false;
    const int quality = item.childText(u"quality").trimmed().toInt(&isNumber);
    // toInt() also returns 0 on failure, so isNumber separates unreadable text, which leaves the
    // default colour, from a real quality 0, which gives "#ffffff".
    const std::optional<QRgb> colour = isNumber ? returnQuality(quality) : std::nullopt;
    m_popupNameColor = colour ? QColor::fromRgb(*colour).name() : QString();
    m_popupLevel = QStringLiteral("Level ") + item.childText(u"level");
    m_popupImage = definition.childText(u"image_url");
    // The number selects an attribute of the owned item by defindex; the text selects, by name,
    // the definition's attribute that says what is being counted.
    m_popupCounter = m_schema.counterText(item, 80, u"kill eater score type");
    m_popupCounter2 = m_schema.counterText(item, 294, u"kill eater score type 2");
    m_popupOpen = true;
    // One signal serves all the pop-up properties, so it is sent only after every field has its
    // new value.
    emit popupChanged();
}

void BackPack::closePopUp()
{
    if (!m_popupOpen)
        return;
    m_popupOpen = false;
    emit popupChanged();
}

void BackPack::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit myBusyChanged();
    // The indicator text depends on the busy flag while there are no pages, so it has to be read
    // again too.
    emit pageChanged();
}

void BackPack::setPage(int current, int total)
{
    if (m_currentPage == current && m_totalPages == total)
        return;
    // Both numbers change before the single signal, so a listener never sees a new page beside an
    // old total.
    m_currentPage = current;
    m_totalPages = total;
    emit pageChanged();
}

} // namespace GOViews
