/*
 * Completes the administrative data after the import. Process first runs AddAddressAreaNames and
 * then, country by country, the country's own rules and the common steps, so these work on road
 * names that already carry the area names. For an address area, FindEdgeForArea picks the routing
 * edge whose road name is extended, IsNameInRect filters out names already present on nearby
 * lines, and AddNameToStreets attaches each remaining name to streets. The road name record is
 * changed in memory throughout and written back once per area.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/PostProcessingFDTA/AdministrativePostProcessorFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreet.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbRoadName.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AreaFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/LineFeatureProxyFDTA.h"
#include "Projects/QVXCreator/Import/GeocodingFI/CityCentreCandidate.h"
#include "Projects/QVXCreator/Import/GeocodingFI/NameWriterFI.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/PostProcessingFDTA/NorthAmericaPostProcessorFDTA.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/RegionalSettingsManagerFDTA.h"
#include "Projects/QVXCreator/Timing/ProgressXlog.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <memory>

namespace {

const char* const kAdministrativePostProcessorFDTASource = "AdministrativePostProcessorFDTA";
const uint32_t kAdministrativePostProcessorFDTACode = 0x10000001;
const int32_t kAddressAreaClass = 4160;
const uint8_t kUSA = 100;
const uint8_t kCanada = 200;

bool HasText(const WkArrayExtL<GDFName>* names, const ZtString& text)
{
    // A missing list counts as one without a match, so callers can pass a proxy's result directly.
    if (names == nullptr)
        return false;
    for (int32_t i = 0; i < names->GetSize(); i++) {
        if ((*names)[i].GetText() == text)
            return true;
    }
    return false;
}

} // namespace

AdministrativePostProcessorFDTA::AdministrativePostProcessorFDTA(NameWriterFI* nameWriter)
    : m_nameWriter(nameWriter)
{
}

AdministrativePostProcessorFDTA::~AdministrativePostProcessorFDTA() = default;

CountryPostProcessorFDTA* AdministrativePostProcessorFDTA::CreateCountryRules(uint8_t countryId)
{
    if (countryId == kUSA || countryId == kCanada)
        return new NorthAmericaPostProcessorFDTA();
    return new DefaultCountryPostProcessorFDTA();
}

void AdministrativePostProcessorFDTA::Process(AdministrativeHierarchyMap&, PermanentStorage* store)
{
    m_permanentStore = store;
    AddAddressAreaNames();
    ForEachCountry(kAdministrativePostProcessorFDTASource, 75, 83, 91,
        [&](dbReference<DbAdministrative> country, const DbCountryCode& code) {
            const RegionalSettingsFDTA* settings
                = RegionalSettingsManagerFDTA::GetInstance()->GetCountrySettings(code.m_id);
            std::unique_ptr<CountryPostProcessorFDTA> rules(CreateCountryRules(code.m_id));
            rules->Process(country);
            // The rules object is destroyed before the common steps, so whatever its destructor
            // releases is gone by then.
            rules.reset();
            // A country without settings counts as not having the flag, so RunCommonSteps receives
            // true for it.
            const bool builtUpsAreCities = settings != nullptr && settings->GetAdminHierarchyFlag1();
            RunCommonSteps(country, !builtUpsAreCities);
        });
}

dbReference<DbRoutingEdge> AdministrativePostProcessorFDTA::FindEdgeForArea(const dbRectangle& rect)
{
    // NearestEdgeOnAnyLayer needs a place for the foot point, which is not used here. The search
    // distance grows with the area: a rectangle of 300 by 400 is searched up to 500 from its
    // middle.
    DbCoord foot;
    return NearestEdgeOnAnyLayer(MiddleOf(rect), DiagonalLength(rect), foot);
}

void AdministrativePostProcessorFDTA::AddNameToStreets(
    DbRoadName& roadName, dbReference<DbString> name, dbReference<DbRoutingEdge> edge)
{
    // All units are gathered before any street is added, so the loops do not run over m_streets
    // while it grows.
    dbArray<dbReference<DbSmallestUnit>> units;
    {
        dbCursor<DbStreet> streets;
        streets.setFields("m_smallestUnit");
        for (const dbReference<DbStreet>& street : roadName.m_streets)
            units.append(streets.at(street)->m_smallestUnit);
    }
    // Duplicates are not removed: a unit found through a street and also listed here is handled
    // twice. The check at the end still lists a street once if both passes return the same one.
    for (const dbReference<DbSmallestUnit>& unit : roadName.m_smallestUnits)
        units.append(unit);

    dbArray<dbReference<DbStreet>> kept;
    dbCursor<DbSmallestUnit> unitRecords(dbCursorForUpdate);
    for (const dbReference<DbSmallestUnit>& unit : units) {
        // Filled by AddStreetEdge; the unit is written back right after, before the cursor moves
        // to the next one.
        dbReference<DbStreet> street;
        unitRecords.at(unit)->AddStreetEdge(unit, name, edge, street);
        unitRecords.update();
        kept.append(street);
    }
    for (const dbReference<DbStreet>& street : kept) {
        if (dbArrayIndexOf(roadName.m_streets, street) < 0)
            roadName.m_streets.append(street);
    }
}

bool AdministrativePostProcessorFDTA::IsNameInRect(
    const dbRectangle& rect, const ZtString& text, LineFeatureProxyFDTA& lines)
{
    dbQuery query;
    // Assignment binds more tightly than the comma, so the text is set first and the rectangle is
    // then appended as a parameter by the comma operator of dbQuery.
    query = "m_rect overlaps", rect;
    dbCursor<DbRoutingEdge> edges;
    edges.setFields("m_guidanceEdges");
    if (!edges.select(query))
        return false;
    dbCursor<DbGuidanceEdge> guidanceEdges;
    guidanceEdges.setFields("m_lineFeatureList");
    // The successful select already stands on the first edge, so the loop body runs before next is
    // called.
    do {
        const dbArray<dbReference<DbGuidanceEdge>> guidance = edges->m_guidanceEdges;
        for (const dbReference<DbGuidanceEdge>& guidanceEdge : guidance) {
            const dbArray<DbGuidanceLineFeature> features = guidanceEdges.at(guidanceEdge)->m_lineFeatureList;
            for (const DbGuidanceLineFeature& feature : features) {
                // The next record is selected directly on the proxy's cursor, so the proxy is
                // reset first; otherwise names held for the previous line could be compared.
                lines.Reset();
                const int count = lines.m_cursor.selectByKey("m_combinedLineFeatureId", feature.m_combinedID);
                // An id is expected to match exactly one line feature. Other counts are reported;
                // with none the feature is skipped, with several the names of the cursor's current
                // record are compared.
                if (count != 1)
                    AssertionFailed(kAdministrativePostProcessorFDTASource, 235);
                if (count == 0)
                    continue;
                if (HasText(lines.GetOfficialNames(), text) || HasText(lines.GetAlternateNames(), text))
                    return true;
            }
        }
    } while (edges.next());
    return false;
}

int32_t AdministrativePostProcessorFDTA::AddAddressAreaNames()
{
    // The references are collected first, which gives the total for the progress display and ends
    // the cursor before the areas are worked on.
    dbArray<dbReference<DbAreaFeature>> addressAreas;
    {
        dbCursor<DbAreaFeature> areas;
        areas.setFields("");
        areas.selectByKey("m_featureClassCode", kAddressAreaClass);
        areas.toArray(addressAreas);
    }
    const int32_t total = static_cast<int32_t>(addressAreas.length());
    ProgressXlog progress(0x10000200);
    progress.SetText(ZtString("Reading Address Areas"));
    progress.Start(total, 5, 1800);

    AreaFeatureProxyFDTA proxy;
    std::unique_ptr<LineFeatureProxyFDTA> lines;
    // Created only when there are areas. It is dereferenced only inside the loop, which does not
    // run for a total of 0.
    if (total > 0)
        lines.reset(new LineFeatureProxyFDTA());
    int32_t assigned = 0;
    dbCursor<DbRoutingEdge> edges;
    edges.setFields("m_roadName,m_isoCountryCode");
    dbCursor<DbRoadName> roadNames(dbCursorForUpdate);
    for (int32_t i = 0; i < total; i++) {
        const dbRectangle rect = proxy.MoveTo(addressAreas[i])->m_rect;
        const dbReference<DbRoutingEdge> edge = FindEdgeForArea(rect);
        if (edge.isNull()) {
            GetLogger()->Print(kAdministrativePostProcessorFDTACode, "Cannot find edge for Address Area with oid:%d",
                static_cast<int>(addressAreas[i].getOid()));
        } else if (edges.at(edge)->m_roadName.isNull()) {
            GetLogger()->Print(kAdministrativePostProcessorFDTACode, "Routing edge (oid:%d) does not have road name.",
                static_cast<int>(edge.getOid()));
        } else if (m_nameWriter == nullptr) {
            WK_ASSERTION_FAILED();
        } else {
            // The cursor already stands on this edge: the condition that tested the road name
            // positioned it with edges.at.
            const uint8_t countryId = edges->GetCountryCodeId();
            const dbReference<DbRoadName> roadNameRef = edges->m_roadName;
            const WkArrayExtL<GDFName> officials = *proxy.GetOfficialNames();
            const WkArrayExtL<GDFName> alternates = *proxy.GetAlternateNames();
            bool added = false;
            DbRoadName* roadName = roadNames.at(roadNameRef);
            // Pairs each source list with its target so that official and alternate names share
            // one loop. The target pointers lead into the current road name record, so roadNames
            // must not move before the update.
            const struct {
                const WkArrayExtL<GDFName>* names;
                dbArray<dbReference<DbString>>* target;
            } lists[] = { { &officials, &roadName->m_officialNames }, { &alternates, &roadName->m_alternateNames } };
            for (const auto& list : lists) {
                for (int32_t n = 0; n < list.names->GetSize(); n++) {
                    const GDFName& name = (*list.names)[n];
                    // The test looks at line features, which this loop does not change, so names
                    // added earlier do not influence it. An area whose names are all present adds
                    // nothing.
                    if (IsNameInRect(rect, name.GetText(), *lines))
                        continue;
                    uint8_t flag = 0;
                    const dbReference<DbString> string = m_nameWriter->WriteName(name, countryId, flag);
                    // Changes the street list of roadName in memory only; the update after the
                    // loops stores it together with the name lists.
                    AddNameToStreets(*roadName, string, edge);
                    list.target->append(string);
                    added = true;
                }
            }
            // Counts areas rather than names: an area with three new names raises the result by 1.
            if (added)
                assigned++;
            roadNames.update();
        }
        progress.Step(i, false);
    }
    GetLogger()->Print(kAdministrativePostProcessorFDTACode, "%d of %d Address Areas assigned ",
        static_cast<int>(assigned), static_cast<int>(total));
    return assigned;
}
