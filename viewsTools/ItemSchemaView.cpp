#include "viewsTools/ItemSchemaView.h"

#include "platform/AppStorage.h"
#include "platform/OrderedWork.h"
#include "services/SteamRequests.h"
#include "viewsTools/ItemSchemaViewInnerClass0.h"

#include <QStringBuilder>
#include <QThreadPool>

#include <utility>

namespace viewsTools {

using platform::xml::Node;

ItemSchemaView::ItemSchemaView(ui::AppContext &context, const QVariant &record)
    : ui::Screen(context, record),
      m_schemaService(context.http),
      m_stream(context.schemaDownload),
      m_list(ItemSchemaViewInnerClass0::functions(context.settings))
{
    setTitle(QStringLiteral("Item Schema"));
    connect(&m_schemaService, &platform::XmlService::result, this, &ItemSchemaView::schemaService_resultHandler);
    connect(&m_schemaService, &platform::XmlService::fault, this, &ItemSchemaView::schemaService_faultHandler);
    connect(&m_stream, &SchemaDownload::runningChanged, this, &ItemSchemaView::downloadingGroupChanged);
    connect(&m_stream, &SchemaDownload::progress, this, [this] { setBusy(true); });
    connect(&m_stream, &SchemaDownload::written, this, &ItemSchemaView::download_writtenHandler);
    connect(&m_stream, &SchemaDownload::stopped, this, &ItemSchemaView::download_stoppedHandler);
    services::CatalogueDownload &catalogue = m_stream.catalogue();
    connect(&catalogue, &services::CatalogueDownload::runningChanged, this, &ItemSchemaView::downloadingGroupChanged);
    connect(&catalogue, &services::CatalogueDownload::progress, this, [this] { setBusy(true); });
    connect(&catalogue, &services::CatalogueDownload::written, this, &ItemSchemaView::catalogueDownload_endedHandler);
    connect(&catalogue, &services::CatalogueDownload::failed, this, &ItemSchemaView::catalogueDownload_endedHandler);
}

// A large schema's tree takes a frame or more to free: the last holders of the loaded document
// (the list's rows and the search) let it go on the thread pool.
ItemSchemaView::~ItemSchemaView()
{
    m_list.clear();
    QThreadPool::globalInstance()->start([search = std::move(m_search)]() mutable { search = ItemSchemaSearch(); });
}

QString ItemSchemaView::downloadEntryLabel()
{
    return QStringLiteral("Download Schema");
}

QString ItemSchemaView::packagedCopyNotice()
{
    return QStringLiteral("Steam no longer serves the item schema; showing the packaged copy");
}

QString ItemSchemaView::notice() const
{
    return context().settings.today() && m_packagedSchema ? packagedCopyNotice() : QString();
}

bool ItemSchemaView::isSchemaDocument(const Node &root)
{
    return !root.isNull() && root.name() == u"result";
}

QList<Node> ItemSchemaView::schemaItems(const Node &root)
{
    if (!isSchemaDocument(root))
        return {};
    return root.child(u"items").children(u"item");
}

bool ItemSchemaView::downloadingGroup() const
{
    return m_stream.isRunning() || m_stream.catalogue().isRunning();
}

QStringList ItemSchemaView::menuEntries() const
{
    return {downloadEntryLabel()};
}

void ItemSchemaView::triggerMenuEntry(int index)
{
    if (index == 0)
        downloadSchemaHandler();
}

void ItemSchemaView::init()
{
    loadCache();
}

void ItemSchemaView::deactivate()
{
    m_schemaService.abort();
    ++m_catalogueLoad;
    setPopupOpen(false);
}

void ItemSchemaView::loadCache()
{
    if (context().settings.today() && !m_packagedSchema) {
        loadCatalogue();
        return;
    }
    m_schemaService.setUrl(context().storage.fileUrl(SchemaDownload::cacheFile()));
    m_schemaService.send();
}

void ItemSchemaView::schemaService_resultHandler(const Node &root)
{
    if (!isSchemaDocument(root)) {
        cacheUnusable();
        return;
    }
    m_writtenBy.reset();
    m_search = ItemSchemaSearch(schemaItems(root));
    showAll();
    m_search.gatherPaths();
}

void ItemSchemaView::schemaService_faultHandler()
{
    cacheUnusable();
}

// A server body that does not read back is replaced by the packaged copy once; if even that
// does not read back, the screen stops trying.
void ItemSchemaView::cacheUnusable()
{
    setBusy(false);
    const std::optional<SchemaDownload::Source> writtenBy = std::exchange(m_writtenBy, std::nullopt);
    if (writtenBy == SchemaDownload::Source::PackagedCopy) {
        showMatches({}, QString());
        return;
    }
    if (writtenBy == SchemaDownload::Source::Server) {
        m_stream.startPackagedCopy();
        return;
    }
    downloadSchema();
}

// The user's command replaces a download still under way: it may be one that hangs.
void ItemSchemaView::downloadSchemaHandler()
{
    m_stream.cancel();
    if (context().settings.today()) {
        m_stream.catalogue().cancel();
        downloadCatalogue();
        return;
    }
    downloadSchema();
}

void ItemSchemaView::loadCatalogue()
{
    const quint64 load = ++m_catalogueLoad;
    context().http.work().run<std::shared_ptr<const services::ItemCatalogue>>(
        this,
        [storage = context().storage]() -> std::shared_ptr<const services::ItemCatalogue> {
            std::optional<QByteArray> bytes = storage.read(services::CatalogueDownload::cacheFile());
            if (!bytes)
                return nullptr;
            return services::ItemCatalogue::read(std::move(*bytes));
        },
        [this, load](std::shared_ptr<const services::ItemCatalogue> &&catalogue) {
            if (load == m_catalogueLoad && isActive())
                catalogueLoaded(std::move(catalogue));
        });
}

// No catalogue in the cache: download it once; when even that left none, the packaged schema.
void ItemSchemaView::catalogueLoaded(std::shared_ptr<const services::ItemCatalogue> catalogue)
{
    if (!catalogue) {
        setBusy(false);
        if (m_catalogueDownloadEnded)
            showPackagedSchema();
        else
            downloadCatalogue();
        return;
    }
    m_catalogue = std::move(catalogue);
    m_search = ItemSchemaSearch();
    showAll();
    emit summaryChanged(); // the notice of the packaged schema goes
}

void ItemSchemaView::downloadCatalogue()
{
    m_stream.catalogue().start(services::catalogueFolder(context().settings));
}

// Written or failed, the cache file is read again: the new catalogue, or the last good one.
void ItemSchemaView::catalogueDownload_endedHandler()
{
    if (!isActive())
        return;
    setBusy(false);
    m_catalogueDownloadEnded = true;
    m_packagedSchema = false;
    loadCatalogue();
}

void ItemSchemaView::showPackagedSchema()
{
    m_packagedSchema = true;
    m_catalogue.reset();
    emit summaryChanged();
    loadCache();
}

// GetSchema no longer answers: in today's forms the packaged copy is the download, so a visit
// never waits on a request that cannot succeed.
void ItemSchemaView::downloadSchema()
{
    if (context().settings.today()) {
        m_stream.startPackagedCopy();
        return;
    }
    m_stream.start(services::itemSchema(context().settings));
}

void ItemSchemaView::download_writtenHandler(SchemaDownload::Source source)
{
    if (!isActive())
        return;
    setBusy(false);
    m_writtenBy = source;
    loadCache();
}

void ItemSchemaView::download_stoppedHandler()
{
    if (!isActive())
        return;
    setBusy(false);
    showAll();
}

void ItemSchemaView::openSearch()
{
    openPopUp();
}

void ItemSchemaView::openPopUp()
{
    setPopupOpen(!m_popupOpen);
}

void ItemSchemaView::closePopUp()
{
    setPopupOpen(false);
}

void ItemSchemaView::popup_closeHandler(const QVariant &record)
{
    setPopupOpen(false);
    const QVariantMap fields = record.toMap();
    const auto found = fields.constFind(QStringLiteral("searchTerm"));
    if (found == fields.constEnd())
        return;
    const QString term = found->toString();
    showMatches(m_catalogue ? m_catalogue->matching(term) : m_search.matching(term), term);
}

void ItemSchemaView::openItem(int row)
{
    const QVariant item = m_list.recordAt(row);
    if (item.isValid())
        push(QStringLiteral("viewsTools.ItemDetailsView"), item);
}

// Each row's record (its item's Node in a QVariant) is made when the row is read: thousands
// of them made up front would be a good part of a large load.
ui::RecordSource ItemSchemaView::itemRecords() const
{
    if (m_catalogue) {
        return {m_catalogue->size(), [catalogue = m_catalogue](qsizetype row) {
                    return QVariant::fromValue(services::CatalogueEntry{catalogue, row});
                }};
    }
    return {m_search.items().size(), [items = m_search.items()](qsizetype row) { return QVariant::fromValue(items.at(row)); }};
}

void ItemSchemaView::showAll()
{
    m_list.setSource(itemRecords());
    summarize(QString());
}

void ItemSchemaView::showMatches(const QList<qsizetype> &rows, const QString &term)
{
    m_list.setRows(itemRecords(), rows);
    summarize(term);
}

void ItemSchemaView::summarize(const QString &term)
{
    const qsizetype shown = m_list.count();
    const qsizetype total = m_catalogue ? m_catalogue->size() : m_search.items().size();
    QString summary;
    QString stateText;
    if (total == 0) {
        summary = QStringLiteral("No item schema");
        stateText = QStringLiteral("No item schema could be read.");
    } else if (shown == total && term.isEmpty()) {
        summary = QString::number(total) + QStringLiteral(" items");
    } else {
        // Put together in one allocation rather than through arg(): a search's own cost is small
        // enough that arg()'s code, cold after the load, would be a good part of it.
        summary = QString::number(shown) % QStringLiteral(" of ") % QString::number(total)
            % QStringLiteral(" items match \u201C") % term % QChar(u'\u201D');
        if (shown == 0 && m_catalogue)
            stateText = QStringLiteral("No item\u2019s name contains \u201C") % term % QStringLiteral("\u201D.");
        else if (shown == 0)
            stateText = QStringLiteral("No item\u2019s picture path contains \u201C") % term % QStringLiteral("\u201D.");
    }
    if (summary != m_summary || stateText != m_stateText) {
        m_summary = summary;
        m_stateText = stateText;
        emit summaryChanged();
    }
}

void ItemSchemaView::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit myBusyChanged();
}

void ItemSchemaView::setPopupOpen(bool open)
{
    if (m_popupOpen == open)
        return;
    m_popupOpen = open;
    emit popupOpenChanged();
}

} // namespace viewsTools
