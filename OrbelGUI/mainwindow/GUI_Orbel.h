/*
 * Declares the main window's form as a plain holder of pointers that setupUi fills and
 * retranslateUi reads. Most members are never assigned by name in the code: tables hold pointers
 * to them, such as &Ui_GUI_Orbel::page_Suchen, and the loops store the new object through these.
 * Renaming or retyping a member therefore also means changing its table row, and the object name
 * that by-name connections rely on is a separate string in that row. The members follow the
 * structure of the window: actions, ribbon tabs with their groups and buttons, then the central
 * area.
 */
#pragma once

// Forward declarations suffice because the header holds only pointers; code that uses the widgets
// must include their headers itself.
class KtButton;
class KtGroup;
class KtRibbon;
class KtTabWidget;
class QAction;
class QHBoxLayout;
class QMainWindow;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

// The form of the main window: its 42 actions, the ribbon (seven tabs, 33 groups, 93 buttons) and
// the central area (the stack of the 2D and 3D pages, the handle that folds the side panel, the
// side panel with six empty pages). It holds no logic; the main window fills the pages and makes
// the connections. Object names are part of the interface: the tutorial pages address buttons as
// "RIBBON:" + tab index + "/" + object name. Texts are translated in the context "GUI_Orbel".
class Ui_GUI_Orbel {
public:
    // The actions are public QAction pointers of one type because the action table addresses them
    // through pointers to members. They are null until setupActions has run, and the main window
    // given to setupUi owns and deletes them.
    QAction* ASearch = nullptr;
    QAction* AHelp = nullptr;
    // A3D and A2D are both explicitly unchecked at the end of setupActions, so neither view is
    // marked until other code does so.
    QAction* A3D = nullptr;
    QAction* A2D = nullptr;
    QAction* AObject = nullptr;
    // Made not checkable after the table has been applied, which overrides the table's flag.
    QAction* AOptions = nullptr;
    QAction* AGPS = nullptr;
    QAction* ASmartmap = nullptr;
    QAction* ASaveWins = nullptr;
    QAction* ALoadWins = nullptr;
    QAction* ANormWins = nullptr;
    QAction* AAbout = nullptr;
    QAction* AHelpSearch = nullptr;
    QAction* loadProject_Action = nullptr;
    QAction* saveProject_Action = nullptr;
    QAction* saveProjectAs_Action = nullptr;
    QAction* closeProject_Action = nullptr;
    QAction* loadAddProject_Action = nullptr;
    QAction* newProject_Action = nullptr;
    // The one action given a "What's This" text, set by name in retranslateActions.
    QAction* fileExitAction = nullptr;
    QAction* LegendeAction = nullptr;
    QAction* AMinCamera = nullptr;
    // Explicitly enabled after the table has been applied.
    QAction* AHelpProduct = nullptr;
    QAction* Internet_TourenportalAction = nullptr;
    QAction* DownloadseiteAction = nullptr;
    QAction* SupportUpdateAction = nullptr;
    QAction* ActionTorvikCadenzo = nullptr;
    QAction* fensterAction = nullptr;
    QAction* AVector = nullptr;
    QAction* extrasQvistaUpdateAction = nullptr;
    QAction* extrasTamselInternetAction = nullptr;
    QAction* TamselFAQAction = nullptr;
    QAction* actionAutomatische_Fensteranordnung = nullptr;
    // Starts unchecked, like A3D and A2D.
    QAction* actionObjekteigenschaften = nullptr;
    QAction* actionProjectProperties = nullptr;
    QAction* actionBrowseProjects = nullptr;
    QAction* actionRouting = nullptr;
    QAction* actionDVD_aktualisieren = nullptr;
    QAction* AMobile = nullptr;
    QAction* actionAssistent = nullptr;
    QAction* ACopyShortcut = nullptr;
    QAction* ActionPedalis2 = nullptr;

    // The central widget of the main window. It wraps widget in a layout without margins or
    // spacing, so the form fills the window to its edges.
    QWidget* layoutWidget = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    // Parent of the ribbon, the page stack, the fold handle and the side panel.
    QWidget* widget = nullptr;
    // Stacks the ribbon above horizontalLayout; the order comes from setupRibbon running before
    // setupCentralArea.
    QVBoxLayout* verticalLayout = nullptr;
    // Expands sideways, has a fixed vertical policy with a minimum height of 120, and shows no
    // scroll buttons. Its tabs appear in the order of the tabs table, not in the order of the
    // members here.
    KtRibbon* Ribbon = nullptr;

