#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/MapFeatureLists.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

class FeatureProxyFactoryFI;
class MapPolygon;
class MountainPolygonLine;

// Makes the map polygons of one supplier family from a set of area features. This base makes none.
class MapPolygonFactoryFD {
public:
    typedef WkArrayExtL<MapPolygon*, MapPolygon*> PolygonList;

    MapPolygonFactoryFD() = default;
    MapPolygonFactoryFD(const MapPolygonFactoryFD&) = delete;
    MapPolygonFactoryFD& operator=(const MapPolygonFactoryFD&) = delete;
    virtual ~MapPolygonFactoryFD() { }

    // Appends the polygons of the features first .. last (inclusive) of the list; the list owns them.
    // Nothing happens when last is below first.
    virtual void CreatePolygons(const MapFeatureIdList& features, int32_t first, int32_t last, PolygonList& polygons);

    // Turns closed rings (Mercator units) into polygons appended to the list: each clockwise ring an
    // outer boundary, each counter-clockwise ring a hole of the first outer ring that holds its first
    // point (a hole in none is dropped). The rings stay the caller's.
    static void BuildPolygonsFromRings(
        const WkArrayExtL<MountainPolygonLine*, MountainPolygonLine*>& rings, PolygonList& polygons);

    void SetProxyFactory(FeatureProxyFactoryFI* factory) { m_proxyFactory = factory; }
    FeatureProxyFactoryFI* GetProxyFactory() const { return m_proxyFactory; }

private:
    FeatureProxyFactoryFI* m_proxyFactory = nullptr;
};
