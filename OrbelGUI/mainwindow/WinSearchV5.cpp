/*
 * Runs the search panel, from the typed query to the result list and the actions on its rows. A
 * search slot fills a SearchQuery, locks the page and passes this widget to the engine; the answer
 * arrives in customEvent(), which fetches the result, unlocks the page and fills the list. The
 * type-ahead of the name fields takes the same event path and shares requestId with the searches,
 * so an answer counts only while its number is the current one. The rows carry kind, id and
 * position, from which marks, map views, history entries, new objects and route points are made.
 */
#include "OrbelGUI/mainwindow/WinSearchV5.h"

#include "OrbelGUI/mainwindow/SearchPanelHost.h"
#include "OrbelGUI/mainwindow/TreeWidgetItemSearchResultV5.h"
#include "OrbelGUI/mainwindow/WinFastSearchLineEdit.h"
#include "OrbelGUI/mainwindow/WinFastSearchPopup.h"
#include "OrbelGUI/mainwindow/WinRouting.h"
#include "OrbelGUI/pathtools/ObjectListUndo.h"
#include "OrbelGUI/printing/rows/TreeWidgetItemVectorElement.h"
#include "app/EightBitText.h"
#include "app/Prompt.h"
#include "app/ShellUtilities.h"
#include "app/UserDatabase.h"
#include "app/config/ConfigManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "mapdata/manager/FeatureManager.h"
#include "mapdata/search/POICategoryTree.h"
#include "searchrouting/engines/RoutingEngine.h"
#include "searchrouting/engines/SearchEngineEventV5.h"
#include "searchrouting/engines/SearchEngineV5.h"
#include "searchrouting/windows/WinCoordinateWidget.h"
#include "views/MainWindowServices.h"
#include "views/SearchMarkers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBox>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

// Gives the free functions here the translation context of the panel, which the class gets from
// its own tr().
QString tr(const char* text)
{
    return QCoreApplication::translate("WinSearchV5", text);
}

QString hits(int n)
{
    return tr("%1 Treffer:").arg(n);
}

// The street tables' names are 8-bit texts of the program's code page.
QString text8(const QByteArray& bytes)
{
    return fromEightBit(bytes);
}

// Longitude goes in as x and latitude as y; swapping the two would still compile.
P2D geoToMap(double longitude, double latitude)
{
    P2D map;
    CoordManager::instance()->geoToMap(P2D(longitude, latitude), map);
    return map;
}

// The typed texts go to the search engines as 8-bit Latin-1 text, the form of the tables' name keys
// ("Hauptstraße" must reach the engine as the key "hauptstra\xdfe", not as UTF-8).
QByteArray queryText(const QString& typed)
{
    return typed.toLatin1();
}

// Postal codes of four digits lost their leading zero on the way through the tables.
QString postalCodeText(const QString& code, int postalCodeLength)
{
    // With a code length of 5, "1067" becomes "01067"; with a length of 4 it stays as it is.
    return code.size() == 4 && postalCodeLength > 4 ? QStringLiteral("0") + code : code;
}

} // namespace

