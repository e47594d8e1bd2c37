#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

class KtGeoObject;
class ProjectFiles;
class XML_File;

// The open project: its file name, names, description, file format version and modified state, and
// the project files (".yqt") that hold it. Version 2 files name list entries with an "INDEX"
// attribute, version 1 files append "_n" to the element name. Files are written whole: a failed write
// keeps the old file. GUI thread only.
class ProjectManager {
    Q_DECLARE_TR_FUNCTIONS(ProjectManager)
public:
    static ProjectManager* instance();

    // The largest project file opened: the program writes projects of lines of up to 10^6 points,
    // whose DOM takes about 17 times the file (4.4 GB at the bound).
    static constexpr qint64 maxProjectFileBytes = qint64(256) << 20;

    // Installs a reader and writer (not owned) in place of the project files, for the windows'
    // tests; null returns to the project files. Returns the one before.
    ProjectFiles* setProjectFiles(ProjectFiles* files);

    // Empty without a project; tr("Neu.yqt") for a new project.
    QString fileName() const { return file; }
    // The file's name without its folder, shown in the main window's title.
    QString displayName() const { return display; }
    // The window title suffix: " - [" + file name or state + "]".
    QString title() const { return titleText; }
    QString projectName() const { return name; }
    // An empty text becomes tr("Undefiniert").
    void setProjectName(const QString& text);
    QString description() const { return projectDescription; }
    // An empty text becomes tr("keine Beschreibung vorhanden").
    void setDescription(const QString& text);
    double version() const { return fileVersion; }
    // Its own flag or the geo object manager's.
    bool isModified() const;
    int objectCount() const;

    // A new project of that name (file name tr("Neu.yqt"), version 2, not modified); the objects stay
    // (the main window closes the project before).
    void newProject(const QString& projectName);
    // Loads the file with its header; false for an empty name or a failed load (the objects and
    // header values read before the failure stay).
    bool open(const QString& fileName);
    // Loads only the objects of the file into the open project, which becomes modified.
    bool addProject(const QString& fileName);
    // Why the last open or add failed, naming the file (German); empty when the reader gave no reason.
    QString loadError() const { return loadFailure; }
    // The picture files named by picture points of the last open or add that cannot be read
    // (formats/project/MissingPictures.h); empty when every picture is there.
    QStringList missingPictures() const { return missingPictureNames; }
    // What the last open or add left out of the objects because their values did not read (points
    // with no readable position, dropped values, colour channels kept), a line per object under a
    // line that names the file (ObjectReadNotes); empty when everything read.
    QString leftOutValues() const { return leftOutText; }
    // Saves under the current file name (true without one). An older version asks whether to save
    // in version 2; Abort writes nothing, answers false and marks the save cancelled.
    bool save();
    // Whether the last save ended at the user's Abort; callers then stop without a failure box.
    bool wasCancelled() const { return cancelled; }
    // Sets the version (also when the write then fails) and writes the file; on success it becomes
    // the project's file and both modified states are cleared.
    bool saveAs(const QString& fileName, double version);
    // Removes and deletes every object; no project afterwards.
    void close();
    // The project document as its file holds it, without the XML declaration (the caller writes
    // its own); empty on failure.
    QString toText() const;
    // A project file of only the given objects, written whole like every project file.
    bool writeObjectsFile(const QString& fileName, double version, const QList<KtGeoObject*>& objects) const;

private:
    ProjectManager();
    void setFile(const QString& fileName, const QString& shown);
    bool load(const QString& fileName, bool withHeader);
    bool readFile(const QString& fileName, bool withHeader);
    bool writeFile(const QString& fileName);
    bool writeProject(XML_File& root, double version, const QList<KtGeoObject*>* objects) const;

    ProjectFiles* files = nullptr; // not owned
    QString file;
    QString display;
    QString titleText;
    QString name;
    QString projectDescription;
    QString loadFailure;
    QStringList missingPictureNames;
    QString leftOutText;
    double fileVersion = 2.0;
    bool modified = false;
    bool alwaysNewFormat = false;
    bool cancelled = false;
};
