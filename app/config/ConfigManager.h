#pragma once

#include "app/config/ConfigHost.h"
#include "geometry/base/P3D.h"
#include "geometry/meshes/RGBAColor.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>

class XML_File;

// The process-wide user settings: one member per key of the user settings file ("GLOBAL_SETTINGS"
// below the root "Root" with FileFormat "Ventora-Config-File"), read and written in the order of
// the key table in ConfigManager.cpp. Windows read the public members directly; whoever writes one
// sets `modified`. The members can also be reached by their keys (value, setValue, ...), which is
// how the geo objects read the defaults of new signs and paths.
//
// Errors: load and save answer false after a warning box (through the host) that names the file;
// members stay as they were. A file that exists but does not read is kept as "<name>.bak" before a
// save replaces it. save writes a temporary file and renames it over the old one, so a failed write
// leaves the old file whole. GUI thread only; no lock.
//
// Two instances on one user folder: the user file remembers the settings as this instance last read
// or wrote it. A save of the user file by an instance started beside another (setSharedUserFolder),
// or of a file that someone else wrote since, changes in the file only the keys (and the window
// parts) that this instance changed since (app/config/SettingsMerge.h).
class ConfigManager : public QObject {
public:
    // Id of the display coordinate system and its variant.
    static const char* const coordSystemKey; // "COORD_SYSTEM"
    static const char* const coordSubsystemKey; // "COORD_SUBSYSTEM"
    // The font of the sign texts: a font name that fontconfig resolves, or a font file. Kept in
    // memory only; it is no key of the settings file.
    static const char* const signFontKey; // "SIGNFONT"
    static const char* const defaultSignFont; // "DejaVu Sans"
    // The file format name of the settings file.
    static const char* const fileFormat; // "Ventora-Config-File"

    static ConfigManager* instance();

    // --- Host and main window ---

    // Installs the host (not owned); null removes it.
    void setHost(ConfigHost* host) { configHost = host; }
    ConfigHost* host() const { return configHost; }
    void setWindowSettingsOwner(WindowSettingsOwner* owner) { windowOwner = owner; }

    // --- Files ---

    // windowPart false: the global settings; true: VECTORSETTINGS and the window settings (handed
    // to the main window). False after the warning when the file can't be opened or is no XML.
    bool load(const QString& fileName, bool windowPart);
    // GLOBAL_SETTINGS, and WINDOW_SETTINGS when withWindow is true. False after the warning on any
    // error; `modified` then stays set.
    bool save(const QString& fileName, bool withWindow);
    // Every key of the table in table order, from or into the view on GLOBAL_SETTINGS. Both true.
    bool readSettings(XML_File& settings);
    bool writeSettings(XML_File& settings);
    // The user settings file, created from the default file when it does not exist yet. A user file
    // that exists but does not read is named in the warning and the product's default file is read
    // instead (false is returned); the damaged file is kept as "<name>.bak" by the next save.
    bool loadUserSettings(bool windowPart);
    bool saveUserSettings(bool withWindow);
    // The product's default settings file (the options dialog's "restore the defaults").
    bool loadDefaultSettings(bool withWindow);
    // The user configuration folder + CFGUSERFILE + ".xml", and CFGFILE + ".xml" (local paths).
    QString userSettingsFileName() const;
    QString defaultSettingsFileName() const;

    // --- Product language ---

    int languageCount() const;
    const ProductLanguage* languageEntry(int index) const;
    // LANGUAGE becomes the identifier of the entry at the index; nothing for a missing entry.
    // Does not set `modified`.
    void selectLanguage(int index);
    // The index of the entry of LANGUAGE (low 16 bits): -1 when none, 0 without a product.
    int languageIndex() const;
    // Its short name; a null text when there is none.
    QString languageCode() const;

    // --- Folders and other accessors ---

