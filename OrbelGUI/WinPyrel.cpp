/*
 * Builds the main window and ties its parts together: the form, the 2D and 3D views, the side
 * panels, the menus, the ribbon and the undo stack. The constructor does this in a fixed order,
 * because later connections use the views and panels made earlier, and it registers the window as
 * settings owner and service provider at the end. After that, control runs mostly through signals:
 * picks and product switches go out to views and panels, and their update signals come back as
 * redraws. Applying options and connecting the product switch are separate steps that need the
 * finished window. The destructor withdraws the global registrations before the child widgets are
 * destroyed.
 */
#include "OrbelGUI/WinPyrel.h"

#include "OrbelGUI/mainwindow/GUI_OrbelTables.h"
#include "OrbelGUI/mainwindow/KtButton.h"
#include "OrbelGUI/mainwindow/KtGroup.h"
#include "OrbelGUI/mainwindow/KtRibbon.h"
#include "OrbelGUI/mainwindow/KtTabWidget.h"
#include "OrbelGUI/mainwindow/Link2ToggleAction.h"
#include "OrbelGUI/mainwindow/OpenEditorCommit.h"
#include "OrbelGUI/mainwindow/OrbelResources.h"
#include "OrbelGUI/mainwindow/RibbonKeysInFields.h"
#include "OrbelGUI/mainwindow/WinAssistant.h"
#include "OrbelGUI/mainwindow/WinDiashow.h"
#include "OrbelGUI/mainwindow/WinEditBookmarks.h"
#include "OrbelGUI/mainwindow/WinRouting.h"
#include "OrbelGUI/mainwindow/WinSearchV5.h"
#include "OrbelGUI/mainwindow/WinSelectProjectFile.h"
#include "OrbelGUI/mainwindow/WinUpdater.h"
#include "OrbelGUI/objectmanager/ObjectListView.h"
#include "OrbelGUI/objectmanager/WinObject.h"
#include "OrbelGUI/pathtools/PathEditLogic.h"
#include "OrbelGUI/pathtools/PhotoImageViewer.h"
#include "OrbelGUI/pathtools/WinPathPointEdit.h"
#include "OrbelGUI/pathtools/WinPathProperties.h"
#include "OrbelGUI/printing/WPrintPath.h"
#include "OrbelGUI/printing/WPrintPoster.h"
#include "OrbelGUI/printing/WinOptions.h"
#include "OrbelGUI/printing/WinVectorSelector.h"
#include "OrbelGUI/properties/WinAnnotationsProperties.h"
#include "OrbelGUI/properties/WinMarkerProperties.h"
#include "OrbelGUI/properties/WinObjectProperties.h"
#include "OrbelGUI/properties/WinPOIListProperties.h"
#include "OrbelGUI/properties/WinPathListProperties.h"
#include "OrbelGUI/properties/WinPicPoiProperties.h"
#include "OrbelGUI/properties/WinPolygonProperties.h"
#include "OrbelGUI/properties/WinRoutingPathProperties.h"
#include "OrbelGUI/properties/WinTextPoiProperties.h"
#include "app/KtApplication.h"
#include "app/ShellUtilities.h"
#include "app/VersionControl.h"
#include "app/WinAbout.h"
#include "app/config/ConfigManager.h"
#include "devices/TorvikFacade2.h"
#include "devices/WinGPS_Assistent.h"
#include "engine3d/core/Camera.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/sunlight/WSunlight.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/KtGeoObject.h"
#include "geoobjects/QtUndoStack.h"
#include "geoobjects/poi/POI.h"
#include "mapdata/manager/FeatureManager.h"
#include "mobileexport/WinMobileSelect.h"
#include "searchrouting/windows/WinSearchV2.h"
#include "views/Viewer2D.h"
#include "views/WMinCamera.h"
#include "views/WVentora.h"
#include "views/Win2D.h"
#include "views/Win3D.h"
#include "views/Win3DDummy.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QUndoStack>

namespace {

// Set in the constructor and cleared in the destructor, so mainWindow() returns null before and
// after the window's lifetime.
WinPyrel* theMainWindow = nullptr;

// Builds a cursor from two one-bit pictures in the resources. Picture and mask must have the same
// size, and the hot spot is the pixel 13, 13 counted from the top left corner.
QCursor bitmapCursor(const char* picture, const char* mask)
{
    const QString folder = QStringLiteral(":/Orbel_Icons/Orbel_Icons/");
    return QCursor(QBitmap(folder + QLatin1String(picture)), QBitmap(folder + QLatin1String(mask)), 13, 13);
}

} // namespace