WinSearchV5::WinSearchV5(QWidget* page, SearchPanelHost* panelHost)
    : QWidget(page)
    , host(panelHost)
{
    setObjectName(QStringLiteral("WinSearchV5"));
    setupUi(this);
    connect(cbLastResults, QOverload<int>::of(&QComboBox::activated), this, &WinSearchV5::slotLastResultsActivated);
    connect(pbSearchCity, &QPushButton::clicked, this, &WinSearchV5::slotSearchCity);
    // Return and the button share one slot, so both also take a popup choice or cancel a running
    // search.
    connect(leSearchText, &QLineEdit::returnPressed, this, &WinSearchV5::slotSearchCity);
    connect(leSearchCity, &QLineEdit::returnPressed, this, &WinSearchV5::slotSearchCity);
    connect(leStreetname, &QLineEdit::returnPressed, this, &WinSearchV5::slotSearchHouse);
    // textChanged also comes for setText() from code, which is why takePopupChoice() guards its
    // own change with applyingChoice.
    connect(leStreetname, &QLineEdit::textChanged, this, &WinSearchV5::slotStreetNameChanged);
    connect(leCityName, &QLineEdit::textChanged, this, &WinSearchV5::slotCityNameChanged);
    connect(leCityName, &QLineEdit::returnPressed, this, &WinSearchV5::slotSearchHouse);
    connect(leSearchCity, &QLineEdit::textChanged, this, &WinSearchV5::slotPOISearchCityChanged);
    connect(pbSearchHouses, &QPushButton::clicked, this, &WinSearchV5::slotSearchHouse);
    connect(pbShowCoord, &QPushButton::clicked, this, &WinSearchV5::slotShowCoord);
    connect(lvSearchResult, &QTreeWidget::itemDoubleClicked, this, &WinSearchV5::slotResultDoubleClicked);
    connect(lvSearchResult, &QTreeWidget::itemSelectionChanged, this, &WinSearchV5::slotShowSelection);
    connect(SearchBoxes, &QToolBox::currentChanged, this, &WinSearchV5::slotPageChanged);
    connect(actionTextpunkt_erstellen, &QAction::triggered, this, &WinSearchV5::slotCreatePOI);
    connect(actionPfad_erstellen, &QAction::triggered, this, &WinSearchV5::slotCreatePath);
    connect(actionStartRoute, &QAction::triggered, this, &WinSearchV5::slotSetRouteStart);
    connect(actionEndeRoute, &QAction::triggered, this, &WinSearchV5::slotSetRouteEnd);
    connect(actionZwischenpunktRoute, &QAction::triggered, this, &WinSearchV5::slotSetRouteBetween);
    connect(actionMarkierte_auf_Karte_anzeigen, &QAction::triggered, this, &WinSearchV5::slotShowResult);
    // The application-wide signal is needed because the popup is no child of this panel.
    connect(qApp, &QApplication::focusChanged, this, &WinSearchV5::slotFocusChanged);
    connect(cbPOIKategorie, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &WinSearchV5::slotPOICatCurrentIndexChanged);

    // The coordinates page starts at the configured start view.
    const P3D& eye = ConfigManager::instance()->startEye;
    P2D start;
    // The start view is kept in scene coordinates, while the widget takes longitude and latitude.
    CoordManager::instance()->sceneToGeo(P2D(eye.x, eye.y), start);
    coordWidget->setCoordinates(start.x, start.y);

    contextMenu = new QMenu(lvSearchResult);
    contextMenu->addAction(actionTextpunkt_erstellen);
    contextMenu->addAction(actionPfad_erstellen);
    contextMenu->addAction(actionMarkierte_auf_Karte_anzeigen);
    contextMenu->addAction(actionStartRoute);
    contextMenu->addAction(actionZwischenpunktRoute);
    contextMenu->addAction(actionEndeRoute);

    // One popup without a parent serves three fields; popupField remembers which of them asked
    // last.
    fastPopup = new WinFastSearchPopup();
    leStreetname->popup = fastPopup;
    leCityName->popup = fastPopup;
    leSearchCity->popup = fastPopup;
    // A pick on any page enters slotSearchHouse(), where takePopupChoice() takes it and returns
    // before a search can start.
    connect(fastPopup, &WinFastSearchPopup::onSelect, this, &WinSearchV5::slotSearchHouse);

    refreshResultList();

    categoryView = new QTreeWidget();
    categoryView->setRootIsDecorated(false);
    categoryView->setHeaderHidden(true);
    categoryView->setSelectionMode(QAbstractItemView::SingleSelection);
    fillCategoryTree();
    // The model has to be set before the view. A QTreeWidget works only with its own model, and
    // setView() would otherwise try to give it the box's model.
    cbPOIKategorie->setModel(categoryView->model());
    cbPOIKategorie->setView(categoryView); // the box's popup holds the tree from now on
}

// The popup is kept to the end of the program, as the other panels keep theirs.
WinSearchV5::~WinSearchV5() = default;

void WinSearchV5::hideMarker()
{
    if (host)
        host->setSearchMarkerVisible(false);
}

BBox2D WinSearchV5::searchArea(bool restricted) const
{
    // Without the restriction, or without a host, the area is a default box, and the query's
    // inArea flag tells whether it matters.
    return restricted && host ? host->visibleMapArea() : BBox2D();
}

void WinSearchV5::slotShowMarker(bool visible)
{
    if (host)
        host->setSearchMarkerVisible(visible);
}

void WinSearchV5::slotPageChanged(int page)
{
    // Page 2 is the coordinates page, which showPosition() tests for as well.
    if (page == 2)
        coordWidget->coordSystemChanged();
}

void WinSearchV5::slotSwitchProduct()
{
    // Both the history and the categories are read afresh. The category tree keeps its widget and
    // model, so the combo box needs no new setup.
    refreshResultList();
    fillCategoryTree();
}

// Answers true whenever the popup was open, even with nothing selected. The Return key that closes
// the popup therefore does not start a search as well.
bool WinSearchV5::takePopupChoice()
{
    if (!fastPopup->isVisible())
        return false;
    // setText() fires textChanged, and typeAheadChanged() would then reset the id to -1 and send a
    // new request. The flag stays up until the chosen id is stored.
    applyingChoice = true;
    const QString chosen = fastPopup->selectedText();
    if (!chosen.isEmpty() && popupField) {
        popupField->setText(chosen);
        // The street field has an id of its own; the two place fields share cityId.
        if (popupField == leStreetname)
            streetId = fastPopup->selectedData();
        else
            cityId = fastPopup->selectedData();
    }
    fastPopup->hide();
    applyingChoice = false;
    return true;
}

