#pragma once

#include <QCoreApplication>
#include <QString>

class ProjectFiles;

// The open project: its file name, names, description, version and modified state. Files are read
// and written through the installed ProjectFiles; load, add and save answer false when that fails or
// none is installed, and keep the project as it was. GUI thread only.
class ProjectManager {
    Q_DECLARE_TR_FUNCTIONS(ProjectManager)
public:
    static ProjectManager* instance();

    // Installs the file reader and writer (not owned) and returns the one before.
    ProjectFiles* setProjectFiles(ProjectFiles* files);

    // Null before the first project; tr("Neu.yqt") for a new project.
    QString fileName() const { return file; }
    // The name shown in the window title.
    QString displayName() const { return display; }
    QString projectName() const { return name; }
    // An empty text becomes tr("Undefiniert").
    void setProjectName(const QString& text);
    QString description() const { return projectDescription; }
    // An empty text becomes tr("keine Beschreibung vorhanden").
    void setDescription(const QString& text);
    double version() const { return fileVersion; }
    // Its own flag or the geo object manager's.
    bool isModified() const;

    // Removes every object and opens an empty project of that name (file name tr("Neu.yqt"),
    // version 2, not modified).
    void newProject(const QString& projectName);
    // Removes every object, then reads the file; on failure the project is empty and unnamed.
    bool load(const QString& fileName);
    // Reads the file into the open project, which becomes modified.
    bool add(const QString& fileName);
    // Writes the project under its file name in its version.
    bool save();
    // Writes the project under the file name in the version (1.0 or 2.0); the file name and version
    // become the project's.
    bool saveAs(const QString& fileName, double version);
    // Removes every object; the project has no file name afterwards.
    void close();
    // The whole project as its file holds it (current version, without the XML declaration), written
    // through the installed writer into a private temporary file; false, text empty, without a
    // writer or when it fails. The project's file name, version and modified state stay.
    bool projectXmlText(QString& text) const;

private:
    void setFile(const QString& fileName);
    void clearObjects();

    ProjectFiles* files = nullptr;  // not owned
    QString file;
    QString display;
    QString name;
    QString projectDescription;
    double fileVersion = 2.0;
    bool modified = false;
};
