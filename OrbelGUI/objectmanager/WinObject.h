#pragma once

#include "OrbelGUI/objectmanager/DeviceExportHost.h"
#include "OrbelGUI/objectmanager/GUI_Object.h"
#include "geometry/base/P2D.h"
#include "geometry/base/P3D.h"
#include "geoobjects/KtGUID.h"
#include "mobileexport/MobileSelectHost.h"
#include "mobileexport/PDAWidget.h"
#include "mobileexport/PhoneLinkWindow.h"
#include "views/MainWindowServices.h"

#include <QList>
#include <QMainWindow>

#include <memory>
#include <vector>

class KtGeoObject;
class Path;
class PromptGathering;
class blobContainer;
class ObjectPropertyPages;
class ObjectWindowHost;
class QContextMenuEvent;
class QMenu;
class QBuffer;
class QTreeWidgetItem;
class WinMobileDeviceExportDialog;
class SyncWidget;
class COGLCamera;
class QImage;

using GeoObjectVector = std::vector<KtGeoObject*>;

// The object manager: lists every object of the open project in its tree and keeps that tree, the
// objects' selected flags, the property page of the current object and both views in step; carries
// the commands on objects. The main window creates one, embeds it in its side panel (hiding menu bar
// and toolbars, whose shortcuts stay) and installs its host and property pages. Without them the
// window does without (no pages, no panels). None of its own operations reports an error: one that
// lacks its object or selection does nothing. GUI thread only; relies on GeoObjectManager's signals
// arriving directly.
class WinObject : public QMainWindow, public Ui_GUIObject, public ObjectWindowLink, public MobileTargetOperations {
    Q_OBJECT
public:
    explicit WinObject(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~WinObject() override;

    // Not owned; null for none.
    void setPropertyPages(ObjectPropertyPages* pages) { propertyPages = pages; }
    void setHost(ObjectWindowHost* host) { windowHost = host; }

    // The object whose property page is shown; null for none. Never deleted by the window.
    KtGeoObject* currentObject = nullptr;
    // A point-creation action is checked and waits for a pick in a view.
    bool pickMode = false;
    // The next showProperties of the new object starts its editing state.
    bool editOnShow = false;
    // Tree selection changes reach objects and pages only while set.
    bool selectionSync = true;
    // Rebuilt on every context-menu request.
    QMenu* contextMenu = nullptr;

    // Unchecks the four point-creation actions but the one to keep (all for null) and ends pick mode.
    void resetCreateModes(QAction* keep);
    void setPickMode(bool on);
    // Makes the object (or none) the displayed one: page, path editing, views.
    void showProperties(KtGeoObject* object);
    // The list page of several selected objects (8 lines, 9 points, 10 mixed).
    void showSelectionPage();
    void clearPropertyPages();
    void releasePickButtons();
    // Takes the first top-level object of the name out of the project and deletes its row; null when
    // none has the name.
    KtGeoObject* takeObjectNamed(const QString& name);
    GeoObjectVector selectedObjects() const;

    // Inserts the new object (owned by the project afterwards) next to the tree's current item as the
    // undo step "Objekt erstellt"; its row becomes current and selected. Nothing for null.
    void insertNewObject(KtGeoObject* object);
    // A line (5), area (6) or routing line (7); other values do nothing.
    void createPath(int drawType);
    // A point object of the checked kind at a picked position (2D: map position; 3D: scene position).
    void createPointAt(double x, double y, double z, bool from2D);

    // Fills the context menu for the current selection (slotContextMenu shows it).
    void fillContextMenu();
    // The internal program information: title and text.
    void programInfo(QString& title, QString& text) const;
    void showInformation(const QString& title, const QString& text);

    // ObjectWindowLink: the map windows' way in.
    void zoomToObjects(const std::vector<KtGeoObject*>& objects) override { slotFocusObjects2D(objects); }
    void addNewObject(KtGeoObject* object) override { insertNewObject(object); }
    void setListMultiSelection(bool multi) override;
    void endCreationMode() override { resetCreateModes(nullptr); }

    // Opens a file given by name (the command line's).
    bool openFile(const QString& fileName);

    // The proposed export file name of an object name: every character outside letters, digits,
    // the German umlauts and ß, blank and -.#~'$!_()[]{}@ becomes "_"; white space simplified.
    static QString safeFileName(const QString& name);
    // One file into the container under the entry name: false, nothing added, when it is missing,
    // empty, 512 MiB or more, or unreadable.
    static bool addFileToContainer(blobContainer& container, const QString& sourcePath, const QString& entryName);
    // One entry into a file, which is replaced only when the entry was written whole.
    static bool extractFileFromContainer(blobContainer& container, const QString& entryName, const QString& targetPath);
    // The map position at a bearing (degrees clockwise from geographic north) and distance from start.
    static P2D bearingTarget(const P2D& start, int bearing, int distance);
    // A new area (owned by the caller) of points approximating the circle; detail 0 to 1.
    static Path* circleArea(const P2D& centre, float radius, float detail);

signals:
    void sigPathActive(bool active);
    void sigUpdate2D();
    void sigUpdate3D();

public slots:
    // The window's synchronisation.
    void slotObjectTableChanged();
    void slotUpdateListView();
    void slotSelectionChangedExternal();
    void slotSelectionChanged();
    void slotContentChanged();
    void slotItemChanged(QTreeWidgetItem* item, int column);
    void slotUndoOccured(KtGUID id);
    void slotContextMenu(QContextMenuEvent* event);
    void slotErstellenShow();
    void slotDisableButtons();
    void slotAddPicPOI();
    void slotAddTextPOI();
    void slotAddMarker();
    void slotAddAnnotation();
    void actionAddPicPOI();
    void actionAddTextPOI();
    void actionAddMarker();
    void actionAddAnnotation();
    void slotSelectAll();
    void slotFocusOnObject(KtGeoObject* object);

    // The object commands.
    void slotAddPath();
    void slotAddPoly();
    void slotAddRoutingPath();
    void slotAddFolder();
    void slotProcess2DPickPoint(P2D point);
    void slotProcess3DPickPoint(P3D point);
    void slotCopyObject();
    void slotConvertPOI();
    void slotDeleteObjects();
    void slotFocusObject2D();

    // The commands on all or the selected objects, the views and the main window.
    void slotLockAll();
    void slotUnlockAll();
    void slotHideAll();
    void slotShowAll();
    void slotLockSelected();
    void slotUnlockSelected();
    void slotHideSelected();
    void slotShowSelected();
    void slotFocusObject3D();
    void slotFocusObjects2D(GeoObjectVector objects);
    void slotFlight(bool on);
    void slotShowHeightprofile();
    void slotOpenProfile();
    void slotDelSelected();
    void slotUndoAction();
    void slotLoadProject();
    void slotAddProject();
    void slotSaveProject();
    void slotSaveProjectAs();
    void slotCloseWindow();
    void slotResetSubWindowPicking();
    void slotPoiPositionChanged();
    void slotElevationChanged();
    void slotNumWaypointsChanged();
    void slotEditRouting();

    // Commands of the object manager's later tools.
    // A text point "Peilung" at a bearing and distance from the first selected point, an area
    // "Umkreisfläche" around it (asked with WinBearing and WinCircle), a text point "Markierung" at a
    // track position (the distance along the track in metres).
    void slotCircle();
    void slotAddBearing();
    void slotMarkDistPos(P2D position, float distance);
    // Picture files with a GPS position become picture points; the selected picture points go to
    // the photo portal dialog.
    void slotImportGeoRef();
    // The open project with the files of the selected objects as one ".yqz" container, and back.
    void slotPackContainer();
    void slotUnPackContainer();
    void slotShowLocr();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void connectActions();
    void createPointMode(QAction* action);
    void stopFlight();
    void showPage(int index);
    // Sets the flag on every object (all, or the selected ones), marks them modified and announces
    // the change.
    void changeAll(bool onlySelected, void (*change)(KtGeoObject*));

    ObjectPropertyPages* propertyPages = nullptr; // not owned
    ObjectWindowHost* windowHost = nullptr; // not owned

    // --- File import and export (WinObjectFiles.cpp) ---
public:
    // Imports one file, its format chosen by its suffix; a failure is reported in a box. Nothing
    // for an empty path. Clears the undo stack afterwards.
    void importFile(const QString& path);
    // The filters of the export dialog for the selection and the current object; empty when
    // nothing is selected.
    QString exportFilterList() const;

public slots:
    void slotImport();
    void slotExport();

private:
    // Runs the import of one file; answers false when the user declined to go on with the rest.
    bool importOne(const QString& path, bool askToGoOn);

    // --- Tours to and from devices (WinObjectDevices.cpp) ---
public:
    // The main window's device export dialog (not owned); without one the window keeps its own.
    // The device export dialog (not owned) gets the object manager's services.
    void setDeviceExportDialog(WinMobileDeviceExportDialog* dialog);
    WinMobileDeviceExportDialog* exportDialog();

public slots:
    // The selected lines as GPX files into the tour folder of the first device drive that holds
    // the brand's application folder; a box tells the outcome.
    void slotExportLinesToLowranceDevice() override;
    void slotExportLinesToMandoDevice() override;
    void slot_Becker_Export() override;
    void slotExportLinesToRemovableDrive() override;
    void slot_IBEX_Export() override;
    // The same onto a Windows CE device: the Vantel's tour folder, the Xplova's "GPXTracks" folder
    // of its storage card (created when missing; the export asks before it replaces a tour there).
    void slotExportLinesToVantelDevice() override;
    void slotExportLinesToVantelCrossoverDevice() override;
    // Open the tour picker (modal, not blocking) on the device's tour folder: on the Windows CE
    // device (warning when none answers), or on the first device drive holding the brand's folder
    // (an empty list when none does).
    void slotImportLineFromVantelDevice() override;
    void slotImportLineFromVantelCrossoverDevice() override;
    void slotImportLineFromLowranceDevice() override;
    void slotImportLineFromMandoDevice() override;
    void slot_Becker_Import() override;
    void slotImportLineFromRemovableDrive() override;
    // The map exports of the device families: each opens the device export dialog on its device
    // and target (folder on the PC, Windows CE device, device drive).
    bool slotExportMapToPDA() override;
    bool slotKt2GoExportMapToPC() override;
    bool slotExportMapToVantelDevice() override;
    bool slotVantelExportMapToPC() override;
    bool slot_Becker_Map2PC() override;
    bool slot_Becker_Map2Mobile() override;
    bool slotRutegoExportMapToPC() override;
    bool slotMyGuideExportMapToPC() override;
    bool slotExportMapToVantelCrossoverDevice() override;
    bool slotVantelCrossoverExportMapToPC() override;
    bool slotExportMapToLowranceDevice() override;
    bool slotLowranceExportMapToPC() override;
    bool slotExportMapToMandoDevice() override;
    bool slotMandoExportMapToPC() override;
    bool slotExportMapToMyNavDevice() override;
    bool slotExportMapToMyNavDeviceUSB() override;
    bool slotExportMapToMyNavPC() override;
    bool slot_IBEX_Map2Mobile() override;
    bool slot_IBEX_Map2PC() override;
    // Shows the Garmin submenu and connects its action exactly once when the product is no lite
    // edition and has the Garmin map export; otherwise disconnects and hides it.
    void slotSwitchProduct();
    // The map for the phone links, into their buffer.
    bool exportMapToPhone(QBuffer* buffer);
    // The file exchange with the Windows CE device, one window kept from the first call; false,
    // after a warning, when no device answers.
    bool slotPathToPDA() override;
    // Start the phone links' search for the phone.
    void slot_IPhoneConnect() override;
    void slot_AndroidConnect() override;
    void slotExportTrackToMyNavDevice() override { }
    void slotImportTrackFromMyNavDevice() override { }
    // The map export onto a Garmin GPS device; nothing in the lite edition or without the product's
    // Garmin map export.
    void slotExportMapToGarminGPSDevice() override;
    // The import of a HAC cycling computer's training.
    void slotCicloHacImport();
    // Imports the picked tour file as GPX through a private copy and tells the outcome in a box.
    // Nothing for a null or empty path.
    void slotPDAGPXSelected(QString* path, PDAWidget::TransferMode mode);

    // The selected line for the training software: four files named after the tour (the name asked
    // for, made safe as a file name) in its installation's folder ActionMap. Boxes tell what failed.
    void slotExportTourForCadenzoII();

public:
    // The 3D view rendered off screen at width x height; the camera receives the GL matrices it was
    // drawn with. Null without a 3D view, or after a warning when no render target can be made.
    QImage renderViewSnapshot(int width, int height, COGLCamera& camera);
    // Picture positions of samples outside the picture, (-1, -1), take the visible one before them;
    // leading ones the first visible one; with none visible all become (0, 0).
    static void fillPicturePositions(std::vector<P2D>& positions);

private:
    // The submenus of "&Mobiles Gerät", shown and connected as the product decides.
    void buildDeviceMenus();
    void openTourPicker(const QString& title, QStringList* deviceFolders);
    void openDriveTourPicker(const QString& title, const QString& applicationFolder, bool acceptFixed);
    void exportLinesToDrive(const QString& subFolder, const QString& applicationFolder, bool acceptFixed);
    void reportTourExport(bool ok, PromptGathering& told);
    // "\Storage Card\TrovelPND\Tracks" when the device has it, else the one below "App".
    static QString vantelTourFolder();
    static QString crossoverTourFolder();

    WinMobileDeviceExportDialog* deviceExportDialog = nullptr; // not owned
    WinMobileDeviceExportDialog* ownExportDialog = nullptr; // a child, made on first use
    DeviceExportHost exportHost;
    QMetaObject::Connection garminConnection;

public:
    SyncWidget* syncWidget = nullptr; // a child, made on first use
    // Top-level windows of their own, hidden until a search starts.
    std::unique_ptr<WinIPhoneConnect> iPhoneConnect;
    std::unique_ptr<WinAndroidConnect> androidConnect;
};
