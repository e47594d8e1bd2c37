/*
 * Folder texts from the platform layer go into one process-wide record, and the getters hand out
 * copies of its fields. Code that opens files passes such a text through localFilePath or
 * localFolderPath first. A path built before initSpecialFolders has run keeps its missing base,
 * since nothing updates it later.
 */
#include "app/SpecialFolders.h"

#include "platform/folders/KnownFolders.h"
#include "platform/paths/FilePath.h"

#include <QDir>

namespace {

struct Folders {
    QString appData;
    QString commonAppData;
    QString documents;
};

Folders& folders()
{
    static Folders f;
    return f;
}

void fill(QString& text, platform::KnownFolder which)
{
    const std::string path = platform::knownFolder(which);
    if (!path.empty())
        text = QString::fromStdString(path) + QLatin1Char('\\');
}

} // namespace

bool initSpecialFolders()
{
    fill(folders().appData, platform::KnownFolder::AppData);
    fill(folders().commonAppData, platform::KnownFolder::CommonAppData);
    fill(folders().documents, platform::KnownFolder::Documents);
    return true;
}

QString appDataPath()
{
    return folders().appData;
}

QString commonAppDataPath()
{
    return folders().commonAppData;
}

QString documentsPath()
{
    return folders().documents;
}

QString makerDataPath()
{
    return appDataPath() + QStringLiteral("Kartello\\");
}

QString localFilePath(const QString& storedPath)
{
    return QString::fromStdString(platform::resolveFilePath(storedPath.toStdString()));
}

QString localFolderPath(const QString& storedPath)
{
    if (storedPath.isEmpty())
        return storedPath;
    // Slashes come first because QDir on this system takes a text starting with a backslash for a
    // relative path.
    QString path = QString::fromStdString(platform::toSlashes(storedPath.toStdString()));
    if (QDir::isRelativePath(path)) {
        QString base = localFilePath(documentsPath());
        if (base.isEmpty() || QDir::isRelativePath(base))
            base = QDir::homePath();
        path = base + QLatin1Char('/') + path;
    }
    // cleanPath also merges the doubled slash left when base already ends with one: "/home/anna/"
    // and "Projekte/" give "/home/anna/Projekte".
    return QDir::cleanPath(localFilePath(path));
}
