#include "Projects/QVXCreator/Import/MapDrawingFI/PolygonLabeling/PolygonLabelerFI.h"

PolygonLabelerFI::~PolygonLabelerFI()
{
}

void PolygonLabelerFI::LookupReuse(MapPolygon&)
{
}

void PolygonLabelerFI::Label(MapPolygon&, const MapFeatureIdList&, bool)
{
}

void PolygonLabelerFI::FinishLevel()
{
}

void PolygonLabelerFI::Clear()
{
}
