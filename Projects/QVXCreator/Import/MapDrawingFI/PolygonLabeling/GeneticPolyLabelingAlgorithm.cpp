#include "Projects/QVXCreator/Import/MapDrawingFI/PolygonLabeling/GeneticPolyLabelingAlgorithm.h"

GeneticPolyLabelingAlgorithm::GeneticPolyLabelingAlgorithm(const MapMercatorPolyLine& polygon)
    : IterativePolyLabelingAlgorithm(polygon)
{
}

GeneticPolyLabelingAlgorithm::~GeneticPolyLabelingAlgorithm()
{
}

void GeneticPolyLabelingAlgorithm::Init()
{
}

bool GeneticPolyLabelingAlgorithm::Step()
{
    return false;
}

bool GeneticPolyLabelingAlgorithm::GetResult(PolyLabelPointList& labels)
{
    labels.RemoveAll();
    return false;
}
