#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>

// One model file of a 3D landmark: the extension of its file name and its number of triangles.
class Map3DModelReference {
public:
    Map3DModelReference() = default;
    Map3DModelReference(const Map3DModelReference&) = default;
    Map3DModelReference& operator=(const Map3DModelReference&) = default;
    virtual ~Map3DModelReference() { }

    // Logs the reference with the code: one line "    [%d]: '%s', %d" for an index of 0 or more,
    // else the three lines of a reference on its own.
    void Print(uint32_t code, int32_t index) const;

    ZtString m_fileNameExtension;
    int32_t m_numTriangles = 0;
};
