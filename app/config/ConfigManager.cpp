/*
 * Holds the user settings as members and moves them to and from XML through one key table, which
 * reading, writing and the access by key share. load takes either the global or the window part of
 * a file; save writes the whole text, merged with the user file where another instance has changed
 * it. For that merge baseSettings and seenUserFile record the state of the last successful load or
 * write of the user file, so loadUserSettings has to run before a save can merge. Product folders,
 * languages and warning boxes come from configHost, which may be null.
 */
#include "app/config/ConfigManager.h"

#include "app/config/SettingsCipher.h"
#include "app/config/SettingsMerge.h"
#include "geoobjects/xml/FileReplace.h"
#include "geoobjects/xml/XML_File.h"
#include "platform/paths/FilePath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cstdio>
#include <vector>

const char* const ConfigManager::coordSystemKey = "COORD_SYSTEM";
const char* const ConfigManager::coordSubsystemKey = "COORD_SUBSYSTEM";
const char* const ConfigManager::signFontKey = "SIGNFONT";
const char* const ConfigManager::defaultSignFont = "DejaVu Sans";
// Passed to the opening for loading and for saving alike, so a change here also decides which
// existing files can still be read.
const char* const ConfigManager::fileFormat = "Ventora-Config-File";

// One key of the settings file: its type, what a reading takes when the key is absent or does not
// parse, and the member it fills.
struct ConfigManager::Key {
    enum Type { Int, Bool, Double, Float, Color, Vector, Text, Cipher };
    enum Absent {
        Constant, // the constant below
        Keep, // the member's current value
        FromPath // the value of the path member just read (the routing path keys)
    };
    const char* name;
    Type type;
    Absent absent;
    // One double serves three types: readSettings casts it to int for Int and tests it against 0
    // for Bool.
    double constant; // Int, Bool, Double (texts: always empty)
    P3D vector; // Vector
    // Each row sets the one member pointer that fits its type and leaves the others null, so the
    // type must be checked before a pointer is used.
    int ConfigManager::*intMember;
    bool ConfigManager::*boolMember;
    double ConfigManager::*doubleMember;
    float ConfigManager::*floatMember;
    RGBAColor ConfigManager::*colorMember;
    P3D ConfigManager::*vectorMember;
    QString ConfigManager::*textMember;
    // FromPath: the member whose value is taken.
    double ConfigManager::*pathDouble;
    RGBAColor ConfigManager::*pathColor;
};

