/*
 * Keeps the state of the one open project and moves its objects between the geo object manager and
 * project files. Loading runs from open or addProject through load to readFile, saving from save
 * through saveAs to writeFile and writeProject. An installed ProjectFiles takes over in readFile,
 * writeFile and toText, but not in writeObjectsFile. The file version decides how list entries are
 * named, so it is set on the XML root before the objects are read or written.
 */
#include "formats/project/ProjectManager.h"

#include "formats/project/MissingPictures.h"

#include "app/Product.h"
#include "app/Prompt.h"
#include "app/ShellUtilities.h"
#include "app/VersionControl.h"
#include "formats/project/ProjectFiles.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/ObjectReadNotes.h"
#include "geoobjects/xml/XML_File.h"
#include "platform/files/FileReplacement.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kFormatName = QStringLiteral("YQ3D-Project-File");

// A version above 1.9 writes and reads the lists with "INDEX" attributes.
bool indexedLists(double version)
{
    // 1.0 gives false and 2.0 true; 1.9 itself still counts as old, as does the -1 that readFile
    // stores for a file without a version.
    return version > 1.9;
}

// The version text of the current product; null while no product configuration is loaded.
QString productVersionText()
{
    VersionControl* control = VersionControl::instance();
    const Product* product = control->product(control->currentProductIndex());
    if (!product)
        return QString();
    // The placeholder keeps an empty data version apart from the null above, which writeProject
    // takes as a failure.
    return product->dataVersion().isEmpty() ? QStringLiteral("X.X.X") : product->dataVersion();
}

} // namespace

ProjectManager* ProjectManager::instance()
{
    static ProjectManager manager;
    return &manager;
}

ProjectManager::ProjectManager()
{
    titleText = QStringLiteral(" - [") + tr("kein Projekt geladen") + QLatin1Char(']');
}

ProjectFiles* ProjectManager::setProjectFiles(ProjectFiles* installed)
{
    ProjectFiles* before = files;
    files = installed;
    return before;
}

void ProjectManager::setProjectName(const QString& text)
{
    name = text.isEmpty() ? tr("Undefiniert") : text;
}

void ProjectManager::setDescription(const QString& text)
{
    projectDescription = text.isEmpty() ? tr("keine Beschreibung vorhanden") : text;
}

bool ProjectManager::isModified() const
{
    // The manager tracks changes to its own objects, so whatever ends the modified state has to
    // clear both flags, as saveAs, open, newProject and close do.
    return modified || GeoObjectManager::instance()->isModified();
}

int ProjectManager::objectCount() const
{
    return GeoObjectManager::instance()->objectCount();
}

// The title text is passed separately because a closed project has no file name but still shows a
// state. With a path, the title gets the text as given, while display keeps just the last part.
void ProjectManager::setFile(const QString& fileName, const QString& shown)
{
    file = fileName;
    display = fileName.isEmpty() ? QString() : QFileInfo(fileName).fileName();
    titleText = QStringLiteral(" - [") + shown + QLatin1Char(']');
}

void ProjectManager::newProject(const QString& projectName)
{
    setFile(tr("Neu.yqt"), tr("Neu.yqt"));
    // Assigned directly, not through setProjectName, so an empty name stays empty here instead of
    // becoming the "Undefiniert" text.
    name = projectName;
    projectDescription.clear();
    fileVersion = 2.0;
    modified = false;
    GeoObjectManager::instance()->clearModified();
}

bool ProjectManager::load(const QString& fileName, bool withHeader)
{
    GeoObjectManager* objects = GeoObjectManager::instance();
    // Taken before the read so that mid(before) below yields just the objects this load appended:
    // with 4 before and 6 after, the last two are checked. An added project thus does not report
    // the pictures of the one already open.
    const int before = objects->topLevelCount();
    // Has to exist before the read and is asked for its text after it, also when the read failed,
    // because objects read up to that point stay.
    ObjectReadNotes notes;
    const bool read = readFile(fileName, withHeader);
    missingPictureNames = missingPictureFiles(objects->topLevelObjects().mid(before));
    leftOutText = notes.text(fileName);
    return read;
}