// Does one of three things, in this order: takes an open popup's choice, cancels the running
// search, or starts a new address search.
void WinSearchV5::slotSearchHouse()
{
    if (takePopupChoice())
        return;
    if (busy) {
        cancelSearch(pbSearchHouses, true);
        return;
    }
    // Blanks alone count as empty. Limiting the search to the visible map is enough by itself,
    // without any name.
    if (leCityName->text().trimmed().isEmpty() && leStreetname->text().trimmed().isEmpty()
        && !cbAddress2D->isChecked()) {
        promptMessage(PromptIcon::Information, this, tr("Sucheingabe"),
            tr("Bitte begrenzen Sie die Suche auf den 2D Kartenbereich oder geben Sie mindestens einen "
               "Ortsnamen bzw. PLZ oder einen Straßennamen ein!"),
            QMessageBox::Ok);
        return;
    }
    hideMarker();
    lvSearchResult->clear();
    lbResultcount->setText(hits(0));
    beginWaitCursor();
    // The engine receives the address of requestId, and customEvent() later compares the answer's
    // number with it.
    requestId = 0;
    busy = true;
    // Only the other two pages are locked. This one stays reachable because its button is the way
    // to cancel.
    SearchBoxes->setItemEnabled(1, false);
    SearchBoxes->setItemEnabled(2, false);
    leStreetname->setEnabled(false);
    leCityName->setEnabled(false);
    lvSearchResult->setEnabled(false);
    cbLastResults->setEnabled(false);
    pbSearchHouses->setText(tr("Abbrechen"));

    SearchQuery query;
    query.inArea = cbAddress2D->isChecked();
    query.area = searchArea(query.inArea);
    query.placeText = queryText(leCityName->text());
    query.streetText = queryText(leStreetname->text());
    // Both ids come from a popup choice and fall back to -1 as soon as the text is edited by hand,
    // so an id does not outlive its name.
    query.placeAreaId = cityId;
    query.streetNameId = streetId;
    SearchEngineV5* engine = SearchEngineV5::instance();
    // "Ulm" as place alone asks for places, "Ring" as street alone for streets, and both together
    // for the street in that place. With both fields empty and the map restriction set, the place
    // search runs over the visible area.
    if (query.streetText.isEmpty())
        engine->searchCity(&requestId, query, nullptr, this);
    else if (!query.placeText.isEmpty())
        engine->searchStreetInCity(&requestId, query, nullptr, this);
    else
        engine->searchStreet(&requestId, query, nullptr, this);
}

// Starts the search for points of interest by category, place and text. It works like
// slotSearchHouse(): an open popup comes first, then cancelling, then a new search.
void WinSearchV5::slotSearchCity()
{
    if (takePopupChoice())
        return;
    if (busy) {
        cancelSearch(pbSearchCity, false);
        return;
    }
    hideMarker();
    lvSearchResult->clear();
    lvSearchResult->setEnabled(false);
    beginWaitCursor();
    lbResultcount->setText(hits(0));
    requestId = 0;
    busy = true;
    SearchBoxes->setItemEnabled(0, false);
    SearchBoxes->setItemEnabled(2, false);
    leSearchText->setEnabled(false);
    cbLastResults->setEnabled(false);
    leSearchCity->setEnabled(false);
    cbPOIKategorie->setEnabled(true);

    SearchQuery query;
    query.inArea = cbPOI2D->isChecked();
    query.area = searchArea(query.inArea);
    // The ids go over as one comma-separated text, which is empty when no tree row is selected.
    query.categories = selectedCategoryIds().toUtf8();
    query.placeText = queryText(leSearchCity->text());
    query.placeAreaId = cityId;
    query.poiText = queryText(leSearchText->text());
    SearchEngineV5::instance()->searchPOI(&requestId, query, nullptr, this);
    pbSearchCity->setText(tr("Abbrechen"));
}

// The button is disabled at once against a second click. If the engine confirms, the page is
// unlocked here. If it does not, the page stays locked until the answer arrives and customEvent()
// calls finishSearch().
void WinSearchV5::cancelSearch(QPushButton* button, bool addressPage)
{
    button->setEnabled(false);
    busy = false;
    if (SearchEngineV5::instance()->cancel(requestId)) {
        finishSearch(addressPage);
        showMessageRow(tr("Die Suche wurde abgebrochen!"));
    }
    endWaitCursor();
}

// Undoes the locks set by slotSearchHouse() or slotSearchCity(). A control that is newly disabled
// there must be enabled again here, or it stays dead after the first search.
void WinSearchV5::finishSearch(bool addressPage)
{
    busy = false;
    if (addressPage) {
        SearchBoxes->setItemEnabled(1, true);
        SearchBoxes->setItemEnabled(2, true);
        leStreetname->setEnabled(true);
        leCityName->setEnabled(true);
        pbSearchHouses->setText(tr("Suchen"));
        pbSearchHouses->setEnabled(true);
    } else {
        SearchBoxes->setItemEnabled(0, true);
        SearchBoxes->setItemEnabled(2, true);
        leSearchCity->setEnabled(true);
        leSearchText->setEnabled(true);
        cbPOIKategorie->setEnabled(true);
        pbSearchCity->setText(tr("Suchen"));
        pbSearchCity->setEnabled(true);
    }
    cbLastResults->setEnabled(true);
    lvSearchResult->setEnabled(true);
}

void WinSearchV5::showMessageRow(const QString& text)
{
    lvSearchResult->clear();
    lvSearchResult->setColumnCount(1);
    lvSearchResult->setHeaderLabels({ tr("Name") });
    auto* row = new TreeWidgetItemSearchResultV5(lvSearchResult);
    row->setText(0, text);
    // Enabled but not selectable, so a click does not mark the message and selectedRows() passes
    // it over.
    row->setFlags(Qt::ItemIsEnabled);
}

