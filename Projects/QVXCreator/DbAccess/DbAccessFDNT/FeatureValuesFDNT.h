#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OptionalInt.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/RouteNumberInfo.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include "ZtString/ZtStringArray.h"

#include <cstdint>
#include <memory>
#include <optional>

class DbSegmentedAttribute;
template<class T> class dbCursor;
struct DbFieldEntry;

// The record-independent half of the NAVTEQ proxies (FeatureProxyFDNT<T>): the values cached from a
// feature's segmented attributes, the one-time load that fills them, and their accessors. The load
// compares the attribute codes as texts and hands every entry to the HandleAttribute hook afterwards.
//
// Failed checks (a malformed "#R", "@F", "!F" or "19", a second "7T" or "+C", an "&R" without "@7",
// an unknown toll feature type, an official code that is too long or not a number) go to the
// assertion handler and the load goes on. Database errors raise dbException.
class FeatureValuesFDNT {
public:
    virtual ~FeatureValuesFDNT();

    // The fields of a segmented attribute that the load, its hooks and the readers of
    // LastLoadedAttribute look at (the combined id is not among them). A cursor that reads a
    // feature's attributes next to the load reads these as well: rows read ahead for some fields
    // serve only readers of the same fields.
    static const char* const kAttributeFields;

    // Reads the segmented attributes of the current record once; later calls return at once until
    // the next Reset.
    void Load();
    // The segmented attribute of the id while it is the last one that a load read, else null: a
    // reader of a feature's attributes after its load (its house numbers) need not read the record
    // again, and most features have one.
    const DbSegmentedAttribute* LastLoadedAttribute(oid_t oid) const;

    // The official code as text, or with asNumber as the text of the number with bit 31 set (a
    // negative number); a feature without one is logged and gets its object id instead. preferName
    // is not used in this family.
    virtual void GetOfficialCode(bool asNumber, GDFName& out, bool preferName);
    virtual const OptionalInt* GetValueWT();
    virtual const OptionalInt* GetValueDC();
    virtual const OptionalInt* GetValueBT();
    virtual const OptionalDouble* GetTimeZone();
    virtual const OptionalInt* GetValue19();
    virtual const OptionalInt* GetValueVP();
    virtual const OptionalInt* GetValueAt4();
    virtual bool GetNamePS(GDFName& out);

    // Hook: called for every field entry, after the load's own handling of it.
    virtual void HandleAttribute(const DbFieldEntry* entry);
    // Hook: called once at the end of Load.
    virtual void OnLoaded();
    // Hook: called for a segmented attribute without field entries.
    virtual void HandleEmptySegmentedAttribute(const DbSegmentedAttribute* attribute);

protected:
    FeatureValuesFDNT();

    virtual const dbArray<dbReference<DbSegmentedAttribute>>* GetSegmentedAttributeList() = 0;
    virtual oid_t GetFeatureOid() = 0;

    void AppendAllNameTexts(ZtStringArray& out);
    const WkArrayExtL<GDFName>* LoadedOfficialNames();
    const WkArrayExtL<GDFName>* LoadedAlternateNames();
    const WkArrayExtL<uint8_t>* LoadedRouteNumberTypes();
    const WkArrayExtL<RouteNumberInfo>* LoadedRouteNumbers();
    void ResetValues();

public:
    OptionalInt m_value7T;
    bool m_loaded = false;
    WkArrayExtL<GDFName> m_officialNames; // "ON", each distinct name once
    WkArrayExtL<GDFName> m_alternateNames; // "AN", each distinct name once
    WkArrayExtL<RouteNumberInfo> m_routeNumbers; // "&R" with "@7", "#R", "@F", "!F"
    WkArrayExtL<uint8_t> m_routeNumberTypes; // "12", sorted ascending
    WkArrayExtL<uint8_t> m_administrativeOrders; // "12" in attribute order (of boundary lines)
    GDFName m_officialCode; // "OC"
    OptionalInt m_valueWT;
    OptionalInt m_valueDC;
    OptionalInt m_valueBT;
    OptionalInt m_valueIT;
    bool m_tollA = false; // "TR", or the toll rule
    bool m_tollB = false; // the toll rule
    OptionalInt m_value62;
    OptionalDouble m_timeZone; // "18"
    OptionalInt m_valueVP;
    OptionalInt m_value19;
    OptionalInt m_valueAt4;
    OptionalInt m_value45;
    GDFName m_namePS;
    OptionalInt m_valuePlusC;

private:
    struct RecordNotes;
    // routeNumber is made by the attribute's first route number entry: most attributes have none,
    // and making and dropping one for each took as long as handling its entries.
    void HandleEntry(const DbFieldEntry& entry, std::optional<RouteNumberInfo>& routeNumber, RecordNotes& notes);
    void ApplyTollRule(const RecordNotes& notes);

    // Of Load, made at its first call: a proxy that is Reset from feature to feature (the line
    // proxy of the geocoding stage) reads through one cursor instead of making one per feature.
    std::unique_ptr<dbCursor<DbSegmentedAttribute>> m_attributes;
    // Whether the load gave m_officialCode or m_namePS a value (nothing else does): most features
    // have neither, and a proxy is Reset for every feature it is moved to.
    bool m_namesSet = false;
};
