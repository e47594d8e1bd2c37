// The main window's panels and dialogs, its sections of the settings file, and the ribbon commands
// that hand over to them.
#include "OrbelGUI/WinPyrel.h"

#include "OrbelGUI/MainWindowRoutingHost.h"
#include "OrbelGUI/MainWindowSearchHost.h"

#include "OrbelGUI/MainWindowObjectHost.h"
#include "OrbelGUI/mainwindow/KtButton.h"
#include "OrbelGUI/mainwindow/KtRibbon.h"
#include "OrbelGUI/mainwindow/KtTabWidget.h"
#include "OrbelGUI/mainwindow/WLegend.h"
#include "OrbelGUI/mainwindow/WinAssistant.h"
#include "OrbelGUI/mainwindow/WinDiashow.h"
#include "OrbelGUI/mainwindow/WinEditBookmarks.h"
#include "OrbelGUI/mainwindow/WinPathFlight.h"
#include "OrbelGUI/mainwindow/WinProjectPropertiesDialog.h"
#include "OrbelGUI/mainwindow/WinRouting.h"
#include "OrbelGUI/mainwindow/WinSearchV5.h"
#include "OrbelGUI/mainwindow/WinSelectProjectFile.h"
#include "OrbelGUI/mainwindow/WinUpdater.h"
#include "OrbelGUI/objectmanager/WinObject.h"
#include "OrbelGUI/pathtools/PathEditLogic.h"
#include "OrbelGUI/pathtools/WinPathProperties.h"
#include "OrbelGUI/printing/WPrintPath.h"
#include "OrbelGUI/printing/WPrintPoster.h"
#include "OrbelGUI/printing/WPrinter.h"
#include "OrbelGUI/printing/WinOptions.h"
#include "OrbelGUI/printing/WinVectorSelector.h"
#include "OrbelGUI/profile/WinProfile.h"
#include "OrbelGUI/properties/WinObjectProperties.h"
#include "app/Prompt.h"
#include "app/VersionControl.h"
#include "app/WinAbout.h"
#include "app/config/ConfigManager.h"
#include "devices/MagellanTransfer.h"
#include "devices/TorvikFacade2.h"
#include "devices/WinGPS_Assistent.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/gl/RedrawCounter.h"
#include "engine3d/sunlight/WSunlight.h"
#include "formats/project/ProjectManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/xml/XML_File.h"
#include "mobileexport/WinMobileDeviceExportDialog.h"
#include "mobileexport/WinMobileSelect.h"
#include "searchrouting/windows/WinSearchV2.h"
#include "views/WMinCamera.h"
#include "views/WVentora.h"
#include "views/Win2D.h"
#include "views/Win3D.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPrinter>
#include <QStackedWidget>
#include <QToolBar>

namespace {

// A dialog with title bar and system menu.
constexpr Qt::WindowFlags dialogFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;

} // namespace

