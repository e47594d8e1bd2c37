#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/MountainPolygonConfiguration.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/SourceRepresentation/MountainPolygonLine.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

typedef WkArrayExtL<MountainPolygonLine*, MountainPolygonLine*> MountainPolygonLineList;

// The assembly of the mountain contour polygons: the source grid of the patch files with its work
// patches, and the closed lines of one height assembled in one work patch. It keeps a copy of the
// configuration of the last Initialize. The grid and the assembly come with the mountain polygon
// world; until then it has no work patches and assembles nothing.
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

protected:
    int32_t m_activeWorkPatch = -1;
    MountainPolygonConfiguration m_configuration;
};