WinPyrel::WinPyrel(const QString& productName, const char* configFile, const char* dataPathPrefix, QWidget* parent,
    const char* name, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , titlePrefix(productName)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    // Resources come first because the form, the cursors and the style sheet are read through
    // paths that start with ":/".
    registerOrbelResources();
    // A click on a photo of the 2D view's photo layer opens the image viewer.
    installPhotoImageViewer();
    setupUi(this);
    new RibbonKeysInFields(this);
    connectActions();
    // From here on mainWindow() returns this window, although its views and panels are still to be
    // made. Code called during the rest of the constructor must not count on them.
    theMainWindow = this;
    const VersionControl* product = VersionControl::instance();

    // The online update needs the product's update definition.
    if (product->updateDefinition().isEmpty())
        SupportUpdateAction->setVisible(false);
    else
        updater = new WinUpdater(this);

    // Null pointers become empty strings here, so both 3D branches below can pass the values on
    // without a check.
    const QString settingsFile = QString::fromLocal8Bit(configFile ? configFile : "");
    const QString dataFolder = QString::fromLocal8Bit(dataPathPrefix ? dataPathPrefix : "");
    // Both branches leave window3D set. The connections further down, and methods such as
    // applyOptions(), rely on this and use it without a null check.
    if (product->mode3D()) {
        window3D = new Win3D(settingsFile, dataFolder, Fenster3D, "Win3D", Qt::Widget);
        placeOnPage(Fenster3D, window3D);
        A3D->setChecked(false);
    } else {
        // The 3D window exists all the same (the program reaches the 3D view through it), hidden,
        // and owned by this window; the placeholder stands on the 3D page in its place.
        window3D = new Win3D(settingsFile, dataFolder, this, nullptr, Qt::Widget);
        // takeBackWindow3D() reads this flag to decide whether the placeholder or the real 3D
        // window belongs on the page.
        window3D->replacedByPlaceholder = true;
        window3D->hide();
        placeholder3D = new Win3DDummy(Fenster3D, "Win3D", Qt::Widget);
        placeOnPage(Fenster3D, placeholder3D);
        A3D->setChecked(true);
    }

    window2D = new Win2D(Fenster2D);
    // Plain widget flags let the window sit inside the page instead of standing on its own.
    // Changing flags hides a widget in Qt, and placeOnPage() shows it again.
    window2D->setWindowFlags(Qt::Widget);
    placeOnPage(Fenster2D, window2D);
    A2D->setChecked(true);
    // The pick results of both views, whether or not the 3D view is shown.
    connect(window3D->view(), &WVentora::sig3DPointPicked, this, &WinPyrel::slotGetPickedPoint3D);
    connect(window3D->view(), &WVentora::sigGetSelectedDrawable3D, this, &WinPyrel::slotGetSelectedDrawables3D);
    connect(this, &WinPyrel::sigSelectedDrawables3D, window3D->view(), &WVentora::slotGetSelectedDrawable3D);
    connect(window2D, &Win2D::sig2DPointPicked, this, &WinPyrel::slotGetPickedPoint2D);
    connect(window2D, &Win2D::sigGetSelectedDrawables2D, this, &WinPyrel::slotGetSelectedDrawables2D);
    connect(this, &WinPyrel::sigSelectedDrawables2D, window2D, &Win2D::slotGetSelectedDrawables2D);

    // The training-software link drives the views; without it its command is hidden.
    TorvikFacade2* training = TorvikFacade2::instance();
    // The application and the windows are handed over before the library is loaded, and
    // isAvailable() is asked only afterwards, when the outcome of loading is known.
    training->setApplication(QCoreApplication::instance());
    training->setWindows(window2D, window3D, this);
    training->loadTrainingDll(1);
    if (!training->isAvailable())
        ActionPedalis2->setVisible(false);
    TamselFAQAction->setVisible(false);

    // The panel pointers used from here on, such as objects, routingPanel, propertyPanel and
    // slideshowPanel, must be set when this returns. Connections to them cannot move above this
    // call.
    createPanels(productName);

    // The menu has to exist before the project commands, which receive the pointer. It is still
    // empty; connectMenus() adds its first entries.
    recentProjectMenu = new QMenu(this);
    projectCommands
        = std::make_unique<ProjectCommands>(this, this, titlePrefix, loadAddProject_Action, recentProjectMenu);
    // Adding a project needs one to add to, so the action is enabled once an empty project has
    // been created.
    if (projectCommands->newProject())
        loadAddProject_Action->setEnabled(true);

    // Undo, also by Ctrl+Z wherever the focus is in the window.
    QtUndoStack* undo = QtUndoStack::instance(1);
    // The limit bounds the memory held by old steps: with 25 kept, the 26th pushes out the oldest.
    undo->setUndoLimit(25);
    undoAction = undo->createUndoAction(this);
    undoAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    // The undo of a big step (an import or a delete of 10^5 objects) takes a second or more: the action
    // undoes under the wait cursor instead of through the stack's own connection.
    disconnect(undoAction, SIGNAL(triggered()), undo->undoStack(), SLOT(undo()));
    // The wait cursor is tied to the scope of the lambda, so it ends when undo() returns or
    // throws. Without the disconnect above, one press would undo two steps.
    connect(undoAction, &QAction::triggered, this, [undo] {
        WaitCursorScope wait;
        undo->undo();
    });
    // An action's shortcut works only when the action belongs to a widget; adding it to the window
    // makes the key work without a menu entry.
    addAction(undoAction);
    // The key is the undo action's alone. The ribbon's undo button shows it and runs the same undo,
    // but with a second owner Qt hands the presses of the key to the two in turn, and the action's
    // turns do nothing.
    if (QShortcut* key = tb_create_edit_undo->keyShortcut())
        key->setEnabled(false);
    // Ctrl+Z runs the action, not the ribbon's command: the buttons follow the stack themselves, so
    // that "Rückgängig" is disabled as soon as nothing is left to undo.
    connect(undo->undoStack(), &QUndoStack::canUndoChanged, this, [this] { updateCommandStates(); });

    aboutDialog = new WinAbout(this);
    aboutDialog->setWindowIcon(windowIcon());

    // The object panel announces the active path once, and both views follow it. Neither view
    // needs to know the other.
    connect(objects, &WinObject::sigPathActive, window3D, &Win3D::slotPathActive);
    connect(objects, &WinObject::sigPathActive, window2D, &Win2D::slotPathActive);
    // A point moved in the map may be an object or part of a route, so both the object panel and
    // the routing panel are told.
    connect(window2D, &Win2D::sigPoiPositionChanged, objects, &WinObject::slotPoiPositionChanged);
    connect(window2D, &Win2D::sigPoiPositionChanged, routingPanel, &WinRouting::slotPoiPositionChanged);
    connect(propertyPanel->winPathProperties, &WinPathProperties::sigNumWaypointsChanged, slideshowPanel,
        &WinDiashow::slotPathListChanged);
    // The line page: map picks, redraws, and its point table's settings and closing.
    WinPathProperties* linePage = propertyPanel->winPathProperties;
    // The page gets the window's own pick signal rather than the view's, so a pick passes through
    // slotGetPickedPoint2D() first.
    connect(this, &WinPyrel::sig2DPointPicked, linePage, &WinPathProperties::slotProcess2DPickPoint);
    connect(linePage, &WinPathProperties::sigUpdate, this, &WinPyrel::slotUpdate2D);
    connect(linePage, &WinPathProperties::sigUpdate, this, &WinPyrel::slotUpdate3D);
    connect(this, &WinPyrel::sigApplyOptions, linePage->pointEditor, &WinPathPointEdit::slotOptionsChanged);
    connect(linePage->pointEditor, &WinPathPointEdit::sigWidgetClosed, this, &WinPyrel::slot_PathEdit_closed);
    connect(linePage->pointEditor, &WinPathPointEdit::sigUpdateView, this, &WinPyrel::slotUpdate2D);
    connect(linePage->pointEditor, &WinPathPointEdit::sigUpdateView, this, &WinPyrel::slotUpdate3D);
    // A change made on the page is reported to the tree, so that the row of the object can follow.
    connect(linePage, &WinPathProperties::sigObjectChanged, objects->objectTree, &ObjectListView::slotObjectChanged);
    connect(linePage, &WinPathProperties::sigResetPickMode, objects, &WinObject::slotDisableButtons);
    connect(propertyPanel->winRoutingPathProperties, &WinRoutingPathProperties::sigNumWaypointsChanged, slideshowPanel,
        &WinDiashow::slotPathListChanged);
    connectPropertyPages();
    // The slideshow panel hears of a path about to be deleted, so it can let go of it while the
    // object still exists.
    connect(
        GeoObjectManager::instance(), &GeoObjectManager::sigDeletingPath, slideshowPanel, &WinDiashow::slotPathDeleted);
    connect(window3D, &Win3D::sigElevationChanged, objects, &WinObject::slotElevationChanged);
    connect(window3D->view(), &WVentora::sigRotDecl, cameraDialog, &WMinCamera::slotRotDecl);
    connect(window2D, &Win2D::sigActButtonPressed, objects, &WinObject::slotResetSubWindowPicking);
    connect(objects->actionObjekteigenschaften, &QAction::triggered, this, &WinPyrel::slotObjectProperties);
    connect(this, &WinPyrel::sig2DPointPicked, objects, &WinObject::slotProcess2DPickPoint);
    connect(this, &WinPyrel::sig3DPointPicked, objects, &WinObject::slotProcess3DPickPoint);
    connect(propertyPanel->winPathProperties, &WinPathProperties::sigNumWaypointsChanged, objects,
        &WinObject::slotNumWaypointsChanged);
    // The medium signals exist only in KtApplication. Under another application class the cast
    // gives null, and inserted or removed media go unnoticed here.
    if (auto* app = qobject_cast<KtApplication*>(QCoreApplication::instance())) {
        connect(app, &KtApplication::sigMediumRemoved, this, &WinPyrel::slotMediumRemoved);
        connect(app, &KtApplication::sigMediumInserted, this, &WinPyrel::slotMediumInserted);
    }
    // Routing is ended before the product changes. Qt runs direct slots in the order of
    // connection, so this comes ahead of the routing panel's slotPreSwitchProduct(), which
    // connectProductSwitch() adds later.
    connect(VersionControl::instance(), &VersionControl::sigPreSwitchProduct, routingPanel,
        &WinRouting::slotClickedEndRouting);
    connect(PathEditLogic::instance(), &PathEditLogic::signalUpdate, window2D, &Win2D::slotPathLogicUpdate);
    connect(GeoObjectManager::instance(), &GeoObjectManager::sigDeletingGeoObj, window2D, &Win2D::slotObjectDeleted);

    AHelpProduct->setVisible(!product->productHelpFile().isEmpty());
    statusBar()->hide();
    // This must precede connectMenus(), which hangs productMenu on the ribbon button.
    createProductMenu();

    // The ribbon's style sheet; without it the ribbon keeps the default style.
    QFile style(QStringLiteral(":/Zenova_Styles/style.css"));
    if (style.open(QIODevice::ReadOnly | QIODevice::Text))
        Ribbon->setStyleSheet(QString::fromUtf8(style.readAll()));
    // The ribbon keeps its height: the form's minimum (120) lets the window's layout squeeze it below
    // what its tabs, buttons and group titles take (with the style sheet), so that the group titles
    // ran over the labels whenever a side panel asked for more height.
    Ribbon->ensurePolished();
    // The style sheet counts in the size hint only after polishing. With the form's 120 and a hint
    // of 134 the minimum becomes 134, while a hint of 110 leaves it at 120.
    Ribbon->setMinimumHeight(std::max(Ribbon->minimumHeight(), Ribbon->sizeHint().height()));

    ASmartmap->setVisible(false);
    ACopyShortcut->setVisible(false);

    // The ribbon's view buttons follow the page shown.
    if (widgetStack->currentIndex() == 1)
        slot_look_map_switch();
    createLinks();
    // The result is the number of ribbon buttons that were connected, not the number of rows in
    // the table.
    ribbonConnections = connectRibbon();
    connectMenus();
    connectViewModes();
    // Called after the ribbon and menus are connected, so that the buttons start in states that
    // match the current project and undo stack.
    updateCommandStates();
    connect(recentProjectMenu, &QMenu::triggered, this, &WinPyrel::slotMenuTriggered);
    connect(GeoObjectManager::instance(), &GeoObjectManager::sigPathPointChanged, this, &WinPyrel::slotPointChanged);
    // The list is rebuilt only now because connectMenus() has to put the entry for an empty
    // project into the menu and hand it to the project commands first.
    projectCommands->rebuildRecentProjects();
    groupBox_help_debug->hide();
    groupBox_help_debug->setEnabled(false);

    projectChooser = new WinSelectProjectFile(this);
    // The chooser gets a function instead of the window's type. The lambda holds this window's
    // pointer, and the chooser is created with the window as its parent.
    projectChooser->setProjectLoader([this](const QString& file) { return loadProject(file); });
    propertyPanel->showPage(ObjectPropertyPages::NoObject);

    // Registered near the end, so that whoever calls back through these two globals finds the
    // panels and menus in place. The destructor takes both back.
    ConfigManager::instance()->setWindowSettingsOwner(this);
    setMainWindowServices(this);
    // The tutorial at start, once the window is complete.
    if (ConfigManager::instance()->showTutorialOnStart)
        slotAssistant();
}

