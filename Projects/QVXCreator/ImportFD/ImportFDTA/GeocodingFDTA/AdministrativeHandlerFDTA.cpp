/*
 * Builds the tree of administrative areas from official code hierarchies, working from the country
 * downwards, and hands out smallest units and alternative-area clusters on top of it. A
 * smallest-unit feature is resolved through two maps, one keyed by feature and one by code
 * hierarchy, and areas are created when both miss. Each new area is inserted first, filled in as a
 * copy in memory, and then written back and registered so that later hierarchies with the same
 * leading levels reuse it. Post-processing first turns left-over city-centre points into areas,
 * then runs the base class's step. Clustering reads the finished tree of one country and links
 * alternative areas and their clusters in both directions.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/AdministrativeHandlerFDTA.h"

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
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AreaFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/ComplexFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/PointFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/SmallestUnitPathFDTA.h"
#include "Projects/QVXCreator/Import/GeocodingFI/NameWriterFI.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/CityCentresFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/PostProcessingFDTA/AdministrativePostProcessorFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/TimeZoneHandlerFDTA.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/RegionalSettingsFDTA.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/RegionalSettingsManagerFDTA.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <functional>
#include <string>

namespace {

const int32_t kOrder8Class = 1119;
// Stands for an absent order. It is greater than 8, so neither order test in ReadAreaNames applies
// and the marks from the feature class stay.
const int32_t kNoOrder = 255;

void CopyNames(const WkArrayExtL<GDFName>* source, WkArrayExtL<GDFName>& target)
{
    // Clearing first means a null source leaves an empty list and not the names of an earlier
    // feature.
    target.RemoveAll();
    if (source != nullptr)
        target = *source;
}

// The names and marks of a positioned area or complex feature proxy of the class.
template<class Proxy>
void ReadFeatureNames(Proxy& proxy, int32_t featureClass, AdministrativeHandlerFDTA::FeatureNames& names)
{
    CopyNames(proxy.GetOfficialNames(), names.first);
    CopyNames(proxy.GetAlternateNames(), names.second);
    names.anonymous = proxy.IsUnnamed();
    names.order8 = featureClass == kOrder8Class;
    // Classes 1110 to 1118 get no city centre. For example, 1112 sets neither mark, while 1119
    // sets both this one and order8.
    names.cityCentreMark = featureClass < 1110 || featureClass > 1118;
    names.language = 0;
}

const RegionalSettingsFDTA* SettingsOf(uint8_t countryId)
{
    return RegionalSettingsManagerFDTA::GetInstance()->GetCountrySettings(countryId);
}

// Climbs from the area to its country level and reads the flag there. A missing country level or
// country record counts as false.
bool BuiltUpAreCities(dbReference<DbAdministrative> area)
{
    const dbReference<DbAdministrative> level = DbAdministrative::GetCountryLevel(area);
    if (level.isNull())
        return false;
    dbCursor<DbAdministrative> areas;
    const dbReference<DbCountry> country = areas.at(level)->m_country;
    dbCursor<DbCountry> countries;
    return !country.isNull() && countries.at(country)->m_builtUpAreCities;
}

} // namespace

AdministrativeHandlerFDTA::~AdministrativeHandlerFDTA() = default;

// Leaves the proxy positioned on the feature, which CreateAdministratives relies on when it passes
// the same proxy on for the time zone and the city centre.
void AdministrativeHandlerFDTA::ReadAreaNames(int32_t areaOid, AreaFeatureProxyFDTA& proxy, FeatureNames& names)
{
    // MoveTo runs while the arguments are evaluated, so the proxy is already on the feature when
    // its names are read.
    ReadFeatureNames(
        proxy, proxy.MoveTo(dbReference<DbAreaFeature>(static_cast<oid_t>(areaOid)))->m_featureClassCode, names);
    // The administrative order also marks order-8 areas, and areas of a higher order have no centre.
    const int32_t order = proxy.m_valuePO.m_present ? proxy.m_valuePO.m_value : kNoOrder;
    // The order refines the marks from the class: 8 adds the order-8 mark, 7 removes the centre
    // mark, and 9 or an absent order changes nothing. An area of class 1119 with order 7 therefore
    // keeps order8 but loses its centre.
    if (order == 8)
        names.order8 = true;
    else if (order < 8)
        names.cityCentreMark = false;
}

// No order value is consulted here, so the class alone decides the marks. The proxy stays
// positioned for the caller, as with areas.
void AdministrativeHandlerFDTA::ReadComplexNames(
    int32_t complexOid, ComplexFeatureProxyFDTA& proxy, FeatureNames& names)
{
    ReadFeatureNames(
        proxy, proxy.MoveTo(dbReference<DbComplexFeature>(static_cast<oid_t>(complexOid)))->m_featureClassCode, names);
}

// Walks the levels from the country down. current is the area of the level just handled and so the
// parent of the next one.
void AdministrativeHandlerFDTA::CreateAdministratives(
    dbReference<DbAdministrative>& admin, const OfficialCodeHierarchyFI& hierarchy)
{
    AdministrativeHierarchyKey key;
    dbReference<DbAdministrative> current;
    for (int32_t level = 0; level < hierarchy.GetLevelCount(); level++) {
        // The result becomes null even if upper levels were found or created. Areas created for
        // those levels stay stored and registered in the map.
        if (hierarchy.GetCode(level).GetText().StartsWith(ZtChar('$'))) {
            admin = dbReference<DbAdministrative>();
            return;
        }
        // The key grows by one level per pass and covers the whole path so far, so it must be
        // extended before the lookup. Equal codes below different parents thus remain different
        // areas.
        key.AddLevel(hierarchy, level);
        dbReference<DbAdministrative> known;
        if (m_hierarchyMap.Lookup(key, known)) {
            current = known;
            continue;
        }

        const bool areaLevel = hierarchy.HasArea(level);
        const bool complexLevel = hierarchy.HasComplex(level);
        // Both proxies are declared outside the branches because the unit of measurement and the
        // city centre are read from them further down.
        AreaFeatureProxyFDTA areaProxy;
        ComplexFeatureProxyFDTA complexProxy;
        FeatureNames names;
        dbReference<DbTimeZone> timeZone;
        if (areaLevel) {
            ReadAreaNames(hierarchy.GetAreaOid(level), areaProxy, names);
            timeZone = TimeZoneHandlerFDTA::CreateForAreaFeature(areaProxy);
        } else if (complexLevel) {
            ReadComplexNames(hierarchy.GetComplexOid(level), complexProxy, names);
            timeZone = TimeZoneHandlerFDTA::CreateForComplexFeature(complexProxy);
        } else {
            // A level without a feature has just the name from the hierarchy: no alternate names,
            // no marks and a null time zone.
            GDFNameEntry entry;
            hierarchy.GetNamedEntry(level, entry);
            names.first.Add(entry.m_name);
        }
        if (names.first.GetSize() == 0)
            WK_ASSERTION_FAILED();
        const ZtString display = names.first.GetSize() > 0 ? names.first[0].GetText() : ZtString();

        dbReference<DbAdministrative> made;
        uint8_t countryId = 0;
        ZtString iso3;
        if (level == 0) {
            if (!areaLevel && !complexLevel)
                WK_ASSERTION_FAILED();
            // On true the country is taken as it stands: the filling, counting and map entry below
            // are skipped, and the next level hangs under it.
            if (GetOrCreateCountry(display, made)) {
                current = made;
                continue;
            }
        } else {
            // The empty record is inserted now because the parent's child list and the centre
            // computation need its reference before its contents are complete.
            made = insert(DbAdministrative());
            // The country comes from the parent, since the new record has no stored parent link
            // yet.
            GetCountryIdentity(current, countryId, iso3);
        }

        const ZtString codeHierarchy = key.ToString();
        // Works on a copy, and the inner scope ends the reading cursor. The whole record is
        // overwritten with this copy at the end, so changes to this area made in between belong in
        // the copy.
        DbAdministrative area;
        {
            dbCursor<DbAdministrative> areas;
            area = *areas.at(made);
        }
        area.m_officialCodeHierarchy = codeHierarchy.ToUtf16();
        area.m_isAnonymouse = names.anonymous;
        area.m_preferredLanguage = names.language;

        if (level == 0) {
            // The ISO code is read from the complex feature alone, and the country id and regional
            // settings are derived from it, so it has to come first. An empty code is reported and
            // the work goes on.
            iso3 = complexLevel ? DbTextToZt(complexProxy.m_cursor->m_isoCountryCode) : ZtString();
            if (iso3.IsEmpty())
                WK_ASSERTION_FAILED();
            WriteAreaNames(names.first, nullptr, 0, iso3, 0, area.m_names);
            // KPH is the preset and stays for a country given by an area feature, because only a
            // complex feature is asked for its unit.
            GDFName unit(ZtString("KPH"));
            if (complexLevel)
                complexProxy.GetUnitOfMeasurement(unit);
            countryId = DbCountryCode::GetIdByISO3Code(iso3);
            FillCountry(made, countryId, SpeedLimitUnit(unit.GetText()), SettingsOf(countryId));
        } else {
            area.m_parent = current;
            const bool named = !areaLevel && !complexLevel;
            WriteAreaNames(names.first, named ? nullptr : &names.second, countryId, iso3,
                DbAdministrative::GetPreferredLanguage(current), area.m_names);
            // The link is kept on both sides: m_parent in the copy and the child list in the
            // parent's record, which needs its own update to be stored.
            dbCursor<DbAdministrative> parents(dbCursorForUpdate);
            parents.at(current)->AddChild(made);
            parents.update();
        }
        if (names.order8)
            area.m_order8 = insert(DbOrder8());

        // Levels known only by name are left out because no proxy is positioned for them.
        // countryId must be set by now, as the settings depend on it.
        if (names.cityCentreMark && (areaLevel || complexLevel)) {
            const RegionalSettingsFDTA* settings = SettingsOf(countryId);
            const CityCentreFDTA centre = areaLevel
                ? CityCentresFDTA::ComputeAreaCityCentre(areaProxy, names.first, settings, made)
                : CityCentresFDTA::ComputeComplexOrder8CityCentre(complexProxy, names.first, settings, made);
            area.m_cityCenter = centre.m_position;
            area.m_cityCenterValid = centre.m_found;
            area.m_cityCenterNameIsMatching = centre.m_found;
            // A country has no parent, so the search starts at the new area itself. Below that it
            // starts at the parent, because the new area's m_parent is still only in the copy.
            const bool builtUpAreCities = BuiltUpAreCities(level == 0 ? made : current);
            if (names.order8 != builtUpAreCities) {
                area.m_population = centre.m_population;
                area.m_isCapitalOfCountry = centre.m_capital;
            }
        }
        area.m_rect = dbRectangle();
        area.m_timeZone = timeZone;

        CountLevel(level);
        LogCreated(key, display, level);
        // Registered under the path up to this level, so another hierarchy that shares these
        // levels finds the area and creates only what lies below.
        m_hierarchyMap[key] = made;
        dbCursor<DbAdministrative> areas(dbCursorForUpdate);
        *areas.at(made) = area;
        areas.update();
        if (names.order8 && !areas.get()->IsOrder8())
            WK_ASSERTION_FAILED();
        current = made;
    }
    // The area of the deepest level, or null for a hierarchy with no levels.
    admin = current;
}

// Tries the feature map first, then the map of full hierarchies, and creates the missing levels
// only when both fail.
dbReference<DbAdministrative> AdministrativeHandlerFDTA::FindArea(const WkSmartPtr<SmallestUnitPathFI>& feature)
{
    const SmallestUnitFeatureKey featureKey(feature);
    dbReference<DbAdministrative> area;
    if (m_featureMap.Lookup(featureKey, area))
        return area;
    OfficialCodeHierarchyFI hierarchy;
    feature.Get()->GetOfficialCodeHierarchy(hierarchy);
    if (!m_hierarchyMap.Lookup(AdministrativeHierarchyKey(hierarchy), area))
        CreateAdministratives(area, hierarchy);
    // A null result is not remembered, so a feature whose hierarchy yields no area goes through
    // the creation again on its next request.
    if (!area.isNull())
        m_featureMap[featureKey] = area;
    return area;
}

void AdministrativeHandlerFDTA::GetSmallestUnit(
    dbReference<DbSmallestUnit>& unit, const WkSmartPtr<SmallestUnitPathFI>& feature)
{
    // Reset at once, so the caller gets a null unit when the feature is null or has no area.
    unit = dbReference<DbSmallestUnit>();
    if (feature.IsNull()) {
        WK_ASSERTION_FAILED();
        return;
    }
    const dbReference<DbAdministrative> area = FindArea(feature);
    if (area.isNull())
        return;
    // The place name exists only in this path type. For another type the cast gives null and the
    // unit is requested with an empty text.
    const SmallestUnitPathFDTA* path = dynamic_cast<const SmallestUnitPathFDTA*>(feature.Get());
    const ZtString text = path != nullptr ? path->m_placeName : ZtString();
    dbCursor<DbAdministrative> areas(dbCursorForUpdate);
    // The area record is written back only when the call returns false; on true the cursor's
    // record is left as stored.
    if (!areas.at(area)->GetOrCreateSmallestUnit(area, text.ToUtf16(), unit))
        areas.update();
}

AdministrativePostProcessorFI* AdministrativeHandlerFDTA::CreatePostProcessor()
{
    // The name writer has to be set before this call. The new object is handed out as a raw
    // pointer and no copy of it is kept here.
    if (m_nameWriter == nullptr)
        WK_ASSERTION_FAILED();
    return new AdministrativePostProcessorFDTA(m_nameWriter);
}

void AdministrativeHandlerFDTA::PostProcess()
{
    dbArray<dbReference<DbPointFeature>> pointsOfAreas;
    dbArray<dbReference<DbAdministrative>> areas;
    dbArray<dbReference<DbPointFeature>> pointsOfOrder8s;
    dbArray<dbReference<DbAdministrative>> order8s;
    // The arrays are parallel pairs: pointsOfAreas[i] belongs to areas[i], and pointsOfOrder8s[i]
    // to order8s[i]. Both loops must finish before the base class's post-processing, so that it
    // also sees the areas made from points.
    CityCentresFDTA::ReportLeftoverCityCentres(pointsOfAreas, areas, pointsOfOrder8s, order8s);
    for (size_t i = 0; i < pointsOfAreas.size(); i++) {
        PointFeatureProxyFDTA point;
        point.MoveTo(pointsOfAreas[i]);
        CloneAdministrativeFromPoint(point, areas[i]);
    }
    for (size_t i = 0; i < pointsOfOrder8s.size(); i++) {
        PointFeatureProxyFDTA point;
        point.MoveTo(pointsOfOrder8s[i]);
        CreateBuiltUpFromPoint(point, order8s[i]);
    }
    AdministrativeHandlerFI::PostProcess();
}

void AdministrativeHandlerFDTA::ClusterAlternativeAdministratives(dbReference<DbAdministrative> country)
{
    GetLogger()->Print(0x10000001, "Clusters alternative Admins...");
    dbArray<dbReference<DbAdministrative>> children;
    ZtString countryHierarchy;
    {
        // The child list and the hierarchy text are copied out so that this cursor is gone before
        // the clustering opens cursors for update on the same table.
        dbCursor<DbAdministrative> areas;
        const DbAdministrative* record = areas.at(country);
        children = record->m_childs;
        countryHierarchy = DbTextToZt(record->m_officialCodeHierarchy);
    }

    // Clusters the alternatives in order: at most ten per cluster (nine in the first) and one export
    // zone per cluster; key(n) names the n-th cluster.
    auto clusterRun = [this, country](const dbArray<dbReference<DbAdministrative>>& alternatives,
                          const std::function<ZtString(int)>& key) {
        dbCursor<DbAdministrative> areas(dbCursorForUpdate);
        dbCursor<DbAlternativeAdministrative> markers;
        // An area without an alternative marker counts as zone 0.
        auto zoneOf = [&](dbReference<DbAdministrative> area) {
            const dbReference<DbAlternativeAdministrative> marker = areas.at(area)->m_alternativeAdministrative;
            return marker.isNull() ? 0u : markers.at(marker)->m_exportZone;
        };
        DbAdministrativeCluster cluster;
        cluster.m_containsOrder8 = false;
        cluster.m_containsAlternativeAdministrative = true;
        cluster.m_clusterId = GetClusterId(country, key(0), true);
        // Inserted while still empty to obtain the reference that members store. The member list
        // gathers in the local copy and is written when the cluster is closed.
        dbReference<DbAdministrativeCluster> open = insert(cluster);
        // Needs a non-empty list; both callers check this before the call.
        uint32_t zone = zoneOf(alternatives[0]);
        int32_t count = 0;
        int32_t number = 0;
        for (const dbReference<DbAdministrative>& alternative : alternatives) {
            count++;
            const uint32_t alternativeZone = zoneOf(alternative);
            // Only neighbours in the list are compared, so the input order decides the number of
            // clusters: zones 1, 1, 2, 1 give three clusters, not two.
            if (count > 9 || alternativeZone != zone) {
                // The finished cluster must be stored before the local copy is reset, or its
                // member list would be lost.
                dbCursor<DbAdministrativeCluster> clusters(dbCursorForUpdate);
                *clusters.at(open) = cluster;
                clusters.update();
                cluster = DbAdministrativeCluster();
                cluster.m_containsOrder8 = false;
                cluster.m_containsAlternativeAdministrative = true;
                cluster.m_clusterId = GetClusterId(country, key(++number), true);
                open = insert(cluster);
                zone = alternativeZone;
                // The current area joins the new cluster without being counted, which gives later
                // clusters room for ten. With 25 areas of one zone, the tenth opens the second
                // cluster and the twentieth the third, giving sizes 9, 10 and 6.
                count = 0;
            }
            cluster.m_administratives.append(alternative);
            areas.at(alternative)->m_administrativeCluster = open;
            areas.update();
        }
        // The loop stores a cluster only when the next one opens, so the last one is written here.
        dbCursor<DbAdministrativeCluster> clusters(dbCursorForUpdate);
        *clusters.at(open) = cluster;
        clusters.update();
    };

    dbArray<dbReference<DbAdministrative>> direct;
    for (const dbReference<DbAdministrative>& child : children) {
        DbAdministrative record;
        ZtString childHierarchy;
        {
            dbCursor<DbAdministrative> areas;
            record = *areas.at(child);
            childHierarchy = DbTextToZt(record.m_officialCodeHierarchy);
        }
        // Alternatives directly below the country are collected and clustered together after the
        // loop. For other children, the alternatives among their descendants are clustered child
        // by child.
        if (record.IsAlternativeAdministrative()) {
            direct.append(child);
            continue;
        }
        dbArray<dbReference<DbAdministrative>> alternatives;
        record.CollectAlternativeDescendants(alternatives);
        if (alternatives.empty())
            continue;
        dbArray<dbReference<DbAdministrative>> sorted;
        SortAlternatives(alternatives, sorted);
        // For a child hierarchy X the keys are X_ALTERNATIVE_#0, X_ALTERNATIVE_#1 and so on.
        clusterRun(sorted, [&childHierarchy](int n) {
            return childHierarchy + ZtString("_ALTERNATIVE_#%1").Argument(static_cast<int32_t>(n));
        });
    }
    if (!direct.empty()) {
        clusterRun(direct, [&countryHierarchy](int n) {
            const ZtString tag = ZtString("_ALTERNATIVE_#%1").Argument(static_cast<int32_t>(n));
            // The first key puts the tag in front: for a country hierarchy X the keys are
            // _ALTERNATIVE_#0X, then X_ALTERNATIVE_#1. Cluster ids are derived from these texts.
            return n == 0 ? tag + countryHierarchy : countryHierarchy + tag;
        });
    }
    GetLogger()->Print(0x10000001, "...alternative Admins clustering done");
}
