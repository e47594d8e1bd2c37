#pragma once

#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/FeatureValuesFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFD.h"

// The TeleAtlas proxies of record class T: the record holder with its cursor and the cached values of
// the family (FeatureValuesFDTA), whose load reads the segmented attributes of the cursor's current
// record. The concrete proxies override the hooks HandleAttribute and OnLoaded and extend Reset.
template<class T>
class FeatureProxyFDTA : public FeatureProxyFD<T>, public FeatureValuesFDTA {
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
        FeatureValuesFDTA::GetOfficialCode(asNumber, out, preferName);
    }
    const OptionalDouble* GetTimeZone() override { return FeatureValuesFDTA::GetTimeZone(); }
    const OptionalInt* GetValue19() override { return FeatureValuesFDTA::GetValue19(); }
    const OptionalInt* GetValueVP() override { return FeatureValuesFDTA::GetValueVP(); }
    bool GetNamePS(GDFName& out) override { return FeatureValuesFDTA::GetNamePS(out); }

protected:
    FeatureProxyFDTA() = default;

    const dbArray<dbReference<DbSegmentedAttribute>>* GetSegmentedAttributeList() override
    {
        const T* record = this->m_cursor.get();
        return record ? &record->m_segAttributeList : nullptr;
    }
    oid_t GetFeatureOid() override { return this->m_cursor.currentOid(); }
};