    // Here and below, a tab page is followed by its groups, and a group by its buttons. That order
    // is for the reader only: the parent of a group or button is decided by its table row.
    QWidget* tab_Datei = nullptr;
    KtGroup* groupBox_file_project = nullptr;
    KtButton* tb_file_project_open = nullptr;
    KtButton* tb_file_project_add = nullptr;
    KtButton* tb_file_project_save = nullptr;
    KtButton* tb_file_project_saveas = nullptr;
    KtButton* tb_file_project_last = nullptr;
    KtButton* tb_file_project_text = nullptr;
    KtGroup* groupBox_file_formats = nullptr;
    KtButton* tb_file_formats_import = nullptr;
    KtButton* tb_file_formats_export = nullptr;
    KtGroup* groupBox_file_container = nullptr;
    KtButton* tb_file_container_unpack = nullptr;
    KtButton* tb_file_container_pack = nullptr;
    KtGroup* groupBox_file_collection = nullptr;
    KtButton* tb_file_collection_open = nullptr;
    KtGroup* groupBox_file_product = nullptr;
    KtButton* tb_file_product_switch = nullptr;
    KtButton* tb_file_product_DVD = nullptr;
    KtGroup* groupBox_file_software = nullptr;
    KtButton* tb_file_software_options = nullptr;
    KtButton* tb_file_software_exit = nullptr;

    QWidget* tab_Ansicht = nullptr;
    KtGroup* groupBox_look_map = nullptr;
    // Carries the dynamic property "fullTitle" besides its label, as tb_look_tour_profile does.
    KtButton* tb_look_map_switch = nullptr;
    KtButton* tb_look_map_select = nullptr;
    KtButton* tb_look_map_fullscreen = nullptr;
    KtButton* tb_look_map_light = nullptr;
    KtGroup* groupBox_look_content = nullptr;
    KtButton* tb_look_content_vector = nullptr;
    KtButton* tb_look_content_layer = nullptr;
    KtGroup* groupBox_look_scale = nullptr;
    KtButton* tb_look_scale_grid = nullptr;
    KtButton* tb_look_scale_scalebar = nullptr;
    KtGroup* groupBox_look_tour = nullptr;
    KtButton* tb_look_tour_profile = nullptr;
    KtButton* tb_look_tour_flight = nullptr;
    KtButton* tb_look_tour_dia = nullptr;
    KtGroup* groupBox_look_print = nullptr;
    KtButton* tb_look_print_this = nullptr;
    KtButton* tb_look_print_line = nullptr;
    KtButton* tb_look_print_poster = nullptr;
    KtGroup* groupBox_look_export = nullptr;
    KtButton* tb_look_export_screenshot = nullptr;
    KtButton* tb_look_export_copy = nullptr;

    QWidget* tab_Orientieren = nullptr;
    KtGroup* groupBox_orient_move2d = nullptr;
    KtButton* tb_orient_move2d_zoomin = nullptr;
    KtButton* tb_orient_move2d_zoomout = nullptr;
    KtButton* tb_orient_move2d_pan = nullptr;
    KtButton* tb_orient_move2d_zoomselected = nullptr;
    KtGroup* groupBox_orient_measure = nullptr;
    KtButton* tb_orient_measure_length = nullptr;
    KtButton* tb_orient_measure_area = nullptr;
    KtGroup* groupBox_orient_cam3d = nullptr;
    KtButton* tb_orient_cam3d_birdview = nullptr;
    KtButton* tb_orient_cam3d_straight = nullptr;
    KtButton* tb_orient_cam3d_left = nullptr;
    KtButton* tb_orient_cam3d_right = nullptr;
    // Spelled without the "t" that its buttons have in "orient"; the table must refer to exactly
    // this member name.
    KtGroup* groupBox_orien_place = nullptr;
    KtButton* tb_orient_place_search = nullptr;
    KtButton* tb_orient_place_home = nullptr;
    KtButton* tb_orient_place_bookmarks = nullptr;
    KtButton* tb_orient_place_3Dto2D = nullptr;

    QWidget* tab_Erstellen = nullptr;
    KtGroup* groupBox_create_object = nullptr;
    KtButton* tb_create_object_routing = nullptr;
    KtButton* tb_create_object_line = nullptr;
    KtButton* tb_create_object_polygon = nullptr;
    KtButton* tb_create_object_textpoi = nullptr;
    KtButton* tb_create_object_picpoi = nullptr;
    KtButton* tb_create_object_marker = nullptr;
    KtButton* tb_create_object_annotation = nullptr;
    KtGroup* groupBox_create_edit = nullptr;
    KtButton* tb_create_edit_undo = nullptr;
    KtButton* tb_create_edit_delete = nullptr;
    KtButton* tb_create_edit_duplicate = nullptr;
    KtButton* tb_create_edit_convert = nullptr;
    KtButton* tb_create_edit_zoom = nullptr;
    KtGroup* groupBox_create_special = nullptr;
    KtButton* tb_create_special_circle = nullptr;
    KtButton* tb_create_special_poi = nullptr;

