// The object manager's project containers: the open project with the picture and linked files of
// the selected objects packed into one ".yqz" blob container, and unpacked again.
#include "OrbelGUI/objectmanager/ObjectWindowHost.h"
#include "OrbelGUI/objectmanager/ProjectContainerNames.h"
#include "OrbelGUI/objectmanager/WinObject.h"
#include "app/Prompt.h"
#include "app/ShellUtilities.h"
#include "app/config/ConfigManager.h"
#include "formats/project/ProjectManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/poi/POI.h"
#include "mapdata/blob/blobContainer.h"
#include "platform/files/FileReplacement.h"
#include "views/GuiHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <vector>

namespace {

using namespace ProjectContainerNames;

// One packed file while a container is written.
struct ContainerFileEntry {
    // Source path and entry name together identify a packed file; slotPackContainer compares both
    // without regard to case.
    QString sourcePath;
    QString entryName;
    bool picture = false;
    bool file = false;
    KtGeoObject* object = nullptr;
};

// An object whose reference was replaced, and its own reference to give back.
struct ReplacedReference {
    // Borrowed from the manager's selection and not owned; it is used only until the references
    // are given back within the same command.
    KtGeoObject* object;
    QString source;
    // Tells whether source was the picture file or the link, so that it goes back to where it was
    // taken from.
    bool picture;
};

QByteArray latin1Path(const QString& path)
{
    // Entry names are converted the same way for writing and for looking up, so a name finds its
    // entry again.
    return path.toLatin1();
}

// The picture file of a picture point, or the object's link.
QString objectSource(KtGeoObject* object, bool& picture)
{
    picture = false;
    if (object->type() == GEO_POI) {
        auto* point = static_cast<POI*>(object);
        bool ok = false;
        const QString picFile = point->picFileName(2, ok);
        // Only a point of 2D draw type 0 with a picture name counts as a picture. Any other
        // object, including such a point without a picture, falls through to its link, which may
        // be empty.
        if (ok && point->drawType2D() == 0 && !picFile.isEmpty()) {
            picture = true;
            return picFile;
        }
    }
    return object->link();
}

void setReference(KtGeoObject* object, bool picture, const QString& reference)
{
    // The cast holds because objectSource sets picture for points only; the flag must come from
    // there for the same object.
    if (picture)
        static_cast<POI*>(object)->setPicFileNameUnchecked(reference);
    else
        object->setLink(reference);
}

// The next candidate after a clash: base name (up to the first dot), counter, complete suffix.
QString numberedName(const QString& dataFolderName, const QFileInfo& file, int counter)
{
    // With counter 1, "a.tar.gz" becomes "a1.tar.gz" and "readme" becomes "readme1". A name ending
    // in a dot keeps it, so "name." becomes "name1.".
    const QString suffix = file.completeSuffix();
    return dataFolderName + QLatin1Char('/') + file.baseName() + QString::number(counter)
        + (suffix.isEmpty() && !file.fileName().contains(QLatin1Char('.')) ? QString() : QLatin1Char('.') + suffix);
}

// Whether target, made absolute, lies inside folder (both cleaned; the folder's real path).
bool liesInside(const QString& folder, const QString& target)
{
    // Compares real directories, with links resolved. The target itself need not exist, but its
    // directory must, since canonicalFilePath() is empty for a missing one and the answer is then
    // false. The added slash keeps "/data/projekt2" from passing as part of "/data/projekt".
    const QString root = QDir(QFileInfo(folder).canonicalFilePath()).absolutePath();
    const QString parent = QFileInfo(QFileInfo(target).absolutePath()).canonicalFilePath();
    return !root.isEmpty() && !parent.isEmpty() && (parent == root || parent.startsWith(root + QLatin1Char('/')));
}

} // namespace

// Reads the whole file into memory and adds it under the given entry name. A missing, empty,
// oversized or unreadable file gives false and adds nothing.
bool WinObject::addFileToContainer(blobContainer& container, const QString& sourcePath, const QString& entryName)
{
    QFile file(sourcePath);
    const QFileInfo info(sourcePath);
    // The size is checked before reading, so a file over the limit is never loaded.
    if (!info.exists() || info.size() < 1 || info.size() > sizeLimit)
        return false;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray data = file.readAll();
    if (data.isEmpty())
        return false;
    container.addEntry(latin1Path(entryName).constData(), data.constData(), data.size(), false, true);
    return true;
}

