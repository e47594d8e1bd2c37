#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/MountainPolygonHandler.h"

MountainPolygonHandler::~MountainPolygonHandler()
{
}

bool MountainPolygonHandler::Initialize(const MountainPolygonConfiguration&)
{
    return true;
}

bool MountainPolygonHandler::GetNextPolygonSet(int32_t& height, PolygonList& polygons)
{
    height = 0;
    polygons.RemoveAll();
    return true;
}
