// The TeleAtlas administrative handler's units of localities and its sub postal codes.
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/AdministrativeHandlerFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAlternativeAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbExtZip.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFNameEntry.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/LocalityIndex/DbLocality.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/LineFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/PointFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/SmallestUnitPathFDTA.h"
#include "Projects/QVXCreator/Import/GeocodingFI/NameWriterFI.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/RegionalSettingsFDTA.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/RegionalSettingsManagerFDTA.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// An empty text comes back for a path that is not a SmallestUnitPathFDTA, so in GroupByFirstText
// all such paths compare equal and fall into one group.
ZtString PlaceNameOf(const WkSmartPtr<SmallestUnitPathFI>& path)
{
    const SmallestUnitPathFDTA* place = dynamic_cast<const SmallestUnitPathFDTA*>(path.Get());
    return place != nullptr ? place->m_placeName : ZtString();
}

// The null reference covers two cases: a path of another class, and a place without a locality.
// CreateLocalityArea asserts on it and LocalityId turns it into "0".
dbReference<DbLocality> LocalityOf(const WkSmartPtr<SmallestUnitPathFI>& path)
{
    const SmallestUnitPathFDTA* place = dynamic_cast<const SmallestUnitPathFDTA*>(path.Get());
    if (place == nullptr || place->m_locality.IsNull())
        return dbReference<DbLocality>();
    return dbReference<DbLocality>(static_cast<oid_t>(place->m_locality.Get()->m_locality));
}

// Gives the part of a unit key that stands for one locality: its m_nameId in decimal, or "0" for a
// null reference, so that a missing locality still fills its place in the key.
std::string LocalityId(dbReference<DbLocality> locality)
{
    if (locality.isNull())
        return "0";
    dbCursor<DbLocality> localities;
    return std::to_string(localities.at(locality)->m_nameId);
}

// The names of a point as read by its proxy.
WkArrayExtL<GDFName> PointNames(dbReference<DbPointFeature> point)
{
    // The names are copied into an own list, because the proxy that read them ends with this
    // function.
    WkArrayExtL<GDFName> names;
    PointFeatureProxyFDTA proxy;
    proxy.MoveTo(point);
    if (const WkArrayExtL<GDFName>* official = proxy.GetOfficialNames())
        names = *official;
    return names;
}

} // namespace

// Splits the list into the paths that share the place name of its first entry and the others, both
// in their old order. Names A, B, A give the group A, A and the rest B. True means that the group
// holds at least one path; false comes only for an empty list and ends the caller's loop. Both
// outputs are emptied first, so neither may be the same object as the list.
bool AdministrativeHandlerFDTA::GroupByFirstText(
    const SmallestUnitPathList& list, SmallestUnitPathList& group, SmallestUnitPathList& rest)
{
    group.RemoveAll();
    rest.RemoveAll();
    if (list.GetSize() == 0)
        return false;
    const ZtString text = PlaceNameOf(list[0]);
    group.Add(list[0]);
    for (int32_t i = 1; i < list.GetSize(); i++) {
        if (PlaceNameOf(list[i]) == text)
            group.Add(list[i]);
        else
            rest.Add(list[i]);
    }
    return true;
}