void WinSearchV5::customEvent(QEvent* event)
{
    // Other custom events belong to the base class.
    if (event->type() != SearchEngineEventV5::eventType) {
        QWidget::customEvent(event);
        return;
    }
    endWaitCursor();
    const auto* answer = static_cast<SearchEngineEventV5*>(event);
    const int kind = answer->requestKind;
    // Type-ahead answers go to the popup and must branch off before the range check, which lets
    // only list searches through.
    if (kind == SearchEngineV5::FastCity || kind == SearchEngineV5::FastStreet) {
        showCandidates(kind, answer->requestId);
        return;
    }
    // Relies on the street kinds being numbered between City and Poi, since whatever is neither of
    // these two is read as a street result below.
    if (kind < SearchEngineV5::City || kind > SearchEngineV5::Poi)
        return;
    std::int32_t id = answer->requestId;
    std::shared_ptr<void> fetched;
    // Called with the number of a finished request and a place for the result, this picks up the
    // answer, so the query may be empty. It works on a copy of the number because the engine takes
    // it by pointer.
    if (!SearchEngineV5::instance()->request(kind, &id, SearchQuery(), &fetched, nullptr))
        return;
    if (answer->requestId != requestId)
        return; // a later request replaced it
    // An empty answer stands in for a missing one, so the code below can read its fields without a
    // null check.
    if (!fetched)
        fetched = SearchEngineV5::emptyAnswer(kind, false);
    // City and street answers belong to the address page, point of interest answers to the other
    // one.
    const bool address = kind != SearchEngineV5::Poi;
    finishSearch(address);

    bool aborted = false;
    int count = 0;
    // The result is an untyped pointer, and kind alone tells which struct lies behind it. The
    // casts here and in the filling loops below must agree.
    if (kind == SearchEngineV5::City) {
        const auto* result = static_cast<CitySearchResult*>(fetched.get());
        aborted = result->aborted;
        count = result->count();
    } else if (kind == SearchEngineV5::Poi) {
        const auto* result = static_cast<searchv5::PoiSearchResult*>(fetched.get());
        aborted = result->aborted;
        count = result->count();
    } else {
        const auto* result = static_cast<searchv5::StreetSearchResult*>(fetched.get());
        aborted = result->aborted;
        count = result->count();
    }
    if (aborted) {
        showMessageRow(tr("Die Suche wurde abgebrochen!"));
        return;
    }
    // A path is built from a row's shape, and place rows are filled without one.
    if (kind == SearchEngineV5::City)
        actionPfad_erstellen->setVisible(false);
    else if (address)
        actionPfad_erstellen->setVisible(true);
    // Setting the header labels adds missing columns but removes none. Starting from 0 keeps a
    // third column from staying behind when two-column results follow.
    lvSearchResult->setColumnCount(0);
    if (count == 0) {
        showMessageRow(tr("Es wurden keine Einträge gefunden!"));
        return;
    }
    lbResultcount->setText(hits(count));
    const int postalCodeLength = FeatureManager::instance()->getPostalCodeLength();
    // With sorting on, a row could move as soon as its text is set. Sorting is switched on again
    // once the list is complete.
    lvSearchResult->setSortingEnabled(false);
    if (kind == SearchEngineV5::City) {
        lvSearchResult->setHeaderLabels({ tr("PLZ"), tr("Name") });
        for (const CitySearchEntry& entry : static_cast<CitySearchResult*>(fetched.get())->entries) {
            auto* row = new TreeWidgetItemSearchResultV5(lvSearchResult);
            // The kind tells later code what a row stands for: 1 a place, 2 a point of interest, 3
            // a street or house.
            row->kind = 1;
            row->id = entry.id;
            row->longitude = entry.longitude;
            row->latitude = entry.latitude;
            // A code of 0 leaves the column empty instead of showing "0".
            row->setText(0,
                entry.postalCode > 0 ? postalCodeText(QString::number(entry.postalCode), postalCodeLength) : QString());
            row->setText(1, text8(entry.name));
        }
    } else if (kind == SearchEngineV5::Poi) {
        lvSearchResult->setHeaderLabels({ tr("Ort"), tr("Name"), tr("Kategorie") });
        for (const searchv5::PoiSearchResultEntry& entry :
            static_cast<searchv5::PoiSearchResult*>(fetched.get())->entries) {
            auto* row = new TreeWidgetItemSearchResultV5(lvSearchResult);
            row->kind = 2;
            row->id = entry.id;
            row->category = entry.category;
            row->longitude = entry.longitude;
            row->latitude = entry.latitude;
            row->setText(0,
                postalCodeText(QString::fromUtf8(entry.postalCode), postalCodeLength) + QLatin1Char(' ')
                    + text8(entry.placeName));
            row->setText(1, text8(entry.name));
            row->setText(2, text8(entry.categoryName));
        }
    } else {
        lvSearchResult->setHeaderLabels({ tr("Straße"), tr("Ort") });
        for (const searchv5::StreetSearchEntry& entry :
            static_cast<searchv5::StreetSearchResult*>(fetched.get())->entries) {
            auto* row = new TreeWidgetItemSearchResultV5(lvSearchResult);
            row->kind = 3;
            row->id = entry.id;
            // A number below 1 stands for the street as a whole; markSelection() depends on this.
            row->houseNumber = entry.houseNumber;
            row->longitude = entry.longitude;
            row->latitude = entry.latitude;
            // The row keeps the shape because the fetched answer is released when this function
            // ends, while marks and paths are made later.
            row->shape = entry.shape;
            QString street = text8(entry.streetName);
            // "Ring" with the house numbers "12" becomes "Ring 12".
            if (!entry.houseNumbers.isEmpty())
                street += QLatin1Char(' ') + text8(entry.houseNumbers);
            row->setText(0, street);
            row->setText(1,
                postalCodeText(text8(entry.postalCode), postalCodeLength) + QLatin1Char(' ') + text8(entry.placeName));
        }
    }
    lvSearchResult->setSortingEnabled(true);
    lvSearchResult->sortItems(0, Qt::AscendingOrder);
}

