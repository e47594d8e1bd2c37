/*
 * Chooses the position and population that stand for an administrative area by gathering candidate
 * points through the area's relationships and scanning them by name. CollectCandidates appends
 * points in relationship order, and both searches depend on that order: a later name match
 * overwrites an earlier one, and entry 0 is the fallback. Only ComputeCityCentre goes on to the
 * geometry of related lines when the list is empty. The area's cursor must already stand on a
 * record, because every step reads through it. Nothing is kept between calls.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/CityCentresFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationship.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/AreaFeatureProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/PointFeatureProxyFDNT.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDNT/RegionalSettingsFDNT.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>

namespace {

const int32_t kCityCentreClass = 7379;
// Last resort for a country's capital with neither a population of its own nor a figure from the
// settings.
const int32_t kCapitalPopulation = 2000000;

bool SameNameIgnoringCase(const ZtString& a, const ZtString& b)
{
    return a.ToUpper() == b.ToUpper();
}

// Any name of the point counts, so a point can match by a name other than the one FirstName
// reports.
bool HasName(const CityCentreCandidate& candidate, const ZtString& name)
{
    for (int32_t i = 0; i < candidate.m_names.GetSize(); i++) {
        if (SameNameIgnoringCase(candidate.m_names[i].GetText(), name))
            return true;
    }
    return false;
}

ZtString FirstName(const CityCentreCandidate& candidate)
{
    return candidate.m_names.GetSize() > 0 ? candidate.m_names[0].GetText() : ZtString();
}

// Overwrites the whole first centre, so after several calls the last candidate stands. The flags
// m_foundByName and m_isComputed are left to the caller.
void Take(CityCentreFDNT& result, const CityCentreCandidate& candidate)
{
    result.m_position = candidate.m_position;
    result.m_population = candidate.m_population;
    result.m_capital = candidate.m_capitalOfCountry;
    result.m_pointName = FirstName(candidate);
    result.m_found = true;
}

void TakeSecond(CityCentreFDNT& result, const CityCentreCandidate& candidate)
{
    result.m_secondPosition = candidate.m_position;
    result.m_secondPopulation = candidate.m_population;
    result.m_secondCapital = candidate.m_capitalOfCountry;
    result.m_secondFound = true;
}

unsigned long long AreaId(AreaFeatureProxyFDNT& area)
{
    return static_cast<unsigned long long>(area.m_cursor->m_combinedAreaFeatureId);
}

} // namespace

void CityCentresFDNT::CollectCandidates(AreaFeatureProxyFDNT& area, int32_t relationshipCode,
    const RegionalSettingsFDNT* settings, CityCentreCandidateList& candidates)
{
    dbArray<dbReference<DbPointFeature>> points;
    CollectRelatedPoints(area.m_cursor->m_usedInRelationship, relationshipCode, points);
    PointFeatureProxyFDNT point;
    for (const dbReference<DbPointFeature>& reference : points) {
        const DbPointFeature* record = point.MoveTo(reference);
        if (record->m_featureClassCode != kCityCentreClass)
            continue;
        CityCentreCandidate candidate;
        candidate.m_position.m_x = record->m_rect.boundary[dbRectangle::minX];
        candidate.m_position.m_y = record->m_rect.boundary[dbRectangle::minY];
        candidate.m_names = NamesOfPoint(point);
        point.Load();
        const OptionalInt* population = point.GetValueDollarP();
        // A missing population becomes 0, which the capital branch below treats as unknown.
        candidate.m_population = population->m_present ? population->m_value : 0;
        if (point.IsFlagDollarT()) {
            int32_t capitalClass = 255;
            const WkArrayExtL<OptionalInt>* capitals = point.GetListDollarO();
            // The smallest value in the list wins: 3 and 0 give 0, a country's capital. An empty
            // list leaves 255.
            for (int32_t i = 0; i < capitals->GetSize(); i++)
                capitalClass = std::min(capitalClass, (*capitals)[i].m_value);
            if (capitalClass == 0) {
                candidate.m_capitalOfCountry = true;
                GetLogger()->Print(0x10000004, "Capital of country found.");
            }
            // A population stored with the point is never replaced. Without one, class 0 ends at
            // 2000000 if the settings are null or answer 0, while class 1 would stay at 0.
            if (candidate.m_population == 0) {
                candidate.m_population = settings != nullptr ? settings->GetPopulation(capitalClass) : 0;
                if (candidate.m_population == 0 && capitalClass == 0)
                    candidate.m_population = kCapitalPopulation;
            }
        }
        candidates.Add(candidate);
    }
}

CityCentreFDNT CityCentresFDNT::ComputeCityCentre(
    AreaFeatureProxyFDNT& area, const ZtString& name, const ZtString& secondName, const RegionalSettingsFDNT* settings)
{
    CityCentreFDNT result;
    result.m_isComputed = true;
    CityCentreCandidateList candidates;
    // A point tied to the area under two of these codes is listed twice. The first code that
    // yields a point supplies the fallback, but for equal names the last code wins: a match under
    // 1006 replaces one under 1016.
    for (const int32_t code : { 1016, 9906, 1006 })
        CollectCandidates(area, code, settings, candidates);

    for (int32_t i = 0; i < candidates.GetSize(); i++) {
        const CityCentreCandidate& candidate = candidates[i];
        if (HasName(candidate, name)) {
            Take(result, candidate);
            result.m_foundByName = true;
            result.m_isComputed = false;
        }
        if (HasName(candidate, secondName))
            TakeSecond(result, candidate);
    }
    // Without a name match the first point serves. It also becomes the second centre if both names
    // are the same; otherwise the second centre keeps whatever the loop found for it.
    if (!result.m_foundByName && candidates.GetSize() > 0) {
        Take(result, candidates[0]);
        if (SameNameIgnoringCase(name, secondName))
            TakeSecond(result, candidates[0]);
        result.m_isComputed = false;
    }
    result.m_nameMatching = result.m_foundByName;
    if (candidates.GetSize() > 0)
        return result;

    const DbAreaFeature* record = area.m_cursor.get();
    GetLogger()->Print(0x10000001, "Area without 7379 city centre: id(%llu), fc(%i)", AreaId(area),
        static_cast<int>(record->m_featureClassCode));
    DbCoord centre;
    if (CentreOfRelatedLines(record->m_usedInRelationship, { 1001, 1011, 1019 }, centre)) {
        const dbRectangle& rect = record->m_rect;
        // A rectangle without width or height gets the fixed 5000 in place of its diagonal, even a
        // long flat strip whose diagonal is not zero.
        const bool degenerate = rect.boundary[dbRectangle::maxX] == rect.boundary[dbRectangle::minX]
            || rect.boundary[dbRectangle::maxY] == rect.boundary[dbRectangle::minY];
        result.m_position = NearestNetworkPoint(centre, degenerate ? 5000 : DiagonalLength(rect));
        result.m_found = true;
    } else {
        GetLogger()->Print(0x10000001, "Unable to calc city centre: id(%llu), fc(%i)", AreaId(area),
            static_cast<int>(record->m_featureClassCode));
        // m_found stays false while m_isComputed stays true, so m_isComputed alone does not prove
        // that there is a position.
        result.m_position = DbCoord();
    }
    return result;
}

CityCentreFDNT CityCentresFDNT::CityCentreByName(
    AreaFeatureProxyFDNT& area, const ZtString& name, const RegionalSettingsFDNT* settings)
{
    CityCentreFDNT result;
    result.m_nameMatching = true;
    CityCentreCandidateList candidates;
    CollectCandidates(area, 1006, settings, candidates);
    for (int32_t i = 0; i < candidates.GetSize(); i++) {
        if (HasName(candidates[i], name)) {
            Take(result, candidates[i]);
            result.m_foundByName = true;
        }
    }
    // Until here m_found can only come from a name match, so testing it is enough. With no points
    // at all the result has m_nameMatching set but m_found false.
    if (!result.m_found && candidates.GetSize() > 0)
        Take(result, candidates[0]);
    return result;
}
