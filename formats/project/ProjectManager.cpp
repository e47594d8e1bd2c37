#include "formats/project/ProjectManager.h"

#include "formats/project/ProjectFiles.h"
#include "geoobjects/GeoObjectManager.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

ProjectManager* ProjectManager::instance()
{
    static ProjectManager manager;
    return &manager;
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
    return modified || GeoObjectManager::instance()->isModified();
}

void ProjectManager::setFile(const QString& fileName)
{
    file = fileName;
    display = fileName.isNull() ? QString() : QFileInfo(fileName).fileName();
}

void ProjectManager::clearObjects()
{
    GeoObjectManager* objects = GeoObjectManager::instance();
    objects->clear();
    objects->clearModified();
}

void ProjectManager::newProject(const QString& projectName)
{
    clearObjects();
    setFile(tr("Neu.yqt"));
    name = projectName;
    projectDescription.clear();
    fileVersion = 2.0;
    modified = false;
}

bool ProjectManager::load(const QString& fileName)
{
    clearObjects();
    QString readName;
    QString readDescription;
    if (!files || !files->read(fileName, readName, readDescription)) {
        clearObjects();
        setFile(QString());
        name.clear();
        projectDescription.clear();
        modified = false;
        return false;
    }
    setFile(fileName);
    name = readName;
    projectDescription = readDescription;
    fileVersion = 2.0;
    modified = false;
    GeoObjectManager::instance()->clearModified();
    return true;
}

bool ProjectManager::add(const QString& fileName)
{
    QString readName;
    QString readDescription;
    if (!files || !files->read(fileName, readName, readDescription))
        return false;
    modified = true;
    return true;
}

bool ProjectManager::save()
{
    return saveAs(file, fileVersion);
}

bool ProjectManager::saveAs(const QString& fileName, double version)
{
    if (!files || fileName.isEmpty() || !files->write(fileName, version, name, projectDescription))
        return false;
    setFile(fileName);
    fileVersion = version;
    modified = false;
    GeoObjectManager::instance()->clearModified();
    return true;
}

bool ProjectManager::projectXmlText(QString& text) const
{
    text.clear();
    QTemporaryDir folder;
    if (!files || !folder.isValid())
        return false;
    const QString path = folder.filePath(QStringLiteral("project.yqt"));
    if (!files->write(path, fileVersion, name, projectDescription))
        return false;
    QFile written(path);
    if (!written.open(QIODevice::ReadOnly))
        return false;
    text = QString::fromUtf8(written.readAll());
    // The declaration is the caller's: it writes its own in front.
    if (text.startsWith(QLatin1String("<?xml"))) {
        const int end = text.indexOf(QLatin1String("?>"));
        text = text.mid(end + 2);
        while (text.startsWith(QLatin1Char('\r')) || text.startsWith(QLatin1Char('\n')))
            text.remove(0, 1);
    }
    return true;
}

void ProjectManager::close()
{
    clearObjects();
    setFile(QString());
    name.clear();
    projectDescription.clear();
    modified = false;
}
