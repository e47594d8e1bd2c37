#pragma once

#include "geometry/base/BBox2D.h"
#include "mobileexport/GUI_MobileDeviceExportDialog.h"
#include "mobileexport/MobileDeviceExport.h"
#include "mobileexport/MobileExportHost.h"

#include <QBitmap>
#include <QDialog>
#include <QImage>

#include <functional>
#include <vector>

class KtGeoObject;
class Path;
class QBuffer;
class WinGammaAdjustment;
class XML_File;

// The window in which the user prepares the export of the map section that the 2D view shows to a
// mobile navigation device, a phone or a PC folder: file name, format, target folder, resolution,
// an optional corridor along one line, colour correction and whether the section's tours go along.
// One instance lives for the whole run; every device command calls startExport, which prepares the
// dialog for the device (DeviceExportTargets.cpp), runs it and hands the choices to the embedded
// MobileDeviceExport (DeviceExportRun.cpp). The preview and the corridor are in
// DeviceExportPreview.cpp, the tour operations in DeviceTourExport.cpp.
//
// Errors: the operations answer bool and show their own failures as German boxes through the
// program's prompter. GUI thread only.
class WinMobileDeviceExportDialog : public QDialog, public Ui_GUI_MobileDeviceExportDialog {
    Q_OBJECT
public:
    WinMobileDeviceExportDialog(QWidget* parent, Qt::WindowFlags flags);
    ~WinMobileDeviceExportDialog() override;

    // What the dialog needs of the windows above it (not owned); without one the export has no
    // map area and writes no project file.
    void setHost(MobileExportHost* host) { exportHost = host; }

    // The "PDA" element of the settings file: the index of the format list as "EXPORTFORMAT".
    bool loadSettings(XML_File& section);
    void saveSettings(XML_File& section);

    // Exports the visible map section for a device (ExportDevice: 1 Kartello2Go ... 11 the phone) to a
    // target (ExportTarget: 1 a PC folder, 2 the Windows CE device, 3 the device as a drive, 4 the phone
    // link's buffer): the
    // dialog is prepared and run, then the map and, when chosen, the section's tours are exported.
    // True when the map export and the object export succeeded.
    bool startExport(int deviceCode, int targetCode, QBuffer* buffer = nullptr);
    int exportTarget() const { return target; }

    // The device of the current start (ExportDevice).
    int deviceType() const { return device; }
    void setDeviceType(int type) { device = type; }
    // The chosen export format bit (MobileDeviceType); 1 when none is chosen.
    int exportFormat() const { return format; }

    // --- Formats and summary ---
    // Refills the format list with the labels of the bits set (nothing with bit 1); a list with any
    // other than the Kartello2Go versions is disabled, among those the highest version is chosen.
    void fillFormatList(int formats);
    // The label of a format bit; empty for an unknown bit.
    QString formatLabel(int bit) const;
    // The file extension a job adds for the format (".k2g", ".qvx", ".bin" or none).
    static QString formatExtension(int bit);
    // Area and size estimate of the section (or of the corridor); the device's free memory unless kept.
    void updateSizeInfo(bool keepMemoryInfo);
    // The free memory shown: of the Windows CE device and its storage cards, or for a folder of the
    // PC or a device drive that of the disk the chosen folder is on; then the folder tree re-read.
    void updateMemoryInfo();
    // The free memory of the disk of the chosen folder (the nearest folder there is above it, for one
    // still to be made); empty texts while none is chosen.
    void showTargetMemory();
    double estimatedSize() const { return estimatedSizeMB; }
    // The folder the map goes to: the target folder widget's chosen path.
    QString targetFolder() const { return treeTargetPath(); }

    // --- Export targets per device (DeviceExportTargets.cpp) ---
    // Sets the dialog up for the device and target; false, after one message, when the export is
    // refused (the device is missing or an old map on it may not be replaced).
    bool prepareForDevice(int deviceCode, int targetCode);

    // --- Preview and corridor (DeviceExportPreview.cpp) ---
    void renderPreview();
    void drawPreview();
    // The point objects inside the section and the paths lying wholly inside it; lists every path
    // in the line choice.
    std::vector<KtGeoObject*> collectSectionObjects();
    void updateCorridorMask();
    const BBox2D& exportSection() const { return section; }
    const QImage& preview() const { return previewImage; }
    const QBitmap& corridor() const { return corridorMask; }
    Path* chosenLine() const { return line; }
    const std::vector<KtGeoObject*>& objectsOfSection() const { return sectionObjects; }

