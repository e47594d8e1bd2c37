#include "Projects/QVXCreator/Import/MapDrawingFI/PolygonLabeling/RiverOrientedPolyLabelingAlgorithm.h"

RiverOrientedPolyLabelingAlgorithm::RiverOrientedPolyLabelingAlgorithm(const MapMercatorPolyLine& polygon)
    : IterativePolyLabelingAlgorithm(polygon)
{
}

RiverOrientedPolyLabelingAlgorithm::~RiverOrientedPolyLabelingAlgorithm()
{
}

void RiverOrientedPolyLabelingAlgorithm::Init()
{
}

bool RiverOrientedPolyLabelingAlgorithm::Step()
{
    return false;
}

bool RiverOrientedPolyLabelingAlgorithm::GetResult(PolyLabelPointList& labels)
{
    labels.RemoveAll();
    return false;
}
