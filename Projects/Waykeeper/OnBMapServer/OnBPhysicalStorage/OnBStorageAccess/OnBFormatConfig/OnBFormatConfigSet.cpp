/*
 * Each getter fills its slot on the first call and returns the same object afterwards; the
 * destructor gives up the reference held by each filled slot. Callers get plain pointers and no
 * reference of their own.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"

namespace {

// The slot is taken by reference so that the new object is stored in the member itself.
template<class T> T* CreateOnce(T*& slot)
{
    if (slot == nullptr)
        slot = new T();
    return slot;
}

// A slot that was never requested is still null and is skipped.
template<class T> void Drop(T*& slot)
{
    if (slot != nullptr)
        slot->Release();
    slot = nullptr;
}

} // namespace

OnBFormatConfigSet::OnBFormatConfigSet()
    : m_shared(new OnBFormatConfigShared())
{
}

OnBFormatConfigSet::~OnBFormatConfigSet()
{
    Drop(m_routing);
    Drop(m_guidance);
    Drop(m_map);
    Drop(m_general);
    // OnBFormatConfigRoadName is a plain structure without Release, so its count is lowered here.
    // A count of 1 drops to 0 and the object is deleted; a count of 2 drops to 1 and it stays for
    // the other holder.
    if (m_roadName != nullptr && --m_roadName->m_refCount == 0)
        delete m_roadName;
    m_roadName = nullptr;
    Drop(m_poi);
    Drop(m_geocoding);
    Drop(m_trafficPattern);
    Drop(m_shared);
}

OnBFormatConfigRouting* OnBFormatConfigSet::GetRoutingConfig()
{
    return CreateOnce(m_routing);
}
OnBFormatConfigGuidance* OnBFormatConfigSet::GetGuidanceConfig()
{
    return CreateOnce(m_guidance);
}
OnBFormatConfigMap* OnBFormatConfigSet::GetMapConfig()
{
    return CreateOnce(m_map);
}
OnBFormatConfigGeneral* OnBFormatConfigSet::GetGeneralConfig()
{
    return CreateOnce(m_general);
}
OnBFormatConfigRoadName* OnBFormatConfigSet::GetRoadNameConfig()
{
    return CreateOnce(m_roadName);
}
OnBFormatConfigPOI* OnBFormatConfigSet::GetPOIConfig()
{
    return CreateOnce(m_poi);
}
OnBFormatConfigGeocoding* OnBFormatConfigSet::GetGeocodingConfig()
{
    return CreateOnce(m_geocoding);
}
OnBFormatConfigTrafficPattern* OnBFormatConfigSet::GetTrafficPatternConfig()
{
    return CreateOnce(m_trafficPattern);
}
OnBFormatConfigShared* OnBFormatConfigSet::GetSharedConfig()
{
    return CreateOnce(m_shared);
}
