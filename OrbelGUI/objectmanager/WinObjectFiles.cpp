// The object manager's file import and export: track, route and overlay files through the format
// factory, the format chosen by the file's suffix (export: and by the chosen file type).
#include "OrbelGUI/objectmanager/WinObject.h"

#include "app/Prompt.h"
#include "app/ShellUtilities.h"
#include "app/config/ConfigManager.h"
#include "formats/FormatFactory.h"
#include "formats/FormatTable.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/KtGeoObject.h"
#include "geoobjects/QtUndoStack.h"

#include <QFileInfo>
#include <QIcon>

#include <algorithm>
#include <vector>

namespace {

const char* const iconFolder = ":/Zenova_Icons/ZenovaGUI/Icon/";

void setIcon(QWidget* window, const char* file)
{
    window->setWindowIcon(QIcon(QLatin1String(iconFolder) + QLatin1String(file)));
}

// Sets the import or export icon and brings the resting icon back on every way out.
class RunIcon {
public:
    RunIcon(QWidget* window, const char* file)
        : window(window)
    {
        setIcon(window, file);
    }
    ~RunIcon() { setIcon(window, "downloadseite_32.png"); }
    RunIcon(const RunIcon&) = delete;
    RunIcon& operator=(const RunIcon&) = delete;

private:
    QWidget* window;
};

// Suffixes, file types and indices come from the format table: what the dialogs offer is what
// the factory runs.
const FileFormat& gpxFormat()
{
    static const FileFormat& gpx = *FileFormats::ofImport(0);
    return gpx;
}

// The import index of the file's suffix; any other suffix is read as GPX.
int importType(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    for (const FileFormat& format : fileFormats())
        if (format.importType >= 0 && format.hasSuffix(suffix))
            return format.importType;
    return gpxFormat().importType;
}

QString filterText(const FileFormat& format)
{
    return WinObject::tr(format.filter);
}

// The open dialog's file types: all that are read first, then each kind that has a type of its own.
QString importFilterList()
{
    std::vector<const FileFormat*> supported;
    for (const FileFormat& format : fileFormats())
        if (format.supportedPosition > 0)
            supported.push_back(&format);
    std::stable_sort(supported.begin(), supported.end(),
        [](const FileFormat* a, const FileFormat* b) { return a->supportedPosition < b->supportedPosition; });
    QString patterns;
    for (const FileFormat* format : supported)
        patterns += (patterns.isEmpty() ? QLatin1String("*.") : QLatin1String(" *.")) + QLatin1String(format->suffix);
    QString list = WinObject::tr("Unterstützte Formate") + QLatin1String(" (") + patterns + QLatin1String(");;");
    for (const FileFormat& format : fileFormats())
        if (format.inOpenDialog)
            list += filterText(format);
    return list;
}

// The row of the chosen file type of the save dialog; null when it is none of the table's.
const FileFormat* formatOfFilter(const QString& chosen)
{
    const QString wanted = chosen.trimmed();
    if (wanted.isEmpty())
        return nullptr;
    for (const FileFormat& format : fileFormats()) {
        if (format.offer == FileFormat::NotOffered)
            continue;
        QString text = filterText(format);
        text.chop(2); // ";;"
        if (text == wanted)
            return &format;
    }
    return nullptr;
}

// The writer follows the file's suffix where it names one; kinds of one suffix (the ASCII grids)
// follow the chosen file type, and a name without a known suffix takes the chosen file type's
// writer. Without a chosen file type (none reported), a kind's word in the path picks it (a
// folder "Luref" writes LUREF), and GPX is the rest.
int exportType(const QString& path, const QString& chosenFilter)
{
    const QString suffix = QFileInfo(path).suffix();
    const FileFormat* chosen = formatOfFilter(chosenFilter);
    const FileFormat* first = nullptr;
    const FileFormat* marked = nullptr;
    for (const FileFormat& format : fileFormats()) {
        if (format.exportType < 0 || !format.hasSuffix(suffix))
            continue;
        if (&format == chosen)
            return format.exportType;
        if (first == nullptr)
            first = &format;
        if (marked == nullptr && format.pathMark != nullptr
            && path.contains(QLatin1String(format.pathMark), Qt::CaseInsensitive))
            marked = &format;
    }
    if (first != nullptr)
        return (chosen == nullptr && marked != nullptr ? marked : first)->exportType;
    return (chosen != nullptr ? chosen : &gpxFormat())->exportType;
}

// The reason of a failed run by the format's status code, for an import and for an export.
struct Reason {
    int status;
    const char* import;
    const char* exported;
};

constexpr Reason reasons[] = {
    { 10,
        QT_TRANSLATE_NOOP("WinObject",
            "Der Import der folgenden Datei konnte nicht beendet werden, da keine Objekte selektiert wurden."),
        QT_TRANSLATE_NOOP("WinObject",
            "Der Export der folgenden Datei konnte nicht beendet werden, da keine Objekte selektiert wurden.") },
    { 11,
        QT_TRANSLATE_NOOP("WinObject",
            "Der Import der folgenden Datei konnte nicht beendet werden, da keine passenden Objekte selektiert "
            "wurden."),
        QT_TRANSLATE_NOOP("WinObject",
            "Der Export der folgenden Datei konnte nicht beendet werden, da keine passenden Objekte selektiert "
            "wurden.") },
    { 12,
        QT_TRANSLATE_NOOP("WinObject",
            "Der Import der folgenden Datei konnte nicht beendet werden, da zu viele Objekte selektiert wurden."),
        QT_TRANSLATE_NOOP("WinObject",
            "Der Export der folgenden Datei konnte nicht beendet werden, da zu viele Objekte selektiert wurden.") },
    { 20,
        QT_TRANSLATE_NOOP("WinObject",
            "Der Import der folgenden Datei konnte nicht beendet werden, da die Datei nicht geöffnet werden konnte."),
        QT_TRANSLATE_NOOP("WinObject",
            "Der Export der folgenden Datei konnte nicht beendet werden, da die Datei nicht geöffnet werden konnte.") },
    { 21,
        QT_TRANSLATE_NOOP("WinObject",
            "Der Import der folgenden Datei konnte nicht beendet werden, da die Datei nicht gelesen werden konnte."),
        QT_TRANSLATE_NOOP("WinObject",
            "Der Export der folgenden Datei konnte nicht beendet werden, da die Datei nicht gelesen werden konnte.") },
    { 22,
        QT_TRANSLATE_NOOP("WinObject",
            "Der Import der folgenden Datei konnte nicht beendet werden, da die Datei nicht geschrieben werden "
            "konnte."),
        QT_TRANSLATE_NOOP("WinObject",
            "Der Export der folgenden Datei konnte nicht beendet werden, da die Datei nicht geschrieben werden "
            "konnte.") },
    { 23,
        QT_TRANSLATE_NOOP("WinObject",
            "Der Import der folgenden Datei konnte nicht beendet werden, da die Datei das falsche Format besitzt."),
        QT_TRANSLATE_NOOP("WinObject",
            "Der Export der folgenden Datei konnte nicht beendet werden, da die Datei das falsche Format besitzt.") },
    { 24,
        QT_TRANSLATE_NOOP("WinObject",
            "Der Import der folgenden Datei konnte nicht beendet werden, da während des Imports ein Fehler auftrat."),
        QT_TRANSLATE_NOOP("WinObject",
            "Der Export der folgenden Datei konnte nicht beendet werden, da während des Exports ein Fehler auftrat.") },
    { 30,
        QT_TRANSLATE_NOOP("WinObject",
            "Der Import der folgenden Datei konnte nicht beendet werden, da nicht genügend Speicher zur Verfügung "
            "stand."),
        QT_TRANSLATE_NOOP("WinObject",
            "Der Export der folgenden Datei konnte nicht beendet werden, da nicht genügend Speicher zur Verfügung "
            "stand.") },
    { 50,
        QT_TRANSLATE_NOOP(
            "WinObject", "Der Import der folgenden Datei konnte nicht beendet werden, da irgendein Fehler auftrat."),
        QT_TRANSLATE_NOOP(
            "WinObject", "Der Export der folgenden Datei konnte nicht beendet werden, da irgendein Fehler auftrat.") },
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
    const QString filters = importFilterList();
    const QStringList paths
        = promptOpenFileNames(this, tr("Dateiimport: Bitte wählen Sie eine oder mehrere Dateien aus."),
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
            tr("Die folgende Datei wurde nicht vollständig gelesen:") + QLatin1Char(' ') + path + QLatin1String("\n\n")
                + unread);
    if (!ok) {
        QString text = reasonText(factory->status(), true) + QLatin1Char(' ') + path;
        if (!unread.isEmpty())
            text += QLatin1String("\n\n") + unread;
        if (askToGoOn) {
            const QMessageBox::StandardButton answer
                = promptMessage(PromptIcon::Critical, this, tr("Fehler beim Import"),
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

    // The groups in the order of FileFormat::Offer, each in the table's order.
    const bool offered[] = { false, true, line, point, course };
    QString list;
    for (const FileFormat::Offer offer :
        { FileFormat::AnySelection, FileFormat::CurrentLine, FileFormat::CurrentPoint, FileFormat::AnyPath })
        if (offered[offer])
            for (const FileFormat& format : fileFormats())
                if (format.offer == offer)
                    list += filterText(format);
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
