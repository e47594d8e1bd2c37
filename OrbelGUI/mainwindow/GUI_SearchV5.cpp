/*
 * Builds the search panel from top to bottom: a tool box with three input pages, the hit count,
 * the result list and the history box. Small helpers make the icons, translated texts, actions and
 * search buttons, and setupUi puts their results into the layouts. Texts are translated while the
 * form is built, so a translator installed later doesn't change them by itself. Nothing is
 * connected here: the form's user wires up the buttons and actions through the member pointers.
 */
#include "OrbelGUI/mainwindow/GUI_SearchV5.h"

#include "OrbelGUI/mainwindow/WinFastSearchLineEdit.h"
#include "searchrouting/windows/WinCoordinateWidget.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The path points into Qt's resource system, so the file has to be built into the program's
// resources. A wrong name raises no error; the icon just stays blank.
QIcon icon(const char* file)
{
    return QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/") + QLatin1String(file));
}

// The context name is part of the lookup and must match the one in the translation files. Without
// a matching translation the German source text comes back.
QString tr(const char* text)
{
    return QCoreApplication::translate("GUI_SearchV5", text);
}

// The widget becomes the action's parent and deletes it, but the action is not added to the widget
// or to a menu; that is left to the form's user.
QAction* action(QWidget* widget, const char* name, const char* text, const char* file)
{
    auto* made = new QAction(icon(file), tr(text), widget);
    made->setObjectName(QLatin1String(name));
    return made;
}

// Gives the address and POI pages the same search button; only the object name differs. The caller
// still has to place it in the page's layout.
QPushButton* searchButton(QWidget* page, const char* name)
{
    auto* button = new QPushButton(icon("ortsuche.png"), tr("Suchen"), page);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tr("Suche ausführen"));
    return button;
}

// Kept as source text and translated where it is used, since no translator can be installed yet
// when globals are initialised. The whole string with its line breaks is one translation key, so
// changing any character loses the existing translation.
const char* postalCodeHelp = "Besonderheiten für die Suche:\n"
                             "1. Suche anhand einer Postleitzahl:\n"
                             "Eingabe: 72000\n"
                             "2. Suche anhand eines Namens:\n"
                             "Eingabe: Musterstadt\n"
                             "3. Suche anhand von Postleitzahl und Namen:\n"
                             "Eingabe: 72000 Musterstadt";

// Holds the same seven lines as postalCodeHelp with markup, so a change to one belongs in the
// other too. Each line closes its own paragraph, and p opens the next. Qt recognises the leading
// tag and shows the tool tip as rich text.
QString richPostalCodeHelp()
{
    const char* p = "<p style=\"margin:0px;\">";
    return QStringLiteral("<html><body style=\"font-family:'MS Shell Dlg 2'; font-size:8pt;\">") + p
        + QStringLiteral("<b>Besonderheiten für die Suche:</b></p>") + p
        + QStringLiteral("1. Suche anhand einer Postleitzahl:</p>") + p + QStringLiteral("Eingabe: <i>72000</i></p>")
        + p + QStringLiteral("2. Suche anhand eines Namens:</p>") + p
        + QStringLiteral("Eingabe: <i>Musterstadt</i></p>") + p
        + QStringLiteral("3. Suche anhand von Postleitzahl und Namen:</p>") + p
        + QStringLiteral("Eingabe: <i>72000 Musterstadt</i></p></body></html>");
}

} // namespace