WinPyrel::~WinPyrel()
{
    delete searchMarker; // out of both scenes before the views go
    searchMarker = nullptr;
    // The global is cleared only if it still points here, so destroying this window cannot
    // unregister another one made later. The services below are treated the same way.
    if (theMainWindow == this)
        theMainWindow = nullptr;
    if (mainWindowServices() == this)
        setMainWindowServices(nullptr);
    GeoObjectManager* geoObjects = GeoObjectManager::instance();
    // Child widgets are deleted by the QWidget base after this body, so window3D is still alive
    // here. The object manager must drop the display manager now, before it goes with the 3D
    // window, but only if it is the one in use.
    if (window3D && geoObjects->dispManager3D() == window3D->displayManager())
        geoObjects->setDispManager3D(nullptr);
    ConfigManager::instance()->setWindowSettingsOwner(nullptr);
}

// Fills a page of the form with one widget, without margins. The page must have no layout yet,
// since Qt does not install a second one; a page in use has to lose its old layout first.
void WinPyrel::placeOnPage(QWidget* page, QWidget* child)
{
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    child->setParent(page);
    child->move(0, 0);
    layout->addWidget(child);
    // Changing the parent hides a widget in Qt, so it has to be shown explicitly even if it was
    // visible before.
    child->show();
}