    QWidget* tab_Linie = nullptr;
    KtGroup* groupBox_line_points = nullptr;
    KtButton* tb_line_points_start = nullptr;
    KtButton* tb_line_points_before = nullptr;
    KtButton* tb_line_points_after = nullptr;
    // setupRibbon compares against this member to add a 5-pixel gap behind the button, so the
    // comparison must follow if the member is renamed.
    KtButton* tb_line_points_end = nullptr;
    KtButton* tb_line_points_delete = nullptr;
    // The group says "attribut" where its buttons say "attributes"; a search for one spelling
    // misses the other.
    KtGroup* groupBox_line_attribut = nullptr;
    KtButton* tb_line_attributes_tunnel = nullptr;
    KtButton* tb_line_attributes_deltunnel = nullptr;
    KtButton* tb_line_attributes_addPOI = nullptr;
    KtGroup* groupBox_line_edit = nullptr;
    KtButton* tb_line_edit_reverse = nullptr;
    KtButton* tb_line_edit_split = nullptr;
    KtButton* tb_line_edit_reduce = nullptr;
    KtButton* tb_line_edit_filter = nullptr;
    KtButton* tb_line_edit_delheights = nullptr;
    KtButton* tb_line_edit_raster = nullptr;
    KtGroup* groupBox_line_analyse = nullptr;
    KtButton* tb_line_analyse_edit = nullptr;
    KtButton* tb_line_analyse_profile = nullptr;

    QWidget* tab_Transfer = nullptr;
    KtGroup* groupBox_transfer_mobile = nullptr;
    KtButton* tb_transfer_mobile_devices = nullptr;
    KtGroup* groupBox_transfer_files = nullptr;
    KtButton* tb_transfer_files_export = nullptr;
    KtButton* tb_transfer_files_import = nullptr;
    KtButton* tb_transfer_files_geopic = nullptr;
    KtGroup* groupBox_transfer_import = nullptr;
    KtButton* tb_transfer_import_georef = nullptr;
    KtGroup* groupBox_transfer_online = nullptr;
    KtButton* tb_transfer_online_locr = nullptr;
    KtGroup* groupBox_transfer_torvik = nullptr;
    KtButton* tb_transfer_torvik_rideatlas = nullptr;

    QWidget* tab_Hilfe = nullptr;
    KtGroup* groupBox_help_software = nullptr;
    KtButton* tb_help_software_content = nullptr;
    KtButton* tb_help_software_assist = nullptr;
    KtGroup* groupBox_help_map = nullptr;
    KtButton* tb_help_map_legend = nullptr;
    KtGroup* groupBox_help_product = nullptr;
    KtButton* tb_help_product_info = nullptr;
    KtButton* tb_help_product_tool = nullptr;
    KtButton* tb_help_product_about = nullptr;
    KtGroup* groupBox_help_online = nullptr;
    KtButton* tb_help_online_tours = nullptr;
    KtButton* tb_help_online_download = nullptr;
    KtButton* tb_help_online_supportdb = nullptr;
    // The one group whose buttons are spaced 2 pixels apart instead of 1.
    KtGroup* groupBox_help_debug = nullptr;
    // Gets its icon by name after the ribbon loops, which replaces an icon from its table row.
    KtButton* tb_help_debug_getID = nullptr;
    KtButton* tb_help_debug_menu = nullptr;

    // Holds, from left to right, the page stack, the fold handle and the side panel.
    QHBoxLayout* horizontalLayout = nullptr;
    // Shows one page at a time: Fenster2D at index 0, Fenster3D at index 1. Its stretch of 100
    // gives it the spare width.
    QStackedWidget* widgetStack = nullptr;
    QWidget* Fenster2D = nullptr;
    QWidget* Fenster3D = nullptr;
    // A strip at most 8 pixels wide without text or keyboard focus. The form only draws it;
    // folding needs a connection made elsewhere.
    QPushButton* resizeTools = nullptr;
    // Has its tabs on the right-hand side and a minimum width of 200. Its compact font is
    // inherited by widgets placed in the pages that set no font of their own.
    KtTabWidget* toolBox = nullptr;
    QWidget* page_Objekte = nullptr;
    QWidget* page_Eigenschaften = nullptr;
    // Supplies the icon that page_SuchenV5 shares, and so has to come before it in the pages
    // table.
    QWidget* page_Suchen = nullptr;
    QWidget* page_SuchenV5 = nullptr;
    QWidget* page_Routing = nullptr;
    QWidget* page_Vektor = nullptr;

    // Builds everything on the main window, sets the texts, selects ribbon tab 1, stack page 0 and
    // side-panel page 0, and connects slots by name on the window.
    void setupUi(QMainWindow* mainWindow);
    // Sets every text, tool tip and shortcut (again).
    void retranslateUi(QMainWindow* mainWindow);

private:
    // The steps of setupUi, private because their order matters: the ribbon and the central area
    // need widget and verticalLayout, which setupUi creates after the actions.
    void setupActions(QMainWindow* mainWindow);
    void setupRibbon();
    void setupCentralArea();
    // The steps of retranslateUi. They follow the member pointers without checking for null, so
    // setupUi must have built the form first.
    void retranslateActions();
    void retranslateRibbon();
    void retranslateToolTips();
};

namespace Ui {
// Adds nothing; it gives the form the Ui:: name customary in Qt, so that users can write
// Ui::GUI_Orbel.
class GUI_Orbel : public Ui_GUI_Orbel { };
} // namespace Ui
