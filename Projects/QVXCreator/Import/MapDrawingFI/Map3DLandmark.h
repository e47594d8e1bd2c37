#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/Map3DModelReference.h"
#include "Projects/WkCommon/Geometry/WkPolygonPoint.h"
#include "Projects/WkCommon/Geometry/WkRect.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include "ZtString/ZtString.h"

#include <cstdint>

// A 3D landmark of a 3D layer as the landmark provider fills it and the 3D clusterer consumes it:
// its rectangles (relative to the model's origin, and absolute in map units), angle, model file name
// base, name, export zone, model files and the position of the model's origin.
class Map3DLandmark {
public:
    Map3DLandmark() = default;
    Map3DLandmark(const Map3DLandmark&) = delete;
    Map3DLandmark& operator=(const Map3DLandmark&) = delete;
    virtual ~Map3DLandmark() { }

    // Logs the landmark and its model references with the code.
    void Print(uint32_t code) const;
    // Rectangles and angle 0, file name base and name empty, no model references; the export zone
    // and the position stay.
    void Clear();
    // Orders the model references by triangle count (as unsigned numbers), smallest first; equal
    // counts keep their order.
    void SortModelReferences();

    WkRect m_relativeRect;
    WkRect m_absoluteRect;
    int32_t m_angle = 0;
    ZtString m_fileNameBase;
    ZtString m_name;
    int32_t m_exportZone = 0;
    WkArrayExtL<Map3DModelReference> m_modelReferences;
    WkPolygonPoint m_position;
};

typedef WkArrayExtL<Map3DLandmark*, Map3DLandmark*> Map3DLandmarkList;
