// The object manager's file import and export: track, route and overlay files through the format
// factory, the format chosen by the file's suffix (export: and by the chosen file type).
#include "OrbelGUI/objectmanager/WinObject.h"

#include "app/Prompt.h"
#include "app/ShellUtilities.h"
#include "app/config/ConfigManager.h"
#include "formats/FormatFactory.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/KtGeoObject.h"
#include "geoobjects/QtUndoStack.h"

#include <QFileInfo>
#include <QIcon>

#include <iterator>

namespace {

const char* const iconFolder = ":/Zenova_Icons/ZenovaGUI/Icon/";

void setIcon(QWidget* window, const char* file)
{
    window->setWindowIcon(QIcon(QLatin1String(iconFolder) + QLatin1String(file)));
}

// Sets the import or export icon and brings the resting icon back on every way out.
class RunIcon {
public:
    RunIcon(QWidget* window, const char* file) : window(window) { setIcon(window, file); }
    ~RunIcon() { setIcon(window, "downloadseite_32.png"); }
    RunIcon(const RunIcon&) = delete;
    RunIcon& operator=(const RunIcon&) = delete;

private:
    QWidget* window;
};

struct SuffixType {
    const char* suffix;
    int type;
};

// Import index by suffix; any other suffix is read as GPX.
constexpr SuffixType importTypes[] = {
    {"gpx", 0}, {"kml", 2}, {"kmz", 10}, {"ovl", 1}, {"xol", 6}, {"pth", 3},
    {"txt", 5}, {"sgn", 4}, {"crs", 9}, {"tcx", 11}, {"log", 12},
};

// Export index by suffix; "txt" is decided by the chosen file type (ASCII geographic or LUREF).
constexpr SuffixType exportTypes[] = {
    {"gpx", 0}, {"kml", 2}, {"kmz", 9}, {"ovl", 1}, {"xol", 6}, {"pth", 3},
    {"sgn", 8}, {"crs", 7}, {"tcx", 10},
};

constexpr int gpxType = 0;
constexpr int asciiGeographicType = 4;
constexpr int asciiLurefType = 5;

int typeOfSuffix(const QString& path, const SuffixType* begin, const SuffixType* end, int otherwise)
{
    const QString suffix = QFileInfo(path).suffix();
    for (const SuffixType* entry = begin; entry != end; ++entry)
        if (suffix.compare(QLatin1String(entry->suffix), Qt::CaseInsensitive) == 0)
            return entry->type;
    return otherwise;
}

int importType(const QString& path)
{
    return typeOfSuffix(path, std::begin(importTypes), std::end(importTypes), gpxType);
}

// The export filters, each with the export index it writes.
struct ExportFilter {
    const char* text;
    int type;
};

constexpr ExportFilter anyFilters[] = {
    {QT_TRANSLATE_NOOP("WinObject", "GPX Datei (*.gpx);;"), 0},
    {QT_TRANSLATE_NOOP("WinObject", "Google Earth Datei (*.kml);;"), 2},
    {QT_TRANSLATE_NOOP("WinObject", "Komprimierte Google Earth Datei (*.kmz);;"), 9},
    {QT_TRANSLATE_NOOP("WinObject", "ASCII OVL Datei (*.ovl);;"), 1},
};
// No "NMEA LOG Datei (*.log)": there is no writer of log files.
constexpr ExportFilter lineFilters[] = {
    {QT_TRANSLATE_NOOP("WinObject", "Kartello Pfad Datei (*.pth);;"), 3},
    {QT_TRANSLATE_NOOP("WinObject", "Kartello ASCII Datei (Geographisch) (*.txt);;"), asciiGeographicType},
    {QT_TRANSLATE_NOOP("WinObject", "Kartello ASCII Datei (Luref) (*.txt);;"), asciiLurefType},
    {QT_TRANSLATE_NOOP("WinObject", "Garmin TCX Datei (*.tcx);;"), 10},
};
constexpr ExportFilter pointFilters[] = {
    {QT_TRANSLATE_NOOP("WinObject", "Kartello Schilder Datei (*.sgn);;"), 8},
};
constexpr ExportFilter courseFilters[] = {
    {QT_TRANSLATE_NOOP("WinObject", "Garmin Training Center Datei (*.crs);;"), 7},
};

QString filterText(const ExportFilter& filter)
{
    return WinObject::tr(filter.text);
}

// The index of the chosen file type; -1 when it is none of the list's.
int typeOfFilter(const QString& chosen)
{
    const QString wanted = chosen.trimmed();
    int found = -1;
    const auto look = [&](const auto& filters) {
        for (const ExportFilter& filter : filters) {
            QString text = filterText(filter);
            text.chop(2);  // ";;"
            if (found < 0 && !wanted.isEmpty() && text == wanted)
                found = filter.type;
        }
    };
    look(anyFilters);
    look(lineFilters);
    look(pointFilters);
    look(courseFilters);
    return found;
}

// The writer follows the file's suffix where it names one; an ASCII file is geographic or LUREF as
// the chosen file type says, and a name without a known suffix takes the chosen file type's writer.
// Without a chosen file type (none reported), "luref" in the path picks LUREF and GPX is the rest.
int exportType(const QString& path, const QString& chosenFilter)
{
    const int bySuffix = typeOfSuffix(path, std::begin(exportTypes), std::end(exportTypes), -1);
    if (bySuffix >= 0)
        return bySuffix;
    const int byFilter = typeOfFilter(chosenFilter);
    if (QFileInfo(path).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0) {
        if (byFilter >= 0)
            return byFilter == asciiLurefType ? asciiLurefType : asciiGeographicType;
        return path.contains(QLatin1String("luref"), Qt::CaseInsensitive) ? asciiLurefType : asciiGeographicType;
    }
    return byFilter >= 0 ? byFilter : gpxType;
}

// The reason of a failed run by the format's status code, for an import and for an export.
struct Reason {
    int status;
    const char* import;
    const char* exported;
};

constexpr Reason reasons[] = {
    {10, QT_TRANSLATE_NOOP("WinObject", "Der Import der folgenden Datei konnte nicht beendet werden, da keine Objekte selektiert wurden."),
     QT_TRANSLATE_NOOP("WinObject", "Der Export der folgenden Datei konnte nicht beendet werden, da keine Objekte selektiert wurden.")},
    {11, QT_TRANSLATE_NOOP("WinObject", "Der Import der folgenden Datei konnte nicht beendet werden, da keine passenden Objekte selektiert wurden."),
     QT_TRANSLATE_NOOP("WinObject", "Der Export der folgenden Datei konnte nicht beendet werden, da keine passenden Objekte selektiert wurden.")},
    {12, QT_TRANSLATE_NOOP("WinObject", "Der Import der folgenden Datei konnte nicht beendet werden, da zu viele Objekte selektiert wurden."),
     QT_TRANSLATE_NOOP("WinObject", "Der Export der folgenden Datei konnte nicht beendet werden, da zu viele Objekte selektiert wurden.")},
    {20, QT_TRANSLATE_NOOP("WinObject", "Der Import der folgenden Datei konnte nicht beendet werden, da die Datei nicht geöffnet werden konnte."),
     QT_TRANSLATE_NOOP("WinObject", "Der Export der folgenden Datei konnte nicht beendet werden, da die Datei nicht geöffnet werden konnte.")},
    {21, QT_TRANSLATE_NOOP("WinObject", "Der Import der folgenden Datei konnte nicht beendet werden, da die Datei nicht gelesen werden konnte."),
     QT_TRANSLATE_NOOP("WinObject", "Der Export der folgenden Datei konnte nicht beendet werden, da die Datei nicht gelesen werden konnte.")},
    {22, QT_TRANSLATE_NOOP("WinObject", "Der Import der folgenden Datei konnte nicht beendet werden, da die Datei nicht geschrieben werden konnte."),
     QT_TRANSLATE_NOOP("WinObject", "Der Export der folgenden Datei konnte nicht beendet werden, da die Datei nicht geschrieben werden konnte.")},
    {23, QT_TRANSLATE_NOOP("WinObject", "Der Import der folgenden Datei konnte nicht beendet werden, da die Datei das falsche Format besitzt."),
     QT_TRANSLATE_NOOP("WinObject", "Der Export der folgenden Datei konnte nicht beendet werden, da die Datei das falsche Format besitzt.")},
    {24, QT_TRANSLATE_NOOP("WinObject", "Der Import der folgenden Datei konnte nicht beendet werden, da während des Imports ein Fehler auftrat."),
     QT_TRANSLATE_NOOP("WinObject", "Der Export der folgenden Datei konnte nicht beendet werden, da während des Exports ein Fehler auftrat.")},
    {30, QT_TRANSLATE_NOOP("WinObject", "Der Import der folgenden Datei konnte nicht beendet werden, da nicht genügend Speicher zur Verfügung stand."),
     QT_TRANSLATE_NOOP("WinObject", "Der Export der folgenden Datei konnte nicht beendet werden, da nicht genügend Speicher zur Verfügung stand.")},
    {50, QT_TRANSLATE_NOOP("WinObject", "Der Import der folgenden Datei konnte nicht beendet werden, da irgendein Fehler auftrat."),
     QT_TRANSLATE_NOOP("WinObject", "Der Export der folgenden Datei konnte nicht beendet werden, da irgendein Fehler auftrat.")},
};

// Empty for a code outside the table.
QString reasonText(int status, bool import)
{
    for (const Reason& reason : reasons)
        if (reason.status == status)
            return WinObject::tr(import ? reason.import : reason.exported);
    return QString();
}

} // namespace

