/*
 * Packs vertex attributes into interleaved byte records, then condenses equal records into unique
 * arrays with a 16-bit index per record. create fixes the layout, the setters fill the records
 * through Write, and buildIndexedArrays reads them back through Read. The offsets and stride set
 * by create steer all later access, so create must come first and the records must be complete
 * before indexing.
 */
#include "Projects/QVXCreator/Import/MapDrawingFD/Map3D/VertexBuffer.h"

#include <array>
#include <cstring>
#include <iostream>
#include <map>

namespace {

// Slots 0 to 2 hold the position, 3 and 4 the texture coordinate, 5 to 7 the normal.
typedef std::array<float, 8> VertexKey;

// Lexicographic over the floats compared as floats: -0.0 and 0.0 are the same vertex.
struct KeyLess {
    bool operator()(const VertexKey& a, const VertexKey& b) const
    {
        for (size_t k = 0; k < a.size(); k++) {
            if (a[k] < b[k])
                return true;
            if (b[k] < a[k])
                return false;
        }
        return false;
    }
};

} // namespace

uint8_t* VertexBuffer::create(int32_t flags, int32_t count)
{
    // Refused before any member changes, so an earlier layout and its records survive a failed
    // call.
    if (count < 0 || count > kMaxRecords) {
        std::cerr << "Overflow in VertexBuffer::create!" << std::endl;
        return nullptr;
    }
    m_vertexCount = count;
    m_flags = flags;
    // The running offset is both the place of the next attribute and, at the end, the stride.
    // Flags 13 (position, texture coordinate, normal) give offsets 0, 12 and 20 and a stride of
    // 32.
    int32_t offset = 0;
    if (flags & kPosition) {
        m_positionOffset = 0;
        offset = 12;
    }
    if (flags & kExtra) {
        m_extraOffset = offset;
        offset += 4;
    }
    if (flags & kTexCoord) {
        m_texCoordOffset = offset;
        offset += 8;
    }
    if (flags & kNormal) {
        m_normalOffset = offset;
        offset += 12;
    }
    m_stride = offset;
    m_interleaved.assign(static_cast<size_t>(count) * static_cast<size_t>(m_stride), 0);
    // Null also comes back for a count of 0 or for flags that select nothing, without an error
    // message.
    return m_interleaved.empty() ? nullptr : m_interleaved.data();
}

void VertexBuffer::Write(int32_t i, int32_t offset, const float* values, int32_t count)
{
    const size_t at = static_cast<size_t>(i) * static_cast<size_t>(m_stride) + static_cast<size_t>(offset);
    // An absent attribute still has offset -1 and is dropped here. A negative i wraps in the
    // unsigned product above, but the test on i itself rejects it.
    if (i < 0 || i >= m_vertexCount || offset < 0
        || at + sizeof(float) * static_cast<size_t>(count) > m_interleaved.size())
        return; // the caller's error; nothing outside the records is written
    std::memcpy(m_interleaved.data() + at, values, sizeof(float) * static_cast<size_t>(count));
}

void VertexBuffer::Read(int32_t i, int32_t offset, float* values, int32_t count) const
{
    // Unlike Write this has no range check: i must be below the count and the attribute present.
    const size_t at = static_cast<size_t>(i) * static_cast<size_t>(m_stride) + static_cast<size_t>(offset);
    std::memcpy(values, m_interleaved.data() + at, sizeof(float) * static_cast<size_t>(count));
}

void VertexBuffer::setPosition(int32_t i, float x, float y, float z)
{
    const float values[3] = { x, y, z };
    Write(i, m_positionOffset, values, 3);
}

void VertexBuffer::setTexCoord(int32_t i, float u, float v)
{
    const float values[2] = { u, v };
    Write(i, m_texCoordOffset, values, 2);
}

void VertexBuffer::setNormal(int32_t i, float x, float y, float z)
{
    const float values[3] = { x, y, z };
    Write(i, m_normalOffset, values, 3);
}

void VertexBuffer::buildIndexedArrays()
{
    m_indices.assign(static_cast<size_t>(m_vertexCount), 0);
    std::map<VertexKey, uint16_t, KeyLess> numbers;
    uint32_t n = 0;
    for (int32_t i = 0; i < m_vertexCount; i++) {
        // Slots of absent attributes stay 0 in every key, so they never make two records differ.
        VertexKey key {};
        if (m_positionOffset >= 0)
            Read(i, m_positionOffset, &key[0], 3);
        if (m_flags & kTexCoord)
            Read(i, m_texCoordOffset, &key[3], 2);
        if (m_flags & kNormal)
            Read(i, m_normalOffset, &key[5], 3);
        // A new map entry starts at 0, which marks it as unnumbered; numbers are therefore stored
        // from 1 and lowered by one for the index. Records A, B, A give the indices 0, 1, 0 and n
        // = 2.
        uint16_t& number = numbers[key];
        if (number == 0)
            number = static_cast<uint16_t>(++n); // at most 65535 records: no wrap
        m_indices[static_cast<size_t>(i)] = static_cast<uint16_t>(number - 1);
    }
    m_uniqueCount = static_cast<uint16_t>(n);
    m_positions.assign(static_cast<size_t>(n) * 3, 0.0f);
    m_texCoords.assign((m_flags & kTexCoord) ? static_cast<size_t>(n) * 2 : 0, 0.0f);
    m_normals.assign((m_flags & kNormal) ? static_cast<size_t>(n) * 3 : 0, 0.0f);
    // The map runs in key order, but each entry is written at its own number, which keeps the
    // order of first appearance that the indices refer to.
    for (const auto& entry : numbers) {
        const size_t at = entry.second - 1u;
        std::memcpy(&m_positions[at * 3], &entry.first[0], sizeof(float) * 3);
        if (m_flags & kTexCoord)
            std::memcpy(&m_texCoords[at * 2], &entry.first[3], sizeof(float) * 2);
        if (m_flags & kNormal)
            std::memcpy(&m_normals[at * 3], &entry.first[5], sizeof(float) * 3);
    }
}