// Appends at most one unit for each distinct place name among the paths. The first path of a group
// decides the area that owns the unit; the further paths only add alternative areas that are
// linked to the same unit.
void AdministrativeHandlerFDTA::GetSmallestUnitsOfLine(
    const SmallestUnitPathList& features, dbArray<dbReference<DbSmallestUnit>>& units)
{
    SmallestUnitPathList rest = features;
    SmallestUnitPathList group;
    SmallestUnitPathList remaining;
    while (GroupByFirstText(rest, group, remaining)) {
        // Taken over before any continue below. Each pass removes at least the first path, which
        // is what makes the loop end.
        rest = remaining;
        if (group.GetSize() == 0) {
            WK_ASSERTION_FAILED();
            continue;
        }
        const WkSmartPtr<SmallestUnitPathFI>& first = group[0];
        const dbReference<DbAdministrative> area = FindArea(first);
        // A group whose first path has no area gives no unit, even if a further path of the group
        // would have one.
        if (area.isNull())
            continue;
        const ZtString text = PlaceNameOf(first);

        std::vector<std::string> furtherIds;
        for (int32_t i = 1; i < group.GetSize(); i++)
            furtherIds.push_back(LocalityId(LocalityOf(group[i])));
        // Sorting makes the key independent of the order of the further paths, while the first
        // locality stays in front. The ids are sorted as text: first 7 with further 9 and 12 gives
        // "7;12;9;" followed by the place name.
        std::sort(furtherIds.begin(), furtherIds.end());
        std::string keyText = LocalityId(LocalityOf(first));
        for (const std::string& id : furtherIds)
            keyText += ";" + id;
        const ZtString key = ZtString(keyText.c_str()) + ZtString(";") + text;

        OfficialCodeHierarchyFI hierarchy;
        first.Get()->GetOfficialCodeHierarchy(hierarchy);
        dbReference<DbAdministrative> localityArea;
        CreateLocalityAdministrative(localityArea, LocalityOf(first), area, AdministrativeHierarchyKey(hierarchy));
        if (localityArea.isNull())
            continue;
        dbReference<DbSmallestUnit> unit;
        {
            // The block closes the update cursor before CreateLocalityAlternative opens its own on
            // the same table.
            dbCursor<DbAdministrative> areas(dbCursorForUpdate);
            areas.at(localityArea)->GetOrCreateSmallestUnit(localityArea, text.ToUtf16(), key.ToUtf16(), unit);
            areas.update();
        }
        // Appended before the alternatives are handled, so a further path that fails below costs
        // only its link and not the unit.
        units.append(unit);

        for (int32_t i = 1; i < group.GetSize(); i++) {
            OfficialCodeHierarchyFI further;
            group[i].Get()->GetOfficialCodeHierarchy(further);
            const AdministrativeHierarchyKey top(further, 2);
            dbReference<DbAdministrative> parent;
            // The parent of an alternative is not created here. It must already stand in
            // m_hierarchyMap under this key, otherwise the further locality is skipped.
            if (!m_hierarchyMap.Lookup(top, parent)) {
                WK_ASSERTION_FAILED();
                continue;
            }
            dbReference<DbAdministrative> alternative;
            CreateLocalityAlternative(alternative, LocalityOf(group[i]), parent, top);
            if (alternative.isNull())
                continue;
            LinkUnitToAlternative(alternative, unit, false);
        }
    }
}

void AdministrativeHandlerFDTA::CreateLocalityAdministrative(dbReference<DbAdministrative>& admin,
    dbReference<DbLocality> locality, dbReference<DbAdministrative> parentArea,
    const AdministrativeHierarchyKey& parentHierarchy)
{
    CreateLocalityArea(admin, locality, parentArea, parentHierarchy, false);
}

void AdministrativeHandlerFDTA::CreateLocalityAlternative(dbReference<DbAdministrative>& admin,
    dbReference<DbLocality> locality, dbReference<DbAdministrative> parentArea,
    const AdministrativeHierarchyKey& parentHierarchy)
{
    CreateLocalityArea(admin, locality, parentArea, parentHierarchy, true);
}

