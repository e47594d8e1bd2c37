#include "formats/project/ProjectManager.h"

#include "formats/project/ProjectFiles.h"
#include "geoobjects/GeoObjectManager.h"

#include <QFileInfo>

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

void ProjectManager::close()
{
    clearObjects();
    setFile(QString());
    name.clear();
    projectDescription.clear();
    modified = false;
}