// Fills the popup from a type-ahead answer and opens it below the field that asked. An outdated
// answer, or one whose field is hidden, opens nothing.
void WinSearchV5::showCandidates(int kind, std::int32_t id)
{
    std::shared_ptr<void> fetched;
    // The engine gets a copy to work on, so id still holds the answer's own number for the
    // comparison below.
    std::int32_t asked = id;
    if (!SearchEngineV5::instance()->request(kind, &asked, SearchQuery(), &fetched, this))
        return;
    const bool street = kind == SearchEngineV5::FastStreet;
    // A street answer belongs to leStreetname, but a place answer can come from two fields, so it
    // needs popupField.
    if (id != requestId || (!street && !popupField))
        return;
    WinFastSearchLineEdit* field = street ? leStreetname : popupField;
    // The search page or its section was left before the answer came.
    if (!field->isVisible()) {
        requestId = 0;
        return;
    }
    fastPopup->insertAtTop = false;
    fastPopup->setSearchText(field->text());
    fastPopup->clearEntries();
    if (fetched && street) {
        for (const FastStreetEntry& entry : static_cast<FastStreetResult*>(fetched.get())->entries)
            fastPopup->addEntry(entry.nameId, entry.name.constData(), 0);
    } else if (fetched) {
        // A place gets one popup entry per postal code: three codes give three entries with the
        // same area id, and no codes give none.
        for (const FastCityEntry& entry : static_cast<FastCityResult*>(fetched.get())->entries)
            for (std::int32_t code : entry.postalCodes)
                fastPopup->addEntry(entry.areaId, entry.name.constData(), code);
    }
    // The popup is a window of its own, so it needs screen coordinates; the point is the field's
    // lower left corner.
    const QPoint at = field->mapToGlobal(QPoint(0, field->height()));
    fastPopup->move(at);
    fastPopup->resize(field->width(), 300);
    fastPopup->show();
    fastPopup->fitToEntries();
    // The request is answered, so no number remains for a later answer to match.
    requestId = 0;
}

// Common handler of the three name fields: drops the id of an earlier choice, cancels the pending
// request and asks for candidates for the new text.
void WinSearchV5::typeAheadChanged(WinFastSearchLineEdit* field, const QString& text, bool street)
{
    // The text comes from the popup itself, and its id must survive.
    if (applyingChoice)
        return;
    // The typed text need no longer match the entry chosen before, so only the name counts from
    // here on.
    if (street)
        streetId = -1;
    else
        cityId = -1;
    SearchEngineV5* engine = SearchEngineV5::instance();
    // Must come before requestId is set to 0, as cancelling needs the old number.
    engine->cancel(requestId);
    popupField = field;
    requestId = 0;
    const QString trimmed = text.trimmed();
    // An emptied field asks nothing, but its id and the pending request have already been dropped.
    if (trimmed.isEmpty())
        return;
    SearchQuery query;
    if (street) {
        query.streetText = queryText(trimmed);
        // A place chosen from the popup goes along with the street request; after typing the place
        // by hand this is -1.
        query.placeAreaId = cityId;
        engine->fastSearchStreet(&requestId, query, nullptr, this);
    } else {
        query.placeText = queryText(trimmed);
        engine->fastSearchCity(&requestId, query, nullptr, this);
    }
}

void WinSearchV5::slotStreetNameChanged(const QString& text)
{
    typeAheadChanged(leStreetname, text, true);
}

void WinSearchV5::slotCityNameChanged(const QString& text)
{
    typeAheadChanged(leCityName, text, false);
}

void WinSearchV5::slotPOISearchCityChanged(const QString& text)
{
    // The place field of the point of interest page shares cityId with the address page, so typing
    // here drops a place chosen there too.
    typeAheadChanged(leSearchCity, text, false);
}