    // --- Tours to devices (DeviceTourExport.cpp) ---
    // The folder of a device on the first drive that qualifies (removable drives, fixed ones too
    // when accepted) and holds deviceFolder (and markerFile, when given): the drive's root without
    // subFolder, else deviceFolder/subFolder, created when missing. Empty when no drive qualifies or
    // the folder can't be created. Folders may be written with '\'. Never asks.
    static QString findDeviceFolder(
        const QString& subFolder, const QString& deviceFolder, bool acceptFixedDrives, const QString& markerFile);
    // Writes one tour in the export format of the code to the file and leaves the format's status
    // code (20: the file can't be opened). The formats lie above this library: their owner installs it.
    using TourWriter = std::function<bool(KtGeoObject* path, int formatCode, const QString& file, int& status)>;
    static void setTourWriter(TourWriter writer);
    // The file a tour is written to: its name made safe for a file name, ".pth" for format code 3,
    // else ".gpx". Empty for a name that leaves nothing of a file name.
    static QString tourFileName(const QString& tourName, int formatCode);
    // Writes the path with the export format of the code into the folder, asking before it replaces
    // a file; reports its failures. False without a path, on a declined question or a failure.
    bool exportPathToFolder(KtGeoObject* path, const QString& folder, int formatCode);
    // Writes the path through a private temporary file onto the Windows CE device into the device
    // folder. The Xplova (device 5) asks before it replaces a tour there; the copy asks otherwise.
    bool exportPathToActiveSyncDevice(KtGeoObject* path, const QString& deviceFolder, int formatCode);
    // The warning when no Windows CE device answers.
    static QString noConnectionText();
    // Target 1 writes into a folder, target 2 onto the Windows CE device; an empty folder is reported as invalid.
    bool exportObject(KtGeoObject* object, const QString& folder, int formatCode, int target);
    // Writes the selected lines (into a folder, or onto the Windows CE device) one after the other, stopping at the
    // first failure; reports an empty folder and a selection without lines. The caller reports the summary.
    bool exportSelectedLines(const QString& folder, int formatCode, bool toFolder);

public slots:
    void slotFormatComboBoxChanged(const QString& text);
    void slotGamma();
    void slotTileSizeMoved(int value);
    void slotPathSelect(const QString& name);
    void slotLineExportEnabled(bool on);
    void slotExportButtonClicked();
    void slotCancelButtonClicked();
    void slotResChanged(int index);
    void slotLoadOriginalMap();
    void slotExportObjectsCheckBox(int state);

private:
    bool runExport(int deviceCode, int targetCode, QBuffer* buffer);
    // The tours and points of the section after the map, in the format's way; failures go to the log.
    bool exportSectionObjects(const MobileExportJob& job, QString& log);
    bool exportProjectFile(const MobileExportJob& job, QString& log);
    // Runs one drive search of the device preparation: a test search, then the folder search.
    bool driveSearch(const QString& testSubFolder, const QString& testDeviceFolder, const QString& subFolder,
        const QString& deviceFolder, bool acceptFixed, const QString& markerFile, const QString& title,
        const QString& text, QString* found);
    bool prepareStorageCardMapFolder(const QString& mapFile, const QString& title);
    // The target folder widget, through the names its class gives them.
    void setTreeMode(int mode);
    void setTreeBasePath(const QString& path);
    void setTreeTargetPath(const QString& path);
    QString treeTargetPath() const;
    void clearTree();
    void refreshTree();
    bool treeEnabled() const;
    void setTreeEnabled(bool enabled);
    void setUpMapSection(class MapSection& map) const;
    MapExportSource currentSource() const;

    MobileExportHost* exportHost = nullptr; // not owned

    int corridorWidth = 500;
    int maxCorridorWidth = 10000;
    double exportMetersPerPixel = 0;
    BBox2D section;
    BBox2D initialSection;
    PicturePtr previewBuffer;
    QImage previewImage;
    WinGammaAdjustment* gammaWindow = nullptr; // a child, made on first use
    Path* line = nullptr; // owned by the object manager
    QBitmap corridorMask;
    double estimatedSizeMB = 0;
    std::vector<KtGeoObject*> sectionObjects; // owned by the object manager
    MobileDeviceExport exporter;
    int device = 0;
    int target = 0;
    int format = DeviceNone;
};