namespace {

using CM = ConfigManager;
using Key = ConfigManager::Key;

// The initialisers here and in the functions below are positional. A field added to Key in the
// middle shifts the ones after it and needs a change in each of these functions.
Key intKey(const char* name, int CM::*m, Key::Absent absent = Key::Constant, double constant = 0)
{
    Key k { name, Key::Int, absent, constant, {}, m, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr };
    return k;
}
Key boolKey(const char* name, bool CM::*m, Key::Absent absent, bool constant = false)
{
    return Key { name, Key::Bool, absent, constant ? 1.0 : 0.0, {}, nullptr, m, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr };
}
// An absent double keeps its current value unless the row says otherwise, whereas an absent int
// falls to the constant 0 by default.
Key doubleKey(
    const char* name, double CM::*m, Key::Absent absent = Key::Keep, double constant = 0, double CM::*path = nullptr)
{
    return Key { name, Key::Double, absent, constant, {}, nullptr, nullptr, m, nullptr, nullptr, nullptr, nullptr, path,
        nullptr };
}
Key floatKey(const char* name, float CM::*m)
{
    return Key { name, Key::Float, Key::Keep, 0, {}, nullptr, nullptr, nullptr, m, nullptr, nullptr, nullptr, nullptr,
        nullptr };
}
// Giving a path member is what selects FromPath; without one an absent colour keeps its current
// value.
Key colorKey(const char* name, RGBAColor CM::*m, RGBAColor CM::*path = nullptr)
{
    return Key { name, Key::Color, path ? Key::FromPath : Key::Keep, 0, {}, nullptr, nullptr, nullptr, nullptr, m,
        nullptr, nullptr, nullptr, path };
}
Key vectorKey(const char* name, P3D CM::*m, P3D absent)
{
    return Key { name, Key::Vector, Key::Constant, 0, absent, nullptr, nullptr, nullptr, nullptr, nullptr, m, nullptr,
        nullptr, nullptr };
}
// The two text types differ when the key is absent: a Text member is emptied, a Cipher member
// keeps its value.
Key textKey(const char* name, QString CM::*m, Key::Type type = Key::Text)
{
    return Key { name, type, type == Key::Cipher ? Key::Keep : Key::Constant, 0, {}, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, m, nullptr, nullptr };
}

// The keys of GLOBAL_SETTINGS in file order.
const std::vector<Key>& keyTable()
{
    // The order matters for reading too. A FromPath row takes a member that an earlier row has
    // just filled, so PATHWIDTH must stand before ROUTINGPATHWIDTH, and likewise for the colours
    // and alpha. With PATHWIDTH 4 in the file and no ROUTINGPATHWIDTH, the routing width becomes
    // 4; in the opposite order it would get the path width from before the reading.
    static const std::vector<Key> table = {
        doubleKey("START_ACTX", &CM::startActX, Key::Constant),
        doubleKey("START_ACTY", &CM::startActY, Key::Constant),
        intKey("START_DATA", &CM::startData),
        vectorKey("START_EYE", &CM::startEye, P3D(0, 0, 0)),
        vectorKey("START_POI", &CM::startPoi, P3D(1, 0, 0)),
        vectorKey("START_UP", &CM::startUp, P3D(0, 0, 1)),
        vectorKey("START_VIEW_2D", &CM::startView2D, P3D(0, 0, 0)),
        intKey("START_DATA_2D", &CM::startData2D),
        textKey("QMFILE", &CM::qmFile),
        intKey("MIPMAPPING", &CM::mipmapping),
        intKey("TRILINEAR", &CM::trilinear),
        intKey("USE_LOWRES", &CM::useLowRes),
        intKey("SHOW_TOOLBAR", &CM::showToolbar),
        intKey("USE_BIG_ICONS", &CM::useBigIcons),
        intKey("SHOW_COORDS", &CM::showCoords),
        intKey("SHOW_LEVEL", &CM::showLevel),
        intKey("SHOW_HEIGHT", &CM::showHeight),
        intKey("MAP2D_BILINEAR", &CM::map2DBilinear),
        intKey("MAP2D_MIPMAPPING", &CM::map2DMipmapping),
        intKey("MAP2D_TRILINEAR", &CM::map2DTrilinear),
        intKey("MAP2D_MASSSTAB", &CM::map2DMassstab),
        intKey("MAP2D_LINK2D3D", &CM::map2DLink2D3D),
        intKey("MAP2D_SHOW3D2D", &CM::map2DShow3D2D),
        intKey("MAP2D_GRID", &CM::map2DGrid),
        boolKey("MAP2D_SHOWSTATE", &CM::map2DShowState, Key::Keep),
        boolKey("MAP2D_SHOWRUBBERBAND", &CM::map2DShowRubberBand, Key::Keep),
        intKey("FIELD_OF_VIEW", &CM::fieldOfView),
        colorKey("GRIDCOLOR", &CM::gridColor),
        textKey("VECTORSETTINGS", &CM::vectorSettingsValue),
        doubleKey("PATHWIDTH", &CM::pathWidth),
        colorKey("PATHCOLOR1", &CM::pathColor1),
        colorKey("PATHCOLOR2", &CM::pathColor2),
        colorKey("PATHCOLOR3", &CM::pathColor3),
        doubleKey("PATHALPHA", &CM::pathAlpha),
        doubleKey("ROUTINGPATHWIDTH", &CM::routingPathWidth, Key::FromPath, 0, &CM::pathWidth),
        colorKey("ROUTINGPATHCOLOR1", &CM::routingPathColor1, &CM::pathColor1),
        colorKey("ROUTINGPATHCOLOR2", &CM::routingPathColor2, &CM::pathColor2),
        colorKey("ROUTINGPATHCOLOR3", &CM::routingPathColor3, &CM::pathColor3),
        doubleKey("ROUTINGPATHALPHA", &CM::routingPathAlpha, Key::FromPath, 0, &CM::pathAlpha),
        colorKey("AREACOLOR", &CM::areaColor),
        colorKey("AREAPOINTCOLOR", &CM::areaPointColor),
        colorKey("AREAMARKERCOLOR", &CM::areaMarkerColor),
        doubleKey("AREAPOINTSIZE", &CM::areaPointSize),
        doubleKey("AREAALPHA", &CM::areaAlpha),
        colorKey("ANNOTATIONSCOLOR", &CM::annotationsColor),
        colorKey("ANNOTATIONSBACKCOLOR", &CM::annotationsBackColor),
        doubleKey("ANNOTATIONSALPHA", &CM::annotationsAlpha),
        doubleKey("ANNOTATIONSSIZE", &CM::annotationsSize),
        doubleKey("PICPOIALPHA", &CM::picPoiAlpha),
        doubleKey("PICPOIDISTANCE", &CM::picPoiDistance),
        doubleKey("PICPOISIZE2D", &CM::picPoiSize2D),
        doubleKey("PICPOISIZE3D", &CM::picPoiSize3D),
        intKey("PICPOIBORDER", &CM::picPoiBorder, Key::Keep),
        intKey("PICPOIARROW", &CM::picPoiArrow, Key::Keep),
        colorKey("PICPOIBORDERCOLOR", &CM::picPoiBorderColor),
        colorKey("PICPOIARROWCOLOR", &CM::picPoiArrowColor),
        doubleKey("TEXTPOIALPHA", &CM::textPoiAlpha),
        doubleKey("TEXTPOIDISTANCE", &CM::textPoiDistance),
        doubleKey("TEXTPOISIZE2D", &CM::textPoiSize2D),
        doubleKey("TEXTPOISIZE3D", &CM::textPoiSize3D),
        intKey("TEXTPOIBORDER", &CM::textPoiBorder, Key::Keep),
        intKey("TEXTPOIARROW", &CM::textPoiArrow, Key::Keep),
        colorKey("TEXTPOIBORDERCOLOR", &CM::textPoiBorderColor),
        colorKey("TEXTPOIARROWCOLOR", &CM::textPoiArrowColor),
        colorKey("TEXTPOITEXTCOLOR", &CM::textPoiTextColor),
        colorKey("TEXTPOIBACKCOLOR", &CM::textPoiBackColor),
        doubleKey("MARKERALPHA", &CM::markerAlpha),
        doubleKey("MARKERSIZE", &CM::markerSize),
        intKey("MARKERBORDER", &CM::markerBorder, Key::Keep),
        intKey("MARKERTYPE", &CM::markerType, Key::Keep),
        colorKey("MARKERBORDERCOLOR", &CM::markerBorderColor),
        colorKey("MARKERBACKCOLOR", &CM::markerBackColor),
        intKey("COORD_SYSTEM", &CM::coordSystemValue),
        intKey("COORD_SUBSYSTEM", &CM::coordSubsystemValue),
        intKey("SCALEZ", &CM::scaleZ),
        intKey("SMOOTHING", &CM::smoothing),
        intKey("COMPORT", &CM::comPort),
        intKey("BAUDRATE", &CM::baudRate),
        intKey("GPSUPDATEINTERVALL", &CM::gpsUpdateInterval),
        intKey("GPSMAXWAYPOINTS", &CM::gpsMaxWaypoints),
        intKey("GPSMAXTRACKPOINTS", &CM::gpsMaxTrackpoints),
        intKey("SURVEYMAP", &CM::surveyMap),
        intKey("SHOW_HEIGHT2D", &CM::showHeight2D),
        boolKey("SHOW_TUTORIAL_ON_START", &CM::showTutorialOnStart, Key::Constant, false),
        textKey("PROJECTDIR", &CM::projectDir),
        textKey("TOURDIR", &CM::tourDir),
        textKey("IMPORTDIR", &CM::importDir),
        textKey("EXPORTDIR", &CM::exportDir),
        textKey("PICVIEWER", &CM::picViewerValue),
        intKey("LANGUAGE", &CM::language),
        floatKey("HP_GRADIENT_SPEED", &CM::hpGradientSpeed),
        floatKey("HP_DESCENT_SPEED", &CM::hpDescentSpeed),
        floatKey("HP_PLAIN_SPEED", &CM::hpPlainSpeed),
        doubleKey("HP_FILTER_WIDTH", &CM::hpFilterWidth),
        boolKey("HP_SINGLEACCEL", &CM::hpSingleAccel, Key::Keep),
        boolKey("HP_SINGLEDATA", &CM::hpSingleData, Key::Keep),
        boolKey("HP_TIME", &CM::hpTime, Key::Keep),
        boolKey("HP_PACE", &CM::hpPace, Key::Keep),
        intKey("HP_VISIBLE", &CM::hpVisible, Key::Keep),
        intKey("TEXTURECACHE", &CM::textureCache, Key::Constant, -1),
        intKey("PROXY_TYPE", &CM::proxyType),
        textKey("PROXY_HOSTNAME", &CM::proxyHostnameValue),
        intKey("PROXY_PORT", &CM::proxyPort),
        boolKey("AUTOARRANGE", &CM::autoArrange, Key::Constant, false),
        boolKey("AUTOSAVECONFIG", &CM::autoSaveConfig, Key::Constant, false),
        boolKey("AUTOSAVEVIEW", &CM::autoSaveView, Key::Constant, false),
        boolKey("SAVEAlWAYSASYQTV2", &CM::saveAlwaysAsYqtV2, Key::Constant, false),
        boolKey("SHOWOVERVIEWMAP3D", &CM::showOverviewMap3D, Key::Constant, true),
        boolKey("SHOWOVERVIEWMAP2D", &CM::showOverviewMap2D, Key::Constant, true),
        boolKey("CHECKUPDATES", &CM::checkUpdates, Key::Constant, true),
        textKey("LOCRDATA1", &CM::locrData1Value, Key::Cipher),
        textKey("LOCRDATA2", &CM::locrData2Value, Key::Cipher),
        intKey("LOCRDATA3", &CM::locrData3),
        intKey("PHOTOLAYERCACHESIZE", &CM::photoLayerCacheSize),
        textKey("PHOTOLAYERCACHEDIR", &CM::photoLayerCacheDirValue),
        intKey("MOUSEWHEELFUNC", &CM::mouseWheelFunc),
    };
    return table;
}

const Key* findKey(const QString& name)
{
    // Hashed: every point object made reads several keys, and a scan of the table per read took a
    // fifth of the undo of a delete of 10^5 points. The first key of a name wins, as in the scan.
    static const QHash<QString, const Key*> byName = [] {
        // The stored pointers stay valid because the table is a static constant that does not
        // change once built. Names must match exactly, capitals included.
        QHash<QString, const Key*> keys;
        for (const Key& k : keyTable())
            if (!keys.contains(QLatin1String(k.name)))
                keys.insert(QLatin1String(k.name), &k);
        return keys;
    }();
    return byName.value(name, nullptr);
}

QString trConfig(const char* text)
{
    return QCoreApplication::translate("ConfigManager", text);
}

QString localPath(const QString& stored)
{
    return QString::fromStdString(platform::resolveFilePath(stored.toStdString()));
}

} // namespace