void Ui_GUI_SearchV5::setupUi(QWidget* widget)
{
    if (widget->objectName().isEmpty())
        widget->setObjectName(QStringLiteral("GUI_SearchV5"));
    widget->resize(319, 600);
    widget->setMinimumSize(280, 500);
    widget->setWindowTitle(tr("Suche"));

    // These pointers are the way to reach the actions later; the object names serve lookups such
    // as findChild.
    actionTextpunkt_erstellen = action(widget, "actionTextpunkt_erstellen", "Textpunkt erstellen", "textschild.png");
    actionStartRoute = action(widget, "actionStartRoute", "Startpunkt für Route", "flag_start.png");
    actionEndeRoute = action(widget, "actionEndeRoute", "Endpunkt für Route", "flag_destination.png");
    actionZwischenpunktRoute = action(widget, "actionZwischenpunktRoute", "Zwischenpunkt für Route", "flag_yellow.png");
    actionPfad_erstellen = action(widget, "actionPfad_erstellen", "Linie erstellen", "draw_line.png");
    actionMarkierte_auf_Karte_anzeigen = action(
        widget, "actionMarkierte_auf_Karte_anzeigen", "Markierte Positionen auf Karte anzeigen", "auswahl-zoomen.png");

    auto* verticalLayout_2 = new QVBoxLayout(widget);
    verticalLayout_2->setSpacing(2);
    verticalLayout_2->setContentsMargins(3, 3, 3, 3);

    SearchBoxes = new QToolBox(widget);
    SearchBoxes->setObjectName(QStringLiteral("SearchBoxes"));
    SearchBoxes->setMinimumHeight(180);
    SearchBoxes->setFrameShape(QFrame::NoFrame);
    // QToolBox makes its own layout in its constructor, so layout() is not null here; the spacing
    // is the gap between the page headers.
    SearchBoxes->layout()->setSpacing(0);

    // The page starts without a parent and belongs to the tool box only after addItem below; the
    // other two pages work the same way.
    pageStreet = new QWidget();
    pageStreet->setObjectName(QStringLiteral("pageStreet"));
    auto* gridLayout_2 = new QGridLayout(pageStreet);
    gridLayout_2->setSpacing(0);
    gridLayout_2->setContentsMargins(0, 0, 0, 0);
    // The labels are owned by the page and have no member, so their texts can't be changed through
    // this form. Fields start in column 2 and span three columns, to end flush with the button in
    // column 4.
    gridLayout_2->addWidget(new QLabel(tr("Ort:"), pageStreet), 0, 1);
    leCityName = new WinFastSearchLineEdit(pageStreet);
    leCityName->setObjectName(QStringLiteral("leCityName"));
    leCityName->setToolTip(tr(postalCodeHelp));
    gridLayout_2->addWidget(leCityName, 0, 2, 1, 3);
    gridLayout_2->addWidget(new QLabel(tr("Straße:"), pageStreet), 1, 1);
    leStreetname = new WinFastSearchLineEdit(pageStreet);
    leStreetname->setObjectName(QStringLiteral("leStreetname"));
    gridLayout_2->addWidget(leStreetname, 1, 2, 1, 3);
    cbAddress2D = new QCheckBox(tr("Nur im 2D Kartenbereich suchen"), pageStreet);
    cbAddress2D->setObjectName(QStringLiteral("cbAddress2D"));
    gridLayout_2->addWidget(cbAddress2D, 2, 1, 1, 2);
    // The spacer in column 3 takes up spare width, so the check box stays left and the button
    // right when the panel is widened.
    gridLayout_2->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 3);
    pbSearchHouses = searchButton(pageStreet, "pbSearchHouses");
    gridLayout_2->addWidget(pbSearchHouses, 2, 4);
    SearchBoxes->addItem(pageStreet, icon("adresse-suchen.png"), tr("Adresse"));

    pageCityPOI = new QWidget();
    pageCityPOI->setObjectName(QStringLiteral("pageCityPOI"));
    auto* gridLayout = new QGridLayout(pageCityPOI);
    gridLayout->addWidget(new QLabel(tr("Kategorie:"), pageCityPOI), 0, 0);
    cbPOIKategorie = new QComboBox(pageCityPOI);
    cbPOIKategorie->setObjectName(QStringLiteral("cbPOIKategorie"));
    gridLayout->addWidget(cbPOIKategorie, 0, 1, 1, 3);
    gridLayout->addWidget(new QLabel(tr("Suche in:"), pageCityPOI), 1, 0);
    leSearchCity = new WinFastSearchLineEdit(pageCityPOI);
    leSearchCity->setObjectName(QStringLiteral("leSearchCity"));
    // Already a finished text, so it doesn't go through tr as the tool tip of leCityName does.
    leSearchCity->setToolTip(richPostalCodeHelp());
    gridLayout->addWidget(leSearchCity, 1, 1, 1, 3);
    gridLayout->addWidget(new QLabel(tr("Name:"), pageCityPOI), 2, 0);
    leSearchText = new QLineEdit(pageCityPOI);
    leSearchText->setObjectName(QStringLiteral("leSearchText"));
    gridLayout->addWidget(leSearchText, 2, 1, 1, 3);
    cbPOI2D = new QCheckBox(tr("Nur im 2D Kartenbereich suchen"), pageCityPOI);
    cbPOI2D->setObjectName(QStringLiteral("cbPOI2D"));
    gridLayout->addWidget(cbPOI2D, 3, 0, 1, 2);
    gridLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 2);
    pbSearchCity = searchButton(pageCityPOI, "pbSearchCity");
    gridLayout->addWidget(pbSearchCity, 3, 3);
    SearchBoxes->addItem(pageCityPOI, icon("poi.png"), tr("POIs"));

    pageCoord = new QWidget();
    pageCoord->setObjectName(QStringLiteral("pageCoord"));
    auto* gridLayout_3 = new QGridLayout(pageCoord);
    coordWidget = new WinCoordinateWidget(pageCoord);
    coordWidget->setObjectName(QStringLiteral("coordWidget"));
    coordWidget->setMinimumHeight(50);
    gridLayout_3->addWidget(coordWidget, 0, 0, 1, 3);
    gridLayout_3->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    cbCoordMarker = new QCheckBox(tr("Mit Textpunkt markieren"), pageCoord);
    cbCoordMarker->setObjectName(QStringLiteral("cbCoordMarker"));
    cbCoordMarker->setToolTip(tr("Marker in den Objektmanager hinzufügen"));
    gridLayout_3->addWidget(cbCoordMarker, 1, 1);
    pbShowCoord = new QPushButton(tr("Anzeigen"), pageCoord);
    pbShowCoord->setObjectName(QStringLiteral("pbShowCoord"));
    pbShowCoord->setToolTip(tr("Koordinate anzeigen"));
    gridLayout_3->addWidget(pbShowCoord, 1, 2);
    SearchBoxes->addItem(pageCoord, icon("kordinate-anzeigen.png"), tr("Koordinaten"));
    // Page indexes follow the order of the addItem calls: 0 is the address page, 1 the POIs, 2 the
    // coordinates. Inserting a page shifts the later ones.
    SearchBoxes->setCurrentIndex(0);
    verticalLayout_2->addWidget(SearchBoxes);

    lbResultcount = new QLabel(tr("0 Treffer:"), widget);
    lbResultcount->setObjectName(QStringLiteral("lbResultcount"));
    lbResultcount->setWordWrap(true);
    verticalLayout_2->addWidget(lbResultcount);

    lvSearchResult = new QTreeWidget(widget);
    lvSearchResult->setObjectName(QStringLiteral("lvSearchResult"));
    lvSearchResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvSearchResult->setDropIndicatorShown(false);
    lvSearchResult->setAlternatingRowColors(true);
    // Several rows can be marked with Ctrl or Shift, so code that reads the selection must expect
    // more than one.
    lvSearchResult->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvSearchResult->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Together with setItemsExpandable(false) below, this makes the tree look and act like a flat
    // list.
    lvSearchResult->setRootIsDecorated(false);
    // Lets the view measure one row instead of each, which helps with long lists but requires that
    // all rows have the same height.
    lvSearchResult->setUniformRowHeights(true);
    lvSearchResult->setItemsExpandable(false);
    // With sorting on, a new item goes to its sorted place, so its row says nothing about the
    // order of insertion. Fill many rows with sorting switched off to avoid repeated sorting.
    lvSearchResult->setSortingEnabled(true);
    lvSearchResult->setAnimated(false);
    lvSearchResult->setAllColumnsShowFocus(true);
    // No columns exist yet; they must be set up before results can be seen.
    lvSearchResult->setColumnCount(0);
    verticalLayout_2->addWidget(lvSearchResult);

    frame8 = new QFrame(widget);
    frame8->setObjectName(QStringLiteral("frame8"));
    frame8->setFrameShape(QFrame::NoFrame);
    frame8->setMinimumHeight(40);
    auto* vboxLayout = new QVBoxLayout(frame8);
    vboxLayout->setContentsMargins(3, 3, 3, 3);
    auto* textLabel15 = new QLabel(tr("Verlauf:"), frame8);
    textLabel15->setWordWrap(true);
    vboxLayout->addWidget(textLabel15);
    cbLastResults = new QComboBox(frame8);
    cbLastResults->setObjectName(QStringLiteral("cbLastResults"));
    cbLastResults->setToolTip(tr("Verlauf der zuletzt angewählten Suchergebnisse"));
    vboxLayout->addWidget(cbLastResults);
    verticalLayout_2->addWidget(frame8);

    // Each call moves its second widget directly behind the first, so the calls form a chain and
    // have to stay in this order. To insert a widget, split the call that joins its two
    // neighbours. The chain has to come after the addItem calls, because Qt links only widgets of
    // the same window and the pages start without a parent.
    QWidget::setTabOrder(SearchBoxes, leCityName);
    QWidget::setTabOrder(leCityName, leStreetname);
    QWidget::setTabOrder(leStreetname, pbSearchHouses);
    QWidget::setTabOrder(pbSearchHouses, cbAddress2D);
    QWidget::setTabOrder(cbAddress2D, cbPOIKategorie);
    QWidget::setTabOrder(cbPOIKategorie, pbSearchCity);
    QWidget::setTabOrder(pbSearchCity, leSearchText);
    QWidget::setTabOrder(leSearchText, pbShowCoord);
    QWidget::setTabOrder(pbShowCoord, cbCoordMarker);
    QWidget::setTabOrder(cbCoordMarker, lvSearchResult);
    QWidget::setTabOrder(lvSearchResult, cbLastResults);
    QWidget::setTabOrder(cbLastResults, leSearchCity);
    QWidget::setTabOrder(leSearchCity, cbPOI2D);
}
