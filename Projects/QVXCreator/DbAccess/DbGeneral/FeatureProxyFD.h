#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbAreaFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbComplexFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbPointFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationship.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/AreaFeatureProxyFI.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/ComplexFeatureProxyFI.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/LineFeatureProxyFI.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OptionalInt.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/PointFeatureProxyFI.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/RelationshipProxyFI.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/RouteNumberInfo.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include "ZtString/ZtStringArray.h"

#include <cstdint>

class DbSegmentedAttribute;

// The interface through which the stages use a proxy of a record class.
template<class T> struct FeatureProxyInterface;
template<> struct FeatureProxyInterface<DbComplexFeature> {
    using Type = ComplexFeatureProxyFI;
};
template<> struct FeatureProxyInterface<DbAreaFeature> {
    using Type = AreaFeatureProxyFI;
};
template<> struct FeatureProxyInterface<DbLineFeature> {
    using Type = LineFeatureProxyFI;
};
template<> struct FeatureProxyInterface<DbPointFeature> {
    using Type = PointFeatureProxyFI;
};
template<> struct FeatureProxyInterface<DbRelationship> {
    using Type = RelationshipProxyFI;
};

// The record holder that the proxies of both supplier families share: a view-only cursor over the
// table of T in the GDF database, whose current record is the proxy's feature. The stages position
// the cursor themselves, after Reset: the cached values belong to whatever record was current at the
// first access after the last Reset.
//
// Cursor errors (no GDF database open, a reference the table does not hold) raise dbException.
template<class T> class FeatureProxyFD : public FeatureProxyInterface<T>::Type {
public:
    FeatureProxyFD()
        : m_cursor(dbCursorViewOnly)
    {
    }
    ~FeatureProxyFD() override = default;
    FeatureProxyFD(const FeatureProxyFD&) = delete;
    FeatureProxyFD& operator=(const FeatureProxyFD&) = delete;

    // Appends (without clearing out) the texts of the official names, the alternate names and the
    // route numbers, each list in stored order.
    virtual void GetAllNameTexts(ZtStringArray& out) = 0;
    virtual const WkArrayExtL<GDFName>* GetOfficialNames() = 0;
    virtual const WkArrayExtL<GDFName>* GetAlternateNames() = 0;
    virtual const WkArrayExtL<uint8_t>* GetRouteNumberTypes() = 0;
    virtual const WkArrayExtL<RouteNumberInfo>* GetRouteNumbers() = 0;
    // Forgets every cached value; the next access loads the cursor's current record again.
    virtual void Reset() = 0;

    // Reset, then makes the referenced record the current one; returns it.
    T* MoveTo(dbReference<T> reference)
    {
        Reset();
        return m_cursor.at(reference);
    }

    int32_t m_tag = 30; // a speed cap of the NAVTEQ line proxy
    dbCursor<T> m_cursor;
};

// The record holder behind a proxy that a factory made (FeatureProxyFactoryFI), for positioning it;
// a proxy of another kind (there is none in the tree) is reported and gives null.
template<class T> FeatureProxyFD<T>* AsFeatureProxy(typename FeatureProxyInterface<T>::Type* proxy)
{
    FeatureProxyFD<T>* holder = dynamic_cast<FeatureProxyFD<T>*>(proxy);
    if (proxy != nullptr && holder == nullptr)
        WK_ASSERTION_FAILED();
    return holder;
}

// The proxies of record class T in one supplier family: the record holder with its cursor and the
// family's cached values (Values, FeatureValuesFDNT or FeatureValuesFDTA), whose load reads the
// segmented attributes of the cursor's current record.
template<class T, class Values> class FeatureProxyFamilyFD : public FeatureProxyFD<T>, public Values {
public:
    void GetAllNameTexts(ZtStringArray& out) override { this->AppendAllNameTexts(out); }
    const WkArrayExtL<GDFName>* GetOfficialNames() override { return this->LoadedOfficialNames(); }
    const WkArrayExtL<GDFName>* GetAlternateNames() override { return this->LoadedAlternateNames(); }
    const WkArrayExtL<uint8_t>* GetRouteNumberTypes() override { return this->LoadedRouteNumberTypes(); }
    const WkArrayExtL<RouteNumberInfo>* GetRouteNumbers() override { return this->LoadedRouteNumbers(); }
    void Reset() override { this->ResetValues(); }

    // The operations that some interfaces declare as well.
    void GetOfficialCode(bool asNumber, GDFName& out, bool preferName) override
    {
        Values::GetOfficialCode(asNumber, out, preferName);
    }
    const OptionalDouble* GetTimeZone() override { return Values::GetTimeZone(); }
    const OptionalInt* GetValue19() override { return Values::GetValue19(); }
    const OptionalInt* GetValueVP() override { return Values::GetValueVP(); }
    bool GetNamePS(GDFName& out) override { return Values::GetNamePS(out); }

protected:
    FeatureProxyFamilyFD() = default;

    const dbArray<dbReference<DbSegmentedAttribute>>* GetSegmentedAttributeList() override
    {
        const T* record = this->m_cursor.get();
        return record ? &record->m_segAttributeList : nullptr;
    }
    oid_t GetFeatureOid() override { return this->m_cursor.currentOid(); }
};