// Creates the window's panels and dialogs and connects them with the 3D view and with each other.
// window3D, its view, toolBox and the form's pages are used without a check, so they have to exist
// before the call. The order matters inside too: a panel must be created before it is handed to
// another or named in a connect.
void WinPyrel::createPanels(const QString& productName)
{
    (void)productName;
    const VersionControl* product = VersionControl::instance();
    WVentora* view3D = window3D->view();

    // The three print dialogs share this one printer through a raw pointer while the window owns
    // it. It must exist before their setup calls, and replacing it later would leave them with a
    // dangling pointer.
    printer = std::make_unique<QPrinter>(QPrinter::PrinterResolution);
    printDialog = new WPrinter(this, "PrintDialog", dialogFlags);
    printDialog->setup(printer.get(), view3D, this);
    linePrinter = new WPrintPath(this, "PrintPathDialog", dialogFlags);
    linePrinter->setWindowIcon(windowIcon());
    linePrinter->setup(printer.get(), view3D, this);
    printPosterDialog = new WPrintPoster(this, "PrintPosterDialog", dialogFlags);
    printPosterDialog->setup(printer.get(), view3D, this);
    optionsDialog = new WinOptions(this);

    // The side panel: its width is fixed; the search page of the product's search version stays.
    toolBox->setMinimumWidth(350);
    toolBox->setMaximumWidth(350);
    // Created as a tool window without a parent; placeOnPage then puts it on the side panel's
    // object page.
    objects = new WinObject(nullptr, Qt::Tool);
    objects->setHost(new MainWindowObjectHost(this));
    // The geo objects register their drawables with both views (the 2D view hands its own over).
    GeoObjectManager::instance()->setDispManager3D(window3D->displayManager());
    placeOnPage(page_Objekte, objects);
    // Only the bars disappear. The actions behind them are still needed, because the ribbon slots
    // below fire them through trigger.
    objects->menuBar()->hide();
    for (QToolBar* bar : objects->findChildren<QToolBar*>())
        bar->hide();
    propertyPanel = new WinObjectProperties(page_Eigenschaften);
    objects->setPropertyPages(propertyPanel);
    placeOnPage(page_Eigenschaften, propertyPanel);
    searchPanel2 = new WinSearchV2(page_Suchen);
    placeOnPage(page_Suchen, searchPanel2);
    searchPanel5 = new WinSearchV5(page_SuchenV5, new MainWindowSearchHost(this));
    placeOnPage(page_SuchenV5, searchPanel5);
    // Tab 3 before tab 2, so that both indexes are the form's.
    if (product->searchVersion() != 5)
        toolBox->removeTab(3);
    // With search version 2 only tab 3 goes. With version 5 only tab 2 goes and the version 5 page
    // moves down to index 2. With any other version both go. Removing tab 2 first would shift the
    // later pages, and removeTab(3) would then hit the wrong one.
    if (product->searchVersion() != 2)
        toolBox->removeTab(2);
    routingPanel = new WinRouting(page_Routing, new MainWindowRoutingHost(this));
    placeOnPage(page_Routing, routingPanel);
    // A point picked in the 2D view reaches the routing panel through the window's own signal, so
    // the view needs no knowledge of the panel.
    connect(this, &WinPyrel::sig2DPointPicked, routingPanel, &WinRouting::slotProcess2DPickPoint);
    connect(searchPanel2, &WinSearchV2::sigNeedRefreshRoutingItems, routingPanel, &WinRouting::slotRefreshView);
    // The rows, the route commands of the windows and the map follow a route point set from a hit of
    // either search page.
    connect(searchPanel5, &WinSearchV5::sigNeedRefreshRoutingItems, routingPanel, &WinRouting::slotRefreshView);

    gpsWindow = new WinGPS_Assistent(this, "", dialogFlags);
    gpsWindow->setWindowIcon(windowIcon());
    const CoordManager* coords = CoordManager::instance();
    // The product's map corners are in map coordinates, while the GPS window is given its area in
    // geographic ones; both corners are therefore converted before the box is built.
    gpsWindow->setArea(BBox2D(coords->mapToGeo(P2D(product->mapMinX(), product->mapMinY())),
        coords->mapToGeo(P2D(product->mapMaxX(), product->mapMaxY()))));
    connect(gpsWindow, &WinGPS_Assistent::sigClose, this, &WinPyrel::slotGPS);
    connect(gpsWindow, &WinGPS_Assistent::sigShow, this, &WinPyrel::slotGPS);
    gpsWindow->hide();
    if (product->reduceLineGpsExport())
        gpsWindow->setReduceLineOnExport(true);

    mobileSelect = new WinMobileSelect(this, dialogFlags);
    mobileSelect->setWindowIcon(windowIcon());
    mobileSelect->setHost(this);
    connect(mobileSelect, &WinMobileSelect::sigClose, this, &WinPyrel::slotMobile);
    connect(mobileSelect, &WinMobileSelect::sigShow, this, &WinPyrel::slotMobile);
    mobileSelect->hide();

    assistant = new WinAssistant(this, dialogFlags | Qt::WindowStaysOnTopHint);
    assistant->setWindowIcon(windowIcon());
    assistant->setToolBox(toolBox);
    // The assistant reaches the page switch and the profile window through these callbacks. The
    // first one captures the main window, so it must not be called after that window is gone.
    assistant->setViewSwitch([this] { slot_look_map_switch(); });
    assistant->setProfileVisible([] { return WinProfile::instance()->isVisible(); });
    assistant->hide();

    vectorSelector = new WinVectorSelector(page_Vektor);
    placeOnPage(page_Vektor, vectorSelector);

    cameraDialog = new WMinCamera(this, "WMinCamera", 0);
    cameraDialog->setWindowIcon(windowIcon());
    // Camera changes run in both directions: the dialog sets the camera of the 3D view, and the
    // view's own signal, connected below, reports changes to this window and to window3D.
    connect(cameraDialog, &WMinCamera::sigCameraChanged, view3D, &WVentora::slotSetCamera);
    mobileExportDialog = new WinMobileDeviceExportDialog(this, dialogFlags);
    // The object manager was created long before this dialog, so it receives the pointer only now.
    objects->setDeviceExportDialog(mobileExportDialog);
    connect(view3D, &WVentora::sigCameraChanged, this, [this](Camera camera) { slotAktPosition(camera); });
    connect(view3D, &WVentora::sigCameraChanged, window3D, &Win3D::slotAktPosition);
    connect(optionsDialog, &WinOptions::sigApplyOptions, this, &WinPyrel::slotApplyOptions);

    // The sun position window, hidden until asked for; it moves the 3D scene's sun light.
    sunDateTime = std::make_unique<QDateTime>(QDate(QDate::currentDate().year(), 3, 21), QTime(15, 0));
    sunWindow = new WSunlight(this, "wSunlight", dialogFlags);
    connect(sunWindow, &WSunlight::sigWidgetHide, this, &WinPyrel::slotHideLightWin);
    connect(window3D->ALight, &QAction::toggled, this, &WinPyrel::slotLightWinToggled);
    sunWindow->setWindowTitle(tr("Sonnenstand"));
    // The sun window gets a raw pointer to the date and time owned by the main window, which start
    // at 15:00 on 21 March of the current year. sunDateTime therefore has to be set before this
    // call and must not be replaced while the sun window is in use.
    sunWindow->setup(window3D->displayManager(), view3D, sunDateTime.get());

    pathFlightPanel = new WinPathFlight(this);
    pathFlightPanel->hide();
    connect(pathFlightPanel, &WinPathFlight::sigClosed, this, &WinPyrel::slotPathFlightClosed);
    slideshowPanel = new WinDiashow(this);
    slideshowPanel->hide();
    connect(slideshowPanel, &WinDiashow::sigClosed, this, &WinPyrel::slotDiashowClosed);

    bookmarkEditor = new WinEditBookmarks(this, dialogFlags);
    bookmarkEditor->hide();
    connect(bookmarkEditor, &WinEditBookmarks::sigLookAtBookmark, this, &WinPyrel::slot_lookAtBookmark);

    // The same two conditions make slotPedalis2 return without doing anything, so the button is
    // disabled where it would have no effect.
    if (!TorvikFacade2::instance()->isAvailable() || product->ventoraLite())
        tb_transfer_torvik_rideatlas->setEnabled(false);
}

