#pragma once

#include <QDialog>

#include <functional>

class KtGeoObject;
class QBuffer;
class XML_File;

// The export of maps to a mobile device. Its pages come with the mobile device link; so far it
// owns its part of the settings file ("PDA").
class WinMobileDeviceExportDialog : public QDialog {
    Q_OBJECT
public:
    WinMobileDeviceExportDialog(QWidget* mainWindow, Qt::WindowFlags flags);

    // Opens the dialog in its device-export mode (the lite edition's mobile export, without the
    // chooser of the mobile target).
    void openDeviceExport();
    bool isDeviceExportMode() const { return deviceExport; }

    // False when the section can't be read.
    bool readSettings(XML_File& section);
    void writeSettings(XML_File& section);

    // Starts the map export for a device family (1 Kartello2Go ... 11 the phone links) and a target
    // (1 a folder on the PC, 2 the Windows CE device, 3 the device as a drive, 4 the phone link's
    // buffer): the dialog opens on them. Whether the export ran.
    bool startExport(int deviceCode, int targetCode, QBuffer* buffer = nullptr);
    int exportTarget() const { return target; }

    // The device family of the export (1 Kartello2Go ... 11 the phone links).
    int deviceType() const { return device; }
    void setDeviceType(int type) { device = type; }

    // --- Tours to devices (DeviceTourExport.cpp) ---
    // The folder of a device on the first drive that qualifies (removable drives, fixed ones too
    // when accepted) and holds deviceFolder (and markerFile, when given): the drive's root without
    // subFolder, else deviceFolder/subFolder, created when missing. Empty when no drive qualifies or
    // the folder can't be created. Folders may be written with '\'. Never asks.
    static QString findDeviceFolder(const QString& subFolder, const QString& deviceFolder, bool acceptFixedDrives,
                                    const QString& markerFile);
    // Writes one tour in the export format of the code to the file and leaves the format's status
    // code (20: the file can't be opened). The formats lie above this library: their owner installs it.
    using TourWriter = std::function<bool(KtGeoObject* path, int formatCode, const QString& file, int& status)>;
    static void setTourWriter(TourWriter writer);
    // The file a tour is written to: its name made safe for a file name, ".pth" for format code 3,
    // else ".gpx".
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
    // Writes the selected lines (into a folder, or onto the Windows CE device) one after the other, stopping at the first failure; reports an
    // empty folder and a selection without lines. The caller reports the summary.
    bool exportSelectedLines(const QString& folder, int formatCode, bool toFolder);

private:
    bool deviceExport = false;
    int device = 0;
    int target = 0;
};