void WinObject::slotImport()
{
    RunIcon icon(this, "daten_importieren.png");
    const QString filters = tr("Unterstützte Formate")
        + QLatin1String(" (*.gpx *.pth *.ovl *.xol *.txt *.kml *.kmz *.sgn *.crs *.tcx *.log);;")
        + tr("GPX Datei (*.gpx);;") + tr("Google Earth Datei (*.kml);;")
        + tr("Komprimierte Google Earth Datei (*.kmz);;") + tr("ASCII OVL Datei (*.ovl);;")
        + tr("Kartello Pfad Datei (*.pth);;") + tr("Kartello ASCII Datei (Geographisch) (*.txt);;")
        + tr("Kartello ASCII Datei (Luref) (*.txt);;") + tr("Kartello Schilder Datei (*.sgn);;")
        + tr("Garmin TCX Datei (*.tcx);;") + tr("NMEA LOG Datei (*.log);;");
    const QStringList paths =
        promptOpenFileNames(this, tr("Dateiimport: Bitte wählen Sie eine oder mehrere Dateien aus."),
                            ConfigManager::instance()->importDirectory(), filters);
    for (int i = 0; i < paths.size(); ++i)
        if (!importOne(paths[i], paths.size() > 1 && i < paths.size() - 1))
            return;
}

