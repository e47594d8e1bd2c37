// The freeway-intersection POIs of the POI stage (members of POIHandlerFI).
#include "Projects/QVXCreator/Import/POIFI/POIHandlerFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionFreeway.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdgeMap.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbComplexFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbPointFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationship.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapConfiguration.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>

namespace {

const int32_t kMaxRoadClassKey = 13;
const int32_t kMinSelectedRoadClassKey = 14;

} // namespace

bool POIHandlerFI::IsFreewayIntersection(dbReference<DbComplexFeature> /*intersection*/)
{
    return false;
}

uint16_t POIHandlerFI::GetFreewayIntersectionType(dbReference<DbComplexFeature> /*intersection*/, bool& ok)
{
    ok = false;
    return 0;
}

void POIHandlerFI::AddExitNumbers(
    DbPOIExtensionFreeway& /*extension*/, dbReference<DbLineFeature> /*line*/, std::deque<std::u16string>& /*texts*/)
{
}

void POIHandlerFI::SetFreewayIntersectionNames(
    DbPOI& /*poi*/, dbReference<DbPointFeature> /*point*/, dbReference<DbComplexFeature> /*intersection*/)
{
}

// Takes the longest leading part of the text that parses as a decimal number: "12a" fails whole,
// then "12" is accepted. Text without such a start adds nothing.
void POIHandlerFI::AddExitNumber(
    const ZtString& text, DbPOIExtensionFreeway& extension, std::deque<std::u16string>& texts)
{
    for (int32_t length = text.GetLength(); length > 0; length--) {
        const ZtString prefix = text.Left(length);
        signed char ok = 0;
        prefix.ParseToUInt(&ok, 10);
        if (!ok)
            continue;
        // A number already listed ends the search instead of moving on to a shorter prefix;
        // otherwise a repeated "12" would go on to add "1".
        for (size_t i = 0; i < extension.m_exitNumbers.size(); i++)
            if (ZtString(extension.m_exitNumbers[i]) == prefix)
                return;
        // The extension is handed a pointer into the string kept in texts, so the caller's deque
        // has to outlive the extension's last use, its insert included.
        texts.emplace_back(prefix.ToUtf16());
        extension.m_exitNumbers.append(texts.back().c_str());
        return;
    }
}

bool POIHandlerFI::GetMotorwayRoadClass(dbReference<DbLineFeature> /*line*/, int32_t& roadClass)
{
    roadClass = -1;
    return false;
}

// Fills, for road classes 0 to 6, the span from the lowest lower bound to the highest upper bound
// over the layers that show the class. On failure the map stays empty, so the next
// CreateFreewayIntersectionPOI call tries again.
void POIHandlerFI::BuildRoadClassZoomRanges()
{
    m_roadClassZoomRanges.clear();
    MapConfiguration configuration;
    if (m_config == nullptr || !configuration.Rebuild(*m_config)) {
        WK_ASSERTION_FAILED();
        return;
    }
    const MapConfiguration::Lines& lines = configuration.GetLines();
    for (int32_t roadClass = 0; roadClass <= 6; roadClass++) {
        int32_t minimum = 1000000;
        int32_t maximum = 0;
        // Starting at the count minus 2 leaves the last layer out of the ranges; with fewer than
        // two layers the loop does not run.
        for (int32_t layer = lines.GetNumberOfLayers() - 2; layer >= 0; layer--) {
            const MapLayerConfigurationLines& line = lines.GetLayer(layer);
            const int32_t maxRoadClass = line.GetContentPool().GetInt32Value(kMaxRoadClassKey);
            const int32_t minSelected = line.GetContentPool().GetInt32Value(kMinSelectedRoadClassKey);
            // A selected minimum other than -1 takes precedence over the maximum class and is
            // itself excluded: 4 shows classes 0 to 3. With -1 and a maximum of 5, classes 0 to 5
            // show.
            const bool shows = minSelected == -1 ? roadClass <= maxRoadClass : roadClass <= minSelected - 1;
            if (!shows)
                continue;
            minimum = std::min(minimum, line.m_lowerBound);
            maximum = std::max(maximum, line.m_upperBound);
        }
        // A class that no layer shows still has the start values 1000000 and 0, fails this test
        // and gets no entry, which the lookup by class has to allow for.
        if (maximum > minimum)
            m_roadClassZoomRanges[roadClass] = std::make_pair(minimum, maximum);
    }
}

