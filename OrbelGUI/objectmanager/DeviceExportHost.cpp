#include "OrbelGUI/objectmanager/DeviceExportHost.h"

#include "formats/project/ProjectManager.h"
#include "views/Viewer2D.h"

BBox2D DeviceExportHost::visibleArea() const
{
    const Viewer2D* viewer = Viewer2D::instance();
    return viewer ? viewer->visibleArea() : BBox2D();
}

MapExportSource DeviceExportHost::mapSource() const
{
    MapExportSource source = MapExportSource::fromCurrentProduct();
    if (const Viewer2D* viewer = Viewer2D::instance())
        source.textureTree = viewer->quadTreeMediator();
    return source;
}

bool DeviceExportHost::saveObjects(const QString& fileName, const QList<KtGeoObject*>& objects)
{
    return ProjectManager::instance()->writeObjectsFile(fileName, 1.0, objects);
}
