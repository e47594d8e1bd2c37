#pragma once

#include "OrbelGUI/mainwindow/BookmarkMenu.h"
#include "OrbelGUI/mainwindow/GUI_Orbel.h"
#include "OrbelGUI/mainwindow/ProjectCommands.h"
#include "app/config/ConfigHost.h"
#include "geometry/base/P2D.h"
#include "geometry/base/P3D.h"
#include "mobileexport/MobileSelectHost.h"
#include "views/MainWindowServices.h"

#include <QDateTime>
#include <QMainWindow>

#include <memory>
#include <vector>

class DrawableObject;
class KtButton;
class Link2ToggleAction;
class QCursor;
class QMenu;
class VersionControl;
class Win2D;
class Win3D;
class Win3DDummy;
class WMinCamera;
class WinAbout;
class WinEditBookmarks;
class WinObject;
class WPrintPath;
class WPrintPoster;
class WPrinter;
class WSunlight;
class POI;
class QPrinter;
class WLegend;
class WinAssistant;
class WinDiashow;
class WinGPS_Assistent;
class WinMobileDeviceExportDialog;
class WinMobileSelect;
class WinObjectProperties;
class WinOptions;
class WinPathFlight;
class WinRouting;
class WinSearchV2;
class WinSearchV5;
class WinSelectProjectFile;
class WinUpdater;
class WinVectorSelector;
class XML_File;