void WinPyrel::takeBackWindow2D()
{
    // Deleting the layout leaves the page's widgets alone and only makes room for the new layout
    // that placeOnPage() installs.
    delete Fenster2D->layout();
    placeOnPage(Fenster2D, window2D);
}

void WinPyrel::takeBackWindow3D()
{
    delete Fenster3D->layout();
    // The casts give both branches the common type QWidget*, which the conditional operator needs
    // because the two window classes differ.
    placeOnPage(Fenster3D,
        window3D->replacedByPlaceholder ? static_cast<QWidget*>(placeholder3D) : static_cast<QWidget*>(window3D));
}

WinPyrel* WinPyrel::mainWindow()
{
    return theMainWindow;
}

// Runs right after setupUi(), before views and panels exist. The connections therefore go only to
// slots of this window, which is complete enough to be a receiver.
void WinPyrel::connectActions()
{
    const Product* product = VersionControl::instance();
    // Actions of a condition that does not hold are hidden and disabled.
    auto unless = [](bool condition, QAction* action) {
        // The condition is also returned, so the caller connects the action only when it holds.
        // With ventoraLite() true, for instance, AMobile is hidden, disabled and left unconnected.
        if (!condition) {
            action->setVisible(false);
            action->setEnabled(false);
        }
        return condition;
    };
    // In the order of the form's actions; triggered() stands for the designed activated().
    auto plain = [this](QAction* action, void (WinPyrel::*slot)()) {
        // The lambda takes no argument and so drops the checked state that triggered() carries.
        // Slots that work with that state are connected directly instead.
        connect(action, &QAction::triggered, this, [this, slot]() { (this->*slot)(); });
    };
    plain(AHelp, &WinPyrel::slotHelp);
    // Connected directly, so the slot can receive the action's new checked state. This is how the
    // switching of the 2D and 3D views differs from the plain commands.
    connect(A2D, &QAction::triggered, this, &WinPyrel::slot2D);
    connect(A3D, &QAction::triggered, this, &WinPyrel::slot3D);
    plain(AAbout, &WinPyrel::slotAbout);
    connect(AGPS, &QAction::triggered, this, &WinPyrel::slotGPS);
    if (unless(!product->ventoraLite(), AMobile))
        connect(AMobile, &QAction::triggered, this, &WinPyrel::slotMobile);
    plain(AHelpSearch, &WinPyrel::slotHelpSearch);
    plain(ALoadWins, &WinPyrel::slotLoadWins);
    plain(ANormWins, &WinPyrel::slotNormWins);
    plain(AOptions, &WinPyrel::slotOptions);
    plain(ASaveWins, &WinPyrel::slotSaveWins);
    connect(ASearch, &QAction::triggered, this, &WinPyrel::slotSearch);
    connect(AObject, &QAction::triggered, this, &WinPyrel::slotObjects);
    connect(ASmartmap, &QAction::triggered, this, &WinPyrel::slotSmartmap);
    plain(loadProject_Action, &WinPyrel::slotLoadProject);
    plain(saveProject_Action, &WinPyrel::slotSaveProject);
    plain(saveProjectAs_Action, &WinPyrel::slotSaveAs);
    if (unless(product->readDataFromDVD(), actionDVD_aktualisieren))
        plain(actionDVD_aktualisieren, &WinPyrel::slotDVDaktualisieren);
    plain(closeProject_Action, &WinPyrel::slotCloseProject);
    plain(loadAddProject_Action, &WinPyrel::slotAddProject);
    plain(newProject_Action, &WinPyrel::slotNewProject);
    plain(fileExitAction, &WinPyrel::slotExit);
    plain(LegendeAction, &WinPyrel::slotLegend);
    connect(AMinCamera, &QAction::triggered, this, &WinPyrel::slotCamWin);
    plain(AHelpProduct, &WinPyrel::slotHelpProduct);
    if (unless(!product->ventoraLite(), SupportUpdateAction))
        plain(SupportUpdateAction, &WinPyrel::slotSupportUpdate);
    plain(DownloadseiteAction, &WinPyrel::slotDownload);
    if (unless(!product->ventoraLite(), Internet_TourenportalAction))
        plain(Internet_TourenportalAction, &WinPyrel::slotTourenportal);
    plain(ActionTorvikCadenzo, &WinPyrel::slotCadenzo);
    plain(ActionPedalis2, &WinPyrel::slotPedalis2);
    connect(AVector, &QAction::triggered, this, &WinPyrel::slotVector);
    plain(TamselFAQAction, &WinPyrel::slotQvistaFAQ);
    plain(extrasTamselInternetAction, &WinPyrel::slotTamselInternet);
    plain(extrasQvistaUpdateAction, &WinPyrel::slotUpdateQvista);
    connect(actionObjekteigenschaften, &QAction::triggered, this, &WinPyrel::slotObjectProperties);
    plain(actionProjectProperties, &WinPyrel::slotShowProjectProperties);
    if (unless(product->hasRecommendedTours(), actionBrowseProjects))
        plain(actionBrowseProjects, &WinPyrel::slotBrowseProjects);
    connect(actionRouting, &QAction::triggered, this, &WinPyrel::slotRouting);
    if (unless(product->tutorialAssistant(), actionAssistent))
        plain(actionAssistent, &WinPyrel::slotAssistant);
    plain(ACopyShortcut, &WinPyrel::copyCode);
}