bool ProjectManager::readFile(const QString& fileName, bool withHeader)
{
    // Cleared first, so a failure without a reason, as from an installed reader, does not show the
    // text of an earlier load.
    loadFailure.clear();
    if (files) {
        QString readName;
        QString readDescription;
        if (!files->read(fileName, readName, readDescription))
            return false;
        if (withHeader) {
            name = readName;
            projectDescription = readDescription;
        }
        return true;
    }
    XML_File root;
    root.setLoadLimit(maxProjectFileBytes);
    if (!root.openForLoading(fileName, QString())) {
        loadFailure = root.errorText() + QStringLiteral("\n") + root.loadFailureReason();
        return false;
    }
    // Any XML file parses; one that holds none of a project's parts (a track file given the project's
    // extension, say) would otherwise open as an empty project without a word.
    if (!root.element(QStringLiteral("Info")).isValid() && !root.element(QStringLiteral("Header")).isValid()
        && !root.element(QStringLiteral("Content")).isValid()) {
        loadFailure = tr("Die Datei %1 ist keine Projektdatei: sie enthält keine Projektdaten.").arg(fileName);
        return false;
    }
    // A missing version reads as -1, which selects the old list naming below.
    fileVersion = root.element(QStringLiteral("Info"))
                      .element(QStringLiteral("ProductVersion"))
                      .readDouble(QStringLiteral("FileFormatVersion"), -1.0);
    // Must come before Content is read: with the wrong naming the list entries would be looked up
    // under names the file does not use.
    root.setIndexedLists(indexedLists(fileVersion));
    // addProject passes false here, so the open project keeps its own name and description.
    if (withHeader) {
        XML_File header = root.element(QStringLiteral("Header"));
        name = header.readString(QStringLiteral("Projectname"), QString());
        projectDescription = header.readText(QStringLiteral("description"), QString());
    }
    bool read = true;
    // A file without Content is a valid project without objects; writeProject leaves the element
    // out when the count is 0.
    XML_File content = root.element(QStringLiteral("Content"));
    if (content.isValid())
        read = GeoObjectManager::instance()->readObjects(content);
    if (!read)
        loadFailure = tr("Die Objekte der Datei %1 konnten nicht vollständig gelesen werden.").arg(fileName);
    root.close();
    return read;
}

bool ProjectManager::open(const QString& fileName)
{
    if (fileName.isEmpty() || !load(fileName, true))
        return false;
    setFile(fileName, fileName);
    // Done after the load, so that marks set while reading do not count as edits by the user.
    GeoObjectManager::instance()->clearModified();
    modified = false;
    return true;
}

bool ProjectManager::addProject(const QString& fileName)
{
    // readFile overwrites fileVersion with that of the added file. Adding a 1.0 file to a 2.0
    // project reads its lists the old way, then puts 2.0 back, also after a failed read, so the
    // next save is unaffected.
    const double kept = fileVersion;
    const bool read = !fileName.isEmpty() && load(fileName, false);
    fileVersion = kept;
    if (read)
        modified = true;
    return read;
}

bool ProjectManager::save()
{
    // Reset on each call, so that an Abort in an earlier save is not reported for this one.
    cancelled = false;
    if (file.isEmpty())
        return true;
    // Stands unless the user answers No below; a project already in version 2 is written without a
    // question.
    double version = 2.0;
    if (fileVersion <= 1.9 && !alwaysNewFormat) {
        // The wait cursor is lifted just while the question waits for its answer.
        endWaitCursor();
        const QMessageBox::StandardButton answer
            = promptMessage(PromptIcon::Question, nullptr, tr("Welche YQT Dateiversion wollen Sie verwenden?"),
                tr("Das bestehende Projekt basiert auf einem älteren YQT-Format. Wollen Sie das Projekt im "
                   "neuen YQT-Format abspeichern?"),
                QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::Abort, QMessageBox::Yes);
        beginWaitCursor();
        if (answer == QMessageBox::YesToAll) {
            // Nothing resets this flag, so later saves of other old projects also go to version 2
            // unasked, until the program ends.
            alwaysNewFormat = true;
        } else if (answer == QMessageBox::No) {
            // Keeps the old format: a project read as 1.0 is written as 1.0 again.
            version = fileVersion;
        } else if (answer != QMessageBox::Yes) {
            // Nothing is written, and the caller must not go on as if it had been (a close or quit
            // would lose the edits).
            cancelled = true;
            return false;
        }
    }
    return saveAs(file, version);
}

bool ProjectManager::saveAs(const QString& fileName, double version)
{
    // Set before the write because writeFile takes the version from this field, not from a
    // parameter.
    fileVersion = version;
    if (fileName.isEmpty() || !writeFile(fileName))
        return false;
    // Reached after a successful write only; otherwise the project keeps its former file name,
    // title and modified state.
    setFile(fileName, fileName);
    modified = false;
    GeoObjectManager::instance()->clearModified();
    return true;
}

