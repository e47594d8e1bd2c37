/*
 * Picks the city-centre point of an area from the points that its relationships tie to it, and
 * keeps track across calls of which points were taken and which were only looked at. Both Compute
 * methods gather candidates one relationship code after another and pass them to Choose, which
 * compares names and records the outcome in the two maps behind Leftovers.
 * ReportLeftoverCityCentres evaluates and empties these maps, so it belongs after the last area
 * has been computed. The maps are shared by the whole process without a lock, so calls must not
 * run in parallel.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/CityCentresFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/AdministrativeNames.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationship.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AreaFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/ComplexFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/PointFeatureProxyFDTA.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/RegionalSettingsFDTA.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include <string>

namespace {

using PointMap = WkMapExtL<uint32_t, uint32_t, uint32_t, uint32_t>;

// The area that last took or noted each point, and how: 0 taken, else the relationship code.
struct LeftoverPoints {
    // Both maps are keyed by the point's object id and are written and emptied together, so a
    // point in one is also in the other.
    PointMap pointArea;
    PointMap pointState;

    // Sizes the tables only while pointArea is empty, so that entries already recorded are left
    // alone. One test serves both maps, as they are filled together.
    void Prepare()
    {
        if (pointArea.GetHashTableSize() != 100000 && pointArea.IsEmpty()) {
            pointArea.InitHashTable(100000, true);
            pointState.InitHashTable(100000, true);
        }
    }
};

LeftoverPoints& Leftovers()
{
    static LeftoverPoints points;
    points.Prepare();
    return points;
}

// Tells whether a later note may replace a recorded state. 0 and 9502 are not listed, so a point
// recorded with either keeps its entry against further notes; TakePoint still overwrites it.
bool IsNotedCode(uint32_t state)
{
    return state == 1006 || state == 1016 || state == 1029;
}

// Overwrites whatever was recorded, so taking a point beats an earlier note by any area, and the
// last area to take it is the one kept.
void TakePoint(const CityCentreCandidate& candidate, dbReference<DbAdministrative> admin)
{
    LeftoverPoints& points = Leftovers();
    points.pointArea[candidate.m_point.getOid()] = admin.getOid();
    points.pointState[candidate.m_point.getOid()] = 0;
}

// A later note replaces an earlier one, but not a taken point. If area A notes a point through
// 1016 and B takes it, the state is 0, and a note by C through 1006 changes nothing.
void NotePoint(const CityCentreCandidate& candidate, dbReference<DbAdministrative> admin)
{
    LeftoverPoints& points = Leftovers();
    uint32_t state = 0;
    if (points.pointState.Lookup(candidate.m_point.getOid(), state) && !IsNotedCode(state))
        return;
    points.pointArea[candidate.m_point.getOid()] = admin.getOid();
    points.pointState[candidate.m_point.getOid()] = static_cast<uint32_t>(candidate.m_relationshipCode);
}

// Leaves m_found alone, because Choose also takes a candidate whose name fits only in part.
void Take(CityCentreFDTA& result, const CityCentreCandidate& candidate)
{
    result.m_position = candidate.m_position;
    result.m_population = candidate.m_population;
    result.m_capital = candidate.m_capitalOfCountry;
}

// Counts equal characters from the start, with case respected: "Neustadt" and "Neuburg" give 3.
int32_t CommonPrefix(const ZtString& a, const ZtString& b)
{
    int32_t n = 0;
    while (n < a.GetLength() && n < b.GetLength() && a.GetAt(n) == b.GetAt(n))
        n++;
    return n;
}

// Chooses among the candidates: an equal name, else the longest common beginning.
CityCentreFDTA Choose(const CityCentreCandidateList& candidates, const WkArrayExtL<GDFName>& adminNames,
    dbReference<DbAdministrative> admin)
{
    CityCentreFDTA result;
    // The loop does not stop at a match. Every candidate with an equal name is marked as taken,
    // and the last of them supplies the result.
    for (int32_t c = 0; c < candidates.GetSize(); c++) {
        const CityCentreCandidate& candidate = candidates[c];
        bool matched = false;
        for (int32_t n = 0; n < candidate.m_names.GetSize(); n++) {
            for (int32_t a = 0; a < adminNames.GetSize(); a++) {
                if (candidate.m_names[n].GetText() == adminNames[a].GetText()) {
                    Take(result, candidate);
                    result.m_found = true;
                    matched = true;
                    TakePoint(candidate, admin);
                }
            }
        }
        // Only points of class 7379 are remembered as left over; an unmatched point of class 8000
        // leaves no trace.
        if (!matched && candidate.m_featureClass == 7379)
            NotePoint(candidate, admin);
    }
    if (result.m_found || candidates.GetSize() == 0)
        return result;

    int32_t best = 0;
    // Starting at -1 lets the first compared pair win even with no common character. On equal
    // counts the earlier candidate stays.
    int32_t bestCount = -1;
    bool wholePrefix = false;
    for (int32_t c = 0; c < candidates.GetSize(); c++) {
        for (int32_t n = 0; n < candidates[c].m_names.GetSize(); n++) {
            for (int32_t a = 0; a < adminNames.GetSize(); a++) {
                const ZtString areaName = adminNames[a].GetText();
                const int32_t count = CommonPrefix(candidates[c].m_names[n].GetText(), areaName);
                if (count > bestCount) {
                    bestCount = count;
                    best = c;
                    // True when the candidate's name begins with the complete area name. Area
                    // "Halle" and point "Halle (Saale)" give 5 of 5, so the centre counts as
                    // found; "Neustadt" and "Neuburg" give 3 of 8, so it does not.
                    wholePrefix = count == areaName.GetLength() && count > 0;
                }
            }
        }
    }
    Take(result, candidates[best]);
    // Replaces the note from the first loop. The point counts as used even if m_found ends up
    // false, since its position is handed out.
    TakePoint(candidates[best], admin);
    result.m_found = wholePrefix;
    return result;
}

// Gives Latin-1 bytes for the %s of the logger's narrow format, empty for a point without official
// names.
ZtByteArray FirstPointName(dbReference<DbPointFeature> point)
{
    PointFeatureProxyFDTA proxy;
    proxy.MoveTo(point);
    const WkArrayExtL<GDFName>* names = proxy.GetOfficialNames();
    return names != nullptr && names->GetSize() > 0 ? (*names)[0].GetText().ToLatin1() : ZtByteArray();
}

} // namespace

void CityCentresFDTA::CollectCandidates(const dbArray<DbRelationshipUsage>& usedIn, int32_t relationshipCode,
    const WkArrayExtL<GDFName>* areaNames, const RegionalSettingsFDTA* settings, CityCentreCandidateList& candidates)
{
    dbArray<dbReference<DbPointFeature>> points;
    CollectRelatedPoints(usedIn, relationshipCode, points);
    PointFeatureProxyFDTA point;
    for (const dbReference<DbPointFeature>& reference : points) {
        const DbPointFeature record = *point.MoveTo(reference);
        if (record.m_featureClassCode != 7379 && record.m_featureClassCode != 8000)
            continue;
        // Choose works by names alone, so an unnamed point could never be matched.
        if (point.IsUnnamed())
            continue;
        CityCentreCandidate candidate;
        candidate.m_names = NamesOfPoint(point);
        candidate.m_position.m_x = record.m_rect.boundary[dbRectangle::minX];
        candidate.m_position.m_y = record.m_rect.boundary[dbRectangle::minY];
        candidate.m_capitalOfCountry = point.IsZero9E();
        candidate.m_point = reference;
        candidate.m_featureClass = record.m_featureClassCode;
        candidate.m_relationshipCode = relationshipCode;
        const OptionalInt populationClass = point.GetValue6B();
        if (populationClass.m_present) {
            candidate.m_population = settings != nullptr
                ? settings->GetPopulation(populationClass.m_value, *point.GetRouteNumberTypes())
                : 0;
        } else if (record.m_featureClassCode == 8000 && areaNames != nullptr && areaNames->GetSize() > 0) {
            // A place point without population class takes it from the named city-centre point of
            // its place.
            const ZtString areaName = (*areaNames)[0].GetText();
            dbCursor<DbPointFeature> nearby;
            dbQuery query;
            query = "m_rect overlaps", record.m_rect;
            bool borrowed = false;
            PointFeatureProxyFDTA other;
            // The loop runs on after a hit, so the last fitting point decides.
            for (const DbPointFeature* p = nearby.select(query) ? nearby.get() : nullptr; p != nullptr;
                 p = nearby.next()) {
                if (nearby.currentId() == reference || p->m_featureClassCode != 7379)
                    continue;
                other.MoveTo(nearby.currentId());
                const WkArrayExtL<GDFName>* names = other.GetOfficialNames();
                if (names == nullptr || names->GetSize() == 0 || (*names)[0].GetText() != areaName)
                    continue;
                const WkArrayExtL<uint8_t>* capitals = other.GetRouteNumberTypes();
                bool important = false;
                // At least one of the values must be below 9: a list of 9 and 7 qualifies, while a
                // lone 9 or an empty list does not.
                for (int32_t i = 0; i < capitals->GetSize(); i++)
                    important = important || (*capitals)[i] < 9;
                if (!important)
                    continue;
                const OptionalInt otherClass = other.GetValue6B();
                candidate.m_population = settings != nullptr && otherClass.m_present
                    ? settings->GetPopulation(otherClass.m_value, *capitals)
                    : 0;
                candidate.m_capitalOfCountry = other.IsZero9E();
                // From here the candidate stands for the lending point, so that point is the one
                // marked as taken. Position and feature class remain those of the class 8000
                // point, which also keeps it from being noted.
                candidate.m_point = nearby.currentId();
                borrowed = true;
            }
            // With the area's own names added, Choose is bound to find an equal name for this
            // candidate.
            if (borrowed) {
                for (int32_t i = 0; i < areaNames->GetSize(); i++)
                    candidate.m_names.Add((*areaNames)[i]);
            }
        }
        candidates.Add(candidate);
    }
}

// The proxy's cursor must already stand on the area's record.
CityCentreFDTA CityCentresFDTA::ComputeAreaCityCentre(AreaFeatureProxyFDTA& area,
    const WkArrayExtL<GDFName>& adminNames, const RegionalSettingsFDTA* settings, dbReference<DbAdministrative> admin)
{
    const DbAreaFeature record = *area.m_cursor.get();
    CityCentreCandidateList candidates;
    // The order of the codes matters. Among equal names the last candidate wins, so 1029 goes
    // before 9502, 1006 and 1016; among equally long beginnings the first one wins.
    CollectCandidates(record.m_usedInRelationship, 1016, nullptr, settings, candidates);
    CollectCandidates(record.m_usedInRelationship, 1006, nullptr, settings, candidates);
    CollectCandidates(record.m_usedInRelationship, 9502, nullptr, settings, candidates);
    CollectCandidates(record.m_usedInRelationship, 1029, &adminNames, settings, candidates);
    if (candidates.GetSize() > 0)
        return Choose(candidates, adminNames, admin);

    CityCentreFDTA result;
    const unsigned long long id = record.m_combinedAreaFeatureId;
    GetLogger()->Print(
        0x10000001, "Area without 7379 city centre: id(%llu), fc(%i)", id, static_cast<int>(record.m_featureClassCode));
    DbCoord centre;
    // Only the position is filled on this path. m_found stays false and the population 0, so the
    // caller can tell it from a centre with a matching name.
    if (CentreOfRelatedLines(record.m_usedInRelationship, { 1001, 1003, 1011 }, centre)) {
        result.m_position = NearestNetworkPoint(centre, DiagonalLength(record.m_rect));
    } else {
        GetLogger()->Print(0x10000001, "Unable to calc city centre: id(%llu), fc(%i)", id,
            static_cast<int>(record.m_featureClassCode));
    }
    return result;
}

// There is no fallback to lines as for area features: without candidates the result keeps its
// defaults. The cursor must already stand on the complex feature.
CityCentreFDTA CityCentresFDTA::ComputeComplexOrder8CityCentre(ComplexFeatureProxyFDTA& complexFeature,
    const WkArrayExtL<GDFName>& adminNames, const RegionalSettingsFDTA* settings, dbReference<DbAdministrative> admin)
{
    const DbComplexFeature* record = complexFeature.m_cursor.get();
    const dbArray<DbRelationshipUsage> usedIn = record->m_usedInRelationship;
    const unsigned long long id = record->m_combinedComplexFeatureId;
    const int featureClass = record->m_featureClassCode;
    CityCentreCandidateList candidates;
    CollectCandidates(usedIn, 1006, nullptr, settings, candidates);
    CollectCandidates(usedIn, 1029, &adminNames, settings, candidates);
    if (candidates.GetSize() > 0)
        return Choose(candidates, adminNames, admin);
    GetLogger()->Print(
        0x10000001, "Unable to calc city centre of complex Feature Order8: id(%llu), fc(%i)", id, featureClass);
    return CityCentreFDTA();
}

// The lists are appended to, not cleared, and entries with the same index in a pair of lists
// belong together. Their order is that of the hash map.
void CityCentresFDTA::ReportLeftoverCityCentres(dbArray<dbReference<DbPointFeature>>& pointsOfAreas,
    dbArray<dbReference<DbAdministrative>>& areas, dbArray<dbReference<DbPointFeature>>& pointsOfOrder8s,
    dbArray<dbReference<DbAdministrative>>& order8s)
{
    LeftoverPoints& points = Leftovers();
    Logger* logger = GetLogger();
    dbCursor<DbAdministrative> admins;
    PointMap::Position position = points.pointArea.GetStartPosition();
    while (position != nullptr) {
        uint32_t pointOid = 0;
        uint32_t areaOid = 0;
        points.pointArea.GetNextAssoc(position, pointOid, areaOid);
        uint32_t state = 0;
        points.pointState.Lookup(pointOid, state);
        // State 0 marks a point that some area has taken.
        if (state == 0)
            continue;
        const dbReference<DbPointFeature> point(pointOid);
        const dbReference<DbAdministrative> area(areaOid);
        const DbAdministrative record = *admins.at(area);
        std::u16string areaText;
        FirstNameText(record, areaText);
        const ZtByteArray areaName = DbTextToZt(areaText.c_str()).ToLatin1();
        const ZtByteArray pointName = FirstPointName(point);
        const int code = static_cast<int>(state);
        // Any code other than 1006 goes through the first two branches, 9502 included. An order-8
        // area therefore keeps only its points of code 1006, and another area only those of the
        // other codes.
        if (state != 1006 && record.IsOrder8()) {
            logger->Print(0x10000001, "Unused CityCenter %s with Rel %d to area, but admin %s is order8 - ignored. ",
                pointName.GetConstData(), code, areaName.GetConstData());
        } else if (state != 1006) {
            pointsOfAreas.append(point);
            areas.append(area);
            logger->Print(0x10000001, "CC %s Rel %d in %s", pointName.GetConstData(), code, areaName.GetConstData());
        } else if (record.IsOrder8()) {
            pointsOfOrder8s.append(point);
            order8s.append(area);
            logger->Print(0x10000001, "CC %s Rel %d in %s", pointName.GetConstData(), code, areaName.GetConstData());
        } else {
            logger->Print(0x10000001, "Unused CityCenter %s with Rel %d to area, but admin %s is not order8 - ignored.",
                pointName.GetConstData(), code, areaName.GetConstData());
        }
    }
    // Done after the walk, because the position runs through the map that is emptied here.
    Forget();
}

// Both maps must be emptied together to keep their keys in step.
void CityCentresFDTA::Forget()
{
    LeftoverPoints& points = Leftovers();
    points.pointArea.RemoveAll();
    points.pointState.RemoveAll();
}