// Builds the menu for switching between products, one checkable entry per product. The menu has no
// parent widget and is owned by ownedProductMenu; productMenu is the plain pointer used elsewhere.
void WinPyrel::createProductMenu()
{
    VersionControl* products = VersionControl::instance();
    productCount = products->productCount();
    ownedProductMenu = std::make_unique<QMenu>();
    productMenu = ownedProductMenu.get();
    // With fewer than two products there is nothing to switch, so the button is disabled. The
    // empty menu still exists, and connectMenus() can attach it without a check.
    if (productCount < 2) {
        tb_file_product_switch->setEnabled(false);
        return;
    }
    for (int i = 0; i < productCount; ++i) {
        QAction* action = productMenu->addAction(products->productName(i));
        action->setCheckable(true);
        action->setChecked(i == products->currentProductIndex());
        // Actions are stored in product order, so the entry at position i belongs to product i.
        // The same index decides above which entry starts checked.
        productActions.push_back(action);
    }
    connect(productMenu, &QMenu::triggered, this, &WinPyrel::slotSelectProduct);
}

void WinPyrel::connectMenus()
{
    // The starting tab and page are chosen before the currentChanged signals are connected below,
    // so setting them does not run slot_Ribbon_Changed() or slotToolboxCurrentChanged().
    Ribbon->setCurrentIndex(1);
    toolBox->setCurrentWidget(page_Objekte);

    QAction* newEmpty = new QAction(QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/neues_projekt.png")),
        tr("Neues / leeres Projekt"), recentProjectMenu);
    recentProjectMenu->addAction(newEmpty);
    recentProjectMenu->addSeparator();
    // The project commands need to know this entry because they share the menu with it: the recent
    // projects are listed in the same menu.
    projectCommands->setNewEmptyProjectAction(newEmpty);
    tb_file_project_last->setMenu(recentProjectMenu);
    // With an instant popup a press on the button opens the menu at once. The choice then arrives
    // through the menu's triggered signal, not through a click.
    tb_file_project_last->setPopupMode(QToolButton::InstantPopup);

    mapSelectMenu = new QMenu(this);
    tb_look_map_select->setMenu(mapSelectMenu);
    tb_look_map_select->setPopupMode(QToolButton::InstantPopup);

    bookmarks = new BookmarkMenu(this, this);
    tb_orient_place_bookmarks->setMenu(bookmarks->menu());
    tb_orient_place_bookmarks->setPopupMode(QToolButton::InstantPopup);

    tb_help_debug_menu->setMenu(new QMenu(this));
    tb_file_product_switch->setMenu(productMenu);
    tb_file_product_switch->setPopupMode(QToolButton::InstantPopup);

    // Both cursors are made once and kept, so the button can change between them without loading
    // the pictures again. It starts with the one for folding.
    foldCursor = std::make_unique<QCursor>(bitmapCursor("CursorRechts.png", "CursorRechtsMaske.png"));
    unfoldCursor = std::make_unique<QCursor>(bitmapCursor("CursorLinks.png", "CursorLinksMaske.png"));
    resizeTools->setCursor(*foldCursor);

    // The signal carries an index, while the slot works with the page. When the last tab is
    // removed Qt sends -1, and the slot then gets a null page.
    connect(toolBox, &QTabWidget::currentChanged, this,
        [this](int index) { slotToolboxCurrentChanged(toolBox->widget(index)); });
    connect(resizeTools, &QPushButton::clicked, this, &WinPyrel::slot_Scaler);
    connect(assistant, &WinAssistant::sigClosed, this, &WinPyrel::slot_Assistent_closed);
    connect(Ribbon, &QTabWidget::currentChanged, this, &WinPyrel::slot_Ribbon_Changed);
    // The same signal is also connected to slotPointChanged() in the constructor, so one changed
    // path point runs two different slots of this window.
    connect(
        GeoObjectManager::instance(), &GeoObjectManager::sigPathPointChanged, this, &WinPyrel::slot_PathPointChanged);
    // Connected to the menu rather than to its entries, so rebuildMapMenu() can replace the
    // entries without connecting anything anew.
    connect(mapSelectMenu, &QMenu::triggered, this, &WinPyrel::slot_Map_Selected);
    objects->usePointDigiModusAction->setChecked(true);
    rebuildMapMenu();

    const ConfigManager* config = ConfigManager::instance();
    // Any value other than 0 counts as on. Setting the check mark in code does not emit clicked(),
    // the signal used by connectRibbon(), so no command runs here.
    tb_look_scale_grid->setChecked(config->map2DGrid != 0);
    tb_look_scale_scalebar->setChecked(config->map2DMassstab != 0);
    Ribbon->tabBar()->setObjectName(QStringLiteral("RibbonTabBar"));
    groupBox_file_container->hide();
}

