/*
 * Gathers the parts of one height cluster and turns them into a database record. Both attach
 * methods run through the template Attach, which lets go of the previous patch and accepts the new
 * one only if WindowFits finds the N x N window inside it. IsComplete repeats that window test
 * along with checks of the public fields, and WriteToDbCluster begins with it, so its copy loops
 * read only inside the patches. Patches and fields must therefore be set before the record is
 * written, in whatever order.
 */
#include "Projects/QVXCreator/Import/DTMFI/Clustering/DTMCluster.h"

#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include "ZtString/ZtString.h"

#include <cmath>
#include <vector>

namespace {

constexpr uint32_t kDTMClusterCode = 0x10000200;

bool IsDTMClusterRowLength(int32_t n)
{
    // v & (v - 1) clears the lowest set bit, so the result is zero only for a single bit: 32 & 31
    // = 0, but 33 & 32 = 32. N = 33 passes through the second call, which sees 32.
    const auto isPowerOfTwo = [](int32_t v) { return v > 0 && (v & (v - 1)) == 0; };
    return isPowerOfTwo(n) || isPowerOfTwo(n - 1);
}

// The latitudes that the Mercator y range of int32 reaches.
double DTMClusterMercatorLimit()
{
    // Inverse Mercator projection, latitude = 2 atan(e^(y/R)) - pi/2, applied to the largest y an
    // int32 holds.
    const double y = 2147483647.0 / MercatorPosition::kEarthRadius;
    return (2.0 * std::atan(std::exp(y)) - M_PI / 2.0) * 180.0 / M_PI;
}

} // namespace

DTMCluster::DTMCluster(int32_t numPointsPerRow)
    : m_numPointsPerRow(numPointsPerRow)
{
    WK_ASSERT(IsDTMClusterRowLength(numPointsPerRow));
}

DTMCluster::~DTMCluster()
{
    if (m_ownsHeightPatch)
        delete m_heightPatch;
    if (m_ownsIntervalPatch)
        delete m_intervalPatch;
    m_heightPatch = nullptr;
    m_intervalPatch = nullptr;
    m_ownsHeightPatch = m_ownsIntervalPatch = false;
}

template<class PATCH> bool DTMCluster::WindowFits(const PATCH* patch, int32_t x, int32_t y) const
{
    // In 64 bits x + last cannot overflow. With N = 33 and a patch 65 points wide, x = 32 fits (32
    // + 32 = 64 < 65) and x = 33 does not. The origin -1 of a detached window fails here as well.
    const int64_t last = static_cast<int64_t>(m_numPointsPerRow) - 1;
    return patch != nullptr && x >= 0 && y >= 0 && x + last < static_cast<int64_t>(patch->GetWidth())
        && y + last < static_cast<int64_t>(patch->GetHeight());
}

template<class PATCH>
bool DTMCluster::Attach(const char* name, PATCH*& current, bool& owned, int32_t& originX, int32_t& originY,
    PATCH* patch, int32_t x, int32_t y, bool takeOwnership)
{
    // Attaching the patch that is already held must not delete it, because it is used again right
    // below.
    if (current != nullptr && owned && current != patch)
        delete current;
    // The old patch is given up before the new one is tested, so a null patch or a window that
    // does not fit leaves the cluster detached, not back on its former patch.
    originX = originY = -1;
    owned = false;
    current = patch;
    if (patch == nullptr)
        return false;
    if (WindowFits(patch, x, y)) {
        originX = x;
        originY = y;
        // Ownership passes only on success; a newly offered patch that is refused remains the
        // caller's to delete.
        owned = takeOwnership;
        return true;
    }
    LogCenteredText(0x10000080, ZtString("ERROR: ") + name, u'-', 0, 50);
    Logger* log = GetLogger();
    log->Print(kDTMClusterCode, "Incompatible position coordinates");
    log->Print(kDTMClusterCode, "  o pos  : (%d,%d)", x, y);
    log->Print(kDTMClusterCode, "  o N    : %d", m_numPointsPerRow);
    log->Print(kDTMClusterCode, "  o patch: (0,0)->(%u,%u)", patch->GetWidth() - 1, patch->GetHeight() - 1);
    current = nullptr;
    return false;
}

bool DTMCluster::AttachHeightPatch(HeightPatch* patch, int32_t x, int32_t y, bool takeOwnership)
{
    return Attach("DTMCluster::AttachHeightPatch", m_heightPatch, m_ownsHeightPatch, m_heightX, m_heightY, patch, x, y,
        takeOwnership);
}

