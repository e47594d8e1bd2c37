#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// A 2-D layer of the map.
struct DbMapLayer2D {
    int32_t m_resolution = 0; // resolution of the layer
    bool m_completeStreetSet = true; // the layer holds all streets
    bool m_completePoiSet = true; // the layer holds all POIs

    DbMapLayer2D() = default;
    DbMapLayer2D(int32_t resolution, bool completeStreetSet, bool completePoiSet)
        : m_resolution(resolution), m_completeStreetSet(completeStreetSet), m_completePoiSet(completePoiSet)
    {
    }

    DB_STRUCT_CLASS();
};

// A 3-D layer of the map.
struct DbMapLayer3D {
    int32_t m_resolution = 0; // resolution of the layer

    DbMapLayer3D() = default;
    explicit DbMapLayer3D(int32_t resolution) : m_resolution(resolution) {}

    DB_STRUCT_CLASS();
};

// The 2-D and 3-D layers of the map.
class DbMapConfiguration {
public:
    dbArray<DbMapLayer2D> m_layers2D; // the 2-D layers
    dbArray<DbMapLayer3D> m_layers3D; // the 3-D layers

    DB_RECORD_CLASS();
};
