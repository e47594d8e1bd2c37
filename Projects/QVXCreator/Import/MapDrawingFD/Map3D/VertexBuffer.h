#pragma once

#include <cstdint>
#include <vector>

// The vertices of a triangle list as interleaved records of the attributes chosen by flags (1
// position, 2 an extra 4-byte value, 4 texture coordinate, 8 normal, in that order without gaps),
// condensed by buildIndexedArrays into the distinct vertices, one array per attribute, and a 16-bit
// index per record. Indices are 16 bits wide: create refuses more than 65535 records (message on
// standard error), so neither the indices nor the unique count can wrap.
class VertexBuffer {
public:
    enum Flags { kPosition = 1, kExtra = 2, kTexCoord = 4, kNormal = 8 };
    static constexpr int32_t kMaxRecords = 0xFFFF;

    VertexBuffer() = default;
    VertexBuffer(const VertexBuffer&) = delete;
    VertexBuffer& operator=(const VertexBuffer&) = delete;
    virtual ~VertexBuffer() = default;

    // Lays out the records and allocates count of them (contents undefined). More than 65535, or a
    // negative count: "Overflow in VertexBuffer::create!" on standard error and null, nothing kept.
    uint8_t* create(int32_t flags, int32_t count);
    // The components as floats at record i; i must be below the count and the attribute present.
    void setPosition(int32_t i, float x, float y, float z);
    void setTexCoord(int32_t i, float u, float v);
    void setNormal(int32_t i, float x, float y, float z);
    // The distinct vertices in the order of their first record (floats compared as floats, so -0.0
    // meets 0.0), and each record's index among them. Once, after every record was written.
    void buildIndexedArrays();

    uint16_t getUniqueCount() const { return m_uniqueCount; }
    int32_t getVertexCount() const { return m_vertexCount; }
    int32_t getFlags() const { return m_flags; }
    int32_t getStride() const { return m_stride; }
    int32_t getPositionOffset() const { return m_positionOffset; }
    int32_t getExtraOffset() const { return m_extraOffset; }
    int32_t getTexCoordOffset() const { return m_texCoordOffset; }
    int32_t getNormalOffset() const { return m_normalOffset; }
    const uint16_t* getIndices() const { return m_indices.empty() ? nullptr : m_indices.data(); }
    // Unique arrays: x, y, z triples and u, v pairs; null when empty or absent.
    const float* getPositions() const { return m_positions.empty() ? nullptr : m_positions.data(); }
    const float* getTexCoords() const { return m_texCoords.empty() ? nullptr : m_texCoords.data(); }
    const float* getNormals() const { return m_normals.empty() ? nullptr : m_normals.data(); }
    const uint8_t* getInterleaved() const { return m_interleaved.empty() ? nullptr : m_interleaved.data(); }

    uint16_t m_triangleCount = 0; // written by the producer

private:
    void Write(int32_t i, int32_t offset, const float* values, int32_t count);
    void Read(int32_t i, int32_t offset, float* values, int32_t count) const;

    uint16_t m_uniqueCount = 0;
    int32_t m_vertexCount = 0;
    std::vector<uint16_t> m_indices;
    std::vector<float> m_positions;
    std::vector<float> m_texCoords;
    std::vector<float> m_normals;
    std::vector<uint8_t> m_interleaved;
    int32_t m_flags = 0;
    int32_t m_stride = 0;
    int32_t m_positionOffset = -1;
    int32_t m_extraOffset = -1;
    int32_t m_texCoordOffset = -1;
    int32_t m_normalOffset = -1;
};