void WinSearchV5::slotFocusChanged(QWidget* old, QWidget* now)
{
    // Both calls below pass a widget already known not to be null.
    auto inPopup = [this](QWidget* widget) { return widget == fastPopup || fastPopup->isAncestorOf(widget); };
    // Going from a name field into the popup keeps it open, so that an entry can be picked. Going
    // from the place field to the street field closes it.
    if (now && (old == leStreetname || old == leCityName || old == leSearchCity)) {
        if (!inPopup(now))
            fastPopup->hide();
        return;
    }
    // Reached when focus leaves another widget, or leaves a name field for no widget at all. The
    // popup stays open when focus returns to the field that asked or comes out of the popup.
    if (!old || now == popupField || inPopup(old))
        return;
    fastPopup->hide();
}

void WinSearchV5::fillCategoryTree()
{
    // Cleared before the check, so a product without categories ends up with an empty tree and not
    // with the former one.
    categoryView->clear();
    const POICategoryTree* tree = FeatureManager::instance()->getPOICategories();
    // The feature manager answers an empty tree for a product without categories.
    if (!tree || tree->groups().empty())
        return;
    auto icon = [](const std::string& file) {
        // The path is relative, so the icons are looked up from the working directory.
        return QIcon(QStringLiteral("Features/Icons/") + QString::fromStdString(file));
    };
    auto* root = new TreeWidgetItemVectorElement(categoryView, 0);
    root->setText(0, tr("POI"));
    root->setIcon(0, QIcon(QStringLiteral("Features/Icons/poi.png")));
    // Kind 6 marks the root and the groups, kind 1 a single category. Only the latter gets an id,
    // and selectedCategoryIds() relies on the difference.
    root->kind = 6;
    for (const POICategoryGroup& group : tree->groups()) {
        auto* groupRow = new TreeWidgetItemVectorElement(root, 0);
        groupRow->setText(0, fromEightBit(QByteArray::fromStdString(group.group.name)));
        groupRow->setIcon(0, icon(group.group.image));
        groupRow->kind = 6;
        for (const POICategory& category : group.categories) {
            auto* row = new TreeWidgetItemVectorElement(groupRow, 0);
            row->setText(0, fromEightBit(QByteArray::fromStdString(category.name)));
            row->setIcon(0, icon(category.image));
            row->kind = 1;
            row->poiCategoryId = category.id;
        }
    }
    root->setExpanded(true);
    // With the root selected, a search starts out with every category, since selectedCategoryIds()
    // collects all those below the selected row.
    categoryView->setCurrentItem(root);
}

// Turns the selected tree row into the category filter of a search. A category gives its own id; a
// group or the root gives the ids of the categories below it, such as "4,9".
QString WinSearchV5::selectedCategoryIds() const
{
    const QList<QTreeWidgetItem*> selected = categoryView->selectedItems();
    if (selected.isEmpty())
        return QString();
    const auto* first = static_cast<const TreeWidgetItemVectorElement*>(selected.first());
    if (first->kind == 1)
        return QString::number(first->poiCategoryId);
    QStringList ids;
    // Declared as std::function and not as auto so that the lambda can call itself.
    std::function<void(const QTreeWidgetItem*)> collect = [&](const QTreeWidgetItem* item) {
        for (int i = 0; i < item->childCount(); ++i) {
            const auto* child = static_cast<const TreeWidgetItemVectorElement*>(item->child(i));
            if (child->kind == 1)
                ids << QString::number(child->poiCategoryId);
            // Descends into the child whatever its kind, which is how the root reaches categories
            // two levels down.
            collect(child);
        }
    };
    collect(first);
    return ids.join(QLatin1Char(','));
}

// The box shows the chosen tree row itself, icon included: its current index is that row's, whatever
// its depth. Setting the icon by the index's row number would write it onto the top-level row of that
// number (the root "POI" for a first category), so nothing is written here.
void WinSearchV5::slotPOICatCurrentIndexChanged(int)
{
}

// ---- The rows: marks, showing, history, new objects and route points.

QString WinSearchV5::resultLabel(const QTreeWidgetItem* row)
{
    const QString blank = QStringLiteral(" ");
    switch (static_cast<const TreeWidgetItemSearchResultV5*>(row)->kind) {
    // "01067" and "Dresden" give "01067 Dresden".
    case 1:
        return row->text(0) + blank + row->text(1);
    case 3:
        return row->text(0) + blank + row->text(1) + QStringLiteral(" - ") + row->text(2) + blank + row->text(3);
    case 2:
        return row->text(3) + blank + row->text(1);
    default:
        return QString();
    }
}

// Walks the list from top to bottom, so the rows come in display order and not in the order of
// selection. Rows of kind 0 are no results and are left out.
std::vector<TreeWidgetItemSearchResultV5*> WinSearchV5::selectedRows() const
{
    std::vector<TreeWidgetItemSearchResultV5*> rows;
    for (int i = 0; i < lvSearchResult->topLevelItemCount(); ++i) {
        auto* row = static_cast<TreeWidgetItemSearchResultV5*>(lvSearchResult->topLevelItem(i));
        if (row->isSelected() && row->kind != 0)
            rows.push_back(row);
    }
    return rows;
}

