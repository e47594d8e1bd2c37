#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/MapFeatureLists.h"

class FeatureProxyFactoryFI;
class MapPolygon;
class NameWriterFI;

// Places the names of the map polygons of a layer (label points, names and area on the polygon) and
// reuses a label of the previous layer where it still fits. The placement comes with the labelling
// algorithms; until then polygons get no label.
class PolygonLabelerFI {
public:
    PolygonLabelerFI() = default;
    PolygonLabelerFI(const PolygonLabelerFI&) = delete;
    PolygonLabelerFI& operator=(const PolygonLabelerFI&) = delete;
    virtual ~PolygonLabelerFI();

    void SetProxyFactory(FeatureProxyFactoryFI* factory) { m_proxyFactory = factory; }
    void SetNameWriter(NameWriterFI* writer) { m_nameWriter = writer; }

    // Gives the polygon the label of the previous layer's polygon of the same group, when it fits.
    void LookupReuse(MapPolygon& polygon);
    // Labels the polygon with the names of the area features of its set; allPoints on the most
    // detailed layer.
    void Label(MapPolygon& polygon, const MapFeatureIdList& features, bool allPoints);
    // The layer is done: its labels become the previous layer's.
    void FinishLevel();
    // Forgets every kept label.
    void Clear();

private:
    FeatureProxyFactoryFI* m_proxyFactory = nullptr; // not owned
    NameWriterFI* m_nameWriter = nullptr; // not owned
};
