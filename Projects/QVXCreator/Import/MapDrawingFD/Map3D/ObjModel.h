#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/Map3D/VertexBuffer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One model file of the Wavefront OBJ text format: positions, normals and texture coordinates,
// faces split into fans of triangles, the bounding box and its centre, and an indexed vertex buffer
// of one vertex per triangle corner. Model files come from outside: counters are 32 bits, every
// index must lie within the statements declared (an index of 0, one past the count and a relative
// index reaching before the first declaration are refused with the index message), and a model past
// the vertex buffer's 16-bit limit is refused with the buffer's message. Messages go to the standard
// output stream (the buffer's overflow to standard error), each line flushed.
class ObjModel {
public:
    // Position, texture and normal index of the three corners, counting from 0.
    struct Triangle {
        int32_t position[3];
        int32_t texCoord[3];
        int32_t normal[3];
    };

    explicit ObjModel(const std::string& path);
    ObjModel(const ObjModel&) = delete;
    ObjModel& operator=(const ObjModel&) = delete;
    virtual ~ObjModel();

    // Reads the file in two passes and builds the vertex buffer; false for a file that cannot be
    // read or a model that is refused.
    bool load();
    void addVertex(float x, float y, float z);
    // The word as a float; a word of other characters than digits, '.', '-', 'f', 'F', 'E' and 'e'
    // is reported and gives 0.
    static float parseFloat(const std::string& word);
    bool buildVertexBuffer();

    int32_t getTriangleCount() const { return m_triangleCount; }
    int32_t getPositionCount() const { return m_positionCount; }
    int32_t getNormalCount() const { return m_normalCount; }
    int32_t getTexCoordCount() const { return m_texCoordCount; }
    int32_t getVertexCount() const { return m_vertexCount; }
    const std::array<float, 3>& getMinimum() const { return m_minimum; }
    const std::array<float, 3>& getMaximum() const { return m_maximum; }
    const std::array<float, 3>& getCentre() const { return m_centre; }
    const VertexBuffer* getVertexBuffer() const { return m_vertexBuffer.get(); }
    const std::string& getFileName() const { return m_fileName; }
    const float* getBufferPositions() const { return m_bufferPositions; }
    const float* getBufferTexCoords() const { return m_bufferTexCoords; }
    const float* getBufferNormals() const { return m_bufferNormals; }
    const uint16_t* getBufferIndices() const { return m_bufferIndices; }
    const uint8_t* getBufferRecords() const { return m_bufferRecords; }

private:
    class Reader;

    std::unique_ptr<VertexBuffer> m_vertexBuffer;
    std::string m_fileName;
    std::vector<std::array<float, 3>> m_positions;
    std::vector<std::array<float, 3>> m_normals;
    std::vector<Triangle> m_triangles;
    std::vector<std::array<float, 2>> m_texCoords;
    int32_t m_triangleCount = 0;
    int32_t m_positionCount = 0;
    int32_t m_normalCount = 0;
    int32_t m_texCoordCount = 0;
    int32_t m_vertexCount = 0;
    std::array<float, 3> m_minimum { { 0, 0, 0 } };
    std::array<float, 3> m_maximum { { 50, 50, 50 } };
    std::array<float, 3> m_centre { { 25, 25, 25 } };
    const float* m_bufferPositions = nullptr; // into the vertex buffer
    const float* m_bufferTexCoords = nullptr;
    const float* m_bufferNormals = nullptr;
    const uint16_t* m_bufferIndices = nullptr;
    const uint8_t* m_bufferRecords = nullptr;
    // Per face group, the statements of each kind declared since the group before.
    std::vector<int64_t> m_positionGroupCounts;
    std::vector<int64_t> m_normalGroupCounts;
    std::vector<int64_t> m_texCoordGroupCounts;
    uint32_t m_groupsRead = 0; // second pass
    uint32_t m_groupsCounted = 0; // first pass
};

// The model of the file at path (a drive path or one starting with a separator as it is, any other
// below the program's folder); null, after "Error reading OBJ file: " and the path on standard
// output, when it cannot be read or is refused.
std::unique_ptr<ObjModel> readObjFile(const std::string& path);
