#pragma once

#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AdminUnitRefFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/FeatureProxyFDTA.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/CompositeValueTripleFDTA.h"

#include "ZtString/ZtString.h"

#include <cstdint>

// The TeleAtlas proxy of a point feature (a junction, a POI, a city centre, ...). Besides the names
// it catches the values, names and texts that the POI, geocoding and routing stages of the family
// read, one getter each (every getter loads first), and finds the administrative unit of a city
// centre through its relationship 1006.
//
// Failed checks go to the assertion handler (source "PointFeatureProxyFDTA" with the line numbers of
// the design) and the load goes on. Database errors raise dbException.
class PointFeatureProxyFDTA : public FeatureProxyFDTA<DbPointFeature> {
public:
    PointFeatureProxyFDTA();
    ~PointFeatureProxyFDTA() override;

    bool GetNames(WkArrayExtL<RoadNameItem>& list, bool localFirst) override;

    void Reset() override;
    void OnLoaded() override;
    void HandleAttribute(const DbFieldEntry* entry) override;

    virtual const WkArrayExtL<GDFName>* GetNames6T();
    virtual ZtString GetText9H();
    virtual bool IsFlagIM();
    // The first "TL" text.
    virtual ZtString GetTextTL();
    virtual const WkArrayExtL<ZtString>* GetTextsBN();
    virtual const WkArrayExtL<OptionalInt>* GetList9F();
    virtual ZtString GetText9D();
    // Always absent in this family: the load keeps "9M" among the common values.
    virtual OptionalInt GetPointValue9M();
    virtual const WkArrayExtL<OptionalInt>* GetList8U();
    virtual OptionalInt GetValue5P();
    virtual const WkArrayExtL<OptionalInt>* GetList6F();

    OptionalInt GetValue6B();
    bool IsZero9E();
    bool IsFlag7H();
    bool IsFlag8Q();
    bool IsFlag9P();
    // The unit of the first relationship 1006 of the point whose first part is an area (kind 1) or a
    // complex feature (kind 2); the caller owns it. Null when there is none. Relationships of other
    // codes, and parts of other categories, are reported and passed over.
    AdminUnitRefFDTA* GetAdminUnitOf1006();

    bool m_isZero9E = false; // "9E" 0
    OptionalInt m_value6B;
    WkArrayExtL<GDFName> m_names6T;
    ZtString m_text9H;
    bool m_flagIM = false; // "IM": 1 true, 2 false
    ZtString m_textTL; // the first "TL"
    WkArrayExtL<ZtString> m_textsBN;
    ZtString m_text9D;
    WkArrayExtL<OptionalInt> m_list9F;
    WkArrayExtL<OptionalInt> m_list8U;
    OptionalInt m_value5P;
    bool m_flag7H = false;
    bool m_flag8Q = false;
    bool m_flag9P = false;
    WkArrayExtL<OptionalInt> m_list6F;
    GDFName m_nameNG;
    WkArrayExtL<CompositeValueTripleFDTA> m_composites2J; // one per "2J"
};
