/*
 * Hands both paths over in the file system's encoding, the base path first because load builds on
 * it.
 */
#include "app/ElevationLoading.h"

#include "engine3d/core/ElevationModel.h"

#include <QFile>

bool loadElevationModel(const QString& basePath, const QString& heightMap)
{
    ElevationModel* model = ElevationModel::instance();
    model->setBasePath(QFile::encodeName(basePath).constData());
    return model->load(QFile::encodeName(heightMap).constData());
}
