#include "app/SpecialFolders.h"

#include "platform/folders/KnownFolders.h"
#include "platform/paths/FilePath.h"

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

}  // namespace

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