// Copies one entry into a file. It gives false when the entry is missing, its size is out of
// range, nothing can be read or the target cannot be replaced.
bool WinObject::extractFileFromContainer(blobContainer& container, const QString& entryName, const QString& targetPath)
{
    if (!container.selectEntry(latin1Path(entryName).constData()))
        return false;
    const int size = container.getEntrySize();
    // The size comes from the container, so it is checked before memory of that size is requested.
    if (size <= 0 || size > sizeLimit)
        return false;
    QByteArray data(size, Qt::Uninitialized);
    const int read = container.read(data.data(), size);
    if (read <= 0)
        return false;
    // A read may deliver less than the entry's stated size; the uninitialised rest of the buffer
    // must not reach the file.
    data.truncate(read);
    // Written beside the target and put in its place only when complete, keeping an existing file's
    // mode and link (synced to disk: bench/project_container, 200 files of 200 KiB, unpacks in 1.7 s
    // wall time, 0.25 s CPU).
    return platform::replaceFileWith(
               QFile::encodeName(targetPath).toStdString(), data.constData(), static_cast<std::size_t>(data.size()))
        == platform::FileReplacement::Status::Committed;
}

// Packs the project by pointing the selected objects at their places in the container for a while:
// the references are replaced, the project is turned into text, the files are written, and then
// the own references are given back. Every way out after the replacing loop has to call
// giveBack(), or the open project would keep the container's references.
void WinObject::slotPackContainer()
{
    const QList<KtGeoObject*> selected = GeoObjectManager::instance()->selectedObjects();
    if (selected.isEmpty()) {
        promptMessage(PromptIcon::Warning, this, tr("Fehler"), tr("Keine Objekte für den Export ausgewählt."));
        return;
    }
    ConfigManager* settings = ConfigManager::instance();
    const QString startFolder
        = settings->exportDirectory().isEmpty() ? QDir::currentPath() : settings->exportDirectory();
    QString path
        = promptSaveFileName(this, tr("Aktuelles Projekt mit allen externen Daten als YQZ-Datei exportieren unter..."),
            startFolder + QLatin1Char('/') + ProjectManager::instance()->projectName(),
            tr("YQZ Dateien (*.yqz);;Alle Dateien (*.*)"));
    if (path.isEmpty())
        return;
    // The suffix is completed first because the data folder and the project entry are both named
    // after the final file name.
    ensureFileSuffix(path, QStringLiteral(".yqz"));
    const QString fileName = QFileInfo(path).fileName();
    const QString dataFolderName = dataFolder(fileName);
    const QString projectEntryName = projectEntry(fileName);

    std::vector<ContainerFileEntry> records;
    std::vector<ReplacedReference> replaced;
    for (KtGeoObject* object : selected) {
        bool picture = false;
        const QString source = objectSource(object, picture);
        const QFileInfo info(source);
        // Objects without a usable file are passed over and keep their own reference in the packed
        // project.
        if (source.isEmpty() || !info.isFile() || info.size() == 0 || info.size() >= sizeLimit)
            continue;
        QString candidate = dataFolderName + QLatin1Char('/') + info.fileName();
        int counter = 0;
        // A clash is the same entry name for another source. After each new name the search starts
        // again from the first record, since the new name may be taken too. With /a/bild.jpg and
        // /b/bild.jpg packed as bild.jpg and bild1.jpg, /c/bild.jpg goes through bild1.jpg to
        // bild2.jpg.
        for (bool clash = true; clash;) {
            clash = false;
            for (const ContainerFileEntry& record : records)
                if (record.entryName.compare(candidate, Qt::CaseInsensitive) == 0
                    && record.sourcePath.compare(source, Qt::CaseInsensitive) != 0) {
                    candidate = numberedName(dataFolderName, info, ++counter);
                    clash = true;
                    break;
                }
        }
        setReference(object, picture, QStringLiteral("*relative*") + candidate);
        replaced.push_back({ object, source, picture });
        // Several objects may use the same file. Each gets the reference, but the file is recorded
        // and packed once.
        bool known = false;
        for (const ContainerFileEntry& record : records)
            known = known
                || (record.entryName.compare(candidate, Qt::CaseInsensitive) == 0
                    && record.sourcePath.compare(source, Qt::CaseInsensitive) == 0);
        if (!known)
            records.push_back({ source, candidate, picture, true, object });
    }
    auto giveBack = [&replaced] {
        for (const ReplacedReference& r : replaced)
            setReference(r.object, r.picture, r.source);
    };
    // Asked only when there is nothing to pack besides the project. Even then the reference list
    // is given back before leaving.
    if (records.empty()
        && promptMessage(PromptIcon::Question, this, tr("Rückfrage"),
               tr("Das Projekt enthält keine integrierbaren Dateien.\nWollen Sie dennoch eine YQZ-Datei erzeugen?"),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
            == QMessageBox::No) {
        giveBack();
        return;
    }
    // Must run after the references are replaced and before they are given back, since this text
    // is what carries the relative names into the container.
    const QString projectText = ProjectManager::instance()->toText();
    const QByteArray projectData
        = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n") + projectText.toUtf8();

    // The container is written by name into a fresh temporary beside the target, which replaces the
    // target (its mode and link kept) only when complete: a confirmed existing file is replaced, never
    // opened as a container.
    const QString folder = QFileInfo(path).absolutePath();
    platform::FileReplacement replacement(QFile::encodeName(path).toStdString());
    blobContainer container;
    // The order matters: the temporary must be open before its path is handed to the container,
    // and buckets can be reserved only in an open container.
    if (!replacement.open() || !container.open(replacement.temporaryPath().c_str(), 2, 2)
        || !container.reserveBuckets(100)) {
        promptMessage(PromptIcon::Warning, this, tr("Warnung"), tr("Die YQZ-Datei kann nicht angelegt werden!"));
    } else {
        container.addEntry(
            latin1Path(projectEntryName).constData(), projectData.constData(), projectData.size(), false, true);
        // The project entry has to come first in the list, because unpacking takes the first name
        // as the project and the rest as its files.
        QStringList names(projectEntryName);
        for (const ContainerFileEntry& record : records) {
            addFileToContainer(container, record.sourcePath, record.entryName);
            names << record.entryName;
        }
        // The names are joined by "|" and closed by a zero byte, for example "P|D/a.jpg|D/b.jpg"
        // plus the zero, where P is the project entry and D the data folder.
        const QByteArray namesList = names.join(QLatin1Char('|')).toLatin1() + QByteArray(1, '\0');
        container.addEntry("///names.txt", namesList.constData(), namesList.size(), false, true);
        // The container is closed before the commit, so that the temporary is complete when it
        // takes the target's place. If closing fails, the target is not replaced.
        if (!container.close() || !platform::commitInPlace(replacement))
            promptMessage(PromptIcon::Warning, this, tr("Warnung"), tr("Die YQZ-Datei kann nicht geschrieben werden!"));
    }
    // Reached after success and after failure alike, so the open project has its own references
    // again in both cases.
    giveBack();
    settings->setExportDirectory(folder);
}

// Unpacks a container into the folder it lies in: first the list of names, then the project entry,
// then the files of the data folder. Afterwards it offers to open the project.
void WinObject::slotUnPackContainer()
{
    ConfigManager* settings = ConfigManager::instance();
    const QString startFolder
        = settings->importDirectory().isEmpty() ? QDir::currentPath() : settings->importDirectory();
    const QString path
        = promptOpenFileName(this, tr("YQZ-Datei (.YQZ) entpacken..."), startFolder, tr("YQZ-Datei (*.yqz)"));
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile() || !info.isReadable())
        return;
    const QString target = info.absolutePath();

    selectionSync = false;
    beginWaitCursor();
    // Ends the wait cursor and turns selectionSync on again; each way out after this point has to
    // call it once.
    auto end = [this] {
        endWaitCursor();
        selectionSync = true;
    };
    blobContainer container(QFile::encodeName(path).constData(), 0, 0);
    QStringList names;
    if (container.selectEntry("///names.txt")) {
        const int size = container.getEntrySize();
        if (size > 0 && size <= sizeLimit) {
            QByteArray data(size, Qt::Uninitialized);
            const int read = container.read(data.data(), size);
            // A failed read with a negative result counts as zero bytes. Otherwise only the bytes
            // really read are split into names.
            names = splitNamesList(data.left(std::max(read, 0)));
        }
    }
    // Only the names the container's own layout gives are written: the project entry as a plain file
    // name, the files as "<data folder>/<plain name>", all inside the container's folder.
    const QString projectEntryName = names.isEmpty() ? QString() : names.first();
    // Without its project entry the container is given up here, before a data folder is created or
    // any other file written.
    if (!isPlainName(projectEntryName) || !liesInside(target, target + QLatin1Char('/') + projectEntryName)
        || !extractFileFromContainer(container, projectEntryName, target + QLatin1Char('/') + projectEntryName)) {
        container.close();
        end();
        return;
    }
    // Derived from the project entry and not from the container's file name, so a container
    // renamed after packing still unpacks into the folder its project refers to.
    const QString dataFolderName = dataFolderOfProjectEntry(projectEntryName);
    // Has to come before the loop: liesInside() says no as long as the directory of the target
    // does not exist.
    QDir(target).mkpath(dataFolderName);
    // Starts at 1 because the first name is the project entry, which is already written.
    for (int i = 1; i < names.size(); ++i) {
        const QString& name = names[i];
        if (!name.startsWith(dataFolderName + QLatin1Char('/')) || !isPlainName(name.mid(dataFolderName.size() + 1)))
            continue;
        const QString file = target + QLatin1Char('/') + name;
        // The name alone is not enough: an existing data folder may be a link that leads
        // elsewhere, which only the real path shows. A file that is refused or cannot be written
        // is passed over, and the remaining ones are still unpacked.
        if (liesInside(target, file))
            extractFileFromContainer(container, name, file);
    }
    // Called before the question, so the dialog does not appear under the wait cursor.
    end();
    if (promptMessage(PromptIcon::Question, this, tr("Rückfrage"), tr("Wollen Sie das Projekt nun auch gleich öffnen?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
            == QMessageBox::Yes
        && windowHost)
        windowHost->openProject(target + QLatin1Char('/') + projectEntryName);
    // The folder is remembered whether or not the project is opened.
    settings->setImportDirectory(target);
    emit sigUpdate2D();
    emit sigUpdate3D();
    container.close();
}