// Connects the ribbon buttons to slots of this window by name, using the form's table. A new
// button needs a row there and a slot of the matching name without parameters. Returns how many
// connections were made.
int WinPyrel::connectRibbon()
{
    int made = 0;
    for (std::size_t i = 0; i < orbelform::buttonCount; ++i) {
        const orbelform::ButtonRow& row = orbelform::buttons[i];
        if (!row.slot)
            continue;
        const QByteArray slot = QByteArray(row.slot) + "()";
        // The slot must be known to Qt's meta-object under exactly this signature. A name in the
        // table without such a slot is skipped quietly, and its button does nothing.
        if (metaObject()->indexOfSlot(slot.constData()) < 0)
            continue;
        // Builds at run time the text that the SLOT macro would give: the code digit, then the
        // signature. For "slot_help_product_about" that is "1slot_help_product_about()".
        const QByteArray member = QByteArray::number(QSLOT_CODE) + slot;
        if (connect(this->*row.member, SIGNAL(clicked()), this, member.constData()))
            ++made;
    }
    return made;
}

void WinPyrel::setIcons(const QPixmap& logo)
{
    // A null picture leaves all icons as they are, including the fixed ones below that do not
    // depend on the logo.
    if (logo.isNull())
        return;
    setWindowIcon(QIcon(logo));
    aboutDialog->setWindowIcon(QIcon(logo));
    bookmarkEditor->setWindowIcon(QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/editBookmark.png")));
    sunWindow->setWindowIcon(QIcon(QStringLiteral(":/Zenova_Icons/ZenovaGUI/Icon/beleuchtung_32.png")));
    linePrinter->setWindowIcon(QIcon(QStringLiteral(":/Zenova_Icons/ZenovaGUI/Icon/drucken_linie_32.png")));
    printPosterDialog->setWindowIcon(QIcon(QStringLiteral(":/Zenova_Icons/ZenovaGUI/Icon/drucken_poster_32.png")));
    gpsWindow->setWindowIcon(QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/GPS.png")));
    mobileSelect->setWindowIcon(QIcon(QStringLiteral(":/Zenova_Icons/ZenovaGUI/Icon/assistent_starten_32.png")));
    cameraDialog->setWindowIcon(QIcon(logo));
    assistant->setWindowIcon(QIcon(logo));
}

// Brings the views, the options dialog and the vector selection in line with the stored settings.
// It expects the finished window, as none of the pointers is checked.
void WinPyrel::applyOptions()
{
    window3D->slotApplyOptions();
    window2D->slotApplyOptions();
    optionsDialog->syncCoordSystem();
    optionsDialog->syncCoordSubSystem();
    vectorSelector->restoreState(ConfigManager::instance()->vectorSettings());
    // The stored selection has to be restored before it is applied; the other way round the
    // previous selection would take effect.
    vectorSelector->applyAll();
    // The setting is a percentage and the height scale a factor: 150 becomes 1.5. Dividing by
    // 100.0 rather than 100 keeps the fraction.
    if (VersionControl::instance()->hasFeatures())
        FeatureManager::instance()->setHeightScale(ConfigManager::instance()->scaleZ / 100.0);
    // Sent last, so that listeners such as the point tables of the line pages find the views
    // already changed.
    emit sigApplyOptions();
}

// Connects views and panels to the product switch. Call it once per VersionControl, because a
// second call would double each connection and run every slot twice per switch.
void WinPyrel::connectProductSwitch(VersionControl* versionControl)
{
    connect(versionControl, &VersionControl::sigSwitchProduct, window2D, &Win2D::slotSwitchProduct);
    connect(versionControl, &VersionControl::sigPreSwitchProduct, window2D, &Win2D::slotPreSwitchProduct);
    connect(versionControl, &VersionControl::sigSwitchProduct, window3D, &Win3D::slotSwitchProduct);
    connect(versionControl, &VersionControl::sigPreSwitchProduct, window3D, &Win3D::slotPreSwitchProduct);
    // Direct slots run in the order of these lines: both views have switched before this window
    // reacts, and the routing, search and vector panels follow after it.
    connect(versionControl, &VersionControl::sigSwitchProduct, this, &WinPyrel::slotSwitchProduct);
    connect(versionControl, &VersionControl::sigPreSwitchProduct, routingPanel, &WinRouting::slotPreSwitchProduct);
    connect(versionControl, &VersionControl::sigSwitchProduct, routingPanel, &WinRouting::slotSwitchProduct);
    connect(versionControl, &VersionControl::sigSwitchProduct, searchPanel2, &WinSearchV2::slotSwitchProduct);
    connect(versionControl, &VersionControl::sigSwitchProduct, searchPanel5, &WinSearchV5::slotSwitchProduct);
    connect(versionControl, &VersionControl::sigSwitchProduct, vectorSelector, &WinVectorSelector::slotSwitchProduct);
    // The dialog gets a function for forgetting the project folder and so needs no access to the
    // project commands. The lambda reads projectCommands when called, not now.
    optionsDialog->setProjectFolderReset([this] { projectCommands->forgetProjectFolder(); });
    actionAutomatische_Fensteranordnung->setChecked(ConfigManager::instance()->autoArrange);
}

// True means that the file was handed to the object panel, not that the import succeeded. False is
// returned only when there is no panel.
bool WinPyrel::importFile(const QString& fileName)
{
    if (!objects)
        return false;
    objects->importFile(fileName);
    return true;
}

void WinPyrel::firstEditionHook()
{
}

void WinPyrel::secondEditionHook()
{
    slotPedalis2();
}

// Saves the current views and data sets as those for the next start. The values go into the
// configuration object, and its modified flag marks them as not yet written.
void WinPyrel::storeStartViews()
{
    ConfigManager* config = ConfigManager::instance();
    const VersionControl* product = VersionControl::instance();
    // Without a display manager there is no camera to read, so the earlier 3D start position
    // stays. The data set indices and the 2D position are stored all the same.
    if (DispOpenGL* display = window3D->displayManager()) {
        const Camera& camera = display->camera();
        config->startEye = camera.eye;
        config->startPoi = camera.lookAt;
        // The up vector is copied component by component into a P3D, whereas the two positions
        // above can be assigned directly.
        config->startUp = P3D(camera.up.x, camera.up.y, camera.up.z);
    }
    config->startData = product->dataBasis3DIndex();
    config->startView2D = window2D->view()->cameraPosition();
    config->startData2D = product->dataBasis2DIndex();
    config->modified = true;
}

// Copies the current 3D camera into the argument. When there is no display manager it returns
// false and leaves the argument untouched, so callers must test the result.
bool WinPyrel::camera3D(Camera& camera)
{
    DispOpenGL* display = window3D->displayManager();
    if (!display)
        return false;
    camera = display->camera();
    return true;
}

bool WinPyrel::is2DPageCurrent() const
{
    // The order of the pages in the stack is fixed by the form: index 0 is the 2D page and index 1
    // the 3D page. A change there would have to be made in both questions.
    return widgetStack->currentIndex() == 0;
}

bool WinPyrel::is3DPageCurrent() const
{
    return widgetStack->currentIndex() == 1;
}

// Guards a ribbon command: false means that the button is disabled and the caller must do nothing.
// Otherwise the command's tab is brought forward, so the user sees where it belongs.
bool WinPyrel::ribbonCommand(KtButton* button, int tab, int exception)
{
    if (!button->isEnabled())
        return false;
    if (Ribbon->count() > tab) {
        const int current = Ribbon->currentIndex();
        // The tab given as exception may stay in front. With tab 2 and exception 4, a current tab
        // 4 is kept, while a current tab 1 changes to 2. An index of -1 means that no tab is
        // current.
        if (current != tab && current != -1 && current != exception)
            Ribbon->setCurrentIndex(tab);
    }
    return true;
}

// Brings a tab forward without asking about a button. A tab number outside the ribbon is ignored,
// and a current tab equal to the exception is left in front.
void WinPyrel::checkRibbon(int tab, int exception)
{
    if (tab < 0 || tab >= Ribbon->count())
        return;
    const int current = Ribbon->currentIndex();
    if (current != tab && current != exception)
        Ribbon->setCurrentIndex(tab);
}

void WinPyrel::keyPressEvent(QKeyEvent* event)
{
    // Escape and Delete act on the object tree wherever the focus is in the main window. Once only:
    // a key the panel leaves comes back up its parents to this window, and a key pressed inside the
    // panel has been there already.
    const bool forObjects = event->key() == Qt::Key_Escape || event->key() == Qt::Key_Delete;
    const QWidget* focus = QApplication::focusWidget();
    if (!forObjects || forwardingKey || (focus && (focus == objects || objects->isAncestorOf(focus)))) {
        // An ignored key moves on to the parent or to Qt's default handling. During forwarding
        // this is also the exit for a key that the panel did not want, which prevents an endless
        // loop.
        event->ignore();
        return;
    }
    // sendEvent() returns only after delivery is complete, including the way back up through the
    // parents. The flag therefore covers exactly the time in which this handler can be entered
    // again.
    forwardingKey = true;
    QCoreApplication::sendEvent(objects, event);
    forwardingKey = false;
    // The nested call may have left the event ignored. Accepting it here marks the key as used,
    // whatever the panel made of it.
    event->accept();
}

void WinPyrel::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
}

void WinPyrel::closeEvent(QCloseEvent* event)
{
    // The question whether to save sees the name still being typed.
    commitOpenEditor();
    // Accepted in advance, since control returns from exitApplication() only after a cancel;
    // ignore() then overrides this and keeps the window open.
    event->accept();
    projectCommands->exitApplication();
    // Back here only when the user cancelled: the window stays open.
    event->ignore();
}

void WinPyrel::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Both views are told whether the main window is showing, the 3D window even when it is hidden
    // behind the placeholder. hideEvent() sends the opposite value.
    window2D->setMainWindowHidden(false);
    window3D->setMainWindowHidden(false);
}