ConfigManager::ConfigManager() = default;

ConfigManager* ConfigManager::instance()
{
    // Never deleted, so a pointer to it holds until the process ends, even while other static
    // objects are being destroyed.
    static ConfigManager* manager = new ConfigManager;
    return manager;
}

// --- Reading and writing ---

bool ConfigManager::readSettings(XML_File& settings)
{
    for (const Key& k : keyTable()) {
        // VECTORSETTINGS belongs to the window part of a reading (load with windowPart true), so
        // that restoring the global defaults keeps the user's road and POI choice.
        if (k.textMember == &CM::vectorSettingsValue)
            continue;
        const QString name = QLatin1String(k.name);
        switch (k.type) {
        case Key::Int:
            // With Keep the member's own value goes in as the default, so an absent key assigns it
            // back unchanged.
            this->*k.intMember
                = settings.readInt(name, k.absent == Key::Keep ? this->*k.intMember : static_cast<int>(k.constant));
            break;
        case Key::Bool:
            this->*k.boolMember
                = settings.readBool(name, k.absent == Key::Keep ? this->*k.boolMember : k.constant != 0);
            break;
        case Key::Double: {
            double absent = k.constant;
            if (k.absent == Key::Keep)
                absent = this->*k.doubleMember;
            else if (k.absent == Key::FromPath)
                absent = this->*k.pathDouble;
            // The filter width is cut to float precision although its member is a double: 0.1 in
            // the file becomes about 0.1000000015.
            double v = settings.readDouble(name, absent);
            if (k.doubleMember == &CM::hpFilterWidth)
                v = static_cast<float>(v);
            this->*k.doubleMember = v;
            break;
        }
        case Key::Float:
            this->*k.floatMember = static_cast<float>(settings.readDouble(name, this->*k.floatMember));
            break;
        case Key::Color:
            this->*k.colorMember
                = settings.readColor(name, k.absent == Key::FromPath ? this->*k.pathColor : this->*k.colorMember);
            break;
        // Vectors have no Keep: an absent one takes the point of its row, for START_UP (0, 0, 1).
        case Key::Vector:
            this->*k.vectorMember = settings.readPoint3D(name, k.vector);
            break;
        case Key::Text:
            this->*k.textMember = settings.readString(name, QString());
            break;
        case Key::Cipher: {
            // Hex digits become bytes, and the cipher turns these into UTF-8 text. writeSettings
            // applies the same function before the hex step, so a second application has to undo
            // the first. An absent or empty value leaves the member as it was.
            const QString hex = settings.readString(name, QString());
            if (!hex.isEmpty()) {
                const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
                this->*k.textMember = QString::fromUtf8(applyLocrCipher(bytes));
            }
            break;
        }
        }
    }
    // Absent keys are no failure; they took their fallback above.
    return true;
}

