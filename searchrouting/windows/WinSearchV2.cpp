/*
 * Runs the search window: place, address and coordinate pages above one shared result list and a
 * history box. A search starts in slotSearchCity or slotSearchHouse, which lock the page and hand
 * a filter to the search engine; the engine's event arrives in customEvent, which fetches the
 * result, unlocks the page and fills the list. Chosen rows, history entries and typed coordinates
 * all go through showPosition to the 2D map, the 3D view and the search marker. The flag running
 * and the number requestId are shared by both searches, so one search runs at a time. Page numbers
 * 0, 1 and 2 are used as fixed meanings throughout.
 */
#include "searchrouting/windows/WinSearchV2.h"

#include "app/Prompt.h"
#include "app/ShellUtilities.h"
#include "app/UserDatabase.h"
#include "app/VersionControl.h"
#include "app/config/ConfigManager.h"
#include "geoobjects/CmdGomChanged.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/QtUndoStack.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/xml/XML_File.h"
#include "mapdata/manager/FeatureManager.h"
#include "mapdata/search/PoiSearchResult.h"
#include "mapdata/search/StreetSearchResult.h"
#include "searchrouting/engines/RoutingEngine.h"
#include "searchrouting/engines/SearchEngine.h"
#include "searchrouting/engines/SearchEngineEvent.h"
#include "searchrouting/windows/TreeWidgetItemSearchResult.h"
#include "searchrouting/windows/WinCoordinateWidget.h"
#include "searchrouting/windows/WinExtSearchWidget.h"
#include "searchrouting/windows/WinSearchOptions.h"
#include "views/GuiHelpers.h"
#include "views/MainWindowServices.h"
#include "views/Viewer2D.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QToolBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const char* const searchV2Icons = ":/Orbel_Icons/Orbel_Icons/";

QIcon searchV2Icon(const char* file)
{
    return QIcon(QString::fromLatin1(searchV2Icons) + QString::fromLatin1(file));
}

// Upper-cased 8-bit text with "ß" spelled "SS"; none (null) for an empty field.
QByteArray searchV2Text(const QLineEdit* field)
{
    // The null array matters: orNone turns it into a null pointer, which tells an empty field
    // apart from a text.
    if (field->text().isEmpty())
        return QByteArray();
    QString text = field->text();
    // "Hauptstraße" becomes "HAUPTSTRASSE". The result is Latin-1, so characters outside that set
    // do not survive the conversion.
    text.replace(QChar(0xDF), QStringLiteral("SS"));
    return text.toUpper().toLatin1();
}

// The returned pointer belongs to the array. Callers therefore keep the array in a named local
// variable until the engine call has returned; a temporary would leave the pointer dangling.
const char* orNone(const QByteArray& text)
{
    return text.isNull() ? nullptr : text.constData();
}

// Takes longitude and latitude in decimal degrees, the form in which result rows, history entries
// and the coordinate widget keep positions.
P2D searchV2MapOf(double x, double y)
{
    P2D map;
    CoordManager::instance()->geoToMap(P2D(x, y), map);
    return map;
}

} // namespace

WinSearchV2::WinSearchV2(QWidget* parent)
    : QWidget(parent)
{
    // The form comes first: the coordinate widget, the toggle buttons given to the panels and the
    // list that owns the context menu are all created in it.
    buildForm();
    const P3D& eye = ConfigManager::instance()->startEye;
    P2D start;
    CoordManager::instance()->sceneToGeo(P2D(eye.x, eye.y), start);
    coordWidget->setCoordinates(start.x, start.y);
    SearchEngine::instance();

    // Both panels are child widgets of this window, not windows of their own, so placePanel can
    // position them in this window's coordinates. The options panel gets two toggle buttons
    // because the place page and the address page each have one; the category panel has just the
    // one on the place page.
    optionsPanel = new WinSearchOptions(this);
    optionsPanel->hide();
    optionsPanel->setToggles({ tbSearchOptions, tbSearchOptions_2 });
    categoryPanel = new WinExtSearchWidget(this);
    categoryPanel->hide();
    categoryPanel->setToggles({ tbExtSearch });

    contextMenu = new QMenu(lvSearchResult);
    actionTextpunkt_erstellen
        = contextMenu->addAction(searchV2Icon("textschild.png"), QStringLiteral("Textpunkt erstellen"));
    actionTextpunkt_erstellen->setObjectName(QStringLiteral("actionTextpunkt_erstellen"));
    actionStartRoute = contextMenu->addAction(searchV2Icon("flag_start.png"), QStringLiteral("Startpunkt für Route"));
    actionStartRoute->setObjectName(QStringLiteral("actionStartRoute"));
    actionZwischenpunktRoute
        = contextMenu->addAction(searchV2Icon("flag_yellow.png"), QStringLiteral("Zwischenpunkt für Route"));
    actionZwischenpunktRoute->setObjectName(QStringLiteral("actionZwischenpunktRoute"));
    actionEndeRoute
        = contextMenu->addAction(searchV2Icon("flag_destination.png"), QStringLiteral("Endpunkt für Route"));
    actionEndeRoute->setObjectName(QStringLiteral("actionEndeRoute"));
    connect(actionTextpunkt_erstellen, &QAction::triggered, this, &WinSearchV2::slotCreatePOI);
    connect(actionStartRoute, &QAction::triggered, this, &WinSearchV2::slotSetRouteStart);
    connect(actionZwischenpunktRoute, &QAction::triggered, this, &WinSearchV2::slotSetRouteBetween);
    connect(actionEndeRoute, &QAction::triggered, this, &WinSearchV2::slotSetRouteEnd);

    // Entry 2 is "Alles", which buildFilter translates to result kind 0.
    cbSearchIn->setCurrentIndex(2);
    refreshResultList();
    // The examples of the tool tips are German places: other languages of the light edition go without.
    if (VersionControl::instance()->ventoraLite() && ConfigManager::instance()->language != 1031) {
        leSearchText->setToolTip(QString());
        leCity->setToolTip(QString());
    }
}

