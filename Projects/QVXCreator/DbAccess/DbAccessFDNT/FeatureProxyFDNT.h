#pragma once

#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/FeatureValuesFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFD.h"

// The NAVTEQ proxies of record class T: the record holder with its cursor and the cached values of the
// family (FeatureValuesFDNT), whose load reads the segmented attributes of the cursor's current record.
template<class T>
class FeatureProxyFDNT : public FeatureProxyFD<T>, public FeatureValuesFDNT {
public:
    void GetAllNameTexts(ZtStringArray& out) override { AppendAllNameTexts(out); }
    const WkArrayExtL<GDFName>* GetOfficialNames() override { return LoadedOfficialNames(); }
    const WkArrayExtL<GDFName>* GetAlternateNames() override { return LoadedAlternateNames(); }
    const WkArrayExtL<uint8_t>* GetRouteNumberTypes() override { return LoadedRouteNumberTypes(); }
    const WkArrayExtL<RouteNumberInfo>* GetRouteNumbers() override { return LoadedRouteNumbers(); }
    void Reset() override { ResetValues(); }

    // The operations that some interfaces declare as well.
    void GetOfficialCode(bool asNumber, GDFName& out, bool preferName) override
    {
        FeatureValuesFDNT::GetOfficialCode(asNumber, out, preferName);
    }
    const OptionalDouble* GetTimeZone() override { return FeatureValuesFDNT::GetTimeZone(); }
    const OptionalInt* GetValue19() override { return FeatureValuesFDNT::GetValue19(); }
    const OptionalInt* GetValueVP() override { return FeatureValuesFDNT::GetValueVP(); }
    bool GetNamePS(GDFName& out) override { return FeatureValuesFDNT::GetNamePS(out); }

protected:
    FeatureProxyFDNT() = default;

    const dbArray<dbReference<DbSegmentedAttribute>>* GetSegmentedAttributeList() override
    {
        const T* record = this->m_cursor.get();
        return record ? &record->m_segAttributeList : nullptr;
    }
    oid_t GetFeatureOid() override { return this->m_cursor.currentOid(); }
};
