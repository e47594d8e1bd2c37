#pragma once

#include <QString>

// The reader and writer of project files behind ProjectManager. The project file format installs
// one; without one no project file can be loaded, added or saved.
class ProjectFiles {
public:
    virtual ~ProjectFiles() = default;
    // Reads the file into the geo object manager (replacing nothing: the manager is empty, or the
    // file is added to what it holds). Fills the header fields it finds; false when it can't be read.
    virtual bool read(const QString& fileName, QString& projectName, QString& description) = 0;
    // Writes every object of the geo object manager in the file version (1.0 or 2.0); false when the
    // file can't be written.
    virtual bool write(const QString& fileName, double version, const QString& projectName, const QString& description)
        = 0;
};