void WinPyrel::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    window2D->setMainWindowHidden(true);
    window3D->setMainWindowHidden(true);
}

void WinPyrel::slotCadenzo()
{
}

// Nothing to do on a click: the button opens its product menu by itself, and the choice goes to
// slotSelectProduct().
void WinPyrel::slot_file_product_switch()
{
}

// The map menu likewise opens by itself, and slot_Map_Selected() receives the entry chosen.
void WinPyrel::slot_look_map_select()
{
}

void WinPyrel::slot_look_map_light()
{
}

void WinPyrel::slot_help_product_about()
{
    // The dialog appears only if the button is enabled; the tab with index 6 is brought forward
    // first.
    if (ribbonCommand(tb_help_product_about, 6))
        aboutDialog->showAbout();
}

void WinPyrel::connectPropertyPages()
{
    // The point pages and the area page: redraws, the object manager's pick mode and object rows,
    // and the map picks.
    for (PointPropertiesPage* page : std::initializer_list<PointPropertiesPage*> { propertyPanel->winPicPoiProperties,
             propertyPanel->winTextPoiProperties, propertyPanel->winMarkerProperties,
             propertyPanel->winAnnotationsProperties }) {
        // One update signal of a page redraws both views, because the object it describes can be
        // visible in either.
        connect(page, &PointPropertiesPage::sigUpdate, this, &WinPyrel::slotUpdate2D);
        connect(page, &PointPropertiesPage::sigUpdate, this, &WinPyrel::slotUpdate3D);
        connect(page, &PointPropertiesPage::sigResetPickMode, objects, &WinObject::slotDisableButtons);
        connect(page, &PointPropertiesPage::sigObjectChanged, objects->objectTree, &ObjectListView::slotObjectChanged);
        connect(this, &WinPyrel::sig2DPointPicked, page, &PointPropertiesPage::slotProcess2DPickPoint);
        // Point pages accept picks from both views. The area page and the line pages are connected
        // to the 2D pick alone.
        connect(this, &WinPyrel::sig3DPointPicked, page, &PointPropertiesPage::slotProcess3DPickPoint);
    }
    WinPolygonProperties* areaPage = propertyPanel->winPolygonProperties;
    connect(areaPage, &WinPolygonProperties::sigUpdate, this, &WinPyrel::slotUpdate2D);
    connect(areaPage, &WinPolygonProperties::sigUpdate, this, &WinPyrel::slotUpdate3D);
    connect(areaPage, &WinPolygonProperties::sigResetPickMode, objects, &WinObject::slotDisableButtons);
    connect(areaPage, &WinPolygonProperties::sigObjectChanged, objects->objectTree, &ObjectListView::slotObjectChanged);
    connect(this, &WinPyrel::sig2DPointPicked, areaPage, &WinPolygonProperties::slotProcess2DPickPoint);
    // The two list pages only ask for redraws. They take no map picks, so they need neither the
    // pick mode nor the tree connection.
    connect(propertyPanel->widgetPathList, &WinPathListProperties::sigUpdate, this, &WinPyrel::slotUpdate2D);
    connect(propertyPanel->widgetPathList, &WinPathListProperties::sigUpdate, this, &WinPyrel::slotUpdate3D);
    connect(propertyPanel->widgetPOIList, &WinPOIListProperties::sigUpdate, this, &WinPyrel::slotUpdate2D);
    connect(propertyPanel->widgetPOIList, &WinPOIListProperties::sigUpdate, this, &WinPyrel::slotUpdate3D);

    // The routing line page as the line page, its route points through the routing panel.
    WinRoutingPathProperties* routePage = propertyPanel->winRoutingPathProperties;
    // The routing page is addressed through the signals and slots of WinPathProperties, its base.
    // What is connected here must be kept in step with the line page's connections in the
    // constructor.
    connect(this, &WinPyrel::sig2DPointPicked, routePage, &WinPathProperties::slotProcess2DPickPoint);
    connect(routePage, &WinPathProperties::sigUpdate, this, &WinPyrel::slotUpdate2D);
    connect(routePage, &WinPathProperties::sigUpdate, this, &WinPyrel::slotUpdate3D);
    connect(routePage, &WinPathProperties::sigObjectChanged, objects->objectTree, &ObjectListView::slotObjectChanged);
    connect(routePage, &WinPathProperties::sigResetPickMode, objects, &WinObject::slotDisableButtons);
    connect(this, &WinPyrel::sigApplyOptions, routePage->pointEditor, &WinPathPointEdit::slotOptionsChanged);
    connect(routePage->pointEditor, &WinPathPointEdit::sigWidgetClosed, this, &WinPyrel::slot_PathEdit_closed);
    connect(routePage->pointEditor, &WinPathPointEdit::sigUpdateView, this, &WinPyrel::slotUpdate2D);
    connect(routePage->pointEditor, &WinPathPointEdit::sigUpdateView, this, &WinPyrel::slotUpdate3D);
    // The page calls this function to switch the adding of route points, without knowing the
    // routing panel. The last argument is inverted: switching on passes false, switching off
    // passes true.
    routePage->routePointAdding = [this](bool on) { routingPanel->slotAddPoint(0, true, !on); };
}
