/*
 * Turns the selected point features into stored POIs. ImportPOIs sends class 8000 to the freeway
 * intersection path and hands the other accepted features to ImportPOI, which works in a fixed
 * order: relationships, location, names, categories, types, storage. The location comes before the
 * names because it yields the country and the units on which the name language depends. Parent
 * POIs are collected in two member lists during the run and passed on at its end. The later
 * methods read intersection attributes, exit numbers, names and road classes through proxies of
 * their own.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDTA/POIFDTA/POIHandlerFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionFreeway.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionPetrolStation.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdgeMap.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbDatasetSectionID.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbComplexFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbPointFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationship.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AreaFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/ComplexFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/LineFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/PointFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/RelationshipProxyFDTA.h"
#include "Projects/QVXCreator/Import/GeocodingFI/NameWriterFI.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/POIFDTA/POITypeResolverManagerFDTA.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsFI.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsManagerFI.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/NameCaseNormalization.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

const uint32_t kInfoCode = 0x10000400;
const uint32_t kErrorCode = 0x10000001;
const uint32_t kVerifyCode = 0x10000080;

// Empty text becomes a null pointer. The result is a bare pointer, so the text passed in has to
// outlive its use; ImportPOI keeps its texts in local variables until the POI is inserted.
const char16_t* TextOrNull(const ZtString& text)
{
    return text.IsEmpty() ? nullptr : text.ToUtf16();
}

// A null list gives an empty vector, so the category search in ImportPOI can test every source
// with empty() alone.
std::vector<int32_t> Values(const WkArrayExtL<OptionalInt>* list)
{
    std::vector<int32_t> values;
    if (list != nullptr)
        for (int32_t i = 0; i < list->GetSize(); i++)
            values.push_back((*list)[i].m_value);
    return values;
}

} // namespace

void POIHandlerFDTA::ImportPOIs()
{
    GetLogger()->Print(kInfoCode, "... importing GDF");
    ClearUnitPOIs();
    // Becomes true as soon as one section ID lies in 0 to 999999. A negative ID turns into a large
    // unsigned number and does not count, and an empty table leaves the flag false.
    bool datasetSections = false;
    {
        // The select call already places the cursor on the first row, hence the loop reads before
        // it moves on. The block closes the cursor before the point features are selected.
        dbCursor<DbDatasetSectionID> sections;
        if (sections.select() > 0) {
            do
                datasetSections = datasetSections || uint32_t(sections->m_sectionID) <= 999999u;
            while (sections.next() != nullptr);
        }
    }
    const std::vector<dbReference<DbPointFeature>> selected = SelectPointFeatures(true);
    const POITypeResolverManagerFDTA resolvers;
    PointFeatureProxyFDTA points;
    // Both lists are members and would otherwise still hold the parents of an earlier run.
    m_parentPOIs.clear();
    m_parentPointFeatures.clear();
    for (const dbReference<DbPointFeature>& reference : selected) {
        const DbPointFeature* record = points.MoveTo(reference);
        if (record == nullptr)
            continue;
        const int32_t featureClass = record->m_featureClassCode;
        // Intersections are built from the reference alone and never reach the type resolvers.
        if (featureClass == 8000) {
            CreateFreewayIntersectionPOIs(reference);
            continue;
        }
        // AcceptsFeature fills this flag; ImportPOI uses it only to decide whether the point
        // enters the multinet count.
        bool multinet = false;
        if (resolvers.HasResolver(featureClass) && resolvers.AcceptsFeature(points, datasetSections, multinet))
            ImportPOI(points, resolvers, multinet);
    }
    FinishImport(m_parentPOIs, m_parentPointFeatures, false, -1);
}

// Stores one POI per real type of the point the proxy stands on. All of them are made from the
// same DbPOI object, in which only the type and what SetZoomGrades derives change from one to the
// next; the location, names and address are settled before the storing loop.
void POIHandlerFDTA::ImportPOI(
    PointFeatureProxyFDTA& points, const POITypeResolverManagerFDTA& resolvers, bool multinet)
{
    // The record is copied, so the fields read throughout this long method do not depend on where
    // a cursor stands later.
    const DbPointFeature point = *points.m_cursor.get();
    const dbReference<DbPointFeature> pointRef = points.m_cursor.currentId();
    DbPOI poi(0, point.m_exportZone);
    poi.m_position = PointOf(point.m_rect);
    poi.m_combinedPointFeatureId = point.m_combinedPointFeatureId;
    UnitList units;
    std::vector<dbReference<DbPOI>> virtualPOIs;
    std::vector<dbReference<DbRelationship>> roadElements;
    // Set once a parent has supplied the location; the point's own roads and references are then
    // not tried.
    bool located = false;
    bool parent = false;
    ZtString cityName;

    points.Load();
    // A place name given on the point itself wins over the name of the area or complex it is
    // related to.
    const ZtString placeName = points.GetText9D().Trimmed();
    dbCursor<DbRelationship> relationships;
    for (const DbRelationshipUsage& usage : point.m_usedInRelationship) {
        const uint16_t code = usage.m_relationshipCode;
        // The part list gets its own variable because the relationships cursor is moved on to the
        // parent's roads further down.
        const dbArray<DbFeaturePart> parts = relationships.at(usage.m_relationship)->m_partList;
        if (code == 1006 || code == 1016) {
            if (parts.size() != 2 || (parts[0].m_featureCategory != 3 && parts[0].m_featureCategory != 4)
                || parts[1].m_featureCategory != 1)
                WK_ASSERTION_FAILED();
            if (!placeName.IsEmpty()) {
                cityName = placeName;
            } else if (!parts.empty() && parts[0].m_featureCategory == 3) {
                // Only the first official name is taken. If several such relationships name a
                // place, the last one with a name wins, and one without names leaves the earlier
                // result in place.
                AreaFeatureProxyFDTA areas;
                areas.MoveTo(parts[0].m_area);
                const WkArrayExtL<GDFName>* names = areas.GetOfficialNames();
                if (names != nullptr && names->GetSize() > 0)
                    cityName = (*names)[0].GetText();
            } else if (!parts.empty() && parts[0].m_featureCategory == 4) {
                ComplexFeatureProxyFDTA complexes;
                complexes.MoveTo(parts[0].m_complex);
                const WkArrayExtL<GDFName>* names = complexes.GetOfficialNames();
                if (names != nullptr && names->GetSize() > 0)
                    cityName = (*names)[0].GetText();
            }
        } else if (code == 1022) {
            // Roads are only noted here, since a later relationship may still bring in the
            // parent's location, which has priority.
            roadElements.push_back(usage.m_relationship);
        } else if (code == 1026) {
            if (parts.size() != 2 || parts[1].m_featureCategory != 1)
                WK_ASSERTION_FAILED();
            if (parts.empty())
                continue;
            // In this relationship the child is the first part and the parent the last. If this
            // point is the parent, its POIs are listed for FinishImport.
            if (parts[parts.size() - 1].m_point == pointRef)
                parent = true;
            RelationshipProxyFDTA relationship;
            relationship.MoveTo(usage.m_relationship);
            const OptionalInt* takesParentLocation = relationship.GetValue9N();
            // The child takes over its parent's location only if the attribute is present with
            // value 1; otherwise it is located by its own data after the loop.
            if (parts[0].m_point == pointRef && takesParentLocation->m_present && takesParentLocation->m_value == 1) {
                PointFeatureProxyFDTA parentProxy;
                const DbPointFeature* parentRecord = parentProxy.MoveTo(parts[parts.size() - 1].m_point);
                bool parentRoad = false;
                if (parentRecord != nullptr) {
                    const dbArray<DbRelationshipUsage> parentUsages = parentRecord->m_usedInRelationship;
                    // Each road relationship of the parent is applied to the same POI in turn. The
                    // parent's line references are tried only if it has no road relationship at
                    // all.
                    for (const DbRelationshipUsage& parentUsage : parentUsages) {
                        if (parentUsage.m_relationshipCode != 1022)
                            continue;
                        const DbRelationship road = *relationships.at(parentUsage.m_relationship);
                        LocateByLineFeature(road, poi, cityName, units);
                        located = parentRoad = true;
                    }
                    if (!parentRoad && LocateByReference(parentProxy, poi, cityName, units))
                        located = true;
                }
            }
        } else if (code == 9001 && !parts.empty()) {
            // The category of the last part decides how virtual POIs are made: from an area, from
            // a complex feature, or from city centres. In the last case part 0 is left out, so a
            // list of three parts yields two centres to try.
            const DbFeaturePart& last = parts[parts.size() - 1];
            if (last.m_featureCategory == 3)
                CreateVirtualPOIsOfArea(last.m_area, 1001, units, virtualPOIs);
            else if (last.m_featureCategory == 4)
                CreateVirtualPOIsOfComplex(last.m_complex, 1001, units, virtualPOIs);
            else if (last.m_featureCategory == 1 && parts.size() > 1)
                for (size_t i = 1; i < parts.size(); i++)
                    VirtualPOIAtCityCentre(parts[i].m_point, point.m_combinedPointFeatureId, virtualPOIs);
        }
    }
    // Of several own roads the last one noted is used. Without a road the line references are
    // tried, and if these fail too the POI is still stored, with the city name standing in for the
    // administratives.
    if (!located) {
        if (!roadElements.empty()) {
            const DbRelationship road = *relationships.at(roadElements.back());
            LocateByLineFeature(road, poi, cityName, units);
        } else {
            LocateByReference(points, poi, cityName, units);
        }
    }

    // Needs the units found by the location step, so it cannot move above it.
    const uint8_t preferred = PreferredLanguageOfUnits(units);
    WkArrayExtL<GDFName> official;
    if (const WkArrayExtL<GDFName>* names = points.GetOfficialNames())
        official = *names;
    // An unnamed point gets one empty name, which also gives the type query one name entry instead
    // of none.
    if (official.GetSize() == 0 && points.IsUnnamed())
        official.Add(GDFName(ZtString()));
    WriteNames(official, poi.m_officialNames, poi.m_countryCode, preferred);
    if (const WkArrayExtL<GDFName>* alternate = points.GetAlternateNames())
        WriteNames(*alternate, poi.m_alternateNames, poi.m_countryCode, preferred);

    ZtString street;
    if (const WkArrayExtL<GDFName>* streets = points.GetNames6T()) {
        // A single street name is used whatever its language. Among several, the first in the
        // country's language is taken, and if none matches the street stays empty.
        const GDFName* chosen = nullptr;
        if (streets->GetSize() == 1) {
            chosen = &(*streets)[0];
        } else if (streets->GetSize() > 1 && GetNameWriter() != nullptr) {
            RegionalSettingsFI* settings = RegionalSettingsManagerFI::GetInstance()->GetSettings(poi.m_countryCode);
            const int32_t countryLanguage = settings != nullptr ? settings->GetLanguageCode() : -1;
            for (int32_t i = 0; i < streets->GetSize() && chosen == nullptr; i++) {
                uint8_t flag = 0;
                if (GetNameWriter()->GetLanguageId((*streets)[i].GetLanguageCode(), flag) == countryLanguage)
                    chosen = &(*streets)[i];
            }
        }
        if (chosen != nullptr) {
            street = chosen->GetText();
            if (IsNavteqFormat() && GetNameWriter() != nullptr) {
                uint8_t flag = 0;
                NormalizeNameCase(street, GetNameWriter()->GetLanguageId(chosen->GetLanguageCode(), flag));
            }
        }
    }
    poi.m_streetName = TextOrNull(street);
    const ZtString houseNumber = points.GetText9H();
    poi.m_houseNumber = TextOrNull(houseNumber);
    GDFName postal;
    ZtString postalCode;
    if (points.GetNamePS(postal) && postal.IsValid())
        postalCode = postal.GetText();
    poi.m_postalCode = TextOrNull(postalCode);
    poi.m_nationalImportance = points.IsFlagIM();
    const ZtString telephone = points.GetTextTL();
    poi.m_telephone = TextOrNull(telephone);
    poi.m_is24HourService = points.IsFlag7H();

    // The sources are tried in order and the first that yields a code ends the search; they are
    // never combined. With 9F holding 1 and 3, for example, the later attributes are not looked
    // at.
    std::vector<int32_t> categories = Values(points.GetList9F());
    if (categories.empty())
        categories = Values(points.GetList8U());
    if (categories.empty() && points.GetValue5P().m_present)
        categories = { points.GetValue5P().m_value };
    if (categories.empty() && points.GetValue6H()->m_present)
        categories = { points.GetValue6H()->m_value };
    if (categories.empty())
        categories = Values(points.GetList6F());
    const int32_t featureClass = point.m_featureClassCode;
    POITypeQuery query;
    for (int32_t i = 0; i < official.GetSize(); i++)
        query.names.push_back(official[i].GetText());
    if (const WkArrayExtL<ZtString>* brands = points.GetTextsBN())
        for (int32_t i = 0; i < brands->GetSize(); i++)
            query.brandNames.push_back((*brands)[i]);
    for (int32_t code : categories) {
        OptionalInt value;
        value.Set(code);
        query.subCategories.push_back(value);
    }
    query.countryCode = poi.m_countryCode;
    query.supplier = 1;
    // The flag is read from a different attribute depending on the class, and for classes other
    // than these three it is false.
    query.classFlag = (featureClass == 7313 || featureClass == 7369) ? points.IsFlag9P()
        : featureClass == 7395                                       ? points.IsFlag8Q()
                                                                     : false;
    // Resolve receives only the address of this counter, so the variable has to live until the
    // call is done.
    int32_t brandCount = 0;
    query.recognisedBrandCount = &brandCount;
    const POITypeList types = resolvers.Resolve(featureClass, query);
    size_t realCount = types.size();
    // Class 7311 gets one real POI per recognised brand but at least one: 5 types with 2 brands
    // give 2 real POIs, with no brand 1. PetrolStation later receives the full type list.
    if (featureClass == 7311)
        realCount = brandCount > 0 ? size_t(brandCount) : 1;
    // The cap keeps types[i] within the list. If no type was resolved the count drops to 0 and no
    // real POI is stored.
    realCount = std::min(realCount, types.size());
    if (realCount == 0) {
        WK_ASSERTION_FAILED();
        return;
    }
    std::vector<dbReference<DbPOI>> realPOIs;
    for (size_t i = 0; i < realCount; i++) {
        poi.m_type = static_cast<uint16_t>(types[i]);
        SetZoomGrades(poi);
        // The city name is only a substitute for a missing first administrative; a POI that has
        // one keeps the field as it is.
        if (poi.m_administratives.empty() || poi.m_administratives[0].isNull())
            poi.m_cityName = TextOrNull(cityName);
        const dbReference<DbPOI> stored = insert(poi);
        realPOIs.push_back(stored);
        GetStatistics().Add(poi);
        if (multinet)
            CountMultinetPointFeature(!poi.m_edge.isNull());
        // Needs the reference of the stored POI and therefore has to follow the insertion.
        CompleteVirtualPOIs(virtualPOIs, poi, stored);
        RegisterPOIInUnits(stored, units);
        // The two lists grow in step, so equal indexes belong together; a parent with three types
        // adds its point reference three times.
        if (parent) {
            m_parentPOIs.push_back(stored);
            m_parentPointFeatures.push_back(pointRef);
        }
    }
    if (featureClass == 7311)
        PetrolStation(realPOIs, types, categories, units);
}

// Locates a POI through the line features its point refers to. The references are tried in order
// and the first that leads to exactly one line is used; the POI and the units are changed only
// then. False means that no reference could be resolved.
bool POIHandlerFDTA::LocateByReference(
    PointFeatureProxyFDTA& points, DbPOI& poi, const ZtString& cityName, UnitList& units)
{
    points.Load();
    for (int32_t i = 0; i < points.m_composites2J.GetSize(); i++) {
        const CompositeValueTripleFDTA& reference = points.m_composites2J[i];
        if (!reference.m_has2J || !reference.m_has2K || !reference.m_has2L)
            WK_ASSERTION_FAILED();
        int32_t datasetSection = 0;
        {
            dbQuery query;
            query = "m_datasetID=", reference.m_value2J, "and m_sectionID=", reference.m_value2K;
            dbCursor<DbDatasetSectionID> sections;
            // A pair of dataset and section that does not match exactly one row cannot give a key,
            // so the next reference is tried.
            if (sections.select(query) != 1)
                continue;
            datasetSection = sections->m_datasetSectionID;
        }
        const uint64_t combined = (uint64_t(uint32_t(datasetSection)) << 32) | uint32_t(reference.m_value2L);
        dbQuery query;
        query = "m_combinedLineFeatureId=", static_cast<int64_t>(combined);
        dbCursor<DbLineFeature> lines;
        const int count = lines.select(query);
        if (count > 1)
            WK_ASSERTION_FAILED();
        if (count != 1)
            continue;
        const dbReference<DbLineFeature> line = lines.currentId();
        // Only a pointer is kept, so the lines cursor must not move before the country lookup
        // below has read it.
        const char16_t* iso = lines->m_isoCountryCode;
        // The caller passes the same list to other steps as well; clearing it leaves only the
        // units of this line.
        units.clear();
        SetPreferredAdministrativeName(cityName);
        AdministrativeList areas;
        AdministrativesOfLineFeature(int32_t(line.getOid()), areas, units);
        poi.m_administratives = areas;
        dbReference<DbRoutingEdge> edge;
        // Success does not depend on this lookup: the administratives and the country are set and
        // true is returned in any case.
        DbRoutingEdgeMap::Lookup(int32_t(line.getOid()), edge);
        poi.m_edge = edge;
        poi.m_countryCode = DbCountryCode::GetIdByISO3Code(iso != nullptr ? iso : u"");
        return true;
    }
    return false;
}

// Creates a virtual POI at a city centre, with the administratives of the nearest routing edge. It
// is stored with only its position, administratives and virtual mark; ImportPOI completes it once
// the real POI exists. Without an edge or an administrative a log entry is written and nothing is
// stored.
void POIHandlerFDTA::VirtualPOIAtCityCentre(
    dbReference<DbPointFeature> centre, uint64_t combinedId, std::vector<dbReference<DbPOI>>& virtualPOIs)
{
    DbCoord position;
    {
        dbCursor<DbPointFeature> points;
        const int32_t* rect = points.at(centre)->m_rect.boundary;
        position = DbCoord { rect[dbRectangle::minX], rect[dbRectangle::maxY] };
    }
    // The search radius of 1000 metres is converted at the latitude of the centre and capped
    // below, as FindNearest takes a signed number.
    const uint32_t radius = MercatorPosition::MetresToUnits(position.m_y, 1000);
    uint32_t distance = 0;
    int32_t guidanceEdge = 0;
    DbCoord foot;
    const dbReference<DbRoutingEdge> edge = DbRoutingEdge::FindNearest(
        position.m_x, position.m_y, int32_t(std::min<uint32_t>(radius, 0x7FFFFFFF)), distance, guidanceEdge, foot, -1);
    if (edge.isNull()) {
        GetLogger()->Print(kVerifyCode,
            "virtual POI handling: no routing edge found for city center (%ld, %ld) in DbPointFeature LF %llu",
            long(position.m_x), long(position.m_y), static_cast<unsigned long long>(combinedId));
        return;
    }
    AdministrativeList areas;
    UnitList units;
    const uint8_t country = CollectAdministratives(edge, areas, units);
    if (areas.empty()) {
        GetLogger()->PrintW(kVerifyCode, u"virtual POI handling, no administrative found for routing edge: OID = %ld",
            long(edge.getOid()));
        return;
    }
    // Sorting comes before the comparison, so the lists stored by this method share one order.
    SortAdministratives(areas, country);
    // Two centres with the same administratives thus give one virtual POI for this point, not two.
    if (HasPOIWithAdministratives(areas, virtualPOIs))
        return;
    DbPOI poi;
    poi.m_virtual = true;
    poi.m_administratives = areas;
    poi.m_position = position;
    const dbReference<DbPOI> stored = insert(poi);
    virtualPOIs.push_back(stored);
    RegisterPOIInUnits(stored, units);
}

// Attaches the fuel kinds to every real POI of a station. Each category code sets a flag and one
// bit, and the mask becomes the extension's ID, so equal combinations get equal IDs: codes 2 and 3
// give 3, codes 1 and 4 give 12. A repeated code changes nothing, and without codes the ID is 0.
void POIHandlerFDTA::PetrolStation(const std::vector<dbReference<DbPOI>>& realPOIs, const POITypeList& types,
    const std::vector<int32_t>& categories, const UnitList& units)
{
    DbPOIExtensionPetrolStation extension;
    int32_t mask = 0;
    for (int32_t code : categories) {
        switch (code) {
        case 1:
            extension.m_lpg = true;
            mask |= 4;
            break;
        case 2:
            extension.m_diesel = true;
            mask |= 2;
            break;
        case 3:
            extension.m_petrol = true;
            mask |= 1;
            break;
        case 4:
            extension.m_cng = true;
            mask |= 8;
            break;
        // An unknown code adds no bit; the remaining codes are still evaluated.
        default:
            GetLogger()->PrintW(kErrorCode, u"TeleAtlas GDF Error: unknown fuel type: (%d)", code);
            WK_ASSERTION_FAILED();
            break;
        }
    }
    extension.m_id = mask;
    for (const dbReference<DbPOI>& real : realPOIs) {
        // The number of real POIs is passed along because the leading types of the list already
        // have a POI of their own.
        StoreVirtualTypes(real, types, realPOIs.size(), units);
        AttachFuelExtension(real, extension);
    }
}

bool POIHandlerFDTA::IsFreewayIntersection(dbReference<DbComplexFeature> intersection)
{
    ComplexFeatureProxyFDTA proxy;
    // The attribute is read only after a successful move, so an intersection that cannot be found
    // counts as no freeway intersection.
    return proxy.MoveTo(intersection) != nullptr && proxy.IsFlaggedClass4145();
}

uint16_t POIHandlerFDTA::GetFreewayIntersectionType(dbReference<DbComplexFeature> intersection, bool& ok)
{
    ComplexFeatureProxyFDTA proxy;
    proxy.MoveTo(intersection);
    const OptionalInt& kind = proxy.GetValue4F();
    // Only kinds 1 and 2 have a type, 281 and 282; for a missing or other kind ok is false and the
    // returned 0 must not be used as a type.
    ok = kind.m_present && (kind.m_value == 1 || kind.m_value == 2);
    return ok ? (kind.m_value == 1 ? 281 : 282) : 0;
}

// Collects the exit numbers from the names of the line's 2128 relationships. The texts go into the
// caller's deque, whose elements keep their addresses when it grows at either end.
void POIHandlerFDTA::AddExitNumbers(
    DbPOIExtensionFreeway& extension, dbReference<DbLineFeature> line, std::deque<std::u16string>& texts)
{
    dbArray<DbRelationshipUsage> usages;
    {
        dbCursor<DbLineFeature> lines;
        // The usages are copied out so that the line cursor can be closed before the relationships
        // are visited.
        usages = lines.at(line)->m_usedInRelationship;
    }
    RelationshipProxyFDTA relationship;
    for (const DbRelationshipUsage& usage : usages) {
        if (usage.m_relationshipCode != 2128)
            continue;
        relationship.MoveTo(usage.m_relationship);
        const WkArrayExtL<GDFName>* names = relationship.GetOfficialNames();
        if (names == nullptr)
            continue;
        for (int32_t i = 0; i < names->GetSize(); i++)
            AddExitNumber((*names)[i].GetText(), extension, texts);
    }
}

// The names come from the complex feature alone. The POI's country code must already be set, as it
// is passed on with them, and no preferred language is given here, unlike in ImportPOI.
void POIHandlerFDTA::SetFreewayIntersectionNames(
    DbPOI& poi, dbReference<DbPointFeature> /*point*/, dbReference<DbComplexFeature> intersection)
{
    ComplexFeatureProxyFDTA proxy;
    proxy.MoveTo(intersection);
    if (const WkArrayExtL<GDFName>* official = proxy.GetOfficialNames())
        WriteNames(*official, poi.m_officialNames, poi.m_countryCode, 0);
    if (const WkArrayExtL<GDFName>* alternate = proxy.GetAlternateNames())
        WriteNames(*alternate, poi.m_alternateNames, poi.m_countryCode, 0);
}

bool POIHandlerFDTA::GetMotorwayRoadClass(dbReference<DbLineFeature> line, int32_t& roadClass)
{
    LineFeatureProxyFDTA proxy;
    proxy.MoveTo(line);
    // The road class is filled in whatever the result, so it is also set when the line is no
    // motorway.
    roadClass = proxy.GetRoadClass();
    return proxy.IsMotorway();
}
