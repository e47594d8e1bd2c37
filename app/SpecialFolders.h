#pragma once

#include <QString>

// The three process-wide folders the program keeps its files in. Each text is empty until
// initSpecialFolders fills it and then ends with "\" (the stored form; file access turns it into
// this system's separators). A folder the system cannot tell stays as it was, so derived paths
// start with their relative part and resolve against the current directory.

// Fills the user application-data folder, the common application-data folder and the documents
// folder (platform/folders). Always true. Reading the product list calls it first.
bool initSpecialFolders();

QString appDataPath();
QString commonAppDataPath();
QString documentsPath();

// The maker folder: the user application-data folder followed by "Kartello\". It holds the settings
// database.
QString makerDataPath();

// A stored path (backslashes, any letter case) as a path that opens here.
QString localFilePath(const QString& storedPath);

// A folder or file derived from stored values or the design's defaults (a product's project folder,
// the documents folder as the start of a file dialog) as an absolute path of this system: resolved
// as localFilePath does, a relative one below the user's documents folder (the home folder when
// the system names none), without a trailing separator ("/home/anna/Documents/Ventora
// Demo/Projekte" for "Documents\Ventora Demo\Projekte\" stored relative). An empty text stays
// empty.
QString localFolderPath(const QString& storedPath);