// Finds or creates the area of a locality below a parent. The key is the parent's hierarchy plus
// one level for the locality, and m_hierarchyMap makes sure that a key seen before returns its
// existing area. With a null locality or parent, admin stays null, which the callers test. An
// alternative differs in three ways: the code in its key, no adornment, and a
// DbAlternativeAdministrative record of its own.
void AdministrativeHandlerFDTA::CreateLocalityArea(dbReference<DbAdministrative>& admin,
    dbReference<DbLocality> locality, dbReference<DbAdministrative> parentArea,
    const AdministrativeHierarchyKey& parentHierarchy, bool alternative)
{
    admin = dbReference<DbAdministrative>();
    if (locality.isNull() || parentArea.isNull()) {
        WK_ASSERTION_FAILED();
        return;
    }
    DbLocality record;
    std::u16string localityText;
    std::u16string languageCode;
    {
        // Both texts are copied into strings while the cursor is still open, since they are used
        // after it has closed.
        dbCursor<DbLocality> localities;
        record = *localities.at(locality);
        localityText = DbTextOf(record.m_name);
        languageCode = DbTextOf(record.m_languageCode);
    }
    const GDFName localityName(DbTextToZt(localityText.c_str()), DbTextToZt(languageCode.c_str()));
    GDFName code;
    // Set again from the local string because the cursor through which the record was read is
    // closed by now. This must come before the GetName calls.
    record.m_languageCode = languageCode.c_str();
    record.GetName(false, code);
    AdministrativeHierarchyKey key = parentHierarchy;
    OfficialCodeHierarchyFI level;
    // The flag given to GetName selects the code for the key, so that an alternative can be told
    // from the plain area of the same locality under the same parent.
    if (alternative) {
        GDFName marked;
        record.GetName(true, marked);
        level.AppendNamedLevel(GDFNameEntry(localityName, 0), marked);
    } else {
        level.AppendNamedLevel(GDFNameEntry(localityName, 0), code);
    }
    key.AddLevel(level, 0);
    // A repeated locality ends here with the area made earlier; nothing is inserted and the parent
    // gets no second child.
    if (m_hierarchyMap.Lookup(key, admin))
        return;

    uint8_t countryId = 0;
    ZtString iso3;
    GetCountryIdentity(parentArea, countryId, iso3);
    // Built after AddLevel, so the stored hierarchy includes the locality's own level.
    const ZtString codeHierarchy = key.ToString();

    DbAdministrative area;
    WkArrayExtL<GDFName> names;
    names.Add(localityName);
    if (m_nameWriter != nullptr)
        ToNameEntries(m_nameWriter->WriteNameList(names, countryId), area.m_names);
    // The adornment names are those of the city-centre point of the locality that m_adornment
    // refers to, not of this locality's own point.
    if (!alternative && !record.m_adornment.isNull()) {
        dbCursor<DbLocality> localities;
        const dbReference<DbPointFeature> parentCentre = localities.at(record.m_adornment)->m_cityCentre;
        if (!parentCentre.isNull() && m_nameWriter != nullptr)
            area.m_adornment = m_nameWriter->WriteNameList(PointNames(parentCentre), countryId);
    }
    if (!record.m_cityCentre.isNull()) {
        PointFeatureProxyFDTA point;
        const DbPointFeature* centre = point.MoveTo(record.m_cityCentre);
        // The minimum corner of the point's rectangle serves as its position.
        area.m_cityCenter.m_x = centre->m_rect.boundary[dbRectangle::minX];
        area.m_cityCenter.m_y = centre->m_rect.boundary[dbRectangle::minY];
        area.m_cityCenterValid = true;
        // Only the first official name is compared, and it must be equal to the locality's name.
        // The population is set only on such a match; it becomes 0 if the country has no settings
        // or the point no population class.
        const WkArrayExtL<GDFName>* pointNames = point.GetOfficialNames();
        if (pointNames != nullptr && pointNames->GetSize() > 0
            && (*pointNames)[0].GetText() == localityName.GetText()) {
            area.m_cityCenterNameIsMatching = true;
            const OptionalInt populationClass = point.GetValue6B();
            if (!populationClass.m_present)
                WK_ASSERTION_FAILED();
            const RegionalSettingsFDTA* settings
                = RegionalSettingsManagerFDTA::GetInstance()->GetCountrySettings(countryId);
            area.m_population = settings != nullptr && populationClass.m_present
                ? settings->GetPopulation(populationClass.m_value, *point.GetRouteNumberTypes())
                : 0;
        }
    } else {
        area.m_cityCenterValid = false;
    }
    area.m_isAnonymouse = false;
    area.m_parent = parentArea;
    area.m_officialCodeHierarchy = codeHierarchy.ToUtf16();
    // Inserted before the area, because the area stores the reference to it.
    if (alternative)
        area.m_alternativeAdministrative = insert(DbAlternativeAdministrative());
    admin = insert(area);

    // The parent can be told only now, since AddChild needs the reference that insert returned.
    // Parent and child then refer to each other.
    dbCursor<DbAdministrative> parents(dbCursorForUpdate);
    parents.at(parentArea)->AddChild(admin);
    parents.update();
    LogCreated(key, localityName.GetText(), key.GetLevelCount() - 1);
    // Registered last, so the map holds only areas that are stored and linked to their parent.
    m_hierarchyMap[key] = admin;
}

