#pragma once

#include "Projects/QVXCreator/Import/DTMFI/SourceRepresentation/DTMRasterPatch.h"
#include "Projects/QVXCreator/Import/DTMFI/SourceRepresentation/DTMRasterPatchInfo.h"
#include "Projects/QVXCreator/QVXHelper/Container/RectPlane.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include "ZtString/ZtString.h"

#include <cstdint>

class DTMConfiguration;
class EpsExporter;

// The source tiles of the terrain model as a regular grid of raster patches, column 0 in the west,
// row 0 in the south. Cells keep only their tile's description; heights are read while a combined
// patch is built, one tile at a time. Cells without a tile are emulated sea level where the
// configuration permits holes; a sea-level model is built from two virtual tiles alone.
//
// Error channel: failures are logged (0x10000200, 0x10000080) and answered with false; inconsistent
// tiles and blocks outside the grid are reported to the assertion handler.
class DTMRaster : public RectPlane<DTMRasterPatch> {
public:
    typedef WkArrayExtL<DTMRasterPatchInfo, const DTMRasterPatchInfo&> PatchInfoList;

    DTMRaster() = default;
    ~DTMRaster() override;

    // Frees the grid and zeroes the numbers; the drawing name base stays.
    void Clear() override;

    bool CreatePlane(const DTMConfiguration& config);
    bool GetPatchInfoList(const DTMConfiguration& config, PatchInfoList& list);
    bool CreatePlaneFromPatchInfoList(const PatchInfoList& list, const DTMConfiguration& config);
    // Keeps the tiles that the rectangle (degrees) touches; a rectangle that misses leaves an empty
    // raster (true).
    bool CropToRect(double left, double top, double right, double bottom);
    // Keeps the inclusive block of cells.
    bool Crop(int32_t left, int32_t bottom, int32_t right, int32_t top) override;
    // The heights of a block of cells in one patch, clamped to the valid value range.
    bool CreateCombinedPatch(int32_t firstColumn, int32_t firstRow, int32_t lastColumn, int32_t lastRow,
        DTMRasterPatch& patch, const DTMConfiguration& config);

    // Degrees as the drawings' integers of 1e-6 degree; values beyond 32 bits are logged and clamped.
    static int32_t WgsToInt32(double wgs);

    // Drawing modes: which value colours a cell.
    enum DrawMode { DRAW_VALIDITY = 0, DRAW_MIN_VALUE = 1, DRAW_MAX_VALUE = 2, DRAW_CORRECTION = 3 };
    // The cells as faces (red where no tile is known) and the inner cell borders.
    bool Draw(EpsExporter& eps, const DTMConfiguration& config, int32_t mode) const;
    // Draws into a new drawing written under the name.
    bool ExportDrawing(const ZtString& name, const DTMConfiguration& config, int32_t mode) const;

    double m_left = 0.0;
    double m_top = 0.0;
    double m_right = 0.0;
    double m_bottom = 0.0;
    double m_resolutionX = 0.0;
    double m_resolutionY = 0.0;
    int32_t m_tileWidth = 0;
    int32_t m_tileHeight = 0;
    double m_cellWidth = 0.0;
    double m_cellHeight = 0.0;
    bool m_wrapsAround = false;
    ZtString m_drawingNameBase;

private:
    void ZeroNumbers();
};