// Runs an action as if the user had chosen it: triggered is emitted, and a checkable action also
// changes its check mark. A null action is ignored.
void WinPyrel::trigger(QAction* action)
{
    if (action)
        action->activate(QAction::Trigger);
}

// Hands the child elements to the panels that own them. GPS, PDA and PATHS are optional. SEARCH is
// required: if it is missing or does not read, the result is false and PDA and PATHS are not
// reached, while GPS has already been applied.
bool WinPyrel::readWindowSettings(XML_File& settings)
{
    if (!settings.isValid())
        return false;
    // A GPS element that does not read leaves the models' defaults; the other panels still read.
    XML_File gps = settings.element(QStringLiteral("GPS"));
    if (gps.isValid())
        gpsWindow->readModelList(gps);
    XML_File search = settings.element(QStringLiteral("SEARCH"));
    if (!search.isValid() || !searchPanel2->readSettings(search))
        return false;
    XML_File pda = settings.element(QStringLiteral("PDA"));
    if (pda.isValid())
        mobileExportDialog->loadSettings(pda);
    XML_File paths = settings.element(QStringLiteral("PATHS"));
    if (paths.isValid())
        MagellanTransfer::instance()->readSettings(paths);
    return true;
}

// Writes the four elements that readWindowSettings looks up by name. A name changed here has to be
// changed there too, or the saved values are no longer found.
void WinPyrel::writeWindowSettings(XML_File& settings)
{
    XML_File gps = settings.addElement(QStringLiteral("GPS"));
    gpsWindow->writeModelList(gps);
    XML_File search = settings.addElement(QStringLiteral("SEARCH"));
    searchPanel2->writeSettings(search);
    XML_File pda = settings.addElement(QStringLiteral("PDA"));
    mobileExportDialog->saveSettings(pda);
    XML_File paths = settings.addElement(QStringLiteral("PATHS"));
    MagellanTransfer::instance()->writeSettings(paths);
}

