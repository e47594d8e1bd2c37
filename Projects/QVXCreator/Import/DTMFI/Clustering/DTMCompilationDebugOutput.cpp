// The compilation's debug outputs: pictures of each work patch's source, heights, deviations and
// minimal layers, and drawings of which layer's clusters cover each work patch.
#include "Projects/QVXCreator/Import/DTMFI/Clustering/DTMCompilationWorld.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMCluster.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbQuery.h"
#include "Projects/QVXCreator/Import/DTMFI/Configuration/DTMConfiguration.h"
#include "Projects/QVXCreator/Statistics/EpsExporter.h"
#include "Projects/QVXCreator/Timing/ProgressXlog.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The compilation's pictures run from red at the lowest to blue at the highest value.
bool WriteCompilationPicture(const DTMRasterPatch& patch, const ZtString& path)
{
    return patch.ExportToTIFF(path, DTMRasterPatch::HeightColour, false);
}

// Degrees in steps of 1e-7, rounded to the nearest: 8.5 becomes 85000000, and 180 becomes
// 1800000000, which still fits int32. The coverage query compares the result with m_wgsRect, so
// both need the same scale.
int32_t CoverageCoordinate(double degrees)
{
    return static_cast<int32_t>(std::lround(degrees * 1e7));
}

} // namespace

// A negative layer leaves out the layer suffix: column 3, row 12 gives "p(003,012)-src" with layer
// -1 and "p(003,012)-val-L02" for kind "val" with layer 2. Three digits are a minimum, so column
// 1000 is written in full.
ZtString DTMCompilationWorld::DebugFileName(const char* kind, int32_t column, int32_t row, int32_t layer) const
{
    char name[64];
    if (layer < 0)
        std::snprintf(name, sizeof name, "p(%03d,%03d)-%s", column, row, kind);
    else
        std::snprintf(name, sizeof name, "p(%03d,%03d)-%s-L%02d", column, row, kind, layer);
    return ZtString(name);
}

// False means either that this output is switched off or that the export failed. The file name is
// appended straight to m_loggingDirectory, so the directory has to end with a separator.
bool DTMCompilationWorld::WritePatchSource(const DTMRasterPatch& combined, int32_t column, int32_t row) const
{
    if (!IsLogging(DTMConfiguration::PATCH_SOURCE))
        return false;
    return WriteCompilationPicture(combined, m_loggingDirectory + DebugFileName("src", column, row, -1) + ".tif");
}

bool DTMCompilationWorld::WritePatchValues(
    const DTMRasterPatch& layerPatch, int32_t column, int32_t row, int32_t layer) const
{
    if (!IsLogging(DTMConfiguration::PATCH_VALUES))
        return false;
    return WriteCompilationPicture(layerPatch, m_loggingDirectory + DebugFileName("val", column, row, layer) + ".tif");
}

bool DTMCompilationWorld::WriteClusterDeviation(
    const RectPlane<double>& deviation, int32_t column, int32_t row, int32_t layer) const
{
    if (!IsLogging(DTMConfiguration::CLUSTER_DEVIATION) || !deviation.IsValid())
        return false;
    // Starting from a real value instead of zero keeps the range tight when all deviations share
    // one sign.
    double lo = deviation.At(0u, 0u);
    double hi = lo;
    for (uint32_t y = 0; y < deviation.GetHeight(); y++)
        for (uint32_t x = 0; x < deviation.GetWidth(); x++) {
            lo = std::min(lo, deviation.At(x, y));
            hi = std::max(hi, deviation.At(x, y));
        }
    // Values beyond 16 bits are scaled onto the whole range.
    const bool scaled = lo < -32768.0 || hi > 32767.0;
    DTMRasterPatch picture;
    if (!picture.Resize(deviation.GetWidth(), deviation.GetHeight()))
        return false;
    for (uint32_t y = 0; y < deviation.GetHeight(); y++)
        for (uint32_t x = 0; x < deviation.GetWidth(); x++) {
            const double v = deviation.At(x, y);
            // Maps lo to -32768 and hi to just below 32767. With lo = -1000 and hi = 99000 the
            // factor is 65535 / 100001 = 0.655, so 99000 becomes about 32766. The + 1.0 also
            // avoids a division by zero when all values are equal. Unscaled pictures keep the true
            // deviations.
            const double value = scaled ? 65535.0 / (hi - lo + 1.0) * (v - lo) - 32768.0 : v;
            // Converting a double outside the int32 range is undefined, so the value is limited
            // before the cast.
            const double rounded = std::max(-2147483648.0, std::min(2147483647.0, std::round(value)));
            picture.At(x, y) = SecureCast<int16_t>(static_cast<int32_t>(rounded));
        }
    return WriteCompilationPicture(picture, m_loggingDirectory + DebugFileName("dev", column, row, layer) + ".tif");
}

