#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/GDFAttributeValue.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OptionalInt.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/RouteNumberInfo.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include "ZtString/ZtStringArray.h"

#include <cstdint>

class CompositeAttribute;
class DbSegmentedAttribute;
struct DbFieldEntry;

// The record-independent half of the TeleAtlas proxies (FeatureProxyFDTA<T>): the values cached from
// a feature's segmented attributes, the one-time load that fills them, and their accessors. The load
// resolves every attribute code to its id (AttributeResolverFDTA) and handles the codes common to all
// TeleAtlas features itself; every other entry goes to the HandleAttribute hook of the concrete proxy.
//
// Failed checks of the load (a second official code, a second "4B", a "BX" out of 20..29 or after
// another one, a country code that does not select one country, more than one route number type at
// the end) go to the assertion handler, and the load goes on with the next entry. Database errors
// (no GDF or cluster database open, a reference the database does not hold) raise dbException.
class FeatureValuesFDTA {
public:
    virtual ~FeatureValuesFDTA();

    // Reads the segmented attributes of the current record once; later calls return at once until
    // the next Reset. The loaded flag is set first, so an accessor called by a hook loads nothing.
    void Load();

    // The official code, else (and always with preferName) the first official name; asNumber is not
    // used in this family. A feature with neither gets a default name after a report.
    virtual void GetOfficialCode(bool asNumber, GDFName& out, bool preferName);
    virtual const OptionalInt* GetValueWT();
    virtual OptionalInt GetValueWD();
    virtual const OptionalInt* GetValuePT();
    // 0 when absent.
    virtual int32_t GetValuePO();
    virtual OptionalInt GetValue4B();
    virtual const OptionalInt* GetValueBT();
    virtual bool IsUnnamed();
    virtual const OptionalDouble* GetTimeZone();
    // Never filled in this family.
    virtual const OptionalInt* GetValue19();
    // Never filled in this family.
    virtual const OptionalInt* GetValueVP();
    virtual OptionalInt GetValueAP();
    virtual const OptionalInt* GetValue9N();
    virtual const OptionalInt* GetValue6H();
    // False when the feature has no "PS" name; otherwise copies it.
    virtual bool GetNamePS(GDFName& out);
    // Assigns the "5L" texts to out; true when there is at least one.
    virtual bool GetTexts5L(ZtStringArray& out);

    // Hook: called once at the end of Load.
    virtual void OnLoaded();
    // Hook: called for every field entry whose code the load does not handle itself.
    virtual void HandleAttribute(const DbFieldEntry* entry);

protected:
    FeatureValuesFDTA();

    // The segmented attributes of the current record; null when the cursor holds none.
    virtual const dbArray<dbReference<DbSegmentedAttribute>>* GetSegmentedAttributeList() = 0;
    // The object id of the current record, 0 when the cursor holds none.
    virtual oid_t GetFeatureOid() = 0;

    // The record operations of FeatureProxyFD, for the template.
    void AppendAllNameTexts(ZtStringArray& out);
    // With the unnamed flag and no official name, one default name is appended first.
    const WkArrayExtL<GDFName>* LoadedOfficialNames();
    const WkArrayExtL<GDFName>* LoadedAlternateNames();
    const WkArrayExtL<uint8_t>* LoadedRouteNumberTypes();
    const WkArrayExtL<RouteNumberInfo>* LoadedRouteNumbers();
    // Clears every cached value and the loaded flag.
    void ResetValues();

    // Appends the name of the entry's reference, or a default name (setting the unnamed flag) when
    // its text is "$$$$$". Duplicates are kept.
    void AddOfficialName(const DbFieldEntry* entry);
    void AddAlternateName(const DbFieldEntry* entry);
    // Pairs each name with its transliterated variant (same language id, other flag) and replaces
    // the pair by one name whose transliteration is the variant's text.
    void MergeTransliteratedNames(WkArrayExtL<GDFName>& names);
    // Offers the entry to the composite that is collecting, if any, which is forgotten when it
    // finishes. True when the composite took the entry.
    bool OfferToCurrentComposite(const DbFieldEntry& entry);
    // Makes composite the collecting one and offers it its opening entry; it is forgotten again when
    // it finishes on it. True when it took the entry (which it must: the caller reports it otherwise).
    bool StartComposite(CompositeAttribute* composite, const DbFieldEntry& entry);
    // A kept entry as the concrete proxies keep it: the resolved type, the name of the entry's
    // reference (else a name of its text) and its integer value three times.
    static GDFAttributeValue MakeAttributeValue(const DbFieldEntry& entry, const GDFAttributeType& type);

public:
    WkArrayExtL<GDFName> m_officialNames;
    WkArrayExtL<GDFName> m_alternateNames;
    WkArrayExtL<RouteNumberInfo> m_routeNumbers;
    bool m_unnamed = false; // "2N", or a name "$$$$$"
    WkArrayExtL<GDFAttributeValue> m_otherAttributes; // entries kept undecoded, and handed-over components
    CompositeAttribute* m_currentComposite = nullptr; // not owned: a composite of the concrete proxy
    bool m_loaded = false;
    WkArrayExtL<uint8_t> m_routeNumberTypes; // "BX" minus 20
    OptionalInt m_valueWT;
    OptionalInt m_valueWD;
    OptionalInt m_value9M;
    GDFName m_officialCode; // "OC", or the country of "IC"
    OptionalInt m_valuePO;
    OptionalInt m_value8N;
    OptionalInt m_valuePC;
    OptionalInt m_valuePT;
    OptionalInt m_value4B;
    OptionalInt m_valueBT;
    OptionalDouble m_timeZone; // "TZ"
    OptionalInt m_value19;
    OptionalInt m_valueVP;
    OptionalInt m_valueAP;
    OptionalInt m_value9N;
    OptionalInt m_value6H;
    GDFName m_namePS;
    ZtStringArray m_texts5L;

private:
    void HandleCommonAttribute(const DbFieldEntry& entry, const GDFAttributeType& type);
    void SetCountryCode(const DbFieldEntry& entry);
};