void WinPyrel::restoreWindowSettings(XML_File& section)
{
    // The result is dropped on purpose of the signature: the caller gets no sign of a section that
    // did not read, and the panels keep what they had.
    readWindowSettings(section);
}

void WinPyrel::saveWindowSettings(XML_File& section)
{
    writeWindowSettings(section);
}

void WinPyrel::openFromCommandLine(const QString& fileName)
{
    // Without an object manager window the file name is dropped silently.
    if (objects)
        objects->openFile(fileName);
}

bool WinPyrel::isView3DShown() const
{
    // Both windows have to be shown. Qt also counts a window as visible when others cover it, so
    // true does not mean that the user can see the 3D view.
    return window3D->isVisible() && isVisible();
}

void WinPyrel::slotShowProjectProperties()
{
    ProjectManager* project = ProjectManager::instance();
    WinProjectPropertiesDialog dialog(this, dialogFlags);
    dialog.setDescription(project->description());
    dialog.setProjectName(project->projectName());
    dialog.setObjectCount(GeoObjectManager::instance()->objectCount());
    // The dialog works on copies of the description and name, and only accepting it writes them
    // back. Any other way of closing leaves the project unchanged. The object count is for display
    // and is not read back.
    if (promptExecDialog(&dialog) == QDialog::Accepted) {
        project->setDescription(dialog.description());
        project->setProjectName(dialog.projectName());
    }
}

void WinPyrel::slotBrowseProjects()
{
    // Each run lists the data folders anew: a region switched since shows up.
    if (const VersionControl* product = VersionControl::instance())
        projectChooser->setDataFolders(product->dataDirectory(), QStringList());
    projectChooser->browse();
}

void WinPyrel::slotOptions()
{
    optionsDialog->exec();
}

// The GPS window reports its own showing and closing here too: showing it again does nothing.
void WinPyrel::slotGPS(bool on)
{
    if (on) {
        gpsWindow->show();
    } else {
        gpsWindow->hide();
        // Going back to the first page on closing makes the next showing start there, not on the
        // page last used.
        gpsWindow->pageStack()->setCurrentIndex(0);
    }
    // Setting a mark that is already set emits no toggled signal, so the window's report of its
    // own showing or closing settles here instead of going round in circles.
    AGPS->setChecked(on);
}

// The lite edition starts its map export onto the linked device directly; the others choose the
// target first. The chooser
// reports its own showing here too: it opens on its start view once per showing.
void WinPyrel::slotMobile(bool on)
{
    if (!on)
        mobileSelect->hide();
    else if (VersionControl::instance()->ventoraLite())
        mobileExportDialog->startExport(ExportVantel, TargetActiveSync);
    else if (!mobileSelect->isVisible()) {
        mobileSelect->resetToStart();
        mobileSelect->show();
    }
    AMobile->setChecked(on);
}

void WinPyrel::setMobileChecked(bool checked)
{
    AMobile->setChecked(checked);
}

// The object manager window itself carries out these operations. The caller receives a borrowed
// pointer and must not delete it.
MobileTargetOperations* WinPyrel::mobileTargets()
{
    return objects;
}

// Before the GPS window exists the name is dropped and not remembered for later.
void WinPyrel::selectGpsDeviceType(const QString& displayName)
{
    if (gpsWindow)
        gpsWindow->selectModel(displayName);
}

void WinPyrel::slotAbout()
{
    aboutDialog->showAbout();
}

void WinPyrel::slotAssistant()
{
    if (!VersionControl::instance()->tutorialAssistant())
        return;
    const ConfigManager* config = ConfigManager::instance();
    // One configured language, or none, uses the plain tutorial folder. With two languages and the
    // code en the folder is tutorial/en.
    const QString folder = config->languageCount() < 2 ? QStringLiteral("tutorial")
                                                       : QStringLiteral("tutorial/") + config->languageCode();
    assistant->start(folder);
}

