#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/Compilation/MountainPolygonWorld.h"

MountainPolygonWorld::~MountainPolygonWorld()
{
}

bool MountainPolygonWorld::Initialize(const MountainPolygonConfiguration& configuration)
{
    m_configuration = configuration;
    return true;
}

bool MountainPolygonWorld::ActivateWorkPatch(int32_t index, bool)
{
    m_activeWorkPatch = index;
    return true;
}

int32_t MountainPolygonWorld::AssembleLines(int32_t, int32_t, MountainPolygonLineList&)
{
    return 0;
}

int32_t MountainPolygonWorld::GetWorkPatchCount() const
{
    return 0;
}
