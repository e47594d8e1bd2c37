#pragma once

#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/FeatureProxyFDNT.h"

#include "ZtString/ZtString.h"

#include <cstdint>

// The NAVTEQ proxy of a point feature (a junction, a POI, an address point, ...). Besides the names it
// catches the values, names and texts that the POI, geocoding and routing stages of the family read,
// one getter each; every getter but GetValueDollarP and IsClass9061 loads first.
//
// Failed checks go to the assertion handler (source "PointFeatureProxyFDNT" with the line numbers of
// the design) and the operation goes on. Database errors raise dbException.
class PointFeatureProxyFDNT : public FeatureProxyFDNT<DbPointFeature> {
public:
    PointFeatureProxyFDNT();
    ~PointFeatureProxyFDNT() override;

    bool GetNames(WkArrayExtL<RoadNameItem>& list, bool localFirst) override;

    void Reset() override;
    void HandleAttribute(const DbFieldEntry* entry) override;

    // Without loading: the caller loads first.
    virtual const OptionalInt* GetValueDollarP();
    virtual bool IsFlagDollarT();
    virtual const GDFName* GetName11();
    virtual ZtString GetText10();
    virtual bool IsFlagIM();
    // "$L" 1, or a relationship 9913 of the point.
    virtual bool HasDollarLOr9913();
    // The last "TL" text.
    virtual ZtString GetTextTL();
    virtual const WkArrayExtL<ZtString>* GetTextsBN();
    virtual const OptionalInt* GetValuePercentC();
    virtual const WkArrayExtL<OptionalInt>* GetListDollarO();
    // Feature class 9061; nothing is loaded.
    virtual bool IsClass9061();
    // For a feature of another class than 9061 a missing value, or one above 0, is reported.
    virtual const OptionalInt* GetValue58();
    virtual const OptionalInt* GetValue59();
    // For a feature of another class than 9061 a missing value, or one of 0 or above, is reported.
    virtual const OptionalInt* GetValue47();
    virtual const OptionalInt* GetValue64();
    virtual const OptionalInt* GetValue46();
    virtual const OptionalInt* GetValue45();
    virtual const OptionalInt* GetValueExcl1();
    virtual const OptionalInt* GetValueT();
    virtual const OptionalInt* GetValuePlus();
    virtual const OptionalInt* GetValueMinus();
    virtual const ZtString* GetTextE();

    bool IsFlagDollar2();
    bool IsFlagDollar3();
    const WkArrayExtL<GDFName>* GetNamesExclA();
    const WkArrayExtL<GDFName>* GetNamesAmpB();

    OptionalInt m_valueDollarP; // "$P"
    bool m_flagDollarT = false; // "$T" not 0
    GDFName m_name11;
    ZtString m_text10;
    bool m_flagIM = false; // "IM": 1 true, 2 false
    ZtString m_textTL;
    WkArrayExtL<ZtString> m_textsBN;
    OptionalInt m_valuePercentC; // "%C"
    WkArrayExtL<OptionalInt> m_listDollarO; // "$O"
    OptionalInt m_value58;
    OptionalInt m_value59;
    OptionalInt m_value47;
    OptionalInt m_value64;
    bool m_flagDollarL = false; // "$L" 1
    OptionalInt m_value46;
    OptionalInt m_value45; // "45"
    bool m_flagDollar2 = false; // "$2" not 0
    bool m_flagDollar3 = false; // "$3" not 0
    OptionalInt m_valueExcl1; // "!1"
    OptionalInt m_valueT; // ">T"
    OptionalInt m_valuePlus; // ">+"
    OptionalInt m_valueMinus; // ">-"
    ZtString m_textE; // ">E"
    WkArrayExtL<GDFName> m_namesExclA; // "!A"
    WkArrayExtL<GDFName> m_namesAmpB; // "&B"

private:
    // The checks of GetValue58, GetValue59 and GetValue47: above bound is reported.
    void CheckValue(const OptionalInt& value, int32_t bound, int32_t line);
};