void WinPyrel::slotHideLightWin()
{
    // If the action was checked, this runs slotLightWinToggled, which hides the window as well.
    // The second hide does no harm, and a repeated call finds the action unchecked and emits
    // nothing more.
    window3D->ALight->setChecked(false);
    sunWindow->hide();
}

// Only switching off is handled here; switching on does not show the window from this slot.
void WinPyrel::slotLightWinToggled(bool on)
{
    if (!on)
        sunWindow->hide();
}

void WinPyrel::slotToolboxCurrentChanged(QWidget* page)
{
    // Bringing the object page to the front ends a routing in progress; other pages leave it
    // running.
    if (page == page_Objekte)
        routingPanel->slotEndRouting();
}

// Turns a click in the 3D view into a point for the listeners of sig3DPointPicked, but only while
// point picking is on. A click that hits nothing emits no signal.
void WinPyrel::slotGetPickedPoint3D(P2D position)
{
    if (!pointPicking)
        return;
    DispOpenGL* display = window3D->displayManager();
    if (!display)
        return;
    // OpenGL calls act on the current context, so the view's context is made current before the
    // pick. pickedPoint is read only after a successful pick.
    window3D->view()->makeCurrent();
    if (display->pick(position.x, position.y))
        emit sig3DPointPicked(display->pickedPoint());
}

// The counterpart of slotGetPickedPoint3D for selecting: it reports the drawable that was hit
// instead of the position, and has its own switch, selectionPicking.
void WinPyrel::slotGetSelectedDrawables3D(P2D position)
{
    if (!selectionPicking)
        return;
    DispOpenGL* display = window3D->displayManager();
    if (!display)
        return;
    window3D->view()->makeCurrent();
    // The geo objects' drawables take part in this pick only.
    GeoObjectManager* geoObjects = GeoObjectManager::instance();
    geoObjects->setPickable3D(true);
    DrawableObject* drawable = display->pick(position.x, position.y);
    // Has to follow the pick directly. Because it stands before the signal, a receiver that starts
    // another pick already finds the geo objects excluded again.
    geoObjects->setPickable3D(false);
    if (drawable)
        emit sigSelectedDrawables3D(drawable);
}

// Ribbon commands that hand over to the panels, the object manager and the line page.

void WinPyrel::slot_file_project_text()
{
    if (ribbonCommand(tb_file_project_text, 0))
        slotShowProjectProperties();
}

void WinPyrel::slot_file_collection_open()
{
    if (ribbonCommand(tb_file_collection_open, 0))
        slotBrowseProjects();
}

void WinPyrel::slot_file_formats_import()
{
    // Same action and same numbers as slot_transfer_files_import, so both buttons import alike;
    // the two export slots form such a pair too.
    if (ribbonCommand(tb_file_formats_import, 5, 0))
        trigger(objects->fileImportAction);
}

void WinPyrel::slot_file_formats_export()
{
    if (ribbonCommand(tb_file_formats_export, 5, 0))
        trigger(objects->fileExportAction);
}

void WinPyrel::slot_file_container_unpack()
{
    if (ribbonCommand(tb_file_container_unpack, 0))
        trigger(objects->datei_Projekt_Container_expand_Action);
}

void WinPyrel::slot_file_container_pack()
{
    if (ribbonCommand(tb_file_container_pack, 0))
        trigger(objects->datei_Projekt_Container_packing_Action);
}

void WinPyrel::slot_file_product_DVD()
{
    if (ribbonCommand(tb_file_product_DVD, 0))
        slotDVDaktualisieren();
}

void WinPyrel::slot_file_software_options()
{
    if (ribbonCommand(tb_file_software_options, 0))
        slotOptions();
}

void WinPyrel::slot_look_tour_flight()
{
    if (!ribbonCommand(tb_look_tour_flight, 1))
        return;
    // The button's check state, already changed by the click, says what is wanted: unchecked
    // closes the panel, checked opens it.
    if (!tb_look_tour_flight->isChecked()) {
        pathFlightPanel->hide();
        return;
    }
    // slot_look_map_switch changes from the current page to the other one, so the page is tested
    // first. Calling it with the 3D page already showing would lead away from it.
    if (!is3DPageCurrent())
        slot_look_map_switch();
    pathFlightPanel->showPanel();
}

