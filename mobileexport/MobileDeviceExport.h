#pragma once

#include "engine3d/imagefiles/Picture.h"
#include "geometry/base/BBox2D.h"
#include "geometry/base/BBox3D.h"
#include "mobileexport/MobileExportJob.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class MapSection;
class QFont;
class QIODevice;
class QPixmap;
class QProgressDialog;
class QuadTreeMediator;
class blobContainer;
class blobObject;
struct Picture;

// Turns one map section into map files for one family of mobile navigation devices: exportMap
// checks the device connection (for the Windows CE target), picks the road by device type and runs
// it. A road renders the section through a MapSection into a private work folder, runs its
// companion program there (a list of arguments, never a shell; waited for with a deadline, its exit
// code read) and delivers the result to the Windows CE device, a device drive or a PC folder.
//
// Errors: every operation answers its outcome (bool); the user sees German boxes through the
// program's prompter, shown by the operation that failed. A road removes its work folder on every
// exit. GUI thread only.
class MobileDeviceExport {
    Q_DECLARE_TR_FUNCTIONS(MobileDeviceExport)
public:
    MobileDeviceExport();
    ~MobileDeviceExport();
    MobileDeviceExport(const MobileDeviceExport&) = delete;
    MobileDeviceExport& operator=(const MobileDeviceExport&) = delete;

    void setMeterProPixel(double value) { meterProPixel = value; }
    void setBackgroundColour(int red, int green, int blue);
    void setDataBasisName(const QString& text) { dataBasisName = text; }
    void setMapFile(const QString& text) { mapFile = text; }
    void setTextureTree(QuadTreeMediator* tree) { textureTree = tree; }

    // The entry of an export: keeps job and corridor (not owned), checks the connection for target
    // 2, runs the device type's road. phoneBuffer and productText reach only the phone map road.
    bool exportMap(MobileExportJob* job, ExportCorridor* corridor, QIODevice* phoneBuffer, const QString& productText);

    // The roads: true when the result reached its target (or the user chose not to deliver it).
    bool runMapCompiler(ExportArea area);
    bool runContainerExport(ExportArea area);
    // The container's first entry: the grid box E (x min, y max, x max, y min, rounded), its pixel
    // size, tiles across and down, "Daten", "epf", the coordinate system's name and the zone, each
    // line ended by CR LF.
    static QByteArray containerHeader(const BBox2D& e, int nX, int nY, int coordinateSystem, int coordinateZone);
    // DeviceXplova: 256-pixel tiles compiled by "ZP/QVXCreatorCustomerApp" into the raster map.
    bool runRasterMapCompiler(ExportArea area);
    // DeviceMyNav: 1024-pixel palette bitmaps packed by Tilepress into "raster.bin" and its archives.
    bool runRasterArchiver(ExportArea area);
    // The progress in the first line of Tilepress's log: a whole number before "%" (blanks
    // around it allowed); -1 for anything else.
    static int tilepressLogPercent(const QByteArray& firstLine);
    // DeviceGarmin: the KMZ ground overlay into the job's folder, at a lower resolution after a
    // question when the device's tile maximum is passed.
    bool runGarminMapExport(ExportArea area);
    // DeviceIPhone: the phone map message into the phone link's buffer.
    bool runPhoneMapExport(ExportArea area, QIODevice* phoneBuffer, const QString& productText);
    // The export copyright as a 4-byte stamp image (white text, dark grey shadow, on black); null
    // for an empty text.
    static PicturePtr renderCopyrightStamp(const std::string& text);
    static QFont copyrightStampFont();
    // The terrain pair next to the map file, made by the outside terrain preprocessor (its name in
    // the tool folder: $VENTORA_TERRAIN_PREPROCESSOR, by default "Cloddy.Preprocessor") from the
    // map image grid. False for the Windows CE target, which it cannot reach.
    bool runTerrainPreprocessor(ExportArea area);

    // The output container of the container road.
    void openOutputFile();
    bool writeToOutput(const void* data, int length);
    // Finishes and closes the output: writes the container's directory or the external blob's
    // directory file; false when that fails.
    bool finishOutputFile();
    void closeOutputFile();
    void removeResultFiles();
    // The result's files and where they go for a destination of the result: the result, and for
    // DeviceKt2Go1 its directory file beside it.
    void addResultFiles(const QString& destination, QStringList& sources, QStringList& targets) const;
    // The directory file of an external blob's data file (".blobDir", or ".blobdir" where only that
    // spelling is there).
    static QString blobDirectoryOf(const QString& dataPath);
    bool confirmOverwrite(const QString& folder, const QString& name);
    // Before a road's work for the Windows CE target: the folder made where it is missing, and the
    // files the result will take there (deviceTargetsFor) looked at once. A read-only one ends the
    // export with one box; existing ones are replaced only when the user agrees (one question).
    // False when the export cannot go on.
    bool prepareDeviceFolder(const QString& folder, const QString& name);
    // Where the result's files go on the Windows CE device for a folder and the job's file name:
    // the map file first, then the companions its device type takes along.
    QStringList deviceTargetsFor(const QString& folder, const QString& name) const;
    // Delivers the result's files to the Windows CE device as one set, replacing what the user
    // agreed to before the work without asking again; the transfer's window shows meanwhile.
    bool copyResultToDevice();
    // Deletes the inputs and outputs of the companion programs in the work folder (ending in a
    // separator); directly, no shell. What the programs wrote to their output goes to the export's
    // log first (exportLogFile).
    void removeTempFiles(const std::string& folder);
    static void removeFilesInFolder(const QString& path);
    static bool findNavigatorDrive();
    QString deviceFreeSpaceText();
    QString deviceCapacityText();
    static double estimateSize(int resolutionIndex, double measure);
    static double areaKm2(const BBox2D& section);