bool DTMCluster::AttachIntervalPatch(IntervalPatch* patch, int32_t x, int32_t y, bool takeOwnership)
{
    return Attach("DTMCluster::AttachIntervalPatch", m_intervalPatch, m_ownsIntervalPatch, m_intervalX, m_intervalY,
        patch, x, y, takeOwnership);
}

// Only the height window moves. A refused position leaves the old one in force, and ownership is
// untouched.
bool DTMCluster::MoveHeightWindow(int32_t x, int32_t y)
{
    WK_ASSERT(m_heightPatch != nullptr);
    if (!WindowFits(m_heightPatch, x, y))
        return false;
    m_heightX = x;
    m_heightY = y;
    return true;
}

bool DTMCluster::IsComplete() const
{
    // The rectangle and the accuracy take no part, since their start value 0.0 is also a legal
    // one.
    return m_clusterId != -1 && m_numPointsPerRow > 0 && m_minLayer >= 0 && m_minLayer <= m_maxLayer
        && m_discretizationLevel >= m_minLayer && m_unitSize >= 1 && m_normalPatchIndex >= 0
        && WindowFits(m_heightPatch, m_heightX, m_heightY) && WindowFits(m_intervalPatch, m_intervalX, m_intervalY);
}

bool DTMCluster::WriteToDbCluster(DbDTMCluster& record) const
{
    if (!IsComplete()) {
        LogCenteredText(0x10000080, ZtString("ERROR: DTMCluster::WriteToDbCluster"), u'-', 0, 50);
        GetLogger()->Print(kDTMClusterCode, "  DTM cluster is not complete");
        LogIndentedLine(kDTMClusterCode, u'-', 0, 50);
        return false;
    }
    record.m_clusterID = SecureCast<uint32_t>(m_clusterId);
    record.m_minLayer = SecureCast<uint8_t>(m_minLayer);
    record.m_maxLayer = SecureCast<uint8_t>(m_maxLayer);
    record.m_discretizationLevel = SecureCast<uint8_t>(m_discretizationLevel);
    record.m_unitSize = SecureCast<uint16_t>(m_unitSize);
    record.m_normalPatchIdx = m_normalPatchIndex;
    record.m_numPointsPerRow = SecureCast<uint16_t>(m_numPointsPerRow);
    record.m_accuracy = DbDTMCluster::ToTenThousandths(static_cast<float>(m_accuracy));
    record.m_wgsRect = dbRectangle(DbDTMCluster::DegreesToCoord(m_left), DbDTMCluster::DegreesToCoord(m_bottom),
        DbDTMCluster::DegreesToCoord(m_right), DbDTMCluster::DegreesToCoord(m_top));
    // Beyond the latitudes that int32 Mercator y reaches the rectangle stays zero.
    static const double kLimit = DTMClusterMercatorLimit();
    // For a large exponent atan rounds to pi/2 and the limit becomes exactly 90 degrees; the
    // strict comparisons still keep out the poles, where Mercator y is infinite.
    if (m_bottom >= -kLimit && m_top <= kLimit && m_bottom > -90.0 && m_top < 90.0) {
        MercatorPosition southWest;
        southWest.SetWGS(m_left, m_bottom);
        MercatorPosition northEast;
        northEast.SetWGS(m_right, m_top);
        record.m_mercRect = dbRectangle(southWest.m_x, southWest.m_y, northEast.m_x, northEast.m_y);
    } else {
        record.m_mercRect = dbRectangle();
    }
    const int32_t n = m_numPointsPerRow;
    std::vector<int16_t> heights(static_cast<size_t>(n) * n);
    std::vector<DbLightningInterval> intervals(static_cast<size_t>(n) * n);
    for (int32_t r = 0; r < n; r++)
        for (int32_t c = 0; c < n; c++) {
            // The record's arrays are row by row without gaps, whatever the patch width: with N =
            // 33, point (2,1) of the window lands at 2 + 33 * 1 = 35.
            heights[c + static_cast<size_t>(n) * r] = m_heightPatch->At(m_heightX + c, m_heightY + r);
            const DbLightningInterval& interval = m_intervalPatch->At(m_intervalX + c, m_intervalY + r);
            intervals[c + static_cast<size_t>(n) * r] = DbLightningInterval(interval.m_minAngle, interval.m_maxAngle);
        }
    record.m_heights.assign(heights.data(), heights.size());
    record.m_lightningIntervals.assign(intervals.data(), intervals.size());
    return true;
}
