/*
 * Cuts a list of landmarks recursively into contiguous index ranges and stores each range as one
 * database record. Cluster sets the extent limit and the layer, which Split and WriteCluster read
 * later, then sorts by export zone and passes each run of one zone to ClusterPart. ClusterPart
 * asks Split for a cut position and either recurses on both sides or calls WriteCluster. The
 * landmarks are only reordered in place, and a range stays valid because deeper sorts move entries
 * only inside it.
 */
#include "Projects/QVXCreator/Import/MapDrawingFI/Map3DClusterer.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMap3DCluster.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerConfiguration3D.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapDrawingHandlerFI.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>

Map3DClusterer::Map3DClusterer(uint32_t nextClusterId)
    : m_nextClusterId(nextClusterId)
{
}

Map3DClusterer::~Map3DClusterer()
{
}

int32_t Map3DClusterer::Cluster(const MapLayerConfiguration3D& layer, Map3DLandmarkList& landmarks)
{
    const int32_t extent = layer.m_cluster.GetInt32Value(2);
    if (extent < 0)
        WK_ASSERTION_FAILED();
    m_maxExtent = static_cast<uint32_t>(extent);
    m_layer = static_cast<uint8_t>(layer.m_layerId);
    Map3DLandmark** items = landmarks.GetData();
    const int32_t n = landmarks.GetSize();
    if (n == 0)
        return 0;
    // The run search below compares neighbours only, so equal zones must lie side by side. The
    // unsigned comparison puts negative zones after the positive ones.
    std::stable_sort(items, items + n, [](const Map3DLandmark* a, const Map3DLandmark* b) {
        return static_cast<uint32_t>(a->m_exportZone) < static_cast<uint32_t>(b->m_exportZone);
    });
    int32_t written = 0;
    for (int32_t first = 0; first < n;) {
        int32_t count = 1;
        while (first + count < n && items[first + count]->m_exportZone == items[first]->m_exportZone)
            count++;
        written += ClusterPart(landmarks, first, count);
        first += count;
    }
    return written;
}

int32_t Map3DClusterer::ClusterPart(Map3DLandmarkList& landmarks, int32_t first, int32_t count)
{
    if (count <= 0)
        return 0;
    const int32_t split = Split(landmarks, first, count);
    // A cut must leave both parts non-empty; then each part is smaller than the group and the
    // recursion ends.
    if (split >= count || split <= 0) {
        WriteCluster(landmarks, first, count);
        return 1;
    }
    return ClusterPart(landmarks, first, split) + ClusterPart(landmarks, first + split, count - split);
}

int32_t Map3DClusterer::Split(Map3DLandmarkList& landmarks, int32_t first, int32_t count) const
{
    Map3DLandmark** items = landmarks.GetData() + first;
    int32_t left = items[0]->m_position.GetX();
    int32_t right = left;
    int32_t bottom = items[0]->m_position.GetY();
    int32_t top = bottom;
    for (int32_t i = 1; i < count; i++) {
        left = std::min(left, items[i]->m_position.GetX());
        right = std::max(right, items[i]->m_position.GetX());
        bottom = std::min(bottom, items[i]->m_position.GetY());
        top = std::max(top, items[i]->m_position.GetY());
    }
    // Both ends count, so a group whose landmarks share one position has width and height 1.
    const uint32_t width = static_cast<uint32_t>(right - left + 1);
    const uint32_t height = static_cast<uint32_t>(top - bottom + 1);
    const bool byX = height < width;
    // The first part is returned as a mere count, so the group has to be in order along the cut
    // axis before an index is chosen.
    auto sortGroup = [&]() {
        std::stable_sort(items, items + count, [byX](const Map3DLandmark* a, const Map3DLandmark* b) {
            return byX ? a->m_position.GetX() < b->m_position.GetX() : a->m_position.GetY() < b->m_position.GetY();
        });
    };
    if (width > m_maxExtent || height > m_maxExtent) {
        sortGroup();
        // With x from 0 to 100, equal y values and a limit of 50, the width is 101 and the middle
        // 50: landmarks up to x = 50 form the first part, those from 51 on the second.
        const int32_t middle = byX ? (left + right) / 2 : (top + bottom) / 2;
        for (int32_t i = 0; i < count; i++) {
            const int32_t value = byX ? items[i]->m_position.GetX() : items[i]->m_position.GetY();
            if (value > middle)
                return i;
        }
        return count;
    }
    if (count > kMaxLandmarksPerCluster) {
        sortGroup();
        // Half by number, not by distance: 300 landmarks become 150 and 150, even when many share
        // a position.
        return count / 2;
    }
    return count;
}

void Map3DClusterer::WriteCluster(const Map3DLandmarkList& landmarks, int32_t first, int32_t count)
{
    DbMap3DCluster record;
    WkRect rect = landmarks[first]->m_absoluteRect;
    for (int32_t i = first; i < first + count; i++) {
        const Map3DLandmark* landmark = landmarks[i];
        if (landmark == nullptr) {
            WK_ASSERTION_FAILED();
            continue;
        }
        DbMap3DLandmark entry;
        MapDrawingHandlerFI::ConvertLandmark(*landmark, entry);
        record.m_landmarks.append(entry);
        // The record's box is the union of the landmarks' own rectangles, while Split measures
        // only their positions, so the box can be larger than the extent limit.
        const WkRect& r = landmark->m_absoluteRect;
        rect.left = std::min(rect.left, r.left);
        rect.right = std::max(rect.right, r.right);
        rect.bottom = std::min(rect.bottom, r.bottom);
        rect.top = std::max(rect.top, r.top);
    }
    record.m_layer = m_layer;
    record.SetRect(rect.left, rect.top, rect.right, rect.bottom);
    if (m_nextClusterId > 65535)
        WK_ASSERTION_FAILED();
    // The counter lives in the object, so further Cluster calls continue the numbering.
    record.m_clusterID = static_cast<uint16_t>(m_nextClusterId++);
    record.m_unitSize = 1;
    // The first landmark can speak for the group because Cluster never mixes zones in a range.
    record.m_exportZone = static_cast<uint32_t>(landmarks[first]->m_exportZone);
    insert(record);
}