WinSearchV2::~WinSearchV2() = default;

void WinSearchV2::buildForm()
{
    setObjectName(QStringLiteral("GUI_SearchV2"));
    setWindowTitle(QStringLiteral("Suche"));
    resize(280, 500);
    setMinimumSize(280, 500);
    auto* layout = new QVBoxLayout(this);
    // The order in which the pages are added below fixes their numbers: 0 places, 1 address, 2
    // coordinates. customEvent, the two busy methods, showPosition, slotPageChanged and
    // slotShowSearchOptions compare against these numbers, so moving a page means changing them
    // all.
    SearchBoxes = new QToolBox(this);
    SearchBoxes->setObjectName(QStringLiteral("SearchBoxes"));
    SearchBoxes->setMinimumHeight(170);
    layout->addWidget(SearchBoxes);

    auto* places = new QWidget(SearchBoxes);
    auto* placesGrid = new QGridLayout(places);
    auto* textLabel8 = new QLabel(QStringLiteral("Suchbegriff:"), places);
    textLabel8->setObjectName(QStringLiteral("textLabel8"));
    leSearchText = new QLineEdit(places);
    leSearchText->setObjectName(QStringLiteral("leSearchText"));
    leSearchText->setToolTip(QStringLiteral(
        "<b>Besonderheiten für die Suche:</b><br>1. Suche anhand einer Postleitzahl:<br>Eingabe: <i>80331</i><br>"
        "2. Suche anhand eines Namens:<br>Eingabe: <i>München</i><br>3. Suche anhand von Postleitzahl und Namen:"
        "<br>Eingabe: <i>80331 München</i>"));
    auto* label = new QLabel(QStringLiteral("Suchen in"), places);
    label->setObjectName(QStringLiteral("label"));
    cbSearchIn = new QComboBox(places);
    cbSearchIn->setObjectName(QStringLiteral("cbSearchIn"));
    // buildFilter goes by the position of these entries, not by their text, so their order must
    // match the mapping there.
    cbSearchIn->addItems({ QStringLiteral("Orte"), QStringLiteral("POI"), QStringLiteral("Alles") });
    pbSearchCity = new QPushButton(searchV2Icon("ortsuche.png"), QStringLiteral("Suchen"), places);
    pbSearchCity->setObjectName(QStringLiteral("pbSearchCity"));
    pbSearchCity->setToolTip(QStringLiteral("Suche ausführen"));
    pbSearchCity->setMinimumWidth(90);
    tbExtSearch = new QToolButton(places);
    tbExtSearch->setObjectName(QStringLiteral("tbExtSearch"));
    tbExtSearch->setText(QStringLiteral("V"));
    tbExtSearch->setToolTip(QStringLiteral("POI Kategorien eingrenzen"));
    tbExtSearch->setIcon(searchV2Icon("poi.png"));
    tbExtSearch->setCheckable(true);
    tbSearchOptions = new QToolButton(places);
    tbSearchOptions->setObjectName(QStringLiteral("tbSearchOptions"));
    tbSearchOptions->setText(QStringLiteral("..."));
    tbSearchOptions->setToolTip(QStringLiteral("Sucheinstellungen"));
    tbSearchOptions->setIcon(searchV2Icon("suche-einstellung.png"));
    tbSearchOptions->setCheckable(true);
    placesGrid->addWidget(textLabel8, 0, 0);
    placesGrid->addWidget(leSearchText, 0, 1, 1, 3);
    placesGrid->addWidget(label, 1, 0);
    placesGrid->addWidget(cbSearchIn, 1, 1, 1, 3);
    placesGrid->addWidget(pbSearchCity, 2, 1);
    placesGrid->addWidget(tbExtSearch, 2, 2);
    placesGrid->addWidget(tbSearchOptions, 2, 3);
    SearchBoxes->addItem(places, searchV2Icon("poi.png"), QStringLiteral("Orte und POIs"));

    auto* address = new QWidget(SearchBoxes);
    auto* addressGrid = new QGridLayout(address);
    auto* textLabel10 = new QLabel(QStringLiteral("Strassenname:"), address);
    textLabel10->setObjectName(QStringLiteral("textLabel10"));
    leStreetname = new QLineEdit(address);
    leStreetname->setObjectName(QStringLiteral("leStreetname"));
    auto* label2 = new QLabel(QStringLiteral("Hausnummer:"), address);
    label2->setObjectName(QStringLiteral("label_2"));
    leHouseNumber = new QLineEdit(address);
    leHouseNumber->setObjectName(QStringLiteral("leHouseNumber"));
    leHouseNumber->setMaximumWidth(70);
    leHouseNumber->setMaxLength(5);
    // The validator keeps letters out, so a number such as "12a" cannot be typed. It also governs
    // the Return key: QLineEdit emits returnPressed just for acceptable input, here a number from
    // 1 to 99999.
    leHouseNumber->setValidator(new QIntValidator(1, 99999, this));
    auto* textLabel16 = new QLabel(QStringLiteral("PLZ / Ort:"), address);
    textLabel16->setObjectName(QStringLiteral("textLabel16"));
    leCity = new QLineEdit(address);
    leCity->setObjectName(QStringLiteral("leCity"));
    leCity->setToolTip(QStringLiteral(
        "<b>Eingabebeispiele:</b><br>1. Suche anhand einer Postleitzahl:<br>Eingabe: <i>80331</i><br>"
        "2. Suche anhand des Ortsnamens:<br>Eingabe: <i>München</i><br>3. Suche anhand von Postleitzahl und "
        "Ortsnamen:<br>Eingabe: <i>80331 München</i>"));
    pbSearchHouses = new QPushButton(searchV2Icon("ortsuche.png"), QStringLiteral("Suchen"), address);
    pbSearchHouses->setObjectName(QStringLiteral("pbSearchHouses"));
    pbSearchHouses->setToolTip(QStringLiteral("Suche ausführen"));
    pbClearHouses = new QPushButton(QStringLiteral("Zurücksetzen"), address);
    pbClearHouses->setObjectName(QStringLiteral("pbClearHouses"));
    pbClearHouses->setToolTip(QStringLiteral("Eingabefelder löschen"));
    tbSearchOptions_2 = new QToolButton(address);
    tbSearchOptions_2->setObjectName(QStringLiteral("tbSearchOptions_2"));
    tbSearchOptions_2->setText(QStringLiteral("..."));
    tbSearchOptions_2->setToolTip(QStringLiteral("Sucheinstellungen"));
    tbSearchOptions_2->setMinimumSize(23, 23);
    tbSearchOptions_2->setIcon(searchV2Icon("suche-einstellung.png"));
    tbSearchOptions_2->setCheckable(true);
    // Street, house number and place one under the other, the buttons in a row of their own: beside
    // the street name the house number and its label do not fit the side panel in the program's fonts.
    addressGrid->addWidget(textLabel10, 0, 0);
    addressGrid->addWidget(leStreetname, 0, 1);
    addressGrid->addWidget(label2, 1, 0);
    addressGrid->addWidget(leHouseNumber, 1, 1, Qt::AlignLeft);
    addressGrid->addWidget(textLabel16, 2, 0);
    addressGrid->addWidget(leCity, 2, 1);
    auto* addressButtons = new QHBoxLayout();
    addressButtons->addStretch(1);
    addressButtons->addWidget(pbSearchHouses);
    addressButtons->addWidget(pbClearHouses);
    addressButtons->addWidget(tbSearchOptions_2);
    addressGrid->addLayout(addressButtons, 3, 0, 1, 2);
    SearchBoxes->addItem(address, searchV2Icon("adresse-suchen.png"), QStringLiteral("Genaue Adresse"));

    auto* coordinates = new QWidget(SearchBoxes);
    auto* coordinateLayout = new QVBoxLayout(coordinates);
    coordWidget = new WinCoordinateWidget(coordinates);
    coordWidget->setObjectName(QStringLiteral("coordWidget"));
    coordWidget->setMinimumHeight(50);
    cbCoordMarker = new QCheckBox(QStringLiteral("Mit Textpunkt markieren"), coordinates);
    cbCoordMarker->setObjectName(QStringLiteral("cbCoordMarker"));
    cbCoordMarker->setToolTip(QStringLiteral("Marker in den Objektmanager hinzufügen"));
    pbShowCoord = new QPushButton(QStringLiteral("Anzeigen"), coordinates);
    pbShowCoord->setObjectName(QStringLiteral("pbShowCoord"));
    pbShowCoord->setToolTip(QStringLiteral("Koordinate anzeigen"));
    coordinateLayout->addWidget(coordWidget);
    coordinateLayout->addWidget(cbCoordMarker);
    coordinateLayout->addWidget(pbShowCoord);
    SearchBoxes->addItem(coordinates, searchV2Icon("kordinate-anzeigen.png"), QStringLiteral("Koordinaten"));

    lbResultcount = new QLabel(QStringLiteral("0 Treffer:"), this);
    lbResultcount->setObjectName(QStringLiteral("lbResultcount"));
    lbResultcount->setWordWrap(false);
    lvSearchResult = new QTreeWidget(this);
    lvSearchResult->setObjectName(QStringLiteral("lvSearchResult"));
    lvSearchResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvSearchResult->setAlternatingRowColors(true);
    lvSearchResult->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvSearchResult->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvSearchResult->setRootIsDecorated(false);
    lvSearchResult->setUniformRowHeights(true);
    lvSearchResult->setItemsExpandable(false);
    lvSearchResult->setSortingEnabled(true);
    lvSearchResult->setAnimated(false);
    lvSearchResult->setAllColumnsShowFocus(true);
    // Without columns the list stays blank until listMessage or beginResultList sets them up for
    // the kind of result at hand.
    lvSearchResult->setColumnCount(0);
    pbShowResult = new QPushButton(QStringLiteral("Anzeigen"), this);
    pbShowResult->setObjectName(QStringLiteral("pbShowResult"));
    pbShowResult->setToolTip(QStringLiteral("Markierte Suchergebnis anzeigen"));
    pbShowMarker = new QCheckBox(QStringLiteral("Suchmarke"), this);
    pbShowMarker->setObjectName(QStringLiteral("pbShowMarker"));
    auto* textLabel15 = new QLabel(QStringLiteral("Verlauf:"), this);
    textLabel15->setObjectName(QStringLiteral("textLabel15"));
    cbLastResults = new QComboBox(this);
    cbLastResults->setObjectName(QStringLiteral("cbLastResults"));
    cbLastResults->setToolTip(QStringLiteral("Verlauf der zuletzt angewählten Suchergebnisse"));
    layout->addWidget(lbResultcount);
    layout->addWidget(lvSearchResult, 1);
    auto* showRow = new QHBoxLayout();
    showRow->addWidget(pbShowResult);
    showRow->addWidget(pbShowMarker);
    layout->addLayout(showRow);
    layout->addWidget(textLabel15);
    layout->addWidget(cbLastResults);
    SearchBoxes->setCurrentIndex(0);
    // Has to follow the last addItem, because it measures the pages and section buttons present at
    // that moment.
    fitSearchBoxes();

    connect(pbClearHouses, &QPushButton::clicked, leCity, &QLineEdit::clear);
    connect(pbClearHouses, &QPushButton::clicked, leStreetname, &QLineEdit::clear);
    connect(pbClearHouses, &QPushButton::clicked, leHouseNumber, &QLineEdit::clear);
    // activated fires when the user picks an entry, unlike currentIndexChanged, which would also
    // fire while refreshResultList fills the box and would move the map without being asked.
    connect(cbLastResults, qOverload<int>(&QComboBox::activated), this, &WinSearchV2::slotLastResultsActivated);
    connect(pbSearchCity, &QPushButton::clicked, this, &WinSearchV2::slotSearchCity);
    connect(leSearchText, &QLineEdit::returnPressed, this, &WinSearchV2::slotSearchCity);
    connect(pbShowResult, &QPushButton::clicked, this, &WinSearchV2::slotShowResult);
    connect(lvSearchResult, &QTreeWidget::itemDoubleClicked, this, &WinSearchV2::slotResultDoubleClicked);
    connect(pbSearchHouses, &QPushButton::clicked, this, &WinSearchV2::slotSearchHouse);
    connect(leStreetname, &QLineEdit::returnPressed, this, &WinSearchV2::slotSearchHouse);
    connect(leHouseNumber, &QLineEdit::returnPressed, this, &WinSearchV2::slotSearchHouse);
    connect(leCity, &QLineEdit::returnPressed, this, &WinSearchV2::slotSearchHouse);
    connect(pbShowCoord, &QPushButton::clicked, this, &WinSearchV2::slotShowCoord);
    connect(SearchBoxes, &QToolBox::currentChanged, this, &WinSearchV2::slotPageChanged);
    connect(pbShowMarker, &QCheckBox::toggled, this, &WinSearchV2::slotShowMarker);
    connect(tbExtSearch, &QToolButton::toggled, this, &WinSearchV2::slotExtShowSearchOptions);
    // Both option buttons lead to the same slot, which works out from the current page which of
    // them to place the panel under.
    connect(tbSearchOptions, &QToolButton::toggled, this, &WinSearchV2::slotShowSearchOptions);
    connect(tbSearchOptions_2, &QToolButton::toggled, this, &WinSearchV2::slotShowSearchOptions);
}

