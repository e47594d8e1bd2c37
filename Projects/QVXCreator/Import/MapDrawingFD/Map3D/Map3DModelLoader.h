#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/Map3D/ObjModel.h"

#include "ZtString/ZtString.h"

#include <cstdint>
#include <memory>

// Loads one model file at a time for the 3D landmark import, which keeps only its triangle count.
class Map3DModelLoader {
public:
    Map3DModelLoader() = default;
    Map3DModelLoader(const Map3DModelLoader&) = delete;
    Map3DModelLoader& operator=(const Map3DModelLoader&) = delete;
    virtual ~Map3DModelLoader() = default;

    // Replaces the model with the one of the file (the path as Latin-1); false when none was read.
    bool Load(const ZtString& path);
    // 0 without a model.
    int32_t GetTriangleCount() const { return m_model ? m_model->getTriangleCount() : 0; }

private:
    std::unique_ptr<ObjModel> m_model;
};
