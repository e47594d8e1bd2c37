#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/PolygonLabeling/GeneticPoint.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/PolygonLabeling/IterativePolyLabelingAlgorithm.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/PolygonLabeling/LabelRandom.h"
#include "Projects/WkCommon/Geometry/WkRect.h"

#include <cstdint>

// The label of a compact polygon: a small genetic search for the inside point farthest from the
// boundary. The first population is a grid over the bounding box; each generation removes one of
// the least fit, mutates a few by up to 1 % of the box and breeds one child between two parents
// drawn by fitness, for at most 101 generations. The main label is the centre-most of the fittest;
// further labels follow on a 5 km grid across the polygon.
//
// The random numbers are reseeded from GetTickCount at Init and at every Step, so two runs on the
// same data may differ unless the tick source is fixed (SetTickCountSource). Checks go to the
// assertion handler; a polygon whose grid has no inside point gets no label (GetResult false).
class GeneticPolyLabelingAlgorithm : public IterativePolyLabelingAlgorithm {
public:
    explicit GeneticPolyLabelingAlgorithm(const MapMercatorPolyLine& polygon);
    ~GeneticPolyLabelingAlgorithm() override;

    void Init() override;
    // One generation; false when at most one candidate is left or after generation 101.
    bool Step() override;
    bool GetResult(PolyLabelPointList& labels) override;

    const WkArrayExtL<GeneticPoint>& GetPopulation() const { return m_population; }
    uint32_t GetGeneration() const { return m_generation; }

private:
    void RemoveWorst();
    void Mutate();
    void Breed();
    // r - r / 2 for r drawn below extent / 100 + 1 (0 for an extent below 100).
    int32_t MutationShift(int64_t extent);
    // The first member whose running total of fitness reaches a drawn number; -1 for none.
    int32_t DrawParent(uint64_t sum);

    WkArrayExtL<GeneticPoint> m_population;
    WkRect m_bounds;
    uint32_t m_generation = 0;
    uint64_t m_area = 0;
    LabelRandom m_random;
};