// Replaces the marks on the map with those of the selected rows; with nothing selected it only
// clears them. Both pointers may be null. If given, box grows to cover the positions in longitude
// and latitude, and count goes up by one per row.
void WinSearchV5::markSelection(BBox2D* box, int* count)
{
    SearchMarkers* marks = SearchMarkers::instance();
    marks->clearMarked();
    marks->clearStreets();
    marks->clearFeatures();
    marks->clearHouses();
    for (TreeWidgetItemSearchResultV5* row : selectedRows()) {
        const std::string name = row->text(1).toUtf8().toStdString();
        if (row->kind == 1) {
            // Reads the postal code back from the column text: "01067" becomes 1067, and an empty
            // column gives 0.
            marks->addMarked({ row->id, name, row->text(0).toInt(), row->longitude, row->latitude });
        } else if (row->kind == 3) {
            // The place comes first here: "01067 Dresden" and "Ring 12" give "01067 Dresden Ring
            // 12".
            const QByteArray label = (row->text(1) + QLatin1Char(' ') + row->text(0)).toUtf8();
            // A whole street is marked by its shape, a single house by its position.
            if (row->houseNumber < 1)
                marks->addStreet(row->shape, label.constData());
            else
                marks->addHouse({ row->id, label.toStdString(), 0, row->longitude, row->latitude });
        } else {
            ::PoiSearchEntry poi;
            copySearchText(poi.name, name.c_str()); // cut to 254 bytes
            poi.x = row->longitude;
            poi.y = row->latitude;
            poi.type = row->category;
            marks->addFeature(poi);
        }
        if (box)
            box->extend(P2D(row->longitude, row->latitude));
        if (count)
            ++*count;
    }
}

// Follows changes of the selection, so it only marks and redraws. Moving the view is left to
// slotShowResult() and the double click.
void WinSearchV5::slotShowSelection()
{
    markSelection(nullptr, nullptr);
    if (host)
        host->refresh2D();
}

void WinSearchV5::slotShowResult()
{
    BBox2D box;
    int count = 0;
    markSelection(&box, &count);
    // Several rows zoom the 2D map to the rectangle around them and leave the history alone. A
    // single row is shown and remembered as by a double click.
    if (count > 1) {
        // The box is in longitude and latitude, so its two corners are converted to map
        // coordinates one by one.
        const P2D low = geoToMap(box.min.x, box.min.y);
        const P2D high = geoToMap(box.max.x, box.max.y);
        if (host)
            host->zoom2DToRectangle(
                static_cast<int>(low.x), static_cast<int>(low.y), static_cast<int>(high.x), static_cast<int>(high.y));
    } else if (count == 1) {
        // A count of 1 guarantees that selectedRows() has a first element.
        const TreeWidgetItemSearchResultV5* row = selectedRows().front();
        const QString label = resultLabel(row);
        showPosition(label, row->longitude, row->latitude);
        addToHistory(row->kind, row->houseNumber, label, row->longitude, row->latitude, row->id);
    }
}

void WinSearchV5::slotResultDoubleClicked(QTreeWidgetItem* item, int)
{
    auto* row = static_cast<TreeWidgetItemSearchResultV5*>(item);
    // Message rows cannot be selected, so a double click on one ends here.
    if (!row || !row->isSelected() || row->kind == 0)
        return;
    const QString label = resultLabel(row);
    showPosition(label, row->longitude, row->latitude);
    addToHistory(row->kind, row->houseNumber, label, row->longitude, row->latitude, row->id);
}

// Brings a position into whichever view is current, 2D or 3D. It is the common end of result rows,
// history entries and typed coordinates.
void WinSearchV5::showPosition(const QString& label, double longitude, double latitude)
{
    if (host && host->is2DPageCurrent())
        host->zoom2DAroundPosition(geoToMap(longitude, latitude));
    if (host && host->is3DPageCurrent()) {
        P2D scene;
        CoordManager::instance()->geoToScene(P2D(longitude, latitude), scene);
        // The 3D target takes x and y from the direct conversion; only the ground height comes
        // from here.
        const P3D ground = sceneOfMapPosition(geoToMap(longitude, latitude));
        host->look3DAtPosition(P3D(scene.x, scene.y, ground.z));
    }
    // While the coordinates page is open with its box checked, a position also becomes a text
    // point, even one picked from the history.
    if (SearchBoxes->currentIndex() == 2 && cbCoordMarker->isChecked())
        createTextPoint(label, longitude, latitude);
}

void WinSearchV5::addToHistory(
    int kind, int houseNumber, const QString& label, double longitude, double latitude, int id)
{
    // Id, kind and house number together make an entry. Houses 12 and 14 with the same id are two
    // entries, while a second visit to either adds nothing; label and position are not compared.
    for (const auto& entry : history)
        if (entry->itemId == id && entry->typ == kind && entry->houseNr == houseNumber)
            return;
    auto entry = std::make_unique<SearchHistoryEntry>();
    entry->name = label;
    entry->setPosition(P2D(longitude, latitude));
    entry->typ = kind;
    entry->itemId = id;
    entry->houseNr = houseNumber;
    // Stored in the database before the move below, which leaves entry empty.
    UserDatabase::instance()->addSearchHistoryEntry(*entry);
    history.push_back(std::move(entry));
    // List and box grow together, which keeps history[i] at box entry i + 1.
    cbLastResults->addItem(label);
}