    // Map image adjustment and the corridor mask.
    static bool adjustImageColours(Picture* source, Picture* target, double brightnessAll, double brightnessGreen,
        bool keepChannelOrder, QProgressDialog* progress);
    static void buildCorridorBorders(
        std::vector<P2D> points, double distance, std::vector<P2D>& left, std::vector<P2D>& right);
    static void drawCorridorMask(std::vector<P2D> points, const BBox2D& bounds, double distance, double pixelWidth,
        double pixelHeight, QPixmap* mask, const std::vector<P2D>& left, const std::vector<P2D>& right, double offsetX,
        double offsetY);

    // The road frame.
    bool checkMeterProPixel();
    std::unique_ptr<QProgressDialog> beginProgress(const QString& title);
    // The early end of a road: its work folder removed, the cursor restored; answers false.
    bool abandonRoad(const std::string& workFolder);
    // A new label on the road's progress dialog, shown at once.
    static void setProgressLabel(QProgressDialog& progress, const QString& text);
    void setUpMapSection(MapSection& section) const;
    // The start the map roads share: the progress dialog of the device export, labelled for the
    // section's conversion, and the section set up.
    std::unique_ptr<QProgressDialog> beginSectionRoad(MapSection& section);
    // A private work folder below the temporary folder ("<temp>/Kartello-XXXXXX/"); empty, after a
    // message, when it cannot be made or its path holds a comma (which the map compiler's -i splits).
    std::string makeWorkFolder();
    // Runs the program (programFolder + its file name) with the arguments and waits for it: true
    // only when it started, ended within the time limit with exit code 0; otherwise a box names the
    // program and what went wrong. The work folder must be made before. The program's output goes
    // to the work folder's log (workLogPath), never to this program's console.
    bool startProgram(const std::string& program, const QStringList& arguments);
    // The log of the companion programs in the current work folder: a line with each program and its
    // arguments, then what it wrote; empty before a work folder is made.
    QString workLogPath() const { return workLog; }
    // Where the log of the last export is kept when its work folder goes: exportLogPath when set,
    // else "Kartenexport.log" in the maker folder of the user's application data (none while that
    // folder is not known).
    QString exportLogFile() const;
    // Where a companion program is started from: programFolder + its name (an absolute path as it
    // is); without a tool folder a bare name found on PATH.
    std::string programPath(const std::string& program) const;
    // Why a program could not be started, from its file (missing, not executable).
    static QString programStartFailure(const QString& path);
    // The box of a companion program that failed: its path, the reason and where its output is kept.
    void reportProgramFailure(const QString& path, const QString& reason) const;
    // Whether the program left its output (a file with content); otherwise the box says so.
    bool programWroteOutput(const std::string& program, const QString& output);
    bool deliverToDevice();
    bool replaceOnTarget(const QString& destination);
    // Puts the road's result files (the map file first, then its companions; `stale`: old files of
    // the map that the new one has not) into a folder of the PC or a device drive through one
    // DeviceDelivery: the old map stays until the new one is whole. On failure an information box
    // with the title: "Der Kartenausschnitt konnte nicht gespeichert werden." and why. True when
    // delivered.
    bool deliverToFolder(const QStringList& sources, const QStringList& targets, const QString& failureTitle,
        const QStringList& stale = QStringList());

    // Seconds a companion program may run before it is stopped.
    int programTimeoutSeconds = 300;
    // The kept log of the last export (see exportLogFile); empty: the default place.
    QString exportLogPath;
    // Why the last copyResultToDevice failed, in a box's words; empty after success or a cancel.
    QString deviceCopyFailure;

    std::unique_ptr<blobContainer> outputContainer;
    std::unique_ptr<blobObject> outputBlob;
    double meterProPixel = -1.0;
    int backgroundRed = 255;
    int backgroundGreen = 255;
    int backgroundBlue = 255;
    int exportLevel = -1;
    QString dataBasisName;
    QString mapFile;
    QuadTreeMediator* textureTree = nullptr; // not owned
    QString resultPath;
    MobileExportJob* job = nullptr; // not owned
    ExportCorridor* corridor = nullptr; // not owned
    int levelCount = -1;
    BBox3D modelBox;
    // Folder of the companion programs, ending in a separator.
    std::string programFolder;
    int maxExportTiles = -1;
    std::string gpsExportCopyright;

private:
    enum class DeviceReplacement { Nothing, Agreed, Refused, ReadOnly };
    // The read-only box, or the question about the files of `targets` that are on the device.
    DeviceReplacement confirmDeviceReplacement(const QStringList& targets);
    // The answer of the last prepareDeviceFolder, and the device files the user agreed to replace.
    DeviceReplacement deviceReplacement = DeviceReplacement::Nothing;
    QStringList agreedDeviceReplacements;

    bool deliverQvxFiles(const std::string& workFolder);
    // Removes the container road's work folder with what is in it.
    void dropOutputWork();
    std::string outputWork;
    // Copies the work folder's log to exportLogFile (through a fresh temporary).
    void keepWorkLog(const std::string& workFolder);
    // Appends the line "program arguments..." to the work folder's log (nothing before a work folder
    // is made), before the program's own output.
    void logCommand(const QString& program, const QStringList& arguments) const;

    QString workLog;
};
