#include "Projects/QVXCreator/Import/MapDrawingFD/MergeKey.h"

bool MergeKey::Matches(AreaFeatureProxyFI*, bool) const
{
    return false;
}

bool MergeKey::operator==(const MergeKey& other) const
{
    return m_exportZone == other.m_exportZone && m_featureClassCode == other.m_featureClassCode
        && m_nameHash == other.m_nameHash;
}