// The main window: the ribbon above the stack of the 2D and the 3D page and the side panel. It
// carries out the ribbon's commands, the project, layout and favourites commands, owns its part of
// the user settings file (WINDOW_SETTINGS) and serves the views (MainWindowServices). One per
// process (mainWindow()); it is never destroyed while the program runs: the exit ends the process.
class WinPyrel : public QMainWindow,
                 public Ui::GUI_Orbel,
                 public WindowSettingsOwner,
                 public MainWindowServices,
                 public ProjectCommandHost,
                 public BookmarkViews,
                 public MobileSelectHost {
    Q_OBJECT
public:
    // productName: the first part of the window title; configFile and dataPathPrefix: the 3D
    // window's fallback settings file and data folder.
    WinPyrel(const QString& productName, const char* configFile, const char* dataPathPrefix, QWidget* parent,
        const char* name, Qt::WindowFlags flags);
    ~WinPyrel() override;

    // The process-wide main window, null before it exists.
    static WinPyrel* mainWindow();

    Win2D* win2D() const { return window2D; }
    Win3D* win3D() const { return window3D; }
    WSunlight* sunlightWindow() const { return sunWindow; }
    // The placeholder of a product without the 3D mode; null otherwise.
    Win3DDummy* win3DPlaceholder() const { return placeholder3D; }
    WMinCamera* cameraPositionDialog() const { return cameraDialog; }
    WinEditBookmarks* bookmarkEditorWindow() const { return bookmarkEditor; }
    WinAbout* aboutBox() const { return aboutDialog; }
    ProjectCommands& projects() { return *projectCommands; }
    BookmarkMenu& bookmarkMenu() { return *bookmarks; }
    QMenu* recentProjectMenu = nullptr;
    QMenu* mapSelectMenu = nullptr;
    QMenu* productMenu = nullptr; // no parent: owned here
    std::vector<QAction*> productActions;

    // The panels and dialogs (createPanels); children of the window or of its side-panel pages.
    WinObjectProperties* propertyPanel = nullptr;
    WinRouting* routingPanel = nullptr;
    WinSearchV2* searchPanel2 = nullptr;
    WinSearchV5* searchPanel5 = nullptr;
    WinVectorSelector* vectorSelector = nullptr;
    WinGPS_Assistent* gpsWindow = nullptr;
    WinMobileSelect* mobileSelect = nullptr;
    WinMobileDeviceExportDialog* mobileExportDialog = nullptr;
    WinOptions* optionsDialog = nullptr;
    WinUpdater* updater = nullptr; // null without an update definition
    WinPathFlight* pathFlightPanel = nullptr;
    WinDiashow* slideshowPanel = nullptr;
    WPrinter* printDialog = nullptr;
    WPrintPoster* printPosterDialog = nullptr;
    WinAssistant* assistant = nullptr;
    WinSelectProjectFile* projectChooser = nullptr;
    WLegend* legendWindow = nullptr; // made on first use
    POI* searchMarker = nullptr; // made on the first search result shown
    QAction* undoAction = nullptr; // Ctrl+Z, from the undo stack
    // Hands a file given on the command line to the object manager.
    void openFromCommandLine(const QString& fileName);
    // True when the 3D window is shown and the main window is, or the training link drives the views.
    bool isView3DShown() const;
    // The window's own sections of the settings file: "GPS", "SEARCH", "PDA" and "PATHS". Reading
    // answers false when the "GPS" or "SEARCH" section is missing or can't be read; the later
    // sections are then not read.
    bool readWindowSettings(XML_File& settings);
    void writeWindowSettings(XML_File& settings);

    void setIcons(const QPixmap& logo);
    // Refreshes the windows and the shown vector features from the user settings and emits
    // sigApplyOptions.
    void applyOptions();
    // Loads the user's window layout (slotLoadWins); shows the window when there is none.
    void restoreLayout();
    // The windows follow the product switch of the version control.
    void connectProductSwitch(VersionControl* versionControl);
    // Rescans the drives for the product's region data and lets both views reload from them.
    void rescanDataMedium();
    // Takes the current 3D camera and 2D eye as the start views of the user settings.
    void storeStartViews();
    // Opens a project file (the command line's); "Fehler beim Laden des Projektes!" when it can't be
    // loaded, and a new empty project is open then.
    bool loadProject(const QString& fileName);
    // Hands a track or overlay file to the object manager, which imports it by its extension and
    // reports a failure itself; false only without the object manager.
    bool importFile(const QString& fileName);
    // The edition hooks: the first does nothing, the second starts the training-software link.
    void firstEditionHook();
    void secondEditionHook();

    // The layout files: the user's (configuration folder + WINDOWLAYOUTFILENAME) and the standard
    // one ("./NormLayout"), each with "_" + language code when the product has two languages or more.
    QString userLayoutFileName() const;
    QString standardLayoutFileName() const;

    // Enables and disables the ribbon's buttons by the page shown and the selection.
    void updateCommandStates();

    bool is2DPageCurrent() const;
    bool is3DPageCurrent() const override;

    QWidget* mainWindowWidget() override { return this; }
    bool camera3D(Camera& camera) override;
    // The path and add-point mode of the path editing logic.
    PathEditState pathEditState() override;
    // Takes the 2D (3D) window back from the training program into its area.
    void takeBackWindow2D() override;
    void takeBackWindow3D() override;
    DispManager* displayManager3D() override;
    void showProfile(Path* path) override;
    bool printImage(const QImage& image, int mode, const BBox2D& area) override;
    bool hasLinePrinter() override { return linePrinter != nullptr; }
    void printAlongSelectedLine() override;
    // The 2D window's end of routing: the routing panel ends its editing and shows the object list.
    void slotEndRouting() override;
    void createRoutingPath() override;
    // The line page links a text point to the selected line's one selected point.
    void quickLinkTextPoint() override;
    PathEditing* pathEditing() override;
    ObjectWindowLink* objectWindow() override;
    LinePoiConnectQuestion* createLinePoiConnectQuestion(QWidget* parent) override;
    // The search result marker, only for a product with SEARCHPOI: made on first use, placed at
    // the geographic position and shown or hidden; hiding or showing it redraws both views.
    void showSearchMarker(double longitude, double latitude, bool visible) override;
    void setSearchMarkerVisible(bool visible) override;
    WinObject* objectPanel() const { return objects; }

    // MobileSelectHost: the target chooser's actions.
    void setMobileChecked(bool checked) override;
    MobileTargetOperations* mobileTargets() override;
    void selectGpsDeviceType(const QString& displayName) override;

    void restoreWindowSettings(XML_File& section) override;
    void saveWindowSettings(XML_File& section) override;

    // ProjectCommandHost
    void prepareProjectLoad() override;
    void projectStarted() override;
    void projectLoaded() override;
    void saveStartViews() override;
    void saveLayout() override;
    void saveSettings() override;
    void endProcess() override;

    // BookmarkViews
    bool camera3D(P3D& eye, P3D& lookAt) const override;
    P3D camera2D() const override;
    void lookAtBookmark(BookmarkRecord* bookmark) override;
    void editBookmarks() override;

    // The five mode buttons of the orientation tab by bits: zoom in, zoom out, pan, length, area.
    void setModeButtons(unsigned bits);
    // The four point creation buttons by bits: text point, picture point, marker, annotation.
    void setCreateButtons(unsigned bits);

    // A ribbon command's start: false while the button is disabled; otherwise the ribbon shows the
    // tab (unless it shows the exception tab, or no tab).
    bool ribbonCommand(KtButton* button, int tab, int exception = -1);

    // One paint of the 2D view on the next pass of the event loop, for the object window's steps.
    void requestUpdate2D() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Runs the exit; the window stays open when the user cancels (or a save failed).
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

public slots:
    virtual void slotCadenzo();
    virtual void slotPedalis2();
    virtual void slotTamselInternet();
    virtual void slotQvistaFAQ();
    virtual void slotUpdateQvista();

    // The redraws other windows ask for: at once, or by the frame timer on its next tick.
    void slotUpdate2D() override;
    void slotUpdate3D() override;
    void slotIdleUpdate2D();
    void slotIdleUpdate3D();
    // Picking switches: while on, the views' raw positions come back as the program-wide signals.
    void slotActivatePicking(bool on) override;
    void slotActivateSelection(bool on) override;
    // The camera dialog shows the 3D camera.
    void slotAktPosition(const Camera& c) override;
    // Shows the sun position window.
    void slotLight(bool on) override;
    // A map position in the 3D scene, invokable by name (the meta-object returns the point).
    P3D convertGKtoGL(const P2D& GKpoint) override;
    // The window icon of the main window and its dialogs.
    void setIcon(QPixmap& pm) { setIcons(pm); }
    // The tab, unless it is shown, or the exception is; nothing for a tab the ribbon does not have.
    // By name with one argument the exception is -1.
    void checkRibbon(int idx1, int idx2 = -1);

    // Project commands.
    void slotNewProject();
    void slotLoadProject();
    void slotSaveProject();
    void slotSaveAs();
    void slotCloseProject();
    void slotAddProject();
    void slotExit();
    // Layouts.
    void slotLoadWins();
    void slotNormWins();
    void slotSaveWins();
    // Favourites.
    void slot_Add_Bookmark();
    void slot_Edit_Bookmarks();
    void slot_Update_Bookmarks();
    void slot_Bookmark_selected(QAction* action);
    void slot_lookAtBookmark(BookmarkRecord* bookmark);

    void slotShowProjectProperties();
    void slotBrowseProjects();
    void slotOptions();
    void slotApplyOptions() { applyOptions(); }
    void slotGPS(bool on) override;
    void slotMobile(bool on);
    void slotLegend();
    void slotHelp();
    void slotHelpSearch();
    void slotHelpProduct();
    void slotAbout();
    void slotTourenportal();
    void slotDownload();
    void slotSupportUpdate();
    void slotAssistant();
    void slotDVDaktualisieren();
    void slotSwitchProduct();
    // Empty: their actions are connected all the same.
    void slotCamWin(bool) { }
    void slotSearch(bool) { }
    void slotObjects(bool) { }
    void slotSmartmap(bool) { }
    void slotVector(bool) { }
    void slotRouting(bool) { }
    void slotObjectProperties(bool) { }
    void deselectAllEdit(int) { }
    // Pick results of the 3D view: the scene point under the position while picking is on, the
    // drawable under it while selection picking is on.
    void slotGetPickedPoint3D(P2D position);
    void slotGetSelectedDrawables3D(P2D position);
    void slotHideLightWin();
    void slotLightWinToggled(bool on);
    // The side panel shows another page: leaving for the objects ends the routing.
    void slotToolboxCurrentChanged(QWidget* page);

    void slotMediumRemoved(int drive);
    void slotMediumInserted(int drive);
    void slotSelectProduct(QAction* action);
    // Pick results of the 2D view: passed on while the picking mode is on.
    void slotGetPickedPoint2D(P2D point);
    // The drawables of the 2D view at the position (radius passed on), while selection picking is on.
    void slotGetSelectedDrawables2D(P2D position, int radius);

    // Ribbon commands of this window's own.
    void slot_file_project_open();
    void slot_file_project_add();
    void slot_file_project_save();
    void slot_file_project_saveas();
    void slot_file_project_last();
    void slot_file_product_switch();
    void slot_file_software_exit();
    void slot_look_map_select();
    void slot_look_map_light();
    void slot_orient_place_bookmarks();
    void slot_help_product_about();
    void slot_file_project_text();
    void slot_file_collection_open();
    void slot_file_formats_import();
    void slot_file_formats_export();
    void slot_file_container_unpack();
    void slot_file_container_pack();
    void slot_file_product_DVD();
    void slot_file_software_options();
    void slot_look_tour_flight();
    void slot_look_tour_dia();
    void slot_look_print_poster();
    void slot_create_object_routing();
    void slot_create_object_line();
    void slot_create_object_polygon();
    void slot_create_edit_undo();
    void slot_create_edit_delete();
    void slot_create_edit_duplicate();
    void slot_create_edit_convert();
    void slot_create_edit_zoom();
    void slot_create_special_circle();
    void slot_create_special_poi();
    void slot_line_attributes_addPOI();
    void slot_line_edit_reduce();
    void slot_line_edit_filter();
    void slot_line_edit_delheights();
    void slot_line_edit_raster();
    void slot_line_analyse_edit();
    void slot_transfer_mobile_devices();
    void slot_transfer_files_export();
    void slot_transfer_files_import();
    void slot_transfer_files_geopic();
    void slot_transfer_import_georef();
    void slot_transfer_online_locr();
    void slot_transfer_torvik_rideatlas();
    void slot_help_software_content();
    void slot_help_software_assist();
    void slot_help_map_legend();
    void slot_help_product_info();
    void slot_help_product_tool();
    void slot_help_online_tours();
    void slot_help_online_download();
    void slot_help_online_supportdb();
    void slot_help_debug_tutid() { copyCode(); }

    // Ribbon commands forwarded to the map windows and the object tools.
    void slot_look_content_layer();
    void slot_look_scale_grid();
    void slot_look_scale_scalebar();
    void slot_look_tour_profile();
    void slot_line_analyse_profile();
    void slot_look_print_this();
    void slot_look_print_line();
    void slot_look_export_screenshot();
    void slot_look_export_copy();
    void slot_orient_move2d_zoomin();
    void slot_orient_move2d_zoomout();
    void slot_orient_move2d_pan();
    void slot_orient_measure_length();
    void slot_orient_measure_area();
    void slot_orient_move2d_zoomselected();
    void slot_orient_cam3d_birdview();
    void slot_orient_cam3d_straight();
    void slot_orient_cam3d_left();
    void slot_orient_cam3d_right();
    void slot_orient_place_home();
    void slot_orient_place_3Dto2D();
    void slot_line_attributes_tunnel();
    void slot_line_attributes_deltunnel();
    void slot_line_edit_reverse();
    void slot_line_edit_split();
    void slot_line_points_start();
    void slot_line_points_before();
    void slot_line_points_after();
    void slot_line_points_end();
    void slot_line_points_delete();
    void slot_create_object_textpoi();
    void slot_create_object_picpoi();
    void slot_create_object_marker();
    void slot_create_object_annotation();
    void slot_modeActionChanged();
    void slot_lineActionChanged();
    void slot_lpiupdate();

    // Checked states of the ribbon's buttons following the modes of the windows.
    void slot_textpoi_changed(bool on);
    void slot_picpoi_changed(bool on);
    void slot_markerpoi_changed(bool on);
    void slot_annotation_changed(bool on);
    void slot_lpistart(bool on);
    void slot_lpibefore(bool on);
    void slot_lpiafter(bool on);
    void slot_lpiend(bool on);
    void deselectAllCreate(int kind);
    void slot_Assistent_closed();
    void slotPathFlightClosed();
    void slotDiashowClosed();
    void slot_PathEdit_closed();
    void slot_Profile_closed();

    // Command states.
    void slot_Ribbon_Changed(int tab);
    void slot_Path_Selected(bool selected);
    void slotPointChanged(int index);
    void slot_PathPointChanged(int index);

    // Views.
    void slot_look_map_switch();
    void slot2D(bool on);
    void slot3D(bool on);
    void slotFullscreen2D(bool on);
    void slotFullscreen3D(bool on);
    void slot_look_map_fullscreen();
    void slot_Map_Selected(QAction* action);
    void slot_Scaler();
    void slot_look_content_vector();
    void slot_orient_place_search();

protected slots:
    virtual void slotMenuTriggered(QAction* action);
    // The product code to the clipboard.
    void copyCode();

signals:
    void sig2DPointPicked(P2D point2D);
    void sig3DPointPicked(P3D point3D);
    void sigSelectedDrawables2D(std::vector<DrawableObject*> pickedDrawables);
    void sigSelectedDrawables3D(DrawableObject* pickedDrawable);
    // Declared for windows that connect to it; nothing emits it.
    void sigPoiPositionChanged();
    void sigApplyOptions();

private:
    void connectActions();
    // The panels and dialogs, their pages and their connections to the views.
    void createPanels(const QString& productName);
    // The property pages' signals to the redraws, the object manager and the map picks.
    void connectPropertyPages();
    // A page's only child, without margins.
    static void placeOnPage(QWidget* page, QWidget* child);
    // Triggers an action of another window as a click does.
    static void trigger(QAction* action);
    void connectMenus();
    void createProductMenu();
    // The map selection menu: the data bases of the shown page's kind, at their indexes.
    void rebuildMapMenu();
    // Folds or unfolds the side panel.
    void toggleSidePanel();
    // The keys a view's actions share with ribbon buttons: the ribbon's while the view is embedded,
    // the view's own while it fills the screen.
    void shareViewKeys(QMainWindow* view, bool fullScreen);
    // Puts a view back into its page after full screen.
    void embedView(QWidget* view, QWidget* frame);
    // The links of five mode buttons to the 2D window's actions and of the light button to the 3D
    // window's; the connections that keep the buttons in step with the windows' modes.
    void createLinks();
    void connectViewModes();
    // A point creation command: its button checked alone, the object manager's action triggered.
    void createPoint(KtButton* button, QAction* creation, bool switchTo2D);
    // The ribbon buttons' clicked() to their slots; answers the number of connections made.
    int connectRibbon();

    Win2D* window2D = nullptr; // owned by the widget tree
    Win3D* window3D = nullptr;
    Win3DDummy* placeholder3D = nullptr;
    WMinCamera* cameraDialog = nullptr; // a child
    WinObject* objects = nullptr; // owned
    WPrintPath* linePrinter = nullptr; // a child
    bool pointPicking = false;
    bool selectionPicking = false;
    std::unique_ptr<QPrinter> printer; // shared by the three print dialogs
    WSunlight* sunWindow = nullptr; // owned by the widget tree
    WinEditBookmarks* bookmarkEditor = nullptr; // a child
    WinAbout* aboutDialog = nullptr; // a child
    std::unique_ptr<QDateTime> sunDateTime; // the moment the sun window shows
    std::unique_ptr<ProjectCommands> projectCommands;
    BookmarkMenu* bookmarks = nullptr; // a child
    std::unique_ptr<QMenu> ownedProductMenu;
    std::vector<std::unique_ptr<Link2ToggleAction>> links;
    std::unique_ptr<QCursor> foldCursor;
    std::unique_ptr<QCursor> unfoldCursor;
    QString titlePrefix;
    // The user layout as this window last read or wrote it, and the file's bytes then: the exit's
    // save leaves a file that another instance wrote alone while this window's layout is unchanged.
    QByteArray layoutBase;
    QByteArray layoutFileSeen;
    void rememberLayout();
    int productCount = 0;
    int ribbonConnections = 0;
    std::vector<QAction*> mapActions; // entries of mapSelectMenu by data base index; null at gaps
    bool fullScreen2D = false;
    bool fullScreen3D = false;
    // True while an Escape or Delete is handed to the object panel: the panel's parents pass it
    // back up here when the panel leaves it.
    bool forwardingKey = false;
    Qt::WindowFlags flags2D; // the views' flags before full screen
    Qt::WindowFlags flags3D;
    bool other3DWasVisible = false; // the other view's visibility on entering full screen
    bool other2DWasVisible = false;

public:
    int ribbonConnectionCount() const { return ribbonConnections; }
    const std::vector<QAction*>& mapSelectActions() const { return mapActions; }
    bool isFullScreen2D() const { return fullScreen2D; }
    bool isFullScreen3D() const { return fullScreen3D; }
};
