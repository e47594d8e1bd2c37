#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBSupraExtConnectionMatrix.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigRouting.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/UnalignedAccess.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <cstring>

namespace {

uint32_t ReferenceOffset(const uint8_t* matrix, const OnBFormatConfigRouting& routing)
{
    return routing.m_extConnectionMatrixHeaderSize + 3 * OnBSupraExtConnectionMatrix::GetClusterCount(matrix);
}

uint32_t PathTable(const uint8_t* matrix, const OnBFormatConfigRouting& routing, uint32_t edges)
{
    return OnBSupraExtConnectionMatrix::GetCellOffset(matrix, routing) + edges * edges;
}

bool AnyPath(const uint8_t* matrix, const OnBFormatConfigRouting& routing, uint32_t edges)
{
    const uint8_t* cells = matrix + OnBSupraExtConnectionMatrix::GetCellOffset(matrix, routing);
    for (uint32_t i = 0; i < edges * edges; i++) {
        if (cells[i] != OnBSupraExtConnectionMatrix::kNoPath)
            return true;
    }
    return false;
}

} // namespace

uint32_t OnBSupraExtConnectionMatrix::GetCellOffset(const uint8_t* matrix, const OnBFormatConfigRouting& routing)
{
    return ReferenceOffset(matrix, routing) + 2 * GetReferenceCount(matrix);
}

uint32_t OnBSupraExtConnectionMatrix::GetClusterId(
    const uint8_t* matrix, const OnBFormatConfigRouting& routing, uint32_t i)
{
    if (i >= GetClusterCount(matrix)) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    return OnBByteOrder::ReadU24(matrix + routing.m_extConnectionMatrixHeaderSize + 3 * i);
}

void OnBSupraExtConnectionMatrix::GetReference(const uint8_t* matrix, const OnBFormatConfigRouting& routing, uint32_t t,
    uint32_t& clusterIndex, bool& direction, uint32_t& edgeIndex)
{
    clusterIndex = edgeIndex = 0;
    direction = false;
    if (t >= GetReferenceCount(matrix)) {
        WK_ASSERTION_FAILED();
        return;
    }
    const uint8_t* at = matrix + ReferenceOffset(matrix, routing) + 2 * t;
    clusterIndex = at[0] & 0x7F;
    direction = (at[0] & 0x80) != 0;
    edgeIndex = at[1];
}

uint32_t OnBSupraExtConnectionMatrix::GetReferenceTargetId(
    const uint8_t* matrix, const OnBFormatConfigRouting& routing, uint32_t t)
{
    uint32_t clusterIndex = 0, edgeIndex = 0;
    bool direction = false;
    GetReference(matrix, routing, t, clusterIndex, direction, edgeIndex);
    const uint32_t id = (GetClusterId(matrix, routing, clusterIndex) << 8) | edgeIndex;
    return direction ? id : id | (1u << 27);
}

uint32_t OnBSupraExtConnectionMatrix::GetCell(
    const uint8_t* matrix, const OnBFormatConfigRouting& routing, uint32_t edges, uint32_t from, uint32_t to)
{
    if (from >= edges || to >= edges) {
        WK_ASSERTION_FAILED();
        return kNoPath;
    }
    return matrix[GetCellOffset(matrix, routing) + from * edges + to];
}

uint32_t OnBSupraExtConnectionMatrix::GetPathCount(
    const uint8_t* matrix, const OnBFormatConfigRouting& routing, uint32_t edges)
{
    if (!AnyPath(matrix, routing, edges))
        return 0;
    const uint32_t table = PathTable(matrix, routing, edges);
    const uint32_t first = OnBByteOrder::ReadU16(matrix + table);
    return first > table ? (first - table) / 2 : 0;
}

uint32_t OnBSupraExtConnectionMatrix::GetPathOffset(
    const uint8_t* matrix, const OnBFormatConfigRouting& routing, uint32_t edges, uint32_t j)
{
    if (j >= GetPathCount(matrix, routing, edges)) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    return OnBByteOrder::ReadU16(matrix + PathTable(matrix, routing, edges) + 2 * j);
}

uint32_t OnBSupraExtConnectionMatrix::GetPathLength(const uint8_t* path)
{
    return OnBByteOrder::ReadU16(path);
}

uint32_t OnBSupraExtConnectionMatrix::GetPathEdge(
    const uint8_t* path, const OnBFormatConfigRouting& routing, uint32_t k)
{
    if (k >= GetPathEdgeCount(path)) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    return path[routing.m_supraPathHeaderSize + k];
}

