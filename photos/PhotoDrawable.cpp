#include "photos/PhotoDrawable.h"

#include <QDir>
#include <QStringList>

PhotoDrawable::PhotoDrawable() = default;

PhotoDrawable::~PhotoDrawable() = default;

void PhotoDrawable::setIconSize(double width, double height)
{
    iconWidth = width;
    iconHeight = height;
}

void PhotoDrawable::setIconImage(const unsigned char* pixels, int width, int height)
{
    icon.clear();
    iconImageWidth = iconImageHeight = 0;
    if (!pixels || width <= 0 || height <= 0)
        return;
    icon.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    iconImageWidth = width;
    iconImageHeight = height;
}

void PhotoDrawable::setTextureCache(int size, int tileSize)
{
    textureCacheSize = size;
    textureCacheTileSize = tileSize;
}

void PhotoDrawable::setCacheFolder(const QString& path)
{
    folder = path;
    requestFolder = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

void PhotoDrawable::setRequestArea(const BBox2D& area, int width, int height)
{
    requestArea = area;
    requestWidth = width;
    requestHeight = height;
    requestAreaSet = true;
}

void PhotoDrawable::startRequests()
{
    requestPoints.clear();
}

void PhotoDrawable::mouseEvent(int, int, int) {}

void PhotoDrawable::clearCache()
{
    requestPoints.clear();
    deleteCacheFiles(folder);
}

void PhotoDrawable::draw() {}

void PhotoDrawable::deleteCacheFiles(const QString& path)
{
    if (path.isEmpty())
        return;
    QDir dir(path);
    if (!dir.exists())
        return;
    const QStringList files = dir.entryList(
        {QStringLiteral("*.ktlocr"), QStringLiteral("*.ktflickr"), QStringLiteral("*.ktnt")}, QDir::Files);
    for (const QString& name : files)
        dir.remove(name);
}
