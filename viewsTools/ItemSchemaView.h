#pragma once

#include <QList>
#include <optional>

#include "platform/HttpClient.h"
#include "platform/Xml.h"
#include "ui/RowListModel.h"
#include "ui/Screen.h"
#include "viewsTools/ItemSchemaSearch.h"
#include "services/ItemCatalogue.h"
#include "services/SchemaDownload.h"

namespace viewsTools {

using services::SchemaDownload;

// Lists every item of the CS:GO item schema from its cache file "mySchema.xml", downloads the
// schema when the file is missing or unreadable (or on request), and filters the list by a
// substring of the items' `image_inventory`. In today's forms the list is today's item
// catalogue from its own cache file, downloaded the same way and searched by name; the
// packaged schema only stands in while no catalogue could ever be read.
class ItemSchemaView : public ui::Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the screen stack")
    Q_PROPERTY(ui::RowListModel *myList READ myList CONSTANT)
    Q_PROPERTY(bool myBusy READ myBusy NOTIFY myBusyChanged)
    Q_PROPERTY(bool downloadingGroup READ downloadingGroup NOTIFY downloadingGroupChanged)
    Q_PROPERTY(bool popupOpen READ popupOpen NOTIFY popupOpenChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY summaryChanged)
    // Today's forms: why the list is the packaged copy. Empty in the seed's.
    Q_PROPERTY(QString notice READ notice NOTIFY summaryChanged)
    // One line in place of an empty list: nothing matched the search, or no schema could be read.
    Q_PROPERTY(QString stateText READ stateText NOTIFY summaryChanged)

public:
    ItemSchemaView(ui::AppContext &context, const QVariant &record);
    ~ItemSchemaView() override;

    static QString downloadEntryLabel();
    static QString packagedCopyNotice();

    // The `item` children of the root's `items`, or nothing when `root` is no schema document.
    static QList<platform::xml::Node> schemaItems(const platform::xml::Node &root);
    static bool isSchemaDocument(const platform::xml::Node &root);

    ui::RowListModel *myList() { return &m_list; }
    bool myBusy() const { return m_busy; }
    bool downloadingGroup() const;
    bool popupOpen() const { return m_popupOpen; }
    QString summary() const { return m_summary; }
    QString notice() const;
    QString stateText() const { return m_stateText; }

    QStringList menuEntries() const override;
    Q_INVOKABLE void triggerMenuEntry(int index) override;

    Q_INVOKABLE void downloadSchemaHandler();
    Q_INVOKABLE void openSearch();
    Q_INVOKABLE void openPopUp();
    Q_INVOKABLE void closePopUp();
    // The search pop-up closed: with a record holding `searchTerm`, or without one (cancel).
    Q_INVOKABLE void popup_closeHandler(const QVariant &record);
    Q_INVOKABLE void openItem(int row);

    void downloadSchema();

signals:
    void myBusyChanged();
    void downloadingGroupChanged();
    void popupOpenChanged();
    void summaryChanged();

protected:
    void init() override;
    void deactivate() override;

private:
    void loadCache();
    // Today's forms: the catalogue's cache file, read and parsed off the UI thread.
    void loadCatalogue();
    void catalogueLoaded(std::shared_ptr<const services::ItemCatalogue> catalogue);
    void downloadCatalogue();
    void catalogueDownload_endedHandler();
    void showPackagedSchema();
    void schemaService_resultHandler(const platform::xml::Node &root);
    void schemaService_faultHandler();
    void cacheUnusable();
    void download_writtenHandler(SchemaDownload::Source source);
    void download_stoppedHandler();
    ui::RecordSource itemRecords() const;
    void showAll();
    // The rows of the loaded items that a search for `term` kept.
    void showMatches(const QList<qsizetype> &rows, const QString &term);
    void summarize(const QString &term);
    void setBusy(bool busy);
    void setPopupOpen(bool open);

    platform::XmlService m_schemaService;
    SchemaDownload &m_stream;
    ui::RowListModel m_list;
    // The document of the last successful load, which every search starts from.
    ItemSchemaSearch m_search;
    // Where the file just loaded came from, when a download wrote it; guards against a
    // download that writes an unreadable file starting download after download.
    std::optional<SchemaDownload::Source> m_writtenBy;
    // Today's forms: the catalogue listed, while the list is the catalogue's.
    std::shared_ptr<const services::ItemCatalogue> m_catalogue;
    // Today's forms: the list is the packaged schema's, since no catalogue could be read.
    bool m_packagedSchema = false;
    // A catalogue download ended during this visit: an unreadable cache then falls back.
    bool m_catalogueDownloadEnded = false;
    quint64 m_catalogueLoad = 0;
    QString m_summary;
    QString m_stateText;
    bool m_busy = false;
    bool m_popupOpen = false;
};

} // namespace viewsTools
