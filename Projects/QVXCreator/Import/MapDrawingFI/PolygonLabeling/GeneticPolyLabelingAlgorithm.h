#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/PolygonLabeling/IterativePolyLabelingAlgorithm.h"

// The labelling algorithm of a genetic search for the point inside a compact polygon farthest from its boundary. The search comes with the labelling algorithms; until then it
// finds no label.
class GeneticPolyLabelingAlgorithm : public IterativePolyLabelingAlgorithm {
public:
    explicit GeneticPolyLabelingAlgorithm(const MapMercatorPolyLine& polygon);
    ~GeneticPolyLabelingAlgorithm() override;

    void Init() override;
    bool Step() override;
    bool GetResult(PolyLabelPointList& labels) override;
};