void AdministrativeHandlerFDTA::SetSubPostalCodes()
{
    GetLogger()->PrintW(0x10000001, u"Start setting Sub Postal Codes.");
    // The country ids are copied out first, so the database work below does not run in the middle
    // of a walk through m_countrySet.
    std::vector<int32_t> countries;
    WkMapExtL<int32_t, int32_t, bool, bool>::Position position = m_countrySet.GetStartPosition();
    while (position != nullptr) {
        int32_t country = 0;
        bool flag = false;
        m_countrySet.GetNextAssoc(position, country, flag);
        countries.push_back(country);
    }
    for (const int32_t country : countries)
        SetSubPostalCodesOfCountry(country);
    GetLogger()->PrintW(0x10000001, u"Finished setting Sub Postal Codes.");
}

// Goes from the country's routing edges through their guidance edges to the line features and
// writes one DbExtZip for each distinct postal text. The first line that carries a text decides
// its position.
void AdministrativeHandlerFDTA::SetSubPostalCodesOfCountry(int32_t countryId)
{
    dbCursor<DbCountryCode> codes;
    if (codes.selectByKey("m_id", countryId) != 1)
        WK_ASSERTION_FAILED();
    // A count other than one is only asserted; the method gives up just when no record can be
    // read.
    if (codes.get() == nullptr)
        return;
    const std::u16string iso3 = DbTextOf(codes->m_iso3);
    GetLogger()->PrintW(0x10000001, u"Setting Sub Postal Codes for Country %s", DbTextToZt(codes->m_name).ToUtf16());

    // Lives for one country, so the same postal text in two countries gives a record in each.
    WkMapExtL<ZtString, const ZtString&, bool, bool> written(nullptr, 10, 100001);
    dbCursor<DbRoutingEdge> edges;
    dbCursor<DbGuidanceEdge> guidanceEdges;
    LineFeatureProxyFDTA line;
    for (const DbRoutingEdge* edge = edges.selectByKey("m_isoCountryCode", iso3) ? edges.get() : nullptr;
         edge != nullptr; edge = edges.next()) {
        const dbArray<dbReference<DbGuidanceEdge>> guidance = edge->m_guidanceEdges;
        for (const dbReference<DbGuidanceEdge>& guidanceEdge : guidance) {
            const dbArray<DbGuidanceLineFeature> lineFeatures = guidanceEdges.at(guidanceEdge)->m_lineFeatureList;
            for (const DbGuidanceLineFeature& entry : lineFeatures) {
                line.Reset();
                if (line.m_cursor.selectByKey("m_combinedLineFeatureId", entry.m_combinedID) != 1)
                    WK_ASSERTION_FAILED();
                if (line.m_cursor.get() == nullptr)
                    continue;
                GDFName postalName;
                if (!line.GetNamePS(postalName))
                    continue;
                const ZtString text = postalName.GetText();
                bool seen = false;
                // Being in the map is what counts; the value that Lookup puts into seen is not
                // used.
                if (text.IsEmpty() || written.Lookup(text, seen))
                    continue;
                written[text] = true;
                const dbArray<DbCoordXYZ>& coordinates = line.m_cursor->m_coordList;
                if (coordinates.empty())
                    WK_ASSERTION_FAILED();
                DbExtZip zip;
                // The record holds the country in eight bits, so the id must lie between 0 and
                // 255.
                zip.m_country = static_cast<uint8_t>(countryId);
                zip.m_zipCode = text.ToUtf16();
                if (!coordinates.empty()) {
                    zip.m_position.m_x = coordinates[0].m_x;
                    zip.m_position.m_y = coordinates[0].m_y;
                }
                insert(zip);
            }
        }
    }
}