void WinPyrel::slot_look_tour_dia()
{
    if (!ribbonCommand(tb_look_tour_dia, 1))
        return;
    // Works like the flight button but leaves the current page as it is.
    if (!tb_look_tour_dia->isChecked()) {
        slideshowPanel->hide();
        return;
    }
    slideshowPanel->showPanel();
}

void WinPyrel::slot_look_print_poster()
{
    if (ribbonCommand(tb_look_print_poster, 1))
        printPosterDialog->showDialog();
}

void WinPyrel::slot_create_object_routing()
{
    if (!ribbonCommand(tb_create_object_routing, 3))
        return;
    setCreateButtons(0);
    RedrawCounter& redraws = RedrawCounter::instance();
    // raise and lower bracket the creation of the route and must stay balanced. An early return
    // placed between them would leave the counter raised.
    redraws.raise();
    objects->slotAddRoutingPath();
    redraws.lower();
    updateCommandStates();
    // The side panel may be hidden, so it is opened before the routing page is brought to the
    // front. The test is needed because toggleSidePanel would close an open panel.
    if (!toolBox->isVisible())
        toggleSidePanel();
    toolBox->setCurrentWidget(page_Routing);
    // Routing continues on the 2D page, so a current 3D page is switched away.
    if (is3DPageCurrent())
        slot_look_map_switch();
}

void WinPyrel::slot_create_object_line()
{
    // Looks at the button's enabled state directly instead of asking ribbonCommand, and leaves
    // without touching any mode if it is disabled.
    if (!tb_create_object_line->isEnabled())
        return;
    setCreateButtons(0);
    // The tab is changed before the create action runs. slot_Ribbon_Changed resets the create
    // modes for any tab but 3, so a change to tab 4 that came afterwards would end the mode just
    // started.
    Ribbon->setCurrentIndex(4);
    trigger(objects->createLineAction);
    updateCommandStates();
    toolBox->setCurrentWidget(page_Objekte);
    if (is3DPageCurrent())
        slot_look_map_switch();
}

void WinPyrel::slot_create_object_polygon()
{
    if (!tb_create_object_polygon->isEnabled())
        return;
    setCreateButtons(0);
    // As for lines, the tab change has to come before the create action.
    Ribbon->setCurrentIndex(4);
    trigger(objects->createPolygonAction);
    updateCommandStates();
    toolBox->setCurrentWidget(page_Objekte);
    if (is3DPageCurrent())
        slot_look_map_switch();
}

void WinPyrel::slot_create_edit_undo()
{
    if (!ribbonCommand(tb_create_edit_undo, 3))
        return;
    trigger(undoAction);
    // An undo can change both the selection and whether another undo is possible, so the ribbon
    // states are computed again.
    updateCommandStates();
}

void WinPyrel::slot_create_edit_delete()
{
    if (!ribbonCommand(tb_create_edit_delete, 3))
        return;
    // The object manager's own action does the deleting, and the object page then comes forward to
    // show the result; duplicate and convert follow the same pattern.
    trigger(objects->editDeleteObjectAction);
    toolBox->setCurrentWidget(page_Objekte);
}

void WinPyrel::slot_create_edit_duplicate()
{
    if (!ribbonCommand(tb_create_edit_duplicate, 3))
        return;
    trigger(objects->editCopyObjectAction);
    toolBox->setCurrentWidget(page_Objekte);
}

void WinPyrel::slot_create_edit_convert()
{
    if (!ribbonCommand(tb_create_edit_convert, 3))
        return;
    trigger(objects->fileConvertPOIAction);
    toolBox->setCurrentWidget(page_Objekte);
}

void WinPyrel::slot_create_edit_zoom()
{
    if (!ribbonCommand(tb_create_edit_zoom, 3))
        return;
    // Each view has its own focus action, so the current page decides which one runs.
    trigger(is3DPageCurrent() ? objects->editFocus3DAction : objects->editFocus2DAction);
}

void WinPyrel::slot_create_special_circle()
{
    if (!ribbonCommand(tb_create_special_circle, 3))
        return;
    // Calls the object manager's slot directly, not through an action, so trigger with its null
    // test is not involved.
    objects->slotCircle();
    toolBox->setCurrentWidget(page_Objekte);
}