// The tool box is as tall as its section buttons and its tallest page need, and at least 170
// pixels: the result list below takes the rest of the panel, and a page cut shorter would scroll.
void WinSearchV2::fitSearchBoxes()
{
    int pages = 0;
    for (int i = 0; i < SearchBoxes->count(); ++i)
        pages = std::max(pages, SearchBoxes->widget(i)->minimumSizeHint().height());
    int buttons = 0;
    // The search is limited to direct children because the section buttons sit right in the tool
    // box, while the push buttons of the pages lie deeper and are already part of the page
    // heights.
    for (QAbstractButton* section : SearchBoxes->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        buttons += section->sizeHint().height();
    // With three section buttons of 25 pixels, a tallest page of 140 and a frame of 1, the height
    // is 75 + 140 + 2 = 217. With a tallest page of 60 the sum is 137, and the lower limit of 170
    // applies.
    SearchBoxes->setMinimumHeight(std::max(170, buttons + pages + 2 * SearchBoxes->frameWidth()));
}

// Collects the result kind, the ticked categories and the region into a new filter. The caller
// takes over the object: writeSettings deletes it after use, while the two searches pass it to the
// engine and do not touch it again.
SearchFilter* WinSearchV2::buildFilter() const
{
    auto* filter = new SearchFilter();
    const int index = cbSearchIn->currentIndex();
    // Entry 0 (places) gives kind 1, entry 1 (POI) gives kind 2, and everything else, including no
    // selection, gives 0 for both.
    filter->resultKind = index == 0 ? 1 : index == 1 ? 2 : 0;
    categoryPanel->addCheckedCategories(*filter);
    optionsPanel->fillFilter(*filter);
    return filter;
}

// Locks or frees the controls while a place search runs. The search button is left out because it
// serves as the cancel button in that time. Locking pages 1 and 2 keeps the user on page 0, which
// customEvent relies on to tell which kind of result to fetch. The result list is switched
// separately by the callers.
void WinSearchV2::setPlacePageBusy(bool busy)
{
    for (QWidget* w : std::initializer_list<QWidget*> {
             cbSearchIn, tbExtSearch, tbSearchOptions, leSearchText, cbLastResults, pbShowResult, pbShowMarker })
        w->setEnabled(!busy);
    SearchBoxes->setItemEnabled(1, !busy);
    SearchBoxes->setItemEnabled(2, !busy);
}

// Counterpart for the address search: pages 0 and 2 are locked, so customEvent still finds page 1
// current, and the address search button stays usable for cancelling.
void WinSearchV2::setAddressPageBusy(bool busy)
{
    for (QWidget* w : std::initializer_list<QWidget*> { tbSearchOptions_2, leStreetname, leHouseNumber, leCity,
             pbShowResult, pbShowMarker, cbLastResults, pbClearHouses })
        w->setEnabled(!busy);
    SearchBoxes->setItemEnabled(0, !busy);
    SearchBoxes->setItemEnabled(2, !busy);
}

void WinSearchV2::slotSearchCity()
{
    // A second press during a search cancels it. The button is disabled so that the cancel is sent
    // once, and the page stays locked; customEvent is what frees the controls and restores the
    // button's text.
    if (running) {
        running = false;
        pbSearchCity->setEnabled(false);
        SearchEngine::instance()->cancel(requestId);
        endWaitCursor();
        return;
    }
    // The marker of an earlier hit would no longer belong to a row in the list, which is emptied
    // next.
    if (MainWindowServices* services = mainWindowServices())
        services->setSearchMarkerVisible(false);
    lvSearchResult->clear();
    lvSearchResult->setEnabled(false);
    beginWaitCursor();
    lbResultcount->setText(QString::asprintf("%i Treffer:", 0));
    requestId = 0;
    SearchFilter* filter = buildFilter();
    // Set before the engine is called, so that from here on another press is taken as a cancel and
    // not as a second search.
    running = true;
    setPlacePageBusy(true);
    const QByteArray text = searchV2Text(leSearchText);
    // This form of the call starts a search: it passes a filter and this window as the receiver,
    // with no place for a result. customEvent calls the same method the other way round, with a
    // result pointer and no filter or receiver, to fetch what was found. Both use requestId, as
    // does the cancel.
    SearchEngine::instance()->searchPlaces(&requestId, orNone(text), filter, nullptr, this);
    pbSearchCity->setText(QStringLiteral("Abbrechen"));
}

void WinSearchV2::slotSearchHouse()
{
    // Same double role as the button of the place search: while a search runs, a press cancels it
    // and leaves unlocking to customEvent.
    if (running) {
        running = false;
        pbSearchHouses->setEnabled(false);
        SearchEngine::instance()->cancel(requestId);
        endWaitCursor();
        return;
    }
    // A house number alone is not enough to search by, and blanks count as empty. The test comes
    // before anything is changed, so a refused search keeps the previous list, its count and the
    // marker.
    if (leCity->text().trimmed().isEmpty() && leStreetname->text().trimmed().isEmpty()) {
        promptMessage(PromptIcon::Information, this, QStringLiteral("Sucheingabe"),
            QStringLiteral("Bitte geben Sie mindestens einen Ortsnamen bzw. PLZ oder einen Straßennamen ein!"),
            QMessageBox::Ok);
        return;
    }
    if (MainWindowServices* services = mainWindowServices())
        services->setSearchMarkerVisible(false);
    lvSearchResult->clear();
    lbResultcount->setText(QString::asprintf("%i Treffer:", 0));
    beginWaitCursor();
    requestId = 0;
    SearchFilter* filter = buildFilter();
    running = true;
    setAddressPageBusy(true);
    lvSearchResult->setEnabled(false);
    pbSearchHouses->setText(QStringLiteral("Abbrechen"));
    // Digits need no upper-casing, so the text is converted directly; an empty field again yields
    // a null array and thus a null pointer. The three arrays are locals because their buffers must
    // outlive the engine call.
    const QByteArray house = leHouseNumber->text().isEmpty() ? QByteArray() : leHouseNumber->text().toLatin1();
    const QByteArray street = searchV2Text(leStreetname);
    const QByteArray place = searchV2Text(leCity);
    // The order of the arguments is place, street, house number, which differs from the order of
    // the fields on the page.
    SearchEngine::instance()->searchStreets(
        &requestId, orNone(place), orNone(street), orNone(house), filter, nullptr, this);
}

// Receives the engine's notice that a search has something to report. The event itself is not read
// beyond its type: the result is fetched from the engine with requestId, and the current page
// decides whether places or streets are asked for. Events of other types go to the base class.
void WinSearchV2::customEvent(QEvent* event)
{
    if (event->type() != SearchEngineEvent::eventType) {
        QWidget::customEvent(event);
        return;
    }
    endWaitCursor();
    const int page = SearchBoxes->currentIndex();
    PoiSearchResult* places = nullptr;
    StreetSearchResult* streets = nullptr;
    if (page == 0) {
        // When the fetch returns false, the method leaves at once: running, the locked controls
        // and the button text stay as they are, and no list is built.
        if (!SearchEngine::instance()->searchPlaces(&requestId, nullptr, nullptr, &places, nullptr))
            return;
        running = false;
        setPlacePageBusy(false);
        pbSearchHouses->setEnabled(true);
        pbSearchCity->setText(QStringLiteral("Suchen"));
        pbSearchCity->setEnabled(true);
    } else if (page == 1) {
        if (!SearchEngine::instance()->searchStreets(&requestId, nullptr, nullptr, nullptr, nullptr, &streets, nullptr))
            return;
        running = false;
        setAddressPageBusy(false);
        pbSearchHouses->setText(QStringLiteral("Suchen"));
        pbSearchHouses->setEnabled(true);
    } else {
        return;
    }
    lvSearchResult->setEnabled(true);
    lvSearchResult->setColumnCount(0);
    // The list methods take ownership of the result and delete it, so it must not be used after
    // this call.
    if (page == 0)
        listPlaces(places);
    else
        listStreets(streets);
}

// Shows a text in place of results. The row is enabled but not selectable, so slotShowResult,
// slotResultDoubleClicked and slotCreatePOI, which all ask for selected rows, pass over it. It can
// still become the current item, which is why setRoutePoint tests the kind instead.
void WinSearchV2::listMessage(const QString& text)
{
    lvSearchResult->setColumnCount(1);
    lvSearchResult->setHeaderLabels({ QCoreApplication::translate("WinSearchV2", "Name") });
    auto* row = new TreeWidgetItemSearchResult(lvSearchResult);
    row->setText(0, text);
    row->setFlags(Qt::ItemIsEnabled);
}

// Prepares the columns and the count for a result. On true the caller adds its rows and must
// finish with endResultList, since sorting is off until then. On false a message row already
// stands in the list and the caller just returns; the count label keeps the 0 written when the
// search began.
bool WinSearchV2::beginResultList(int count, bool cancelled, std::initializer_list<const char*> headers)
{
    // Tested before the cancel flag, so a search cancelled without hits reports that nothing was
    // found. A cancelled search with hits shows the cancel message, and its hits are not listed.
    if (count == 0) {
        listMessage(QStringLiteral("Es wurden keine Einträge gefunden!"));
        return false;
    }
    if (cancelled) {
        listMessage(QStringLiteral("Die Suche wurde abgebrochen!"));
        return false;
    }
    QStringList labels;
    for (const char* header : headers)
        labels << QCoreApplication::translate("WinSearchV2", header);
    lvSearchResult->setColumnCount(labels.size());
    lvSearchResult->setHeaderLabels(labels);
    lbResultcount->setText(QString::asprintf("%i Treffer:", count));
    // Sorted once, after the rows are in.
    lvSearchResult->setSortingEnabled(false);
    return true;
}

void WinSearchV2::endResultList()
{
    // Turning sorting on would by itself order by whichever column the user last clicked. The
    // explicit call makes each new list start in ascending order of its first column.
    lvSearchResult->setSortingEnabled(true);
    lvSearchResult->sortByColumn(0, Qt::AscendingOrder);
}

// Restores a leading zero lost from a five-digit code: "1067" becomes "01067" when codes are
// longer than four digits. With a length of 4, "1010" stays as it is, and texts of any other size
// are returned unchanged.
QString WinSearchV2::postalCodeText(const QString& text, int postalCodeLength)
{
    if (text.size() == 4 && postalCodeLength > 4)
        return QLatin1Char('0') + text;
    return text;
}

namespace {

int searchV2PostalCodeLength()
{
    const int length = FeatureManager::instance()->getPostalCodeLength();
    // A length of zero or less counts as no information, and five digits are assumed.
    return length > 0 ? length : 5;
}

} // namespace

void WinSearchV2::listPlaces(PoiSearchResult* result)
{
    // Ownership is taken before the first return, so the result is also deleted when just a
    // message is shown. A null result counts as zero entries.
    std::unique_ptr<PoiSearchResult> owned(result);
    if (!beginResultList(owned ? owned->count() : 0, owned && owned->cancelled, { "PLZ", "Name", "Ort", "Kategorie" }))
        return;
    const int length = searchV2PostalCodeLength();
    for (int i = 0; i < owned->count(); ++i) {
        const PoiSearchEntry* entry = owned->entry(i);
        auto* row = new TreeWidgetItemSearchResult(lvSearchResult);
        row->kind = entry->kind;
        row->itemId = entry->id;
        // Marks a row without a house number. The value goes into the history with the row and
        // takes part in the comparison for duplicates there.
        row->houseNumber = -1;
        row->x = entry->x;
        row->y = entry->y;
        row->setText(0, postalCodeText(QString::fromLatin1(entry->postalCodeText), length));
        row->setText(1, QString::fromLatin1(entry->name));
        // Entries of kind 1 show their type in the last column and leave the "Ort" column empty.
        // The others fill both, with the area and the category.
        if (entry->kind == 1) {
            row->setText(3, QString::fromLatin1(entry->typeLabel));
        } else {
            row->setText(2, QString::fromLatin1(entry->areaName));
            row->setText(3, QString::fromLatin1(entry->categoryName));
        }
    }
    endResultList();
}

void WinSearchV2::listStreets(StreetSearchResult* result)
{
    // As in listPlaces, the result is deleted on each way out, and null is treated as an empty
    // result.
    std::unique_ptr<StreetSearchResult> owned(result);
    if (!beginResultList(owned ? owned->count() : 0, owned && owned->cancelled, { "Straße", "Haus Nr.", "PLZ", "Ort" }))
        return;
    const int length = searchV2PostalCodeLength();
    for (int i = 0; i < owned->count(); ++i) {
        const StreetSearchEntry* entry = owned->entry(i);
        auto* row = new TreeWidgetItemSearchResult(lvSearchResult);
        // The kind of a street row is set here and not taken from the entry. resultName picks the
        // text layout by it, and the history uses it to keep street entries apart from places with
        // the same id.
        row->kind = 3;
        row->itemId = entry->id;
        row->houseNumber = entry->houseNumber;
        row->x = entry->x;
        row->y = entry->y;
        row->setText(0, QString::fromLatin1(entry->name));
        row->setText(1, QString::fromLatin1(entry->houseNumberText));
        row->setText(2, postalCodeText(QString::fromLatin1(entry->postalCodeText), length));
        row->setText(3, QString::fromLatin1(entry->areaName));
    }
    endResultList();
}

// Builds the name used for the history and for text points from the row's columns. Kind 3 gives
// "Hauptstr. 5 - 80331 München", kind 1 postal code and name as in "80331 München", kind 2
// category and name. The column numbers are those of listStreets and listPlaces, so a change of
// the columns there has to be repeated here. A null item and a row of another kind, such as the
// message row, give an empty text.
QString WinSearchV2::resultName(const QTreeWidgetItem* item)
{
    const auto* row = static_cast<const TreeWidgetItemSearchResult*>(item);
    if (!row)
        return QString();
    const QString blank = QStringLiteral(" ");
    switch (row->kind) {
    case 3:
        return row->text(0) + blank + row->text(1) + QStringLiteral(" - ") + row->text(2) + blank + row->text(3);
    case 1:
        return row->text(0) + blank + row->text(1);
    case 2:
        return row->text(3) + blank + row->text(1);
    default:
        return QString();
    }
}

// Common end of the result button, the double click, the history box and the coordinate page.
// Takes the position in decimal degrees and converts it separately for each view. The two display
// options are independent, so the position may appear in both views, in one or in neither.
void WinSearchV2::showPosition(double x, double y, const QString& name)
{
    const P2D map = searchV2MapOf(x, y);
    if (optionsPanel->cbCenterOn2D->isChecked()) {
        if (Viewer2D* viewer = Viewer2D::instance())
            viewer->setTileLoading(false);
        zoom2DAroundPosition(map);
    }
    if (optionsPanel->cbShowIn3D->isChecked()) {
        // The horizontal scene position comes straight from the geographic one; just the height is
        // taken from the conversion of the map position.
        P2D scene;
        CoordManager::instance()->geoToScene(P2D(x, y), scene);
        look3DAtPosition(P3D(scene.x, scene.y, sceneOfMapPosition(map).z));
    }
    // The position is passed on even when the marker box is unchecked; the last argument carries
    // the state of the box.
    if (MainWindowServices* services = mainWindowServices())
        services->showSearchMarker(x, y, pbShowMarker->isChecked());
    // The check box belongs to the coordinate page, so its tick must not create text points for
    // hits shown from the other pages.
    if (SearchBoxes->currentIndex() == 2 && cbCoordMarker->isChecked())
        createTextPoint(x, y, name);
}

// Acts on the number of selected rows: one is shown and entered in the history, several make the
// 2D map zoom to the area around them without a marker or a history entry, and none does nothing.
void WinSearchV2::slotShowResult()
{
    std::vector<const TreeWidgetItemSearchResult*> rows;
    BBox2D box;
    for (int i = 0; i < lvSearchResult->topLevelItemCount(); ++i) {
        const auto* row = static_cast<const TreeWidgetItemSearchResult*>(lvSearchResult->topLevelItem(i));
        if (!row->isSelected())
            continue;
        rows.push_back(row);
        box.extend(P2D(row->x, row->y));
    }
    if (rows.size() == 1) {
        const TreeWidgetItemSearchResult* row = rows.front();
        const QString name = resultName(row);
        showPosition(row->x, row->y, name);
        addLastResult(row->kind, row->itemId, row->houseNumber, name, row->x, row->y);
    } else if (rows.size() > 1) {
        // The box was gathered in degrees, so its two corners are converted to map coordinates
        // here. The casts cut off the fractions: 4468123.7 becomes 4468123.
        const P2D low = searchV2MapOf(box.min.x, box.min.y);
        const P2D high = searchV2MapOf(box.max.x, box.max.y);
        zoom2DToRectangle(
            static_cast<int>(low.x), static_cast<int>(low.y), static_cast<int>(high.x), static_cast<int>(high.y));
    }
}

void WinSearchV2::slotResultDoubleClicked(QTreeWidgetItem* item, int)
{
    // The selection test also keeps out the message row, which cannot be selected and has no
    // position to show.
    if (!item || item->treeWidget() != lvSearchResult || !item->isSelected())
        return;
    const auto* row = static_cast<const TreeWidgetItemSearchResult*>(item);
    const QString name = resultName(row);
    showPosition(row->x, row->y, name);
    addLastResult(row->kind, row->itemId, row->houseNumber, name, row->x, row->y);
}

void WinSearchV2::addLastResult(int kind, int itemId, int houseNumber, const QString& name, double x, double y)
{
    // An entry counts as known when kind, id and house number agree; name and position are not
    // compared. Two house numbers in one street are therefore separate entries, while showing the
    // same hit twice leaves the history as it is.
    for (const auto& entry : lastResults)
        if (entry->typ == kind && entry->itemId == itemId && entry->houseNr == houseNumber)
            return;
    auto entry = std::make_unique<SearchHistoryEntry>();
    entry->name = name;
    entry->setPosition(P2D(x, y));
    entry->typ = kind;
    entry->itemId = itemId;
    entry->houseNr = houseNumber;
    // Must come before the next line, which moves the entry into the list and leaves this pointer
    // null.
    UserDatabase::instance()->addSearchHistoryEntry(*entry);
    lastResults.push_back(std::move(entry));
    // Added at the end of the box just as the entry was added at the end of lastResults, which
    // keeps the two in step for slotLastResultsActivated.
    cbLastResults->addItem(name);
}

void WinSearchV2::refreshResultList()
{
    lastResults = UserDatabase::instance()->searchHistory();
    cbLastResults->clear();
    // The blank first row lets the box show no entry. It shifts the numbering by one: row 1 of the
    // box is element 0 of lastResults.
    cbLastResults->addItem(QString());
    for (const auto& entry : lastResults)
        cbLastResults->addItem(entry->name);
}

void WinSearchV2::slotSwitchProduct()
{
    refreshResultList();
}

void WinSearchV2::slotLastResultsActivated(int index)
{
    // Row 0 is the blank one and shows nothing. Row 3 stands for lastResults[2], so the highest
    // valid row equals the size of the list.
    if (index < 1 || index > static_cast<int>(lastResults.size()))
        return;
    const SearchHistoryEntry& entry = *lastResults[static_cast<size_t>(index - 1)];
    // The entry is not passed to addLastResult again, since it comes from the history itself.
    showPosition(entry.position().x, entry.position().y, entry.name);
}

void WinSearchV2::slotShowCoord()
{
    // The name holds the two texts in the current coordinate system, while the position passed on
    // is always in decimal degrees.
    const QString name = QStringLiteral("(") + coordWidget->firstCoordinateText() + QStringLiteral("/")
        + coordWidget->secondCoordinateText() + QStringLiteral(")");
    showPosition(coordWidget->longitude(), coordWidget->latitude(), name);
}

void WinSearchV2::slotPageChanged(int index)
{
    // The coordinate page writes its fields anew from the stored pair each time it is opened, so
    // they appear in the system that is current at that moment.
    if (index == 2)
        coordWidget->coordSystemChanged();
}

void WinSearchV2::slotShowMarker(bool on)
{
    // Takes effect at once on the marker as it stands; its position is set by showPosition alone.
    if (MainWindowServices* services = mainWindowServices())
        services->setSearchMarkerVisible(on);
}

// Creates a named text point at a geographic position, registers it with the object manager and
// announces the changed list. Used for the coordinate page's marker option and for the context
// menu.
void WinSearchV2::createTextPoint(double x, double y, const QString& name)
{
    GeoObjectManager* manager = GeoObjectManager::instance();
    if (QtUndoStack* stack = QtUndoStack::instance()) {
        auto* command = new CmdGomChanged(QCoreApplication::translate("Objektfenster", "Objekt erstellt"));
        // The snapshot must be taken before the point is added, because the command has to hold
        // the list as it was. Without an undo stack the point is still created, just without an
        // undo step.
        command->setObjectList(manager->snapshot());
        stack->push(command);
    }
    auto* point = new POI(1, 1);
    point->setLocalPosition(sceneOfMapPosition(searchV2MapOf(x, y)));
    point->setText(2, name);
    point->setName(name);
    manager->addObject(point);
    manager->sendSigObjectListChanged();
}

void WinSearchV2::slotCreatePOI()
{
    for (int i = 0; i < lvSearchResult->topLevelItemCount(); ++i) {
        const auto* row = static_cast<const TreeWidgetItemSearchResult*>(lvSearchResult->topLevelItem(i));
        // Each selected row goes through createTextPoint separately, so three selected rows put
        // three commands on the undo stack and are undone one by one.
        if (row->isSelected())
            createTextPoint(row->x, row->y, resultName(row));
    }
    GeoObjectManager::instance()->sendSigObjectListChanged();
}

// Hands the position of the current row to the route planner: 0 sets the start, 1 the destination,
// any other value inserts a point between. It goes by the current item and not by the selection,
// so several selected rows still give one route point.
void WinSearchV2::setRoutePoint(int which)
{
    beginWaitCursor();
    const auto* row = static_cast<const TreeWidgetItemSearchResult*>(lvSearchResult->currentItem());
    // The information row of an empty or cancelled search is no place to route to.
    if (row && row->kind != 0) {
        const P2D map = searchV2MapOf(row->x, row->y);
        RoutingEngine* planner = RoutingEngine::instance();
        // Without a routing line the planner keeps the points but calculates nothing.
        if (!planner->routingPath())
            if (MainWindowServices* services = mainWindowServices())
                services->createRoutingPath();
        // A point between is not simply appended: the planner is first asked at which index the
        // position fits among the existing ones.
        if (which == 0)
            planner->setStart(map);
        else if (which == 1)
            planner->setDestination(map);
        else
            planner->insertVia(planner->viaInsertIndex(map), map);
        // Sent before the outcome is tested, because the point has been handed to the planner even
        // if no route was found, and the routing lists need refreshing in both cases.
        emit sigNeedRefreshRoutingItems();
        if (planner->noRouteFound())
            promptMessage(PromptIcon::Warning, this, QStringLiteral("Routing"),
                QStringLiteral("Es wurde keine passende Route gefunden!"), QMessageBox::Ok);
    }
    endWaitCursor();
}

void WinSearchV2::slotSetRouteStart()
{
    setRoutePoint(0);
}

void WinSearchV2::slotSetRouteEnd()
{
    setRoutePoint(1);
}

void WinSearchV2::slotSetRouteBetween()
{
    setRoutePoint(2);
}

// Places the panel directly below the button with their right edges aligned, but not beyond the
// window's left edge. For a panel 234 wide and a button 25 wide at 240, the left edge is 240 + 25
// - 234 = 31; with the button at 200 the sum is -9 and 0 is used.
void WinSearchV2::placePanel(QWidget* panel, QWidget* button)
{
    const QPoint topLeft = button->mapTo(this, QPoint(0, 0));
    const int x = std::max(0, topLeft.x() + button->width() - panel->width());
    panel->move(x, topLeft.y() + button->height());
}

// Follows the state of the toggle button, which is the one control for showing and hiding: the
// panel's close button and its focus handler uncheck the button and so end up here with false.
void WinSearchV2::slotExtShowSearchOptions(bool on)
{
    if (!on) {
        categoryPanel->hide();
        return;
    }
    placePanel(categoryPanel, tbExtSearch);
    categoryPanel->show();
    categoryPanel->raise();
    // The panel closes when the focus moves away from it, so it is given the focus as soon as it
    // is shown.
    categoryPanel->setFocus(Qt::OtherFocusReason);
}

void WinSearchV2::slotShowSearchOptions(bool on)
{
    if (!on) {
        optionsPanel->hide();
        return;
    }
    // The anchor depends on the page, because the option button of the page not shown has no
    // useful place on the screen.
    placePanel(optionsPanel, SearchBoxes->currentIndex() == 0 ? tbSearchOptions : tbSearchOptions_2);
    optionsPanel->show();
    optionsPanel->raise();
    optionsPanel->setFocus(Qt::OtherFocusReason);
}

void WinSearchV2::contextMenuEvent(QContextMenuEvent* event)
{
    // Needs a current item, since the route actions work on it. The message row can open the menu
    // as well; the actions themselves pass over it.
    if (lvSearchResult->currentItem())
        contextMenu->popup(event->globalPos());
}

// Restores the display choice, the radius and the category ticks, and returns true whatever the
// section holds. The region choice is not part of the settings and stays as it is.
bool WinSearchV2::readSettings(XML_File& section)
{
    optionsPanel->cbCenterOn2D->setChecked(true);
    optionsPanel->cbShowIn3D->setChecked(false);
    // An older settings file without the display value: the start state stays and the rest is read.
    const QString display = section.readString(QStringLiteral("EventDisplay"), QString());
    if (display == QLatin1String("2D")) {
        optionsPanel->cbShowIn3D->setChecked(false);
    } else if (display == QLatin1String("3D")) {
        optionsPanel->cbCenterOn2D->setChecked(false);
        optionsPanel->cbShowIn3D->setChecked(true);
    } else if (display == QLatin1String("2D3D")) {
        optionsPanel->cbShowIn3D->setChecked(true);
    }
    // The slider limits a stored value to its range, so 80 becomes 50, and its change signal
    // copies the new value into the radius field.
    optionsPanel->slRadius->setValue(section.readInt(QStringLiteral("Radius3DPosition"), 1));
    // The ticks are set on existing rows, so the category tree has to be filled by now. A missing
    // value arrives as an empty text and unticks every category.
    categoryPanel->setCheckedCategories(section.readString(QStringLiteral("POIFilter"), QString()));
    return true;
}

// Stores what readSettings reads back: "2D", "3D" or "2D3D" for the display, the radius from the
// slider and the category ids as one text.
void WinSearchV2::writeSettings(XML_File& section)
{
    const bool on2D = optionsPanel->cbCenterOn2D->isChecked();
    const bool on3D = optionsPanel->cbShowIn3D->isChecked();
    section.writeString(QStringLiteral("EventDisplay"),
        on2D && on3D ? QStringLiteral("2D3D")
            : on2D   ? QStringLiteral("2D")
            : on3D   ? QStringLiteral("3D")
                     : QString());
    section.writeInt(QStringLiteral("Radius3DPosition"), optionsPanel->slRadius->value());
    // A complete filter is built just for its category text; the region and result kind in it are
    // not saved. The smart pointer deletes it, since no search takes it over here.
    std::unique_ptr<SearchFilter> filter(buildFilter());
    section.writeString(QStringLiteral("POIFilter"), filter->categoryText());
}