// Writes every row of the table, VECTORSETTINGS included, although readSettings passes over that
// one. The rows go out in table order.
bool ConfigManager::writeSettings(XML_File& settings)
{
    for (const Key& k : keyTable()) {
        const QString name = QLatin1String(k.name);
        switch (k.type) {
        case Key::Int:
            settings.writeInt(name, this->*k.intMember);
            break;
        case Key::Bool:
            settings.writeBool(name, this->*k.boolMember);
            break;
        case Key::Double:
            settings.writeDouble(name, this->*k.doubleMember);
            break;
        case Key::Float:
            settings.writeDouble(name, static_cast<double>(this->*k.floatMember));
            break;
        case Key::Color:
            settings.writeColor(name, this->*k.colorMember);
            break;
        case Key::Vector:
            settings.writePoint3D(name, this->*k.vectorMember);
            break;
        case Key::Text:
            settings.writeString(name, this->*k.textMember);
            break;
        case Key::Cipher:
            // Hex keeps the enciphered bytes within characters that XML text can hold.
            settings.writeString(name, QString::fromLatin1(applyLocrCipher((this->*k.textMember).toUtf8()).toHex()));
            break;
        }
    }
    return true;
}

void ConfigManager::warn(const QString& text) const
{
    if (configHost)
        configHost->showWarning(trConfig("Fehler"), text);
    else
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

// Reads one part per call: with windowPart false the keys of GLOBAL_SETTINGS, with true only
// VECTORSETTINGS and the window section. Taking in a whole file needs two calls. On failure the
// members and the modified flag stay as they were.
bool ConfigManager::load(const QString& fileName, bool windowPart)
{
    XML_File root;
    if (!root.openForLoading(fileName, QString::fromLatin1(fileFormat))) {
        // The box names the file that failed (not always "Ventora.xml"). A file that is there but
        // does not read is kept as a copy before a save replaces it.
        if (QFileInfo::exists(fileName))
            damagedFiles.insert(QFileInfo(fileName).absoluteFilePath());
        warn(fileName + trConfig(" konnte nicht geöffnet werden."));
        return false;
    }
    // A file that reads again is no longer damaged, so the next save makes no copy of it.
    damagedFiles.remove(QFileInfo(fileName).absoluteFilePath());
    XML_File global = root.element(QStringLiteral("GLOBAL_SETTINGS"));
    if (!windowPart) {
        readSettings(global);
    } else {
        vectorSettingsValue = global.readString(QStringLiteral("VECTORSETTINGS"), QString());
        XML_File window = root.element(QStringLiteral("WINDOW_SETTINGS"));
        if (windowOwner)
            windowOwner->restoreWindowSettings(window);
        root.close();
    }
    modified = false;
    return true;
}

// Runs before a save writes anything and copies a file that load could not read to "<name>.bak".
// True lets the save go on, also when there was nothing to copy; false, after a failed copy, stops
// it so that the unread contents are not overwritten.
bool ConfigManager::keepDamagedCopy(const QString& fileName)
{
    const QString absolute = QFileInfo(fileName).absoluteFilePath();
    if (!damagedFiles.contains(absolute))
        return true;
    // The damaged file has gone since the load, so there is nothing left to keep.
    if (!QFileInfo::exists(fileName)) {
        damagedFiles.remove(absolute);
        return true;
    }
    const QString backup = fileName + QStringLiteral(".bak");
    // QFile::copy does not overwrite, so an earlier backup has to go first.
    QFile::remove(backup);
    if (!QFile::copy(fileName, backup))
        return false;
    // Without this the next save would copy again and replace the backup of the damaged file with
    // the newly written settings.
    damagedFiles.remove(absolute);
    return true;
}

// Puts the current members into a complete document in memory. An empty array means that the
// writer could not be opened, which save reports as a failure.
QByteArray ConfigManager::settingsText(bool withWindow)
{
    XML_File root;
    if (!root.openStringForSaving(QString::fromLatin1(fileFormat)))
        return QByteArray();
    XML_File global = root.addElement(QStringLiteral("GLOBAL_SETTINGS"));
    writeSettings(global);
    if (withWindow) {
        XML_File window = root.addElement(QStringLiteral("WINDOW_SETTINGS"));
        // Without a registered owner the WINDOW_SETTINGS element is still written, but has no
        // children.
        if (windowOwner)
            windowOwner->saveWindowSettings(window);
    }
    // UTF-8 with the XML declaration, as the document writer puts it.
    QByteArray bytes("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n");
    bytes.append(root.closeToString().toLatin1());
    return bytes;
}

// Absolute paths are compared, so a relative and a full spelling of the same file match. Without a
// host there is no user file name and the answer is false.
bool ConfigManager::isUserSettingsFile(const QString& fileName) const
{
    const QString user = userSettingsFileName();
    return !user.isEmpty() && QFileInfo(fileName).absoluteFilePath() == QFileInfo(user).absoluteFilePath();
}

// Sets the starting point for later merges. The base is this instance's own text, made from its
// members, and not the bytes of the file, because it is later compared with another text from
// settingsText; the file bytes serve to notice a write by someone else.
void ConfigManager::rememberUserFile(const QByteArray& fileBytes)
{
    baseSettings = settingsText(true);
    seenUserFile = fileBytes;
}

// The order is: keep a damaged file, build the text, merge, replace the file, and only then move
// the merge base on. Each failure warns and returns with the base and the modified flag untouched,
// so a later save can try again with the same changes.
bool ConfigManager::save(const QString& fileName, bool withWindow)
{
    const QString cannotOpen = fileName + trConfig(" konnte nicht zum Schreiben geöffnet werden.");
    if (!keepDamagedCopy(fileName)) {
        warn(cannotOpen);
        return false;
    }
    const QByteArray mine = settingsText(withWindow);
    if (mine.isEmpty()) {
        warn(cannotOpen);
        return false;
    }
    // The user file that another instance writes too (one started beside this one, or one that wrote
    // it since this one read it) gets only what this instance changed.
    QByteArray bytes = mine;
    // Other files, such as an export under a new name, are written as they are. The user file is
    // too as long as there is no base, for without one the changes of this instance cannot be told
    // from the rest.
    const bool userFile = isUserSettingsFile(fileName) && !baseSettings.isEmpty();
    if (userFile) {
        QFile file(fileName);
        // A file that is absent or cannot be opened counts as empty and leaves nothing to merge
        // with.
        const QByteArray now = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        // Bytes equal to those last seen mean that nobody else wrote, and the own text can go out
        // directly. sharedFolder asks for the merge even then.
        if (!now.isEmpty() && (sharedFolder || now != seenUserFile)) {
            // Suppose this instance changed MAP2D_GRID from 0 to 1 while another one stored
            // SMOOTHING 1. Base and mine differ only in MAP2D_GRID, so the merged text takes that
            // value and keeps the other's SMOOTHING. An empty result leaves the own text in place.
            const QByteArray merged = mergeSettings(baseSettings, mine, now);
            if (!merged.isEmpty())
                bytes = merged;
        }
    }
    // Written to a temporary file that replaces the old one only when it was written whole.
    switch (replaceFileContents(fileName, bytes)) {
    case FileReplaceResult::Done:
        break;
    case FileReplaceResult::CannotCreate:
        warn(cannotOpen);
        return false;
    case FileReplaceResult::CannotWrite:
        warn(trConfig("Datei %1 konnte nicht geschrieben werden.").arg(fileName));
        return false;
    }
    if (userFile) {
        // The new base is derived from the old one and the own text, not from the merged bytes,
        // because the members here have not taken over what the other instance changed.
        // seenUserFile gets the bytes really written, so that the next save compares the file with
        // those.
        baseSettings = settingsAfterWrite(baseSettings, mine);
        seenUserFile = bytes;
    }
    modified = false;
    return true;
}

QString ConfigManager::userSettingsFileName() const
{
    if (!configHost)
        return QString();
    // The folder already ends in "/", and the stored file name comes without its extension. Folder
    // "/home/u/cfg/" and a resolved name "Ventora" give "/home/u/cfg/Ventora.xml".
    return configHost->userConfigFolder() + localPath(configHost->userConfigFile()) + QStringLiteral(".xml");
}

QString ConfigManager::defaultSettingsFileName() const
{
    if (!configHost)
        return QString();
    // No folder is put in front, so a relative path counts from the current directory, which is
    // the current product's folder once VersionControl has applied the product.
    return localPath(configHost->defaultConfigFile()) + QStringLiteral(".xml");
}

// Loads one part of the user's file, which is first made from the product's defaults when it does
// not exist. False means that the user file itself did not load, even when the defaults then took
// its place.
bool ConfigManager::loadUserSettings(bool windowPart)
{
    const QString userFile = userSettingsFileName();
    if (!QFileInfo::exists(userFile)) {
        // QFile::copy creates no folders, so the target folder has to exist before it.
        if (configHost)
            QDir().mkpath(configHost->userConfigFolder());
        // A failed copy is reported by the load below.
        QFile::copy(defaultSettingsFileName(), userFile);
    }
    if (load(userFile, windowPart)) {
        QFile file(userFile);
        // Taken only after the members hold the file's values; a base taken earlier would make the
        // loaded values look like changes of this instance.
        rememberUserFile(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        return true;
    }
    // Drops the base of an earlier load, so that save writes the file whole instead of merging
    // into one that did not read.
    baseSettings.clear();
    seenUserFile.clear();
    // A user file that is there but does not read (reported by load) gives way to the product's
    // defaults; it stays as it is until a save keeps it as "<name>.bak".
    if (QFileInfo::exists(userFile)) {
        // Worked out before the host is taken away, since without a host the name would be null.
        const QString defaults = defaultSettingsFileName();
        ConfigHost* host = configHost;
        configHost = nullptr; // a failure of the defaults goes to the error stream, not into a second box
        load(defaults, windowPart);
        // Until this line folders and languages answer as if there were no host, so nothing that
        // needs them belongs between the two assignments.
        configHost = host;
        // load clears the flag only when it succeeds; this covers defaults that failed as well.
        modified = false;
    }
    return false;
}

bool ConfigManager::saveUserSettings(bool withWindow)
{
    return save(userSettingsFileName(), withWindow);
}

bool ConfigManager::loadDefaultSettings(bool withWindow)
{
    const QString defaults = defaultSettingsFileName();
    // The global part needs a call of its own, since the call below reads only the window part
    // when withWindow is true. With withWindow false the user's VECTORSETTINGS stay.
    if (withWindow)
        load(defaults, false);
    return load(defaults, withWindow);
}

// --- Language ---

int ConfigManager::languageCount() const
{
    return configHost && configHost->hasProduct() ? configHost->languageCount() : 0;
}

const ProductLanguage* ConfigManager::languageEntry(int index) const
{
    return configHost && configHost->hasProduct() ? configHost->languageEntry(index) : nullptr;
}

// Stores the id of the entry and not its index, so the choice does not depend on the order of a
// product's list. An index without an entry changes nothing.
void ConfigManager::selectLanguage(int index)
{
    if (const ProductLanguage* entry = languageEntry(index))
        language = entry->id;
}

// Gives 0 without a product, the index of the first entry with the language's id, or -1 when the
// product does not list it. Callers have to test for -1 before using it as an index.
int ConfigManager::languageIndex() const
{
    if (!configHost || !configHost->hasProduct())
        return 0;
    // Only the low 16 bits count: a language value of 65543 (0x10007) is looked up as 7.
    const quint16 id = static_cast<quint16>(language & 0xffff);
    for (int i = 0; i < configHost->languageCount(); ++i)
        if (const ProductLanguage* entry = configHost->languageEntry(i))
            if (entry->id == id)
                return i;
    return -1;
}

// The text is null both without a product and for a language that the product does not list.
QString ConfigManager::languageCode() const
{
    if (!configHost || !configHost->hasProduct())
        return QString();
    const int index = languageIndex();
    const ProductLanguage* entry = index >= 0 ? configHost->languageEntry(index) : nullptr;
    return entry ? entry->shortName : QString();
}

// --- Folders and accessors ---

QString ConfigManager::projectDirectory() const
{
    // The user's own folder wins. The product's folder is answered but not stored in the member,
    // so it follows a switch of the product for as long as the user has set none. Import and
    // export folders work the same way.
    if (!projectDir.isEmpty())
        return projectDir;
    return configHost ? configHost->projectBase() : QString();
}

QString ConfigManager::importDirectory() const
{
    if (!importDir.isEmpty())
        return importDir;
    return configHost ? configHost->importBase() : QString();
}

QString ConfigManager::exportDirectory() const
{
    if (!exportDir.isEmpty())
        return exportDir;
    return configHost ? configHost->exportBase() : QString();
}

// Like the setters below, changes memory and marks the settings as modified, also when the value
// is the same as before. The file follows with the next save.
void ConfigManager::setProjectDirectory(const QString& folder)
{
    projectDir = folder;
    modified = true;
}

void ConfigManager::setImportDirectory(const QString& folder)
{
    importDir = folder;
    modified = true;
}

void ConfigManager::setExportDirectory(const QString& folder)
{
    exportDir = folder;
    modified = true;
}

void ConfigManager::setLocrData1(const QString& text)
{
    // Held as plain text in memory; the cipher is applied only in writeSettings.
    locrData1Value = text;
    modified = true;
}

void ConfigManager::setLocrData2(const QString& text)
{
    locrData2Value = text;
    modified = true;
}

void ConfigManager::setVectorSettings(const QString& text)
{
    vectorSettingsValue = text;
    modified = true;
}

void ConfigManager::setProxyHostname(const QString& host)
{
    proxyHostnameValue = host;
    modified = true;
}

void ConfigManager::setPhotoLayerCacheDir(const QString& folder)
{
    photoLayerCacheDirValue = folder;
    modified = true;
}

void ConfigManager::setProfileVisibleChart(int value)
{
    hpVisible = value;
    modified = true;
}

void ConfigManager::setProfileTimeAxis(bool on)
{
    hpTime = on;
    modified = true;
}

void ConfigManager::setProfilePace(bool on)
{
    hpPace = on;
    modified = true;
}

void ConfigManager::setProfileSingleData(bool on)
{
    hpSingleData = on;
    modified = true;
}

void ConfigManager::setProfileSingleAccel(bool on)
{
    hpSingleAccel = on;
    modified = true;
}

void ConfigManager::setProfileFilterWidth(double width)
{
    // Kept at full precision here, but after a save and a new reading it comes back rounded to
    // float.
    hpFilterWidth = width;
    modified = true;
}

// --- Access by key ---

QVariant ConfigManager::value(const QString& key, const QVariant& defaultValue) const
{
    const Key* k = findKey(key);
    // defaultValue serves names outside the table. A table key answers its member, whatever that
    // holds, except for a colour, which ends at the last line with defaultValue and is read
    // through colorValue instead.
    if (!k)
        return extraValues.value(key, defaultValue);
    switch (k->type) {
    case Key::Int:
        return this->*k->intMember;
    case Key::Bool:
        return this->*k->boolMember;
    case Key::Double:
        return this->*k->doubleMember;
    case Key::Float:
        return static_cast<double>(this->*k->floatMember);
    case Key::Vector: {
        const P3D& p = this->*k->vectorMember;
        // Three numbers in the order x, y, z, the form that setValue takes back.
        return QVariantList { p.x, p.y, p.z };
    }
    case Key::Text:
    case Key::Cipher:
        return this->*k->textMember;
    case Key::Color:
        break;
    }
    return defaultValue;
}

void ConfigManager::setValue(const QString& key, const QVariant& v)
{
    modified = true;
    const Key* k = findKey(key);
    if (!k) {
        // Names outside the table can be read back through value(), but writeSettings goes by the
        // table and does not put them in the file.
        extraValues.insert(key, v);
        return;
    }
    switch (k->type) {
    case Key::Int:
        // The variant converts without a check: a text that is no number stores 0.
        this->*k->intMember = v.toInt();
        break;
    case Key::Bool:
        this->*k->boolMember = v.toBool();
        break;
    case Key::Double:
        this->*k->doubleMember = v.toDouble();
        break;
    case Key::Float:
        this->*k->floatMember = v.toFloat();
        break;
    case Key::Vector: {
        const QVariantList list = v.toList();
        // A list of another length leaves the vector as it is.
        if (list.size() == 3)
            this->*k->vectorMember = P3D(list[0].toDouble(), list[1].toDouble(), list[2].toDouble());
        break;
    }
    case Key::Text:
    case Key::Cipher:
        this->*k->textMember = v.toString();
        break;
    // Colours are not taken from a variant; setColorValue stores them.
    case Key::Color:
        break;
    }
}

// Converts whatever value() answers, so a text member "12" gives 12 and a true bool gives 1. An
// empty text or a vector does not convert and gives defaultValue.
int ConfigManager::intValue(const QString& key, int defaultValue) const
{
    bool ok = false;
    const int v = value(key).toInt(&ok);
    return ok ? v : defaultValue;
}

double ConfigManager::doubleValue(const QString& key, double defaultValue) const
{
    bool ok = false;
    const double v = value(key).toDouble(&ok);
    return ok ? v : defaultValue;
}

// Reads the colours that value() leaves out. A key of another type is treated like an unknown one
// and gives defaultValue.
RGBAColor ConfigManager::colorValue(const QString& key, const RGBAColor& defaultValue) const
{
    const Key* k = findKey(key);
    return k && k->type == Key::Color ? this->*k->colorMember : defaultValue;
}

void ConfigManager::setColorValue(const QString& key, const RGBAColor& color)
{
    const Key* k = findKey(key);
    // Unlike setValue, this puts no unknown name aside in extraValues: anything but a colour key
    // is ignored, and the modified flag then stays as it was.
    if (k && k->type == Key::Color) {
        this->*k->colorMember = color;
        modified = true;
    }
}