// Enlarges each cell of the plane to a block of 2^layer x 2^layer pixels. A 4 x 4 plane on layer 3
// gives 32 x 33 pixels, where cell (1,2) covers x 8 to 15 and y 16 to 23; the additional row 32
// holds the legend. The layer must be a valid shift count for 32 bits.
bool DTMCompilationWorld::WriteMinimalLayers(
    const LayerPlane& minimalLayers, int32_t column, int32_t row, int32_t layer) const
{
    if (!IsLogging(DTMConfiguration::MIN_D_LAYER) || !minimalLayers.IsValid() || m_config == nullptr)
        return false;
    const uint32_t block = 1u << layer;
    const uint32_t width = minimalLayers.GetWidth() * block;
    const uint32_t height = minimalLayers.GetHeight() * block + 1;
    DTMRasterPatch picture;
    if (!picture.Resize(width, height))
        return false;
    const int32_t layers = m_config->m_numDLayers;
    // The fill value is one above the highest layer and survives in the legend row right of the
    // last entry. With a picture wider than the number of layers, 0 and this value are therefore
    // both present, which keeps the colours of different patches comparable.
    picture.Fill(SecureCast<int16_t>(layers));
    // A legend: pixel i of the top row shows layer i.
    for (int32_t i = 0; i < layers && static_cast<uint32_t>(i) < width; i++)
        picture.At(static_cast<uint32_t>(i), height - 1) = static_cast<int16_t>(i);
    for (uint32_t y = 0; y < minimalLayers.GetHeight(); y++)
        for (uint32_t x = 0; x < minimalLayers.GetWidth(); x++)
            for (uint32_t by = 0; by < block; by++)
                for (uint32_t bx = 0; bx < block; bx++)
                    picture.At(x * block + bx, y * block + by) = minimalLayers.At(x, y);
    return WriteCompilationPicture(picture, m_loggingDirectory + DebugFileName("minDL", column, row, layer) + ".tif");
}

// Draws one picture per work patch and accuracy layer from the clusters already in the database,
// hence the demand for state 7. The state is tested again after the assertion so that a handler
// that returns does not let the export run on.
bool DTMCompilationWorld::ExportClusterCoverage() const
{
    WK_ASSERT(m_state == 7 && m_config != nullptr);
    if (m_state != 7 || m_config == nullptr || !IsLogging(DTMConfiguration::CLUSTER_COVERAGE))
        return false;
    const DTMConfiguration& config = *m_config;
    LogIndentedLine(0x10000200, u'-', 0, 50);
    GetLogger()->Print(0x10000200, "Exporting Cluster Coverage:");
    ProgressXlog progress(0x10000002);
    progress.Start(GetNumColumns() * GetNumRows(), 10, 1800);
    // Two finest grid steps, in degrees. Taken off the patch, they keep clusters that merely touch
    // its edge out of the query; taken off each cluster below, they leave gaps between
    // neighbouring faces.
    const double margin = 2.0 * config.GetLayer(0).GetGridWidth();
    const int32_t layers = config.m_numDLayers;
    bool result = false;
    int32_t done = 0;
    for (int32_t c = 0; c < GetNumColumns(); c++)
        for (int32_t r = 0; r < GetNumRows(); r++) {
            const DTMWorkPatch& patch = m_workGrid.At(c, r);
            const dbRectangle area(CoverageCoordinate(patch.m_left + margin),
                CoverageCoordinate(patch.m_bottom + margin), CoverageCoordinate(patch.m_right - margin),
                CoverageCoordinate(patch.m_top - margin));
            for (int32_t a = 0; a < config.m_numALayers; a++) {
                dbQuery query;
                // Assignment binds tighter than the comma, so it starts the query and each comma
                // then appends a piece. A cluster serving the accuracy layers 1 to 3 is found for
                // a = 1, 2 and 3 and so appears in three drawings.
                query = "m_minLayer <= ", a, " and ", a, " <= m_maxLayer and m_wgsRect overlaps ", area;
                dbCursor<DbDTMCluster> cursor;
                const int32_t found = static_cast<int32_t>(cursor.select(query));
                WK_ASSERT(found > 0);
                EpsExporter eps;
                for (DbDTMCluster* cluster = found > 0 ? cursor.get() : nullptr; cluster != nullptr;
                     cluster = cursor.next()) {
                    // The boundary array runs left, bottom, right, top, as WriteToDbCluster fills
                    // it, while WkRect below takes left, top, right, bottom.
                    const double left = DbDTMCluster::CoordToDegrees(cluster->m_wgsRect.boundary[0]) + margin;
                    const double bottom = DbDTMCluster::CoordToDegrees(cluster->m_wgsRect.boundary[1]) + margin;
                    const double right = DbDTMCluster::CoordToDegrees(cluster->m_wgsRect.boundary[2]) - margin;
                    const double top = DbDTMCluster::CoordToDegrees(cluster->m_wgsRect.boundary[3]) - margin;
                    EpsFace* face = eps.AddFace();
                    face->SetGeometry(WkRect(DTMRaster::WgsToInt32(left), DTMRaster::WgsToInt32(top),
                        DTMRaster::WgsToInt32(right), DTMRaster::WgsToInt32(bottom)));
                    face->m_layer = config.m_numALayers - cluster->m_discretizationLevel - 1;
                    // The colour range is fixed at 0 to layers - 1, so a discretization level
                    // looks the same in every drawing.
                    const uint32_t colour
                        = DTMRasterPatch::HeightColour(cluster->m_discretizationLevel, 0.0, std::max(0, layers - 1));
                    // Dividing by 510 instead of 255 halves the brightness: a full component 255
                    // becomes 0.5. The lowest byte is passed first.
                    face->SetColor(
                        (colour & 0xff) / 510.0, ((colour >> 8) & 0xff) / 510.0, ((colour >> 16) & 0xff) / 510.0);
                }
                result = eps.Export(DebugFileName("ccov", c, r, a), false);
            }
            char text[48];
            std::snprintf(text, sizeof text, "Work Patch (%03d,%03d)", c, r);
            progress.SetText(ZtString(text));
            progress.Step(done++, false);
        }
    return result;
}