    QString projectDirectory() const;
    QString importDirectory() const;
    QString exportDirectory() const;
    void setProjectDirectory(const QString& folder);
    void setImportDirectory(const QString& folder);
    void setExportDirectory(const QString& folder);
    QString locrData1() const { return locrData1Value; }
    QString locrData2() const { return locrData2Value; }
    void setLocrData1(const QString& text);
    void setLocrData2(const QString& text);
    QString vectorSettings() const { return vectorSettingsValue; }
    void setVectorSettings(const QString& text);
    QString picViewer() const { return picViewerValue; }
    QString proxyHostname() const { return proxyHostnameValue; }
    void setProxyHostname(const QString& host);
    QString photoLayerCacheDir() const { return photoLayerCacheDirValue; }
    void setPhotoLayerCacheDir(const QString& folder);
    RGBAColor gridColorValue() const { return gridColor; }
    int profileVisibleChart() const { return hpVisible; }
    void setProfileVisibleChart(int value);
    bool profileTimeAxis() const { return hpTime; }
    void setProfileTimeAxis(bool on);
    bool profilePace() const { return hpPace; }
    void setProfilePace(bool on);
    bool profileSingleData() const { return hpSingleData; }
    void setProfileSingleData(bool on);
    bool profileSingleAccel() const { return hpSingleAccel; }
    void setProfileSingleAccel(bool on);
    float profileFilterWidth() const { return static_cast<float>(hpFilterWidth); }
    void setProfileFilterWidth(double width);

    // --- Access by key ---

    // The member of the key as a variant (ints, bools, doubles, texts; a vector as a list of three
    // doubles; a colour gives an invalid variant: use colorValue). Keys outside the file's table are
    // kept in memory.
    QVariant value(const QString& key, const QVariant& defaultValue = QVariant()) const;
    // Converts the value to the member's type; sets `modified`.
    void setValue(const QString& key, const QVariant& value);
    int intValue(const QString& key, int defaultValue) const;
    double doubleValue(const QString& key, double defaultValue) const;
    // A colour setting; the default when the key holds no colour.
    RGBAColor colorValue(const QString& key, const RGBAColor& defaultValue = RGBAColor()) const;
    void setColorValue(const QString& key, const RGBAColor& color);

    int coordSystem() const { return coordSystemValue; }
    void setCoordSystem(int id) { setValue(coordSystemKey, id); }
    int coordSubsystem() const { return coordSubsystemValue; }
    void setCoordSubsystem(int variant) { setValue(coordSubsystemKey, variant); }
    QString signFont() const { return value(signFontKey, QString::fromLatin1(defaultSignFont)).toString(); }

    // Set by the start-up when the program started beside another instance on the user folder.
    void setSharedUserFolder(bool shared) { sharedFolder = shared; }
    bool sharesUserFolder() const { return sharedFolder; }
    // Set at start-up when nothing can be written into the user settings folder (the user was told
    // then): the end of the program does not try to keep its settings and layout.
    void setUserFolderWritable(bool writable) { userFolderCanBeWritten = writable; }
    bool userFolderWritable() const { return userFolderCanBeWritten; }

    bool isChanged() const { return modified; }
    void setChanged(bool value) { modified = value; }

    // --- The settings (file order) ---

