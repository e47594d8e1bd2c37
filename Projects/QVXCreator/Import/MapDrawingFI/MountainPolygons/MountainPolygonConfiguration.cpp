#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/MountainPolygonConfiguration.h"

#include "Projects/WkCommon/UtilProcs/Logger.h"

MountainPolygonConfiguration::~MountainPolygonConfiguration()
{
}

bool MountainPolygonConfiguration::Accomplish()
{
    return true;
}

void MountainPolygonConfiguration::Print(uint32_t code) const
{
    const ZtByteArray root = m_sourceRootPath.ToLatin1();
    GetLogger()->Print(code, "Mountain polygon configuration: supplier %d, release %d.%d, source '%s'", m_supplier,
        m_releaseYear, m_releaseMonth, root.GetConstData());
}