uint32_t OnBSupraExtConnectionMatrix::GetSize(
    const uint8_t* matrix, const OnBFormatConfigRouting& routing, uint32_t edges)
{
    const uint32_t paths = GetPathCount(matrix, routing, edges);
    uint32_t end = PathTable(matrix, routing, edges) + 2 * paths;
    for (uint32_t j = 0; j < paths; j++) {
        const uint32_t offset = OnBByteOrder::ReadU16(matrix + PathTable(matrix, routing, edges) + 2 * j);
        const uint32_t pathEnd = offset + routing.m_supraPathHeaderSize + GetPathEdgeCount(matrix + offset);
        if (pathEnd > end)
            end = pathEnd;
    }
    return end;
}

void OnBSupraExtConnectionMatrixWriter::SetClusterCount(uint8_t* matrix, uint32_t count)
{
    BitMaskAccessor::Set8Bit(matrix, 0, count);
}

void OnBSupraExtConnectionMatrixWriter::SetReferenceCount(uint8_t* matrix, uint32_t count)
{
    BitMaskAccessor::Set8Bit(matrix, 1, count);
}

void OnBSupraExtConnectionMatrixWriter::SetClusterId(
    uint8_t* matrix, const OnBFormatConfigRouting& routing, uint32_t i, uint32_t id)
{
    if (i >= OnBSupraExtConnectionMatrix::GetClusterCount(matrix)) {
        WK_ASSERTION_FAILED();
        return;
    }
    UnalignedAccess::WriteUInt24(matrix + routing.m_extConnectionMatrixHeaderSize + 3 * i, id);
    WK_ASSERT(OnBSupraExtConnectionMatrix::GetClusterId(matrix, routing, i) == id);
}

void OnBSupraExtConnectionMatrixWriter::SetReference(uint8_t* matrix, const OnBFormatConfigRouting& routing, uint32_t t,
    uint32_t clusterIndex, bool direction, uint32_t edgeIndex)
{
    if (t >= OnBSupraExtConnectionMatrix::GetReferenceCount(matrix)) {
        WK_ASSERTION_FAILED();
        return;
    }
    const uint32_t at = ReferenceOffset(matrix, routing) + 2 * t;
    BitMaskAccessor::SetBitField(clusterIndex, matrix, 0, 7, at);
    BitMaskAccessor::SetBitField(direction ? 1 : 0, matrix, 7, 1, at);
    BitMaskAccessor::Set8Bit(matrix, at + 1, edgeIndex);
}

void OnBSupraExtConnectionMatrixWriter::ClearCells(
    uint8_t* matrix, const OnBFormatConfigRouting& routing, uint32_t edges)
{
    memset(matrix + OnBSupraExtConnectionMatrix::GetCellOffset(matrix, routing), OnBSupraExtConnectionMatrix::kNoPath,
        edges * edges);
}

uint8_t* OnBSupraExtConnectionMatrixWriter::GetPathPosition(uint8_t* matrix, const OnBFormatConfigRouting& routing,
    uint32_t edges, uint32_t paths, uint32_t j, uint32_t from, uint32_t to)
{
    if (j >= paths || from >= edges || to >= edges) {
        WK_ASSERTION_FAILED();
        return nullptr;
    }
    WK_ASSERT(j < OnBSupraExtConnectionMatrix::kNoPath);
    BitMaskAccessor::Set8Bit(
        matrix, OnBSupraExtConnectionMatrix::GetCellOffset(matrix, routing) + from * edges + to, j);
    const uint32_t table = PathTable(matrix, routing, edges);
    uint32_t offset = table + 2 * paths;
    if (j > 0) {
        const uint32_t previous = OnBByteOrder::ReadU16(matrix + table + 2 * (j - 1));
        offset = previous + routing.m_supraPathHeaderSize
            + OnBSupraExtConnectionMatrix::GetPathEdgeCount(matrix + previous);
    }
    BitMaskAccessor::Set16Bit(matrix, table + 2 * j, offset);
    return matrix + offset;
}

void OnBSupraExtConnectionMatrixWriter::SetPath(uint8_t* path, uint32_t length, uint32_t speed, uint32_t edgeCount)
{
    BitMaskAccessor::Set16Bit(path, 0, length);
    BitMaskAccessor::Set8Bit(path, 2, speed);
    BitMaskAccessor::Set8Bit(path, 3, edgeCount);
}

void OnBSupraExtConnectionMatrixWriter::SetPathEdge(
    uint8_t* path, const OnBFormatConfigRouting& routing, uint32_t k, uint32_t reference)
{
    if (k >= OnBSupraExtConnectionMatrix::GetPathEdgeCount(path)) {
        WK_ASSERTION_FAILED();
        return;
    }
    BitMaskAccessor::Set8Bit(path, routing.m_supraPathHeaderSize + k, reference);
}