    double startActX = 0;
    double startActY = 0;
    int startData = 0;
    P3D startEye { 0, 0, 0 };
    P3D startPoi { 0, 0, 0 };
    P3D startUp { 0, 0, 0 };
    P3D startView2D { 0, 0, 0 };
    int startData2D = 0;
    QString qmFile;
    int mipmapping = 0;
    int trilinear = 0;
    int useLowRes = 0;
    int showToolbar = 0;
    int useBigIcons = 0;
    int showCoords = 0;
    int showLevel = 0;
    int showHeight = 0;
    int map2DBilinear = 0;
    int map2DMipmapping = 0;
    int map2DTrilinear = 0;
    int map2DMassstab = 0;
    int map2DLink2D3D = 0;
    int map2DShow3D2D = 0;
    int map2DGrid = 0;
    bool map2DShowState = true;
    bool map2DShowRubberBand = true;
    int fieldOfView = 45;
    RGBAColor gridColor { 1, 0, 0, 1 };
    QString vectorSettingsValue;
    double pathWidth = 1;
    RGBAColor pathColor1 { 1, 0, 0, 1 };
    RGBAColor pathColor2 { 1, 1, 0, 1 };
    RGBAColor pathColor3 { 1, 0, 1, 1 };
    double pathAlpha = 1;
    // No initial value of their own: the first reading gives them the path values.
    double routingPathWidth = 1;
    RGBAColor routingPathColor1 { 1, 1, 1, 1 };
    RGBAColor routingPathColor2 { 1, 1, 1, 1 };
    RGBAColor routingPathColor3 { 1, 1, 1, 1 };
    double routingPathAlpha = 1;
    RGBAColor areaColor { 1, 0, 0, 1 };
    RGBAColor areaPointColor { 1, 1, 0, 1 };
    RGBAColor areaMarkerColor { 1, 0, 1, 1 };
    double areaPointSize = 1;
    double areaAlpha = 0.5;
    RGBAColor annotationsColor { 0, 0, 0, 1 };
    RGBAColor annotationsBackColor { 1, 1, 0, 1 };
    double annotationsAlpha = 1;
    double annotationsSize = 1;
    double picPoiAlpha = 1;
    double picPoiDistance = 1;
    double picPoiSize2D = 1;
    double picPoiSize3D = 1;
    int picPoiBorder = 0;
    int picPoiArrow = 0;
    RGBAColor picPoiBorderColor { 0, 0, 0, 1 };
    RGBAColor picPoiArrowColor { 1, 1, 1, 1 };
    double textPoiAlpha = 1;
    double textPoiDistance = 1;
    double textPoiSize2D = 1;
    double textPoiSize3D = 1;
    int textPoiBorder = 0;
    int textPoiArrow = 0;
    RGBAColor textPoiBorderColor { 0, 0, 0, 1 };
    RGBAColor textPoiArrowColor { 1, 1, 1, 1 };
    RGBAColor textPoiTextColor { 0, 0, 0, 1 };
    RGBAColor textPoiBackColor { 1, 1, 0, 1 };
    double markerAlpha = 1;
    double markerSize = 1;
    int markerBorder = 0;
    int markerType = 0;
    RGBAColor markerBorderColor { 0, 0, 0, 1 };
    RGBAColor markerBackColor { 1, 1, 0, 1 };
    int coordSystemValue = 0;
    int coordSubsystemValue = 0;
    int scaleZ = 100;
    int smoothing = 100;
    int comPort = 0;
    int baudRate = 0;
    int gpsUpdateInterval = 0;
    int gpsMaxWaypoints = 0;
    int gpsMaxTrackpoints = 0;
    int surveyMap = 0;
    int showHeight2D = 0;
    bool showTutorialOnStart = true;
    QString projectDir;
    QString tourDir;
    QString importDir;
    QString exportDir;
    QString picViewerValue;
    int language = 0;
    float hpGradientSpeed = 10;
    float hpDescentSpeed = 10;
    float hpPlainSpeed = 10;
    double hpFilterWidth = 0;
    bool hpSingleAccel = false;
    bool hpSingleData = true;
    bool hpTime = false;
    bool hpPace = false;
    int hpVisible = 1;
    int textureCache = -1;
    int proxyType = 0;
    QString proxyHostnameValue;
    int proxyPort = 0;
    bool autoArrange = false;
    bool autoSaveConfig = false;
    bool autoSaveView = false;
    bool saveAlwaysAsYqtV2 = false;
    bool showOverviewMap3D = true;
    bool showOverviewMap2D = true;
    bool checkUpdates = true;
    QString locrData1Value;
    QString locrData2Value;
    int locrData3 = 0;
    int photoLayerCacheSize = 0;
    QString photoLayerCacheDirValue;
    int mouseWheelFunc = 0;

    // Run-time flags, never stored.
    bool modified = false;
    bool filter2DChanged = false;
    bool filter3DChanged = false;

    struct Key;

private:
    ConfigManager();
    void warn(const QString& text) const;
    // Copies a damaged file to "<name>.bak" before it is replaced; false when that fails.
    bool keepDamagedCopy(const QString& fileName);
    // The settings file save would write (with the window part or not); empty on failure.
    QByteArray settingsText(bool withWindow);
    bool isUserSettingsFile(const QString& fileName) const;
    // The user file was read (its bytes as read): the settings now are what this instance has not
    // changed.
    void rememberUserFile(const QByteArray& fileBytes);

    ConfigHost* configHost = nullptr;
    WindowSettingsOwner* windowOwner = nullptr;
    QMap<QString, QVariant> extraValues;
    // Files that exist but did not read; the next save keeps a copy first.
    QSet<QString> damagedFiles;
    // The user file: the settings as this instance last read or wrote it (the writer's form, with the
    // window part), and the file's bytes then. Empty while no user file was read.
    QByteArray baseSettings;
    QByteArray seenUserFile;
    bool sharedFolder = false;
    bool userFolderCanBeWritten = true;
};