void WinSearchV5::refreshResultList()
{
    history = UserDatabase::instance()->searchHistory();
    cbLastResults->clear();
    // The blank first entry shifts the box by one against the history; slotLastResultsActivated()
    // subtracts it again.
    cbLastResults->addItem(QString());
    for (const auto& entry : history)
        cbLastResults->addItem(entry->name);
}

void WinSearchV5::slotLastResultsActivated(int index)
{
    // Entry 0 is the blank one. Entry 1 is history[0], so an index equal to the size is still
    // valid.
    if (index < 1 || index > static_cast<int>(history.size()))
        return;
    const SearchHistoryEntry& entry = *history[static_cast<size_t>(index - 1)];
    showPosition(entry.name, entry.position().x, entry.position().y);
}

void WinSearchV5::slotShowCoord()
{
    // The label takes the widget's two coordinate texts, while the position is handed on as
    // longitude and latitude.
    const QString label = QStringLiteral("(") + coordWidget->firstCoordinateText() + QStringLiteral("/")
        + coordWidget->secondCoordinateText() + QStringLiteral(")");
    showPosition(label, coordWidget->longitude(), coordWidget->latitude());
}

void WinSearchV5::createTextPoint(const QString& label, double longitude, double latitude)
{
    // Pushed before the object is added, so the step precedes the change it belongs to. Three
    // selected rows give three steps.
    pushObjectListStep(QCoreApplication::translate("Objektfenster", "Objekt erstellt"));
    auto* point = new POI(1, 1);
    // An object lies in scene coordinates, so the position goes from longitude and latitude over
    // the map to the scene.
    point->setLocalPosition(sceneOfMapPosition(geoToMap(longitude, latitude)));
    point->setText(2, label);
    point->setName(label);
    GeoObjectManager* manager = GeoObjectManager::instance();
    manager->addObject(point);
    manager->sendSigObjectListChanged();
}

void WinSearchV5::createLineFromShape(const StreetShape& shape, const QString& label)
{
    pushObjectListStep(QCoreApplication::translate("Objektfenster", "Objekt erstellt"));
    auto* path = new Path(5);
    path->setVisible(true);
    for (int i = 0; i < shape.getPointCount(); ++i) {
        PathPoint point;
        // The points of the shape are taken over as they are, in their order and without a
        // conversion.
        point.setPosition(shape.getPoint(static_cast<unsigned>(i)));
        path->appendPoint(point, true);
    }
    // Called once after the last point, when the line is complete.
    path->updateGeometry(false);
    path->setName(label);
    GeoObjectManager* manager = GeoObjectManager::instance();
    manager->addObject(path);
    manager->sendSigObjectListChanged();
}

void WinSearchV5::slotCreatePOI()
{
    for (const TreeWidgetItemSearchResultV5* row : selectedRows())
        createTextPoint(resultLabel(row), row->longitude, row->latitude);
    GeoObjectManager::instance()->sendSigObjectListChanged();
}

// Makes one path per selected row, named with the place first and the street after it, as the
// marks are.
void WinSearchV5::slotCreatePath()
{
    for (const TreeWidgetItemSearchResultV5* row : selectedRows())
        createLineFromShape(row->shape, row->text(1) + QLatin1Char(' ') + row->text(0));
    GeoObjectManager::instance()->sendSigObjectListChanged();
}

// which: 0 start, 1 end, 2 between; on the current row, not the selection.
void WinSearchV5::setRoutePoint(int which)
{
    beginWaitCursor();
    const auto* row = static_cast<const TreeWidgetItemSearchResultV5*>(lvSearchResult->currentItem());
    if (!row || row->kind == 0) {
        // The early exit has to end the wait cursor as well.
        endWaitCursor();
        return;
    }
    const P2D position = geoToMap(row->longitude, row->latitude);
    RoutingEngine* engine = RoutingEngine::instance();
    // Without a routing line the planner keeps the points but calculates nothing.
    if (!engine->routingPath() && host)
        host->createRoutingPath();
    // Any value other than 0 and 1 inserts a via point. The engine works out its place in the
    // order from the position, so it need not come last.
    if (which == 0)
        engine->setStart(position);
    else if (which == 1)
        engine->setDestination(position);
    else
        engine->insertVia(engine->viaInsertIndex(position), position);
    // Sent before the route is checked, so the route rows are up to date by the time a warning
    // appears.
    emit sigNeedRefreshRoutingItems();
    endWaitCursor(); // the warning comes without the wait cursor
    WinRouting::checkNoRoute(this);
}

void WinSearchV5::slotSetRouteStart()
{
    setRoutePoint(0);
}

void WinSearchV5::slotSetRouteEnd()
{
    setRoutePoint(1);
}

void WinSearchV5::slotSetRouteBetween()
{
    setRoutePoint(2);
}

void WinSearchV5::contextMenuEvent(QContextMenuEvent* event)
{
    // No menu without a current row, as the route actions work on that row.
    if (lvSearchResult->currentItem())
        contextMenu->popup(event->globalPos());
}
