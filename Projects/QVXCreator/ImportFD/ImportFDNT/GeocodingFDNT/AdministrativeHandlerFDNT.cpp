/*
 * Turns the official code paths of smallest-unit features into a tree of DbAdministrative records
 * and hands out the smallest units that hang on it. GetSmallestUnit is the way in: it resolves a
 * feature to its area through two caches and calls CreateAdministratives when neither knows the
 * path. CreateAdministratives walks from the country down and inserts the missing levels, with
 * names, time zone and city centre. A level is stored completely before the next one starts,
 * because children read and change their parent's record. Alternative areas are linked while units
 * are made and get their clusters later, in ClusterAlternativeAdministratives, which needs the
 * finished country tree.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/AdministrativeHandlerFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrativeCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAlternativeAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbCountry.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbOrder8.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFNameEntry.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/AreaFeatureProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/AreaNameProxyFDNT.h"
#include "Projects/QVXCreator/Import/GeocodingFI/NameWriterFI.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/CityCentresFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/PostProcessingFDNT/AdministrativePostProcessorFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/TimeZoneHandlerFDNT.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDNT/RegionalSettingsFDNT.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDNT/RegionalSettingsManagerFDNT.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

const int32_t kOrder8Class = 1119;
const uint8_t kGreatBritain = 44;

void CopyNames(const WkArrayExtL<GDFName>* source, WkArrayExtL<GDFName>& target)
{
    // Clearing first means a null source yields an empty list instead of leaving old names in the
    // target.
    target.RemoveAll();
    if (source != nullptr)
        target = *source;
}

// The first name, followed by " Transliteration:" and its transliteration when it has one.
ZtString DisplayText(const GDFName& name)
{
    const ZtString transliteration = name.GetTransliteration();
    if (transliteration.IsEmpty())
        return name.GetText();
    // No space follows the colon: text "A" with transliteration "B" gives "A Transliteration:B".
    return name.GetText() + ZtString(" Transliteration:") + transliteration;
}

bool IsOrder8Area(dbReference<DbAdministrative> area)
{
    dbCursor<DbAdministrative> areas;
    return areas.at(area)->IsOrder8();
}

// Positions the proxy on the feature and copies its two name lists; order8 for class 1119.
template<class Proxy, class Record>
void ReadFeatureNames(
    Proxy& proxy, dbReference<Record> feature, WkArrayExtL<GDFName>& first, WkArrayExtL<GDFName>& second, bool& order8)
{
    // MoveTo has to come first, since both name getters read from the proxy's current position.
    // The proxy stays on the feature afterwards, and callers rely on that for the time zone, the
    // ISO code and the city centre.
    order8 = proxy.MoveTo(feature)->m_featureClassCode == kOrder8Class;
    CopyNames(proxy.GetOfficialNames(), first);
    CopyNames(proxy.GetAlternateNames(), second);
}

const RegionalSettingsFDNT* SettingsOf(uint8_t countryId)
{
    return RegionalSettingsManagerFDNT::GetInstance()->GetCountrySettings(countryId);
}

} // namespace

AdministrativeHandlerFDNT::~AdministrativeHandlerFDNT() = default;

void AdministrativeHandlerFDNT::ReadAreaNames(int32_t areaOid, AreaFeatureProxyFDNT& proxy, WkArrayExtL<GDFName>& first,
    WkArrayExtL<GDFName>& second, bool& order8)
{
    ReadFeatureNames(proxy, dbReference<DbAreaFeature>(static_cast<oid_t>(areaOid)), first, second, order8);
}

void AdministrativeHandlerFDNT::ReadComplexNames(int32_t complexOid, AreaNameProxyFDNT& proxy,
    WkArrayExtL<GDFName>& first, WkArrayExtL<GDFName>& second, bool& order8)
{
    ReadFeatureNames(proxy, dbReference<DbComplexFeature>(static_cast<oid_t>(complexOid)), first, second, order8);
}

// Returns in admin the area of the deepest level reached. Levels already in m_hierarchyMap are
// reused and the rest are inserted below them. With three levels of which the first two are known,
// only the third is created, and the second becomes its parent. An area feature without a name
// ends the walk early, and admin is then the level above it, or null when that happens at level 0.
void AdministrativeHandlerFDNT::CreateAdministratives(
    dbReference<DbAdministrative>& admin, const OfficialCodeHierarchyFI& hierarchy)
{
    AdministrativeHierarchyKey key;
    dbReference<DbAdministrative> current;
    for (int32_t level = 0; level < hierarchy.GetLevelCount(); level++) {
        // The key grows with each pass and so identifies the whole path from level 0 to this
        // level, not the level alone. Equal codes under different parents therefore stay separate.
        key.AddLevel(hierarchy, level);
        dbReference<DbAdministrative> known;
        if (m_hierarchyMap.Lookup(key, known)) {
            current = known;
            continue;
        }

        // Names and time zone of the level.
        const bool areaLevel = hierarchy.HasArea(level);
        const bool complexLevel = hierarchy.HasComplex(level);
        // Both proxies are declared outside the branches because the one that gets positioned is
        // read again further down, for the ISO code, the speed unit or the city centre.
        AreaFeatureProxyFDNT areaProxy;
        AreaNameProxyFDNT complexProxy;
        WkArrayExtL<GDFName> first;
        WkArrayExtL<GDFName> second;
        bool order8 = false;
        dbReference<DbTimeZone> timeZone;
        int32_t namedCountryId = 0;
        if (areaLevel) {
            ReadAreaNames(hierarchy.GetAreaOid(level), areaProxy, first, second, order8);
            timeZone = TimeZoneHandlerFDNT::CreateForAreaFeature(areaProxy);
        } else if (complexLevel) {
            ReadComplexNames(hierarchy.GetComplexOid(level), complexProxy, first, second, order8);
            timeZone = TimeZoneHandlerFDNT::CreateForComplexFeature(complexProxy);
        } else {
            // A level with neither area nor complex feature carries its name in the hierarchy
            // itself. Its entry value is used as the country id, but only at level 0.
            GDFNameEntry entry;
            hierarchy.GetNamedEntry(level, entry);
            first.Add(entry.m_name);
            namedCountryId = entry.m_value;
        }
        GDFName displayName;
        // The first official name is preferred and the first alternate name is the fallback. A
        // named entry always fills the first list, so the last branch is reached by complex
        // features only.
        if (first.GetSize() > 0) {
            displayName = first[0];
        } else if (second.GetSize() > 0) {
            displayName = second[0];
        } else if (areaLevel) {
            GetLogger()->Print(0x10000080, "Area Feature without any name (oid:%d)", hierarchy.GetAreaOid(level));
            // Levels below a nameless area are not created; the feature is attached to the nearest
            // named level above.
            admin = current;
            return;
        } else {
            GetLogger()->Print(0x10000080, "Cmplx Feature without any name (oid:%d)", hierarchy.GetComplexOid(level));
            WK_ASSERTION_FAILED();
        }
        const ZtString display = displayName.GetText();

        dbReference<DbAdministrative> made;
        if (level == 0) {
            // A true result means the country can be used as it is, so nothing below is filled in
            // again. Otherwise made is the record that the rest of this pass completes.
            if (GetOrCreateCountry(display, made)) {
                current = made;
                continue;
            }
        } else {
            made = insert(DbAdministrative());
            if (made.isNull())
                WK_ASSERTION_FAILED();
        }

        const ZtString codeHierarchy = key.ToString();
        // Fields are collected in this copy and the whole stored record is replaced by it at the
        // end of the pass. Changes meant for this record belong in the copy, as direct writes made
        // in between would be overwritten.
        DbAdministrative area;
        {
            dbCursor<DbAdministrative> areas;
            area = *areas.at(made);
        }
        area.m_officialCodeHierarchy = codeHierarchy.ToUtf16();
        area.m_isAnonymouse = false;

        uint8_t countryId = 0;
        ZtString iso3;
        if (level > 0) {
            // The tree is linked both ways: the child keeps its parent here, and the parent's
            // child list is updated in the database at once.
            area.m_parent = current;
            GetCountryIdentity(current, countryId, iso3);
            WriteAreaNames(first, nullptr, countryId, iso3, 0, area.m_names);
            dbCursor<DbAdministrative> parents(dbCursorForUpdate);
            parents.at(current)->AddChild(made);
            parents.update();
        } else {
            // Country identity is settled only at level 0; deeper levels take it from their
            // parent. A named country is accepted only with id 44 and gets speed unit 1. Otherwise
            // the ISO code and the unit of measurement both come from the complex feature, and the
            // numeric id is derived from the three-letter code.
            uint8_t speedUnit = 0;
            if (!areaLevel && !complexLevel) {
                countryId = static_cast<uint8_t>(namedCountryId);
                if (countryId == kGreatBritain)
                    speedUnit = 1;
                else
                    WK_ASSERTION_FAILED();
            } else {
                iso3 = complexLevel ? DbTextToZt(complexProxy.m_cursor->m_isoCountryCode) : ZtString();
                if (iso3.GetLength() != 3)
                    WK_ASSERTION_FAILED();
                GDFName unit;
                if (complexLevel && complexProxy.GetUnitOfMeasurement(unit))
                    speedUnit = SpeedLimitUnit(unit.GetText());
                else
                    WK_ASSERTION_FAILED();
                countryId = DbCountryCode::GetIdByISO3Code(iso3);
            }
            ToNameEntries(m_nameWriter != nullptr ? m_nameWriter->WriteNameList(first, countryId)
                                                  : dbArray<dbReference<DbString>>(),
                area.m_names);
            FillCountry(made, countryId, speedUnit, SettingsOf(countryId));
        }
        if (areaLevel || complexLevel) {
            // Alternate names go through their own array and are appended, which keeps the
            // official names in front. Named levels have no second list.
            dbArray<DbAdministrativeName> more;
            if (m_nameWriter != nullptr)
                ToNameEntries(m_nameWriter->WriteNameList(second, countryId), more);
            for (const DbAdministrativeName& name : more)
                area.m_names.append(name);
        }
        area.m_rect = dbRectangle();
        area.m_timeZone = timeZone;

        bool builtUpAreCities = false;
        {
            dbCursor<DbAdministrative> areas;
            // Below level 0 the search for the country starts at the parent, because the new
            // record's own parent link is still only in the copy. Without a country, built-up
            // areas do not count as cities.
            const dbReference<DbAdministrative> countryLevel
                = level == 0 ? made : DbAdministrative::GetCountryLevel(current);
            const dbReference<DbCountry> country
                = countryLevel.isNull() ? dbReference<DbCountry>() : areas.at(countryLevel)->m_country;
            dbCursor<DbCountry> countries;
            builtUpAreCities = !country.isNull() && countries.at(country)->m_builtUpAreCities;
        }
        if (order8) {
            area.m_order8 = insert(DbOrder8());
            // The centre search needs a positioned area proxy, so an order 8 area from a complex
            // feature gets its DbOrder8 record but no centre here.
            if (areaLevel)
                SetOrder8CityCentre(area, areaProxy, display, countryId, builtUpAreCities);
        } else if (areaLevel && level > 0) {
            SetBuiltUpCityCentre(area, areaProxy, display, countryId, builtUpAreCities);
        }

        CountLevel(level);
        LogCreated(key, DisplayText(displayName), level);
        // Registering the path lets later hierarchies with the same upper levels reuse this record
        // instead of inserting a duplicate.
        m_hierarchyMap[key] = made;
        dbCursor<DbAdministrative> areas(dbCursorForUpdate);
        *areas.at(made) = area;
        areas.update();
        // Checks on the stored record that attaching the DbOrder8 reference really made the area
        // report itself as order 8.
        if (order8 && !areas.get()->IsOrder8())
            WK_ASSERTION_FAILED();
        current = made;
    }
    admin = current;
}

// Looks up the centre by the area's own name. Where built-up areas are cities, position and
// population are still stored, but the centre is marked as not valid and the capital flag is left
// alone.
void AdministrativeHandlerFDNT::SetOrder8CityCentre(DbAdministrative& area, AreaFeatureProxyFDNT& proxy,
    const ZtString& display, uint8_t countryId, bool builtUpAreCities)
{
    const CityCentreFDNT centre = CityCentresFDNT::CityCentreByName(proxy, display, SettingsOf(countryId));
    area.m_cityCenter = centre.m_position;
    area.m_population = centre.m_population;
    area.m_cityCenterNameIsMatching = centre.m_nameMatching;
    if (builtUpAreCities) {
        area.m_cityCenterValid = false;
    } else {
        area.m_cityCenterValid = centre.m_found;
        area.m_isCapitalOfCountry = centre.m_capital;
    }
}

// Computes the centre of a non-order-8 area and, when it was found by name, may pass it up to an
// order 8 parent. A centre found in another way is valid for the area itself, but counts as not
// matching and never reaches the parent.
void AdministrativeHandlerFDNT::SetBuiltUpCityCentre(DbAdministrative& area, AreaFeatureProxyFDNT& proxy,
    const ZtString& display, uint8_t countryId, bool builtUpAreCities)
{
    const CityCentreFDNT centre = CityCentresFDNT::ComputeCityCentre(proxy, display, display, SettingsOf(countryId));
    area.m_cityCenter = centre.m_position;
    area.m_population = centre.m_population;
    area.m_cityCenterValid = centre.m_found;
    area.m_cityCenterNameIsMatching = centre.m_foundByName;
    // The capital flag is withheld from the area when its centre point was found by name and bears
    // exactly the area's name. The code below can then give the flag to the order 8 parent.
    if (builtUpAreCities || !centre.m_foundByName || centre.m_pointName != display)
        area.m_isCapitalOfCountry = centre.m_capital;
    // The null test must stay ahead of IsOrder8Area, which reads the parent's record.
    if (builtUpAreCities || !centre.m_foundByName || area.m_parent.isNull() || !IsOrder8Area(area.m_parent))
        return;

    dbCursor<DbAdministrative> parents(dbCursorForUpdate);
    DbAdministrative* parent = parents.at(area.m_parent);
    // Only a differing position is reported: an old centre (100, 200) and a new one (100, 250) are
    // logged, two equal ones are not. The newest centre replaces the old one in either case.
    if (parent->m_cityCenterValid
        && (parent->m_cityCenter.m_x != centre.m_position.m_x || parent->m_cityCenter.m_y != centre.m_position.m_y)) {
        GetLogger()->PrintW(0x10000001,
            u"Error: Multiple CityCentre for Administrative [%s], oldCityCentre: X=%d, Y=%d, newCityCentre: X=%d, "
            u"Y=%d.",
            DbTextToZt(parent->m_officialCodeHierarchy).ToUtf16(), parent->m_cityCenter.m_x, parent->m_cityCenter.m_y,
            centre.m_position.m_x, centre.m_position.m_y);
    }
    parent->m_cityCenter = centre.m_position;
    parent->m_cityCenterValid = true;
    parent->m_cityCenterNameIsMatching = true;
    parent->m_population = area.m_population;
    // In Great Britain only a point named London, in any letter case, may change the parent's
    // capital flag; other points leave the earlier value in place.
    if (countryId != kGreatBritain || centre.m_pointName.ToUpper() == ZtString("LONDON"))
        parent->m_isCapitalOfCountry = centre.m_capital;
    parents.update();
}

// Finds or creates the unit for a feature's area and postal district. The unit is null on return
// when the feature is null or no area could be resolved.
void AdministrativeHandlerFDNT::GetSmallestUnit(
    dbReference<DbSmallestUnit>& unit, const WkSmartPtr<SmallestUnitPathFI>& feature)
{
    unit = dbReference<DbSmallestUnit>();
    if (feature.IsNull()) {
        WK_ASSERTION_FAILED();
        return;
    }
    const SmallestUnitFeatureKey featureKey(feature);
    dbReference<DbAdministrative> area;
    if (!m_featureMap.Lookup(featureKey, area)) {
        OfficialCodeHierarchyFI hierarchy;
        feature.Get()->GetOfficialCodeHierarchy(hierarchy);
        if (!m_hierarchyMap.Lookup(AdministrativeHierarchyKey(hierarchy), area))
            CreateAdministratives(area, hierarchy);
        // A null result is cached too, so a feature that yielded no area is neither tried nor
        // logged again.
        m_featureMap[featureKey] = area;
    }
    if (area.isNull())
        return;

    ZtString key;
    const WkSmartPtr<AdminUnitRef>& postal = feature.Get()->m_postalDistrict;
    if (!postal.IsNull() && postal.Get()->m_area != 0)
        key = PostalKey(postal.Get()->m_area);

    // Area and postal key together identify a unit, so one area with districts "100" and "200" has
    // two entries. A feature without a district uses the empty key.
    std::pair<oid_t, std::u16string> known(area.getOid(), std::u16string(key.ToUtf16(), key.GetLength()));
    const auto found = m_knownUnits.find(known);
    if (found != m_knownUnits.end()) {
        unit = found->second;
        return;
    }
    dbCursor<DbAdministrative> areas(dbCursorForUpdate);
    DbAdministrative* record = areas.at(area);
    // A false result means the area record was changed and has to be written back.
    if (!record->GetOrCreateSmallestUnit(area, key.ToUtf16(), unit))
        areas.update();
    record = areas.at(area);
    if (record->HasNegativeOfficialCode()) {
        record->m_isAnonymouse = true;
        areas.update();
        // Areas with a negative official code are left out of m_knownUnits on purpose of this
        // branch: each further feature must get here again so that its alternative area is linked
        // and counted.
        AddAlternativeAdministrative(feature, unit);
    } else {
        m_knownUnits.emplace(std::move(known), unit);
    }
}

// Reads a district's name once and caches it by oid. A district without a name is cached as an
// empty key, which gives the same unit as having no district.
const ZtString& AdministrativeHandlerFDNT::PostalKey(int32_t districtOid)
{
    auto found = m_postalKeys.find(districtOid);
    if (found != m_postalKeys.end())
        return found->second;
    ZtString key;
    AreaFeatureProxyFDNT district;
    district.MoveTo(dbReference<DbAreaFeature>(static_cast<oid_t>(districtOid)));
    GDFName code;
    if (district.GetNamePS(code))
        key = code.GetText();
    return m_postalKeys.emplace(districtOid, key).first->second;
}

dbReference<DbAdministrative> AdministrativeHandlerFDNT::AddAlternativeAdministrative(
    const WkSmartPtr<SmallestUnitPathFI>& feature, dbReference<DbSmallestUnit> unit)
{
    if (feature.IsNull() || unit.isNull()) {
        WK_ASSERTION_FAILED();
        return dbReference<DbAdministrative>();
    }
    OfficialCodeHierarchyFI hierarchy;
    feature.Get()->GetOfficialCodeHierarchy(hierarchy);
    dbReference<DbAdministrative> area;
    if (!m_hierarchyMap.Lookup(AdministrativeHierarchyKey(hierarchy), area))
        CreateAdministratives(area, hierarchy);
    // Counts attempts, including those for which no area could be resolved.
    m_alternativeCount++;
    if (area.isNull())
        return area;

    LinkUnitToAlternative(area, unit, true);
    return area;
}

AdministrativePostProcessorFI* AdministrativeHandlerFDNT::CreatePostProcessor()
{
    // The handler keeps no pointer to the new object, so its lifetime is up to the caller.
    return new AdministrativePostProcessorFDNT();
}

void AdministrativeHandlerFDNT::SetSubPostalCodes()
{
}

// Gives each alternative area below the country a cluster of its own, holding that one area. It
// collects from stored records, so areas created afterwards are not covered.
void AdministrativeHandlerFDNT::ClusterAlternativeAdministratives(dbReference<DbAdministrative> country)
{
    GetLogger()->Print(0x10000001, "Clusters alternative Admins...");
    dbArray<dbReference<DbAdministrative>> alternatives;
    {
        dbCursor<DbAdministrative> areas;
        const DbAdministrative record = *areas.at(country);
        record.CollectAlternativeDescendants(alternatives);
    }
    for (const dbReference<DbAdministrative>& alternative : alternatives) {
        ZtString hierarchy;
        {
            dbCursor<DbAdministrative> areas;
            hierarchy = DbTextToZt(areas.at(alternative)->m_officialCodeHierarchy);
        }
        DbAdministrativeCluster cluster;
        cluster.m_containsOrder8 = false;
        cluster.m_containsAlternativeAdministrative = true;
        cluster.m_clusterId = GetClusterId(country, hierarchy, true);
        cluster.m_administratives.append(alternative);
        // The cluster is inserted first because the area needs its reference; after the update
        // each points to the other.
        const dbReference<DbAdministrativeCluster> made = insert(cluster);
        dbCursor<DbAdministrative> areas(dbCursorForUpdate);
        areas.at(alternative)->m_administrativeCluster = made;
        areas.update();
    }
    GetLogger()->Print(0x10000001, "...alternative Admins clustering done");
}