void WinObject::importFile(const QString& path)
{
    if (!path.isEmpty())
        importOne(path, false);
}

bool WinObject::importOne(const QString& path, bool askToGoOn)
{
    FormatFactory* factory = FormatFactory::importInstance();
    GeoObjectManager* objects = GeoObjectManager::instance();
    const bool wasModified = objects->isModified();
    const int objectsBefore = objects->objectCount();
    bool ok = false;
    {
        // A large file takes seconds: the wait cursor says so, up to a failure's box.
        WaitCursorScope wait;
        ok = factory->importFile(importType(path), path);
        // A reader that failed may have added objects on the way and taken them out again: the
        // project is as it was, and closing it must not ask to save a change that is not there.
        if (!ok && !wasModified && objects->objectCount() == objectsBefore)
            objects->setModified(false);
        // The undo steps are snapshots of the object list: an undo of a step from before the import
        // would take the imported objects out again, so the history ends here, as after adding a
        // project.
        if (QtUndoStack* stack = QtUndoStack::instance())
            stack->clear();
    }
    // The lines a format could not read, and why, follow the reason of a failure; after a
    // success they tell that the file was read only in part.
    const QString unread = factory->unreadText();
    if (ok && !unread.isEmpty())
        promptMessage(PromptIcon::Warning, this, tr("Import unvollständig"),
                      tr("Die folgende Datei wurde nicht vollständig gelesen:") + QLatin1Char(' ') + path
                          + QLatin1String("\n\n") + unread);
    if (!ok) {
        QString text = reasonText(factory->status(), true) + QLatin1Char(' ') + path;
        if (!unread.isEmpty())
            text += QLatin1String("\n\n") + unread;
        if (askToGoOn) {
            const QMessageBox::StandardButton answer = promptMessage(
                PromptIcon::Critical, this, tr("Fehler beim Import"),
                text + QLatin1Char(' ') + tr("Wollen Sie mit dem Import der restlichen Dateien fortfahren?"),
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
            if (answer != QMessageBox::Yes)
                return false;
        } else {
            promptMessage(PromptIcon::Critical, this, tr("Fehler beim Import"), text);
        }
    }
    ConfigManager::instance()->setImportDirectory(QFileInfo(path).absolutePath());
    // The object list takes in every imported object.
    WaitCursorScope wait;
    GeoObjectManager::instance()->sendSigObjectListChanged();
    emit sigUpdate2D();
    emit sigUpdate3D();
    return true;
}

QString WinObject::exportFilterList() const
{
    const QList<KtGeoObject*> selected = GeoObjectManager::instance()->selectedObjects();
    if (selected.isEmpty())
        return QString();
    const bool line = currentObject && currentObject->type() == GEO_PATH;
    const bool point = currentObject && currentObject->type() == GEO_POI;
    bool course = line;
    for (const KtGeoObject* object : selected)
        course = course || object->type() == GEO_PATH;

    QString list;
    const auto append = [&list](const auto& filters) {
        for (const ExportFilter& filter : filters)
            list += filterText(filter);
    };
    append(anyFilters);
    if (line)
        append(lineFilters);
    if (point)
        append(pointFilters);
    if (course)
        append(courseFilters);
    return list;
}

void WinObject::slotExport()
{
    RunIcon icon(this, "daten_exportieren.png");
    const QString folder = ConfigManager::instance()->exportDirectory();
    const QString filters = exportFilterList();
    if (filters.isEmpty()) {
        promptMessage(PromptIcon::Information, this, tr("Keine Objekte selektiert"),
                      tr("Sie haben keine Objekte in der Objektliste ausgewählt."));
        return;
    }
    const QList<KtGeoObject*> selected = GeoObjectManager::instance()->selectedObjects();
    const QString proposal = folder + QLatin1Char('/') + safeFileName(selected.first()->name());
    QString chosenFilter;
    const QString path = promptSaveFileNameAndFilter(
        this, tr("Dateiexport: Bitte geben Sie einen Dateinamen an."), proposal, filters, &chosenFilter);
    if (path.isEmpty())
        return;
    FormatFactory* factory = FormatFactory::exportInstance();
    bool written = false;
    {
        WaitCursorScope wait;
        written = factory->exportObjects(exportType(path, chosenFilter), path);
    }
    if (written)
        ConfigManager::instance()->setExportDirectory(QFileInfo(path).absolutePath());
    else
        // Several tours go to files named after the one chosen ("t_0.pth"): the box names the one
        // that failed.
        promptMessage(PromptIcon::Critical, this, tr("Fehler beim Export"),
                      reasonText(factory->status(), false) + QLatin1Char(' ')
                          + (factory->failedFile().isEmpty() ? path : factory->failedFile()));
}
