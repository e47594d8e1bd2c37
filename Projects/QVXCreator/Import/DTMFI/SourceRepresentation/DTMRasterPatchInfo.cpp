/*
 * Fills, resets and logs the description of a height raster tile. SetFromGeoTIFF either copies
 * everything or clears the object, and Print shows the details only while the valid flag is set.
 */
#include "Projects/QVXCreator/Import/DTMFI/SourceRepresentation/DTMRasterPatchInfo.h"

#include "Projects/QVXCreator/QVXHelper/GeoTIFF/GeoTIFF.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

DTMRasterPatchInfo::DTMRasterPatchInfo()
    : m_source("EMPTY")
{
}

void DTMRasterPatchInfo::Clear()
{
    m_source = ZtString("");
    m_resolutionX = 0.0;
    m_resolutionY = 0.0;
    m_left = 0.0;
    m_top = 0.0;
    m_right = 0.0;
    m_bottom = 0.0;
    m_width = 0;
    m_height = 0;
    m_flags = 0;
    // The range starts inverted, so the first height folded in by minimum and maximum, say 120,
    // gives [120,120].
    m_minimum = 32767;
    m_maximum = -32768;
}

bool DTMRasterPatchInfo::SetFromGeoTIFF(const GeoTIFF& tiff)
{
    if (!tiff.IsValid()) {
        Clear();
        return false;
    }
    m_source = tiff.GetSource();
    m_resolutionX = tiff.GetResolutionX();
    m_resolutionY = tiff.GetResolutionY();
    m_left = tiff.GetLeft();
    m_top = tiff.GetTop();
    m_right = tiff.GetRight();
    m_bottom = tiff.GetBottom();
    m_width = static_cast<int32_t>(tiff.GetWidth());
    m_height = static_cast<int32_t>(tiff.GetHeight());
    // Assigned, not combined, so a virtual flag left from earlier use goes and IsVirtual is false
    // for a loaded raster.
    m_flags = FLAG_VALID;
    m_minimum = tiff.GetMinimum();
    m_maximum = tiff.GetMaximum();
    return true;
}

void DTMRasterPatchInfo::Print(uint32_t code) const
{
    Logger* log = GetLogger();
    log->Print(code, "DTMRasterPatchInfo (%sVALID)", IsValid() ? "" : "NOT ");
    log->Print(code, "  o source     : %s", m_source.ToLatin1().GetConstData());
    // Default or cleared fields would print as zero sizes and an inverted range.
    if (!IsValid())
        return;
    log->Print(code, "  o WGS raster : %.10f x %.10f", m_resolutionX, m_resolutionY);
    log->Print(code, "  o size       : %d x %d", m_width, m_height);
    log->Print(code, "  o wgs rect   : (%.2f,%.2f) -> (%.2f,%.2f)", m_left, m_bottom, m_right, m_top);
    log->Print(code, "  o value range: [%d,%d]", m_minimum, m_maximum);
    log->Print(code, "  o virtual    : %s", IsVirtual() ? "YES" : "NO");
}
