#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseShared/DbCoord.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// A model of a 3-D landmark at one level of detail.
struct DbMap3DModel {
    int32_t m_numTriangles = 0; // number of triangles
    const char16_t* m_fileNameExtension = nullptr; // extension of the model file name

    DB_STRUCT_CLASS();
};

// A 3-D landmark with its models.
struct DbMap3DLandmark {
    dbRectangle m_boundingRect; // bounding rectangle
    DbCoord m_position; // position
    int16_t m_orientation = 0; // orientation
    const char16_t* m_name = nullptr; // name
    const char16_t* m_fileNameBase = nullptr; // base of the model file names
    dbArray<DbMap3DModel> m_models; // the models, one per level of detail

    // Sets m_position and returns it as one 64-bit value, x in the low and y in the high half.
    uint64_t SetPosition(int32_t x, int32_t y);
    // Takes the rectangle with its two y values exchanged: (low x, high y, high x, low y).
    void SetBoundingRect(const dbRectangle& rect);

    DB_STRUCT_CLASS();
};

// A cluster of 3-D landmarks of one layer and area. Indexes made at run time: m_rect (spatial),
// m_exportZone.
class DbMap3DCluster {
public:
    uint8_t m_layer = 0; // layer
    dbRectangle m_rect; // area of the cluster
    uint16_t m_clusterID = 0; // id of the cluster
    uint16_t m_unitSize = 0; // unit size
    uint32_t m_exportZone = 0; // export zone number
    dbArray<DbMap3DLandmark> m_landmarks; // the landmarks

    // Sets m_rect from a rectangle given as left, top, right, bottom with y growing upwards: low
    // corner (left, bottom), high corner (right, top).
    void SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom);

    // Creates the run-time indexes on m_rect and m_exportZone; true when this call created both.
    static bool CreateIndexes();

    DB_RECORD_CLASS();
};
