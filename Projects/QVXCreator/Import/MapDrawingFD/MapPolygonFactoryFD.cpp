#include "Projects/QVXCreator/Import/MapDrawingFD/MapPolygonFactoryFD.h"

#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapPolygon.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/SourceRepresentation/MountainPolygonLine.h"

#include <memory>
#include <vector>

void MapPolygonFactoryFD::CreatePolygons(const MapFeatureIdList&, int32_t, int32_t, PolygonList&)
{
}

void MapPolygonFactoryFD::BuildPolygonsFromRings(
    const WkArrayExtL<MountainPolygonLine*, MountainPolygonLine*>& rings, PolygonList& polygons)
{
    std::vector<WkArrayExtL<MapMercatorPolyLine>> boundaries;
    std::vector<const MountainPolygonLine*> outers;
    for (int32_t i = 0; i < rings.GetSize(); i++) {
        const MountainPolygonLine* ring = rings[i];
        if (ring != nullptr && ring->GetSize() >= 3 && ring->Orientation() < 0) {
            outers.push_back(ring);
            boundaries.emplace_back();
            boundaries.back().Add(*ring);
        }
    }
    for (int32_t i = 0; i < rings.GetSize(); i++) {
        const MountainPolygonLine* hole = rings[i];
        if (hole == nullptr || hole->GetSize() < 3 || hole->Orientation() <= 0)
            continue;
        for (size_t k = 0; k < outers.size(); k++) {
            const int32_t where = outers[k]->MapMercatorPolyLine::ClassifyPoint((*hole)[0].GetX(), (*hole)[0].GetY(), true);
            if (where == MapMercatorPolyLine::kInside || where == MapMercatorPolyLine::kBoundaryAsInside) {
                boundaries[k].Add(*hole);
                break;
            }
        }
    }
    for (const WkArrayExtL<MapMercatorPolyLine>& rings : boundaries) {
        std::unique_ptr<MapPolygon> polygon(new MapPolygon());
        if (!polygon->SetBoundaries(rings))
            continue;
        polygon->GetBoundingRect(polygon->m_rect);
        polygons.Add(polygon.release());
    }
}
