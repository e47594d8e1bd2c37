/*
 * Imports points of interest from the GDF point features into the cluster database. ImportPOIs
 * walks the selected features and sends class 8000 to the freeway intersection path and classes
 * with a type resolver to ImportPOI. There the relationships are evaluated first, because they
 * supply the location, units and country on which names, categories and types depend; then one
 * record is inserted per resolved type. Parent points are gathered in two parallel member lists
 * that FinishImport receives at the end. The remaining methods answer questions about
 * intersections, their names, exits and road classes.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDNT/POIFDNT/POIHandlerFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbCountry.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionFreeway.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionGeneric.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionPetrolStation.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbGDFConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbAreaFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbComplexFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbPointFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationship.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/AreaFeatureProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/AreaNameProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/LineFeatureProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/PointFeatureProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/RelationshipProxyFDNT.h"
#include "Projects/QVXCreator/Import/GeocodingFI/NameWriterFI.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/POIFDNT/POITypeResolverManagerFDNT.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/NameCaseNormalization.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

const uint32_t kInfoCode = 0x10000400;
const uint32_t kErrorCode = 0x10000001;

// The pointer is taken from the text passed in, so callers keep that text in a named local and not
// in a temporary. An empty text becomes null.
const char16_t* TextOrNull(const ZtString& text)
{
    return text.IsEmpty() ? nullptr : text.ToUtf16();
}

std::vector<ZtString> Texts(const WkArrayExtL<GDFName>* names)
{
    std::vector<ZtString> texts;
    if (names != nullptr)
        for (int32_t i = 0; i < names->GetSize(); i++)
            texts.push_back((*names)[i].GetText());
    return texts;
}

// The category codes of the point feature for the resolver, by the first rule that applies.
std::vector<int32_t> CategoryCodes(PointFeatureProxyFDNT& point, int32_t supplier, uint8_t countryCode)
{
    // The sources are alternatives and are not combined: a list with 7 and 9 gives those two codes
    // even if a single value is also present. An empty list counts as absent and the search goes
    // on.
    std::vector<int32_t> codes;
    const WkArrayExtL<OptionalInt>* list = point.GetListDollarO();
    if (list != nullptr && list->GetSize() > 0) {
        for (int32_t i = 0; i < list->GetSize(); i++)
            codes.push_back((*list)[i].m_value);
        return codes;
    }
    const OptionalInt* single = point.GetValue64();
    if (single->m_present)
        return { single->m_value };
    // The same attribute may be present for another supplier, but it counts as a category only for
    // this one; the next rule works likewise.
    if (supplier == 4 && point.GetValue46()->m_present)
        return { point.GetValue46()->m_value };
    if (supplier == 9 && point.GetValueT()->m_present)
        return { point.GetValueT()->m_value };
    if (point.GetValue45()->m_present)
        return { point.GetValue45()->m_value };
    if (point.GetValueExcl1()->m_present)
        return { point.GetValueExcl1()->m_value };
    // The last resort is a flag that counts only in these four countries. Code 5 is the one that
    // PetrolStation reads as diesel.
    if (point.IsFlagDollar3() && (countryCode == 10 || countryCode == 100 || countryCode == 102 || countryCode == 200))
        return { 5 };
    return codes;
}

} // namespace

void POIHandlerFDNT::ImportPOIs()
{
    GetLogger()->Print(kInfoCode, "... importing GDF");
    ClearUnitPOIs();
    // If there is no configuration record the supplier stays 0, which in CategoryCodes skips the
    // rules for suppliers 4 and 9.
    int32_t supplier = 0;
    {
        dbCursor<DbGDFConfig> configs;
        const int count = configs.select();
        WK_ASSERT(count == 1);
        if (count > 0)
            supplier = configs->m_supplier;
    }
    const std::vector<dbReference<DbPointFeature>> selected = SelectPointFeatures(false);
    const POITypeResolverManagerFDNT resolvers;
    PointFeatureProxyFDNT points;
    // Both lists are cleared together because entry i of one belongs to entry i of the other.
    m_parentPOIs.clear();
    m_parentPointFeatures.clear();
    for (const dbReference<DbPointFeature>& reference : selected) {
        const DbPointFeature* record = points.MoveTo(reference);
        if (record == nullptr)
            continue;
        // Class 8000 is tested before the resolvers, so it takes the intersection path even if a
        // resolver exists for it. Classes that fit neither branch are skipped without a log entry.
        if (record->m_featureClassCode == 8000)
            CreateFreewayIntersectionPOIs(reference);
        else if (resolvers.HasResolver(record->m_featureClassCode))
            ImportPOI(points, resolvers, supplier);
    }
    FinishImport(m_parentPOIs, m_parentPointFeatures, true, 100);
}

// The proxy must stand on a record when this is called, as the cursor is dereferenced at once. If
// no type can be resolved the method returns before inserting a record for the point.
void POIHandlerFDNT::ImportPOI(
    PointFeatureProxyFDNT& points, const POITypeResolverManagerFDNT& resolvers, int32_t supplier)
{
    // A copy, so that the fields read further down do not depend on the proxy's cursor.
    const DbPointFeature point = *points.m_cursor.get();
    const dbReference<DbPointFeature> pointRef = points.m_cursor.currentId();
    DbPOI poi(0, point.m_exportZone);
    poi.m_position = PointOf(point.m_rect);
    poi.m_combinedPointFeatureId = point.m_combinedPointFeatureId;
    UnitList units;
    bool parent = false;

    AreaFeatureProxyFDNT areas;
    // Determined before the relationships are walked because LocateByLineFeature needs it.
    const ZtString cityName = CityName(point, areas);
    std::vector<dbReference<DbPOI>> virtualPOIs;
    RelationshipProxyFDNT relationshipProxy;
    dbCursor<DbRelationship> relationships;
    for (const DbRelationshipUsage& usage : point.m_usedInRelationship) {
        if (usage.m_relationshipCode == 1016) {
            const dbArray<DbFeaturePart> parts = relationships.at(usage.m_relationship)->m_partList;
            // Feature category 3 marks an area part, 2 a line and 1 a point; it decides which
            // reference of the part may be read.
            if (parts.empty() || parts[0].m_featureCategory != 3) {
                WK_ASSERTION_FAILED();
                continue;
            }
            relationshipProxy.MoveTo(usage.m_relationship);
            if (relationshipProxy.IsFlagAmpV())
                CreateVirtualPOIsOfArea(parts[0].m_area, 1011, units, virtualPOIs);
        } else if (usage.m_relationshipCode == 1022) {
            const DbRelationship relationship = *relationships.at(usage.m_relationship);
            LocateByLineFeature(relationship, poi, cityName, units);
            // Has to follow LocateByLineFeature, since it works on the country code and
            // administrative areas of the located record.
            OrderAlternativeAreas(poi);
        } else if (usage.m_relationshipCode == 1026) {
            const DbRelationship* relationship = relationships.at(usage.m_relationship);
            const dbArray<DbFeaturePart>& parts = relationship->m_partList;
            if (parts.size() != 2 || parts[0].m_featureCategory != 1 || parts[1].m_featureCategory != 1)
                WK_ASSERTION_FAILED();
            // The point is a parent when it is the first part of the relationship. The emptiness
            // test is still needed, because a wrong number of parts is only asserted and not
            // skipped.
            if (!parts.empty() && parts[0].m_point == pointRef)
                parent = true;
        }
    }
    // Counts the point as located or not, which is known only once all relationships have been
    // walked.
    CountMultinetPointFeature(!poi.m_edge.isNull());

    points.Load();
    // Units and country code are settled by now, and both influence how the names are written.
    const uint8_t preferred = PreferredLanguageOfUnits(units);
    if (const WkArrayExtL<GDFName>* official = points.GetOfficialNames())
        WriteNames(*official, poi.m_officialNames, poi.m_countryCode, preferred);
    if (const WkArrayExtL<GDFName>* alternate = points.GetAlternateNames())
        WriteNames(*alternate, poi.m_alternateNames, poi.m_countryCode, preferred);

    ZtString street;
    if (const GDFName* name = points.GetName11()) {
        street = name->GetText();
        // Only street names in Navteq format are normalised, and the language of the name is
        // looked up first because the case rules take it as input.
        if (IsNavteqFormat() && GetNameWriter() != nullptr && !street.IsEmpty()) {
            uint8_t flag = 0;
            NormalizeNameCase(street, GetNameWriter()->GetLanguageId(name->GetLanguageCode(), flag));
        }
    }
    poi.m_streetName = TextOrNull(street);
    GDFName postal;
    ZtString postalCode;
    if (points.GetNamePS(postal) && postal.IsValid())
        postalCode = postal.GetText();
    poi.m_postalCode = TextOrNull(postalCode);
    const ZtString houseNumber = points.GetText10();
    poi.m_houseNumber = TextOrNull(houseNumber);
    poi.m_nationalImportance = points.IsFlagIM();
    poi.m_is24HourService = points.IsFlagDollar2();
    const ZtString telephone = points.GetTextTL();
    poi.m_telephone = TextOrNull(telephone);

    const std::vector<int32_t> categories = CategoryCodes(points, supplier, poi.m_countryCode);
    POITypeQuery query;
    query.names = Texts(points.GetOfficialNames());
    if (const WkArrayExtL<ZtString>* brands = points.GetTextsBN())
        for (int32_t i = 0; i < brands->GetSize(); i++)
            query.brandNames.push_back((*brands)[i]);
    query.chainId = *points.GetValuePercentC();
    for (int32_t code : categories) {
        OptionalInt value;
        value.Set(code);
        query.subCategories.push_back(value);
    }
    query.countryCode = poi.m_countryCode;
    query.supplier = supplier;
    POITypeList types = resolvers.Resolve(point.m_featureClassCode, query);
    // A petrol station yields a single record: of three resolved types only the first is inserted
    // here, and PetrolStation passes the full list on for storage as virtual types.
    if (point.m_featureClassCode == 7311 && types.size() > 1)
        types.resize(1);
    if (types.empty()) {
        GetLogger()->PrintW(kInfoCode, u"POI: Resolve POI type failed! (GDF code = %d, combined feature ID = %ld)",
            point.m_featureClassCode, long(point.m_combinedPointFeatureId));
        return;
    }
    // Resolved again because types may have been cut to one entry above.
    const POITypeList allTypes = resolvers.Resolve(point.m_featureClassCode, query);
    dbReference<DbPOI> last;
    // The same poi object is inserted once per type with its type changed, so the records share
    // names, address and location.
    for (int32_t type : types) {
        poi.m_type = static_cast<uint16_t>(type);
        // This class carries its zoom grades as attributes; for other classes SetZoomGrades
        // determines them.
        if (point.m_featureClassCode == 10002) {
            poi.m_maxZoomGrade = points.GetValuePlus()->m_value;
            poi.m_minZoomGrade = points.GetValueMinus()->m_value;
            const ZtByteArray data = points.GetTextE()->ToLatin1();
            if (data.GetSize() > 0) {
                DbPOIExtensionGeneric generic;
                const char* bytes = data.GetConstData();
                // The text is read as pairs of hexadecimal digits: "0AFF" gives the bytes 10 and
                // 255. An odd last character has no partner and is ignored, so "0AF" gives only
                // 10.
                for (int32_t i = 0; i + 1 < data.GetSize(); i += 2) {
                    const char pair[3] = { bytes[i], bytes[i + 1], 0 };
                    generic.m_data.append(static_cast<uint8_t>(std::strtol(pair, nullptr, 16) & 0xFF));
                }
                poi.m_genericExtension = insert(generic);
            }
        } else {
            SetZoomGrades(poi);
        }
        // The city name is stored as text only when no administrative area leads the list. The
        // emptiness test must come first to protect the access to element 0.
        if (poi.m_administratives.empty() || poi.m_administratives[0].isNull())
            poi.m_cityName = TextOrNull(cityName);
        last = insert(poi);
        GetStatistics().Add(poi);
        CompleteVirtualPOIs(virtualPOIs, poi, last);
        RegisterPOIInUnits(last, units);
        // A parent with several types is entered once per record, with the same point reference
        // each time, which keeps the two lists aligned.
        if (parent) {
            m_parentPOIs.push_back(last);
            m_parentPointFeatures.push_back(pointRef);
        }
    }
    // Runs after the loop because the extension is attached to the stored record. With the list
    // cut to one type, last is that record.
    if (point.m_featureClassCode == 7311)
        PetrolStation(last, allTypes, categories, units);
}

// Gathers a candidate name per relationship code and chooses at the end, so the order of
// relationships with different codes does not matter. With "A" from 1006 and "B" from 1016 the
// result is "B"; a 9906 area of kind "PA" takes precedence over both. Within one code the last
// name found wins, and the result is empty if there is none.
ZtString POIHandlerFDNT::CityName(const DbPointFeature& point, AreaFeatureProxyFDNT& areas)
{
    ZtString name1006, name1016, name9906;
    bool found9906 = false;
    dbCursor<DbRelationship> relationships;
    for (const DbRelationshipUsage& usage : point.m_usedInRelationship) {
        const uint16_t code = usage.m_relationshipCode;
        if (code != 1006 && code != 1016 && code != 9906)
            continue;
        const dbArray<DbFeaturePart> parts = relationships.at(usage.m_relationship)->m_partList;
        if (parts.size() != 2 || parts[0].m_featureCategory != 3) {
            WK_ASSERTION_FAILED();
            continue;
        }
        if (areas.MoveTo(parts[0].m_area) == nullptr)
            continue;
        const WkArrayExtL<GDFName>* names = areas.GetOfficialNames();
        if (names == nullptr || names->GetSize() == 0)
            continue;
        const ZtString text = (*names)[0].GetText();
        // An empty name is passed over so that it cannot replace one found earlier.
        if (text.IsEmpty())
            continue;
        if (code == 9906) {
            ZtString kind;
            if (areas.GetTextZ(kind) && kind == "PA") {
                name9906 = text;
                found9906 = true;
            }
        } else if (code == 1016) {
            name1016 = text;
        } else {
            name1006 = text;
        }
    }
    if (found9906)
        return name9906;
    return name1016.IsEmpty() ? name1006 : name1016;
}

// Changes only the order of the administrative areas. Nothing happens without a country code, with
// fewer than two areas, or in a country whose record does not have m_builtUpAreCities set.
void POIHandlerFDNT::OrderAlternativeAreas(DbPOI& poi)
{
    if (poi.m_countryCode == 0 || poi.m_administratives.size() < 2)
        return;
    dbQuery query;
    query = "m_countryCode=", int32_t(poi.m_countryCode);
    dbCursor<DbCountry> countries;
    const int count = countries.select(query);
    WK_ASSERT(count >= 1);
    if (count == 0 || !countries->m_builtUpAreCities)
        return;
    // An alternative area X comes before an area Y with an order-8 parent when X's units lie in more
    // than one area with an order-8 parent, Y among them.
    std::vector<dbReference<DbAdministrative>> areas;
    for (const dbReference<DbAdministrative>& area : poi.m_administratives)
        areas.push_back(area);
    dbCursor<DbAdministrative> records;
    dbCursor<DbSmallestUnit> units;
    auto before = [&](dbReference<DbAdministrative> x, dbReference<DbAdministrative> y) {
        const DbAdministrative* xr = records.at(x);
        if (!xr->IsAlternativeAdministrative())
            return false;
        // Copied before the cursor moves on to y, because xr comes from that same cursor.
        const dbArray<dbReference<DbSmallestUnit>> xUnits = xr->m_smallestUnits;
        if (!records.at(y)->HasOrder8Parent())
            return false;
        // A set counts each area once. If X's units lie in A, A and B, all with order-8 parents,
        // it holds two areas and X goes before A and B; if all lie in A it holds one and X does
        // not move ahead.
        std::set<oid_t> withOrder8Parent;
        for (const dbReference<DbSmallestUnit>& unit : xUnits) {
            const dbReference<DbAdministrative> area = units.at(unit)->m_administrative;
            if (!area.isNull() && records.at(area)->HasOrder8Parent())
                withOrder8Parent.insert(area.getOid());
        }
        return withOrder8Parent.size() > 1 && withOrder8Parent.count(y.getOid()) != 0;
    };
    // The stable sort keeps the existing order of areas that the rule does not separate.
    std::stable_sort(areas.begin(), areas.end(), before);
    poi.m_administratives.clear();
    for (const dbReference<DbAdministrative>& area : areas)
        poi.m_administratives.append(area);
}

// Petrol is assumed for each station, and code 5 adds diesel. With no categories the extension is
// petrol only with identifier 1; with code 5 the identifier is 3. Another code is logged and
// asserted, and the extension is still attached if the assertion returns.
void POIHandlerFDNT::PetrolStation(
    dbReference<DbPOI> poi, const POITypeList& types, const std::vector<int32_t>& categories, const UnitList& units)
{
    StoreVirtualTypes(poi, types, 1, units);
    DbPOIExtensionPetrolStation extension;
    extension.m_petrol = true;
    for (int32_t code : categories) {
        if (code == 5) {
            extension.m_diesel = true;
        } else {
            GetLogger()->PrintW(kErrorCode, u"Navteq GDF Error: unknown fuel type: (%d)", code);
            WK_ASSERTION_FAILED();
        }
    }
    extension.m_id = extension.m_diesel ? 3 : 1;
    AttachFuelExtension(poi, extension);
}

bool POIHandlerFDNT::IsFreewayIntersection(dbReference<DbComplexFeature> intersection)
{
    AreaNameProxyFDNT proxy;
    // The flag is read only after the proxy has moved successfully, as it describes the record the
    // proxy stands on.
    return proxy.MoveTo(intersection) != nullptr && proxy.IsFlaggedClass4145();
}

// Only line parts count. The result is 281 as soon as a part that is no motorway follows a
// motorway part, and 282 when there is at least one line part and all are motorways. Otherwise it
// is 0 with ok false, so callers must look at ok first.
uint16_t POIHandlerFDNT::GetFreewayIntersectionType(dbReference<DbComplexFeature> intersection, bool& ok)
{
    ok = false;
    dbArray<DbFeaturePart> parts;
    {
        dbCursor<DbComplexFeature> complexes;
        parts = complexes.at(intersection)->m_partList;
    }
    bool motorwaySeen = false;
    bool allMotorway = true;
    dbCursor<DbLineFeature> lines;
    for (const DbFeaturePart& part : parts) {
        if (part.m_featureCategory != 2)
            continue;
        const DbGeneralAttributes& attributes = lines.at(part.m_line)->m_generalAttributes;
        // A line with traffic flow 4 ends the search at once, whatever the parts before it were.
        if (attributes.m_passengerCarFlow.m_directionOfTrafficFlow == 4)
            return 0;
        if (attributes.m_formOfWay == 1) {
            motorwaySeen = true;
        } else {
            allMotorway = false;
            if (motorwaySeen) {
                ok = true;
                return 281;
            }
        }
    }
    if (motorwaySeen && allMotorway) {
        ok = true;
        return 282;
    }
    return 0;
}

// A line without an additional name adds nothing; that name is the source of the exit number.
void POIHandlerFDNT::AddExitNumbers(
    DbPOIExtensionFreeway& extension, dbReference<DbLineFeature> line, std::deque<std::u16string>& texts)
{
    LineFeatureProxyFDNT proxy;
    proxy.MoveTo(line);
    GDFName exitName;
    if (!proxy.GetAdditionalName(exitName))
        return;
    AddExitNumber(exitName.GetText(), extension, texts);
}

// The names come from the point feature, not from the complex one. The country code of poi must be
// set beforehand, and the preferred language is passed as 0 because no units are at hand here.
void POIHandlerFDNT::SetFreewayIntersectionNames(
    DbPOI& poi, dbReference<DbPointFeature> point, dbReference<DbComplexFeature> /*intersection*/)
{
    PointFeatureProxyFDNT proxy;
    proxy.MoveTo(point);
    if (const WkArrayExtL<GDFName>* official = proxy.GetOfficialNames())
        WriteNames(*official, poi.m_officialNames, poi.m_countryCode, 0);
    if (const WkArrayExtL<GDFName>* alternate = proxy.GetAlternateNames())
        WriteNames(*alternate, poi.m_alternateNames, poi.m_countryCode, 0);
}

// The road class is written for other lines too, so the return value alone tells whether the line
// is a motorway.
bool POIHandlerFDNT::GetMotorwayRoadClass(dbReference<DbLineFeature> line, int32_t& roadClass)
{
    LineFeatureProxyFDNT proxy;
    proxy.MoveTo(line);
    roadClass = proxy.GetRoadClass();
    return proxy.IsMotorway();
}
