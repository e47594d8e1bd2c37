/*
 * Turns a folder's role into a path: the role's environment variable wins when set, otherwise Qt's
 * standard paths answer, and both results lose their trailing slashes.
 */
#include "platform/folders/KnownFolders.h"

#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cstdlib>

namespace platform {

const char* knownFolderVariable(KnownFolder folder)
{
    switch (folder) {
    case KnownFolder::AppData:
        return "VENTORA_APPDATA_DIR";
    case KnownFolder::CommonAppData:
        return "VENTORA_COMMON_APPDATA_DIR";
    case KnownFolder::Documents:
        return "VENTORA_DOCUMENTS_DIR";
    }
    return "VENTORA_APPDATA_DIR";
}

namespace {

std::string withoutTrailingSeparator(std::string path)
{
    // The size check spares the root and keeps back() off an empty text: "/srv/common//" becomes
    // "/srv/common", while "/" and "" stay as they are.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string systemFolder(KnownFolder folder)
{
    switch (folder) {
    case KnownFolder::AppData:
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString();
    case KnownFolder::CommonAppData: {
        // The first entry is the user's own data folder; the system folders follow it.
        const QStringList all = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
        // A list with just the user's entry has no shared folder to offer, so the answer is empty.
        return all.size() > 1 ? all.at(1).toStdString() : std::string();
    }
    case KnownFolder::Documents:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
    }
    return std::string();
}

} // namespace

std::string knownFolder(KnownFolder folder)
{
    // A variable set to nothing is still non-null, so it gives an empty path and Qt is not asked.
    if (const char* redirected = std::getenv(knownFolderVariable(folder)))
        return withoutTrailingSeparator(redirected);
    return withoutTrailingSeparator(systemFolder(folder));
}

} // namespace platform