void POIHandlerFI::CreateFreewayIntersectionPOIs(dbReference<DbPointFeature> pointRef)
{
    DbPointFeature point;
    {
        dbCursor<DbPointFeature> points;
        point = *points.at(pointRef);
    }
    // This one record carries what all intersections of the point share;
    // CreateFreewayIntersectionPOI completes and inserts it once per intersection, so a point in
    // two relationships can give two POIs.
    DbPOI poi(0, point.m_exportZone);
    poi.m_combinedPointFeatureId = point.m_combinedPointFeatureId;
    poi.m_position = PointOf(point.m_rect);
    for (const DbRelationshipUsage& usage : point.m_usedInRelationship) {
        if (usage.m_relationshipCode != 1029)
            continue;
        dbArray<DbFeaturePart> parts;
        {
            dbCursor<DbRelationship> relationships;
            parts = relationships.at(usage.m_relationship)->m_partList;
        }
        // Expected are exactly two parts, the point (category 1) and then the complex feature
        // (category 4). Other lists are reported, but still used if their second part names a
        // complex feature; testing the size first keeps parts[1] from being read on a short list.
        if (parts.size() != 2 || parts[0].m_featureCategory != 1 || parts[1].m_featureCategory != 4) {
            WK_ASSERTION_FAILED();
            if (parts.size() < 2 || parts[1].m_complex.isNull())
                continue;
        }
        const dbReference<DbComplexFeature> intersection = parts[1].m_complex;
        {
            dbCursor<DbComplexFeature> complexes;
            const int32_t featureClass = complexes.at(intersection)->m_featureClassCode;
            // An unexpected feature class is only reported; the intersection is still examined
            // below.
            if (featureClass != 4145 && featureClass != 9065)
                WK_ASSERTION_FAILED();
        }
        if (IsFreewayIntersection(intersection))
            CreateFreewayIntersectionPOI(poi, intersection, pointRef);
    }
}

// Gathers exit numbers, zoom range and routing edges from the line parts of the intersection, then
// stores the extension and the POI. It returns without inserting anything when the type cannot be
// determined or no routing edge is found.
void POIHandlerFI::CreateFreewayIntersectionPOI(
    DbPOI& poi, dbReference<DbComplexFeature> intersection, dbReference<DbPointFeature> point)
{
    if (m_roadClassZoomRanges.empty())
        BuildRoadClassZoomRanges();
    bool ok = false;
    const uint16_t type = GetFreewayIntersectionType(intersection, ok);
    if (!ok)
        return;
    poi.m_type = type;
    SetZoomGrades(poi);
    dbArray<DbFeaturePart> parts;
    {
        dbCursor<DbComplexFeature> complexes;
        parts = complexes.at(intersection)->m_partList;
    }
    dbCursor<DbLineFeature> lines;
    // The first line part alone decides the country; lines of a second country at a border have no
    // influence.
    for (const DbFeaturePart& part : parts) {
        if (part.m_featureCategory != 2)
            continue;
        const char16_t* iso = lines.at(part.m_line)->m_isoCountryCode;
        poi.m_countryCode = DbCountryCode::GetIdByISO3Code(iso != nullptr ? iso : u"");
        break;
    }
    DbPOIExtensionFreeway extension;
    std::deque<std::u16string> exitTexts; // a deque keeps the texts in place while it grows
    uint32_t roadMinimum = 1000000;
    uint32_t roadMaximum = 0;
    for (const DbFeaturePart& part : parts) {
        if (part.m_featureCategory != 2)
            continue;
        int32_t roadClass = -1;
        if (GetMotorwayRoadClass(part.m_line, roadClass)) {
            const auto range = m_roadClassZoomRanges.find(roadClass);
            if (range != m_roadClassZoomRanges.end()) {
                // The ranges of the motorway lines are joined into one span: 200 to 800 and 500 to
                // 2000 give 200 to 2000.
                roadMinimum = std::min(roadMinimum, uint32_t(range->second.first));
                roadMaximum = std::max(roadMaximum, uint32_t(range->second.second));
            }
        }
        AddExitNumbers(extension, part.m_line, exitTexts);
        dbReference<DbRoutingEdge> edge;
        if (DbRoutingEdgeMap::Lookup(int32_t(part.m_line.getOid()), edge) && !edge.isNull()) {
            bool known = false;
            // Several lines can map to the same routing edge, so the list is searched to keep each
            // edge once.
            for (size_t i = 0; i < extension.m_relatedRoutingEdges.size(); i++)
                known = known || extension.m_relatedRoutingEdges[i] == edge;
            if (!known)
                extension.m_relatedRoutingEdges.append(edge);
        }
    }
    const size_t related = extension.m_relatedRoutingEdges.size();
    // Exceeding 255 is only logged; the edges are all kept and the POI is still made.
    if (related > 255)
        GetLogger()->PrintW(0x10002000,
            u"%d (>255) related routing edges found in freeway intersection (CombinedPointFeatureID =%ld): ",
            int32_t(related), long(poi.m_combinedPointFeatureId));
    if (related == 0)
        return;
    // The extension goes in first because the POI stores the reference that its insert returns.
    poi.m_freewayExtension = insert(extension);
    SetFreewayIntersectionNames(poi, point, intersection);
    // The POI's own zoom range is cut down to the part it shares with the roads: 100 to 5000
    // against roads of 200 to 2000 leaves 200 to 2000.
    poi.m_maxZoomGrade = int32_t(std::min(uint32_t(poi.m_maxZoomGrade), roadMaximum));
    poi.m_minZoomGrade = int32_t(std::max(uint32_t(poi.m_minZoomGrade), roadMinimum));
    insert(poi);
    m_statistics.Add(poi);
}