void WinPyrel::slot_create_special_poi()
{
    if (!ribbonCommand(tb_create_special_poi, 3))
        return;
    objects->slotAddBearing();
    toolBox->setCurrentWidget(page_Objekte);
}

void WinPyrel::slot_line_attributes_addPOI()
{
    // The line commands from here on work through the path page inside the property panel, so
    // propertyPanel must have been created.
    if (ribbonCommand(tb_line_attributes_addPOI, 4))
        propertyPanel->winPathProperties->slotTextAtPoint();
}

void WinPyrel::slot_line_edit_reduce()
{
    if (ribbonCommand(tb_line_edit_reduce, 4))
        propertyPanel->winPathProperties->slotSimplify();
}

void WinPyrel::slot_line_edit_filter()
{
    if (ribbonCommand(tb_line_edit_filter, 4))
        propertyPanel->winPathProperties->slotFilter();
}

void WinPyrel::slot_line_edit_delheights()
{
    if (ribbonCommand(tb_line_edit_delheights, 4))
        propertyPanel->winPathProperties->slotDelHeight();
}

void WinPyrel::slot_line_edit_raster()
{
    if (!ribbonCommand(tb_line_edit_raster, 4))
        return;
    propertyPanel->winPathProperties->slotRaster();
    // The 2D view is updated explicitly after the raster step; the other line edits here do
    // without this call.
    window2D->slotUpdate();
}

void WinPyrel::slot_line_analyse_edit()
{
    // Passes the check state on, so one button both shows and hides the point table.
    if (ribbonCommand(tb_line_analyse_edit, 4))
        propertyPanel->showPointTable(tb_line_analyse_edit->isChecked());
}

void WinPyrel::slot_transfer_mobile_devices()
{
    // Passes true regardless of the button's state: a further click does not close the chooser,
    // and slotMobile leaves a visible one as it is.
    if (ribbonCommand(tb_transfer_mobile_devices, 5))
        slotMobile(true);
}

void WinPyrel::slot_transfer_files_export()
{
    if (ribbonCommand(tb_transfer_files_export, 5, 0))
        trigger(objects->fileExportAction);
}

void WinPyrel::slot_transfer_files_import()
{
    if (ribbonCommand(tb_transfer_files_import, 5, 0))
        trigger(objects->fileImportAction);
}

void WinPyrel::slot_transfer_files_geopic()
{
    if (ribbonCommand(tb_transfer_files_geopic, 5))
        objects->slotImportGeoRef();
}

void WinPyrel::slot_transfer_import_georef()
{
    if (!ribbonCommand(tb_transfer_import_georef, 5))
        return;
    const PathEditLogic* logic = PathEditLogic::instance();
    // Geotagging needs a current line. Without one, or without the path logic, the click has no
    // effect and no message appears.
    if (logic && logic->isLineCurrent())
        propertyPanel->winPathProperties->slotGeotagging();
}

void WinPyrel::slot_transfer_online_locr()
{
    if (ribbonCommand(tb_transfer_online_locr, 5))
        objects->slotShowLocr();
}

void WinPyrel::slot_transfer_torvik_rideatlas()
{
    // slotPedalis2 checks availability and compatibility itself, so the ribbon test does not
    // replace those checks.
    if (ribbonCommand(tb_transfer_torvik_rideatlas, 5))
        slotPedalis2();
}

void WinPyrel::slot_help_software_content()
{
    if (ribbonCommand(tb_help_software_content, 6))
        slotHelp();
}

void WinPyrel::slot_help_software_assist()
{
    if (!ribbonCommand(tb_help_software_assist, 6))
        return;
    // Unchecking hides the assistant. Checking goes through slotAssistant, which returns without
    // starting anything when the product has no tutorial assistant.
    if (tb_help_software_assist->isChecked())
        slotAssistant();
    else
        assistant->hide();
}

void WinPyrel::slot_help_map_legend()
{
    if (ribbonCommand(tb_help_map_legend, 6))
        slotLegend();
}

void WinPyrel::slot_help_product_info()
{
    if (ribbonCommand(tb_help_product_info, 6))
        slotHelpProduct();
}

void WinPyrel::slot_help_online_download()
{
    // slotDownload asks the product for its link at each click, so no address is kept here.
    if (ribbonCommand(tb_help_online_download, 6))
        slotDownload();
}
