#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/MountainPolygonConfiguration.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/SourceRepresentation/MountainPolygonLine.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/SourceRepresentation/MountainPolygonSourceGrid.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>
#include <utility>
#include <vector>

typedef WkArrayExtL<MountainPolygonLine*, MountainPolygonLine*> MountainPolygonLineList;

// What a line trace drawing shows: the patches a line went through (oldest first, as grid column
// and row), the line, and why it was drawn (the file name).
struct MountainPolygonLineTrace {
    ZtString m_fileName;
    MountainPolygonPatch* m_endPatch = nullptr;
    std::vector<std::pair<int32_t, int32_t>> m_patches;
    const MountainPolygonLine* m_line = nullptr;
    bool m_closed = false;
    int32_t m_height = 0;
    int32_t m_maxPatches = 50;
    bool m_noLegend = false;
};

// The assembly of the mountain contour polygons: the source grid of the patch files with its work
// patches, and the closed lines of one height assembled in one work patch. A line starts with an
// unused part in a patch and is continued patch by patch (parts whose start lies within the snap
// radius of its end, steps along patch borders, virtual lines of patches below the height) until
// its end meets its start. It keeps a copy of the configuration of the last Initialize.
//
// Error channel: failures are logged (0x10000200; an enforced closure 0x10000100) and answered with
// false; a line that cannot be closed is dropped and the work goes on with the next.
class MountainPolygonWorld {
public:
    MountainPolygonWorld() = default;
    virtual ~MountainPolygonWorld();
    MountainPolygonWorld(const MountainPolygonWorld&) = delete;
    MountainPolygonWorld& operator=(const MountainPolygonWorld&) = delete;

    virtual bool Initialize(const MountainPolygonConfiguration& configuration);
    // -1 releases the active work patch.
    virtual bool ActivateWorkPatch(int32_t index, bool clearInfo);
    // Appends every closed line of the height that starts in the work patch, in Mercator units
    // (owned by the caller); 0.
    virtual int32_t AssembleLines(int32_t height, int32_t workPatch, MountainPolygonLineList& lines);
    virtual int32_t GetWorkPatchCount() const;

    const MountainPolygonConfiguration& GetConfiguration() const { return m_configuration; }

    // Extends the open line patch by patch until it is closed; false when it is given up.
    bool CloseLine(MountainPolygonLine& line, int32_t height, int32_t orientation, MountainPolygonPatch* startPatch);
    // One step along the border of the current patch to the next line start or corner.
    bool StepAlongPatchBorder(MountainPolygonLine& line, int32_t height, int32_t orientation,
        MountainPolygonPatch*& current, int32_t tolerance);

    // Draws the last patches of the trace with their line parts of the height and the line in red,
    // numbered into the logging folder, and logs the legend; fewer patches when a drawing fails.
    void ExportLineTrace(MountainPolygonLineTrace& trace);

    MountainPolygonRaster& GetRaster() { return m_raster; }

protected:
    int32_t m_activeWorkPatch = -1;
    MountainPolygonRaster m_raster;
    MountainPolygonConfiguration m_configuration;

private:
    // Continues the line in the patches at the positions; the patch used, or null.
    MountainPolygonPatch* ContinueInPatches(MountainPolygonLine& line, int32_t height, int32_t orientation,
        const std::vector<std::pair<int32_t, int32_t>>& positions, bool& failed);
    // The corner of the patch that follows the side in direction d, appended to the line.
    static void WalkToCorner(MountainPolygonLine& line, const MountainPolygonPatch& patch, int32_t side, int32_t d);
};
