#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/PolygonLabeling/IterativePolyLabelingAlgorithm.h"

// The labelling algorithm of label points along long thin polygons such as rivers. The search comes with the labelling algorithms; until then it
// finds no label.
class RiverOrientedPolyLabelingAlgorithm : public IterativePolyLabelingAlgorithm {
public:
    explicit RiverOrientedPolyLabelingAlgorithm(const MapMercatorPolyLine& polygon);
    ~RiverOrientedPolyLabelingAlgorithm() override;

    void Init() override;
    bool Step() override;
    bool GetResult(PolyLabelPointList& labels) override;
};
