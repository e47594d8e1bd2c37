#include "Projects/QVXCreator/Import/MapDrawingFD/MapPolygonFactoryFD.h"

void MapPolygonFactoryFD::CreatePolygons(const MapFeatureIdList&, int32_t, int32_t, PolygonList&)
{
}