bool ProjectManager::writeFile(const QString& fileName)
{
    if (files)
        return files->write(fileName, fileVersion, name, projectDescription);
    // Written whole to a fresh temporary beside the file ("<file>_temp.XXXXXX") that replaces it in
    // one step, keeping its mode, owner and link (XML_File::close). A "<file>_temp" that an earlier
    // save under that fixed name left, beside the name or beside the file a link names, is removed
    // first when it is a regular file.
    const std::string given = QFile::encodeName(fileName).toStdString();
    for (const std::string& beside : { given, platform::resolveReplaceTarget(given).path }) {
        const std::string former = beside + "_temp";
        struct stat st { };
        // lstat does not follow links, so a symbolic link under that name fails the regular file
        // test and stays.
        if (!beside.empty() && ::lstat(former.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(former.c_str());
    }
    XML_File root;
    if (!root.openForSaving(fileName, kFormatName))
        return false;
    root.setIndexedLists(indexedLists(fileVersion));
    // close puts the new file in place, so it runs only once the whole document has been written.
    return writeProject(root, fileVersion, nullptr) && root.close();
}

bool ProjectManager::writeProject(XML_File& root, double version, const QList<KtGeoObject*>* objects) const
{
    const QString productVersion = productVersionText();
    // Checked before the first element is added, so without a product the root stays empty and the
    // caller gives up.
    if (productVersion.isNull())
        return false;
    GeoObjectManager* manager = GeoObjectManager::instance();
    XML_File info = root.addElement(QStringLiteral("Info"));
    XML_File versions = info.addElement(QStringLiteral("ProductVersion"));
    versions.writeString(QStringLiteral("Version"), productVersion);
    // Written with ten decimals and a point in every locale: 2.0 becomes "2.0000000000".
    versions.writeString(QStringLiteral("FileFormatVersion"), QString::number(version, 'f', 10));
    info.writeString(QStringLiteral("Language"), QStringLiteral("German"));
    XML_File header = root.addElement(QStringLiteral("Header"));
    header.writeString(QStringLiteral("Projectname"), name);
    // A null list means every object of the manager; a given list sets both the stated count and
    // what is written.
    const int count = objects ? objects->size() : manager->objectCount();
    header.writeInt(QStringLiteral("countOfObjects"), count);
    header.writeCData(QStringLiteral("description"), projectDescription);
    if (count > 0) {
        XML_File content = root.addElement(QStringLiteral("Content"));
        if (objects)
            manager->writeObjects(content, *objects);
        else
            manager->writeAllObjects(content);
    }
    return true;
}

QString ProjectManager::toText() const
{
    if (files) {
        // The installed writer only writes files: its file is read back.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("project.yqt"));
        // Declared after the folder and so destroyed first: the file is closed before the
        // temporary folder is deleted on return.
        QFile written(path);
        if (!folder.isValid() || !files->write(path, fileVersion, name, projectDescription)
            || !written.open(QIODevice::ReadOnly))
            return QString();
        QString text = QString::fromUtf8(written.readAll());
        if (text.startsWith(QLatin1String("<?xml"))) {
            // The 2 skips the "?>" itself, and the loop then drops the line breaks after it, so
            // the text begins with what follows the declaration.
            text = text.mid(text.indexOf(QLatin1String("?>")) + 2);
            while (text.startsWith(QLatin1Char('\r')) || text.startsWith(QLatin1Char('\n')))
                text.remove(0, 1);
        }
        return text;
    }
    XML_File root;
    if (!root.openStringForSaving(kFormatName))
        return QString();
    root.setIndexedLists(indexedLists(fileVersion));
    if (!writeProject(root, fileVersion, nullptr))
        return QString();
    // closeToString gives one character per byte of the UTF-8 text.
    return QString::fromUtf8(root.closeToString().toLatin1());
}

bool ProjectManager::writeObjectsFile(const QString& fileName, double version, const QList<KtGeoObject*>& objects) const
{
    XML_File root;
    if (!root.openForSaving(fileName, kFormatName))
        return false;
    // Uses the version passed in, and being const the method leaves the open project's version,
    // file name and modified state alone. The header still carries the open project's name and
    // description.
    root.setIndexedLists(indexedLists(version));
    return writeProject(root, version, &objects) && root.close();
}

void ProjectManager::close()
{
    // The objects go first and the flag is cleared after, so that marks set by removing them do
    // not leave the empty project modified.
    GeoObjectManager::instance()->clear();
    GeoObjectManager::instance()->clearModified();
    setFile(QString(), tr("kein Projekt geladen"));
    name.clear();
    projectDescription.clear();
    modified = false;
}
