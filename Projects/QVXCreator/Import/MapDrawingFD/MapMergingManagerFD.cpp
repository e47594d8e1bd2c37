#include "Projects/QVXCreator/Import/MapDrawingFD/MapMergingManagerFD.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

MapMergingManagerFD::~MapMergingManagerFD()
{
}

bool MapMergingManagerFD::IsMergeable(AreaFeatureProxyFI*)
{
    return false;
}

bool MapMergingManagerFD::CanMerge(AreaFeatureProxyFI* featureA, AreaFeatureProxyFI* featureB, int32_t classA, int32_t classB)
{
    return HaveSameNames(featureA, featureB, classA, classB);
}

bool MapMergingManagerFD::IgnoreNames(AreaFeatureProxyFI*)
{
    return false;
}

AreaFeatureProxyFI* MapMergingManagerFD::CreateProxy()
{
    return nullptr;
}

MergeKey* MapMergingManagerFD::CreateKey(AreaFeatureProxyFI*)
{
    return nullptr;
}

bool MapMergingManagerFD::Init(const MapFeatureIdList& features, const MapLayerConfigurationAreas* areaConfiguration)
{
    Reset();
    if (areaConfiguration == nullptr)
        WK_ASSERTION_FAILED();
    m_areaConfiguration = areaConfiguration;
    m_features.Copy(features);
    return true;
}

bool MapMergingManagerFD::GetNextMergeSet(MapFeatureIdList& set)
{
    if (m_areaConfiguration == nullptr)
        WK_ASSERTION_FAILED();
    set.RemoveAll();
    if (m_next < m_features.GetSize())
        set.Add(m_features[m_next++]);
    return true;
}

void MapMergingManagerFD::Reset()
{
    m_features.RemoveAll();
    m_next = 0;
    m_areaConfiguration = nullptr;
}

bool MapMergingManagerFD::HaveSameNames(AreaFeatureProxyFI*, AreaFeatureProxyFI*, int32_t, int32_t)
{
    return false;
}
