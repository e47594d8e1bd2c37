/*
 * Supplies the shared tools of the country rules: making merged areas and estimating populations
 * from smallest units. Both CreateMergedArea overloads work out a parent and a hierarchy, then
 * leave the record building and linking to InsertMergedArea. EstimateAlternativePopulations walks
 * the units of each alternative area without population and adds up what PopulationShare returns
 * for the areas they lie in. The two share a unit use list, whose used marks keep an area from
 * being counted once per unit. It therefore needs the merged areas to hold their units already,
 * and belongs after the merging.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/PostProcessingFDNT/CountrySpecificAdminPostProcessorFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAlternativeAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Import/GeocodingFI/AdministrativePostProcessorFI.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <string>

namespace {

const char* const kCountrySpecificAdminPostProcessorFDNTSource = "CountrySpecificAdminPostProcessorFDNT";

using Units = dbArray<dbReference<DbSmallestUnit>>;

} // namespace

void CountrySpecificAdminPostProcessorFDNT::MakeAnonymous(dbReference<DbAdministrative> area)
{
    dbCursor<DbAdministrative> areas(dbCursorForUpdate);
    areas.at(area)->m_isAnonymouse = true;
    areas.update();
}

// Validity is copied as it stands, so an invalid source also wipes out a valid centre of the
// target. A caller that wants to keep the old centre has to test before calling, and has to write
// the target itself.
void CountrySpecificAdminPostProcessorFDNT::TakeCityCentre(DbAdministrative& target, const DbAdministrative& source)
{
    target.m_cityCenter = source.m_cityCenter;
    target.m_cityCenterValid = source.m_cityCenterValid;
    target.m_cityCenterNameIsMatching = source.m_cityCenterNameIsMatching;
}

dbReference<DbAdministrative> CountrySpecificAdminPostProcessorFDNT::InsertMergedArea(const DbAdministrative& source,
    dbReference<DbAdministrative> sourceRef, dbReference<DbAdministrative> parent, const ZtString& hierarchy)
{
    const Units units = AdministrativePostProcessorFI::UnitsOf(sourceRef);
    const std::u16string text = hierarchy.ToUtf16();
    // Whatever is not reset below, such as names, population, city centre and capital flag,
    // carries over from the source.
    DbAdministrative merged = source;
    merged.m_isAnonymouse = false;
    // The children stay with the source; keeping them here would list them under two parents.
    merged.m_childs.clear();
    merged.m_parent = parent;
    merged.m_alternativeAdministrative = insert(DbAlternativeAdministrative());
    merged.m_officialCodeHierarchy = text.c_str();
    merged.m_smallestUnits.clear();
    const dbReference<DbAdministrative> made = insert(merged);

    dbCursor<DbAdministrative> areas(dbCursorForUpdate);
    // Units can be added only after the insert, because AddSmallestUnits takes the reference of
    // the new record.
    AdministrativePostProcessorFI::AddSmallestUnits(*areas.at(made), made, units);
    areas.update();
    if (!parent.isNull()) {
        // The parent link set in the copy is only one direction; without this entry, a walk down
        // from the parent would miss the merged area.
        areas.at(parent)->m_childs.append(made);
        areas.update();
    }
    return made;
}

dbReference<DbAdministrative> CountrySpecificAdminPostProcessorFDNT::CreateMergedArea(
    dbReference<DbAdministrative> source)
{
    dbCursor<DbAdministrative> areas;
    // Held by value, because the same cursor moves to the parent below. A negative code is
    // reported but does not stop the merge.
    DbAdministrative copy = *areas.at(source);
    const int32_t code = copy.GetOfficialCode();
    if (code < 0)
        AssertionFailed(kCountrySpecificAdminPostProcessorFDNTSource, 181);
    // The order-8 record stays with the source alone; the merged copy must not refer to it as
    // well.
    copy.m_order8 = dbReference<DbOrder8>();
    const dbReference<DbAdministrative> parent = copy.m_parent;
    // A parent with the hierarchy 1;2 gives 1;2; followed by the marked code.
    const ZtString hierarchy = (parent.isNull() ? ZtString() : DbTextToZt(areas.at(parent)->m_officialCodeHierarchy))
        + ZtString(";") + AdministrativePostProcessorFI::MarkedCode(code);
    return InsertMergedArea(copy, source, parent, hierarchy);
}

dbReference<DbAdministrative> CountrySpecificAdminPostProcessorFDNT::CreateMergedArea(
    dbReference<DbAdministrative> source, const ZtString codes[3])
{
    dbCursor<DbAdministrative> areas;
    const DbAdministrative copy = *areas.at(source);
    // Both checks only report; an unexpected source is still merged.
    if (copy.IsAlternativeAdministrative())
        AssertionFailed(kCountrySpecificAdminPostProcessorFDNTSource, 114);
    if (copy.IsOrder8())
        AssertionFailed(kCountrySpecificAdminPostProcessorFDNTSource, 115);
    const ZtString parentCodes = codes[0] + ZtString(";") + codes[1];
    const dbArray<dbReference<DbAdministrative>> parents = AdministrativePostProcessorFI::FindByHierarchy(parentCodes);
    // Several matches are reported too, but the first one then serves as the parent.
    if (parents.length() != 1)
        AssertionFailed(kCountrySpecificAdminPostProcessorFDNTSource, 133);
    // Without its parent the area would hang in no hierarchy.
    if (parents.empty())
        return dbReference<DbAdministrative>();
    return InsertMergedArea(copy, source, parents[0], parentCodes + ZtString(";") + codes[2]);
}

void CountrySpecificAdminPostProcessorFDNT::EstimateAlternativePopulations(dbReference<DbAdministrative> country)
{
    dbArray<dbReference<DbAdministrative>> alternatives;
    {
        dbCursor<DbAdministrative> areas;
        areas.at(country)->CollectAlternativeDescendants(alternatives);
    }
    for (const dbReference<DbAdministrative>& alternative : alternatives) {
        AdministrativeMerge::UnitUseList uses;
        {
            dbCursor<DbAdministrative> areas;
            const DbAdministrative* record = areas.at(alternative);
            // An existing population is kept, so areas that took one over from their source are
            // not estimated again.
            if (record->m_population != 0)
                continue;
            AdministrativeMerge::MakeUnitUseList(record->m_smallestUnits, uses);
        }
        int64_t sum = 0;
        bool capital = false;
        for (size_t i = 0; i < uses.size(); i++) {
            // Example: the list holds two of the 4 units of A (population 1000) and one of the 3
            // units of B (population 300). The first unit of A brings 500 and marks both of its
            // entries, the second is skipped here, and the unit of B brings 100, so the sum is
            // 600.
            if (uses[i].m_used)
                continue;
            const dbReference<DbAdministrative> area = uses[i].GetAdministrative();
            if (area.isNull())
                continue;
            {
                dbCursor<DbAdministrative> areas(dbCursorForUpdate);
                DbAdministrative* record = areas.at(area);
                // The flag is cleared on the area at once and remembered, so that it can be set on
                // the alternative area together with the sum.
                if (record->m_isCapitalOfCountry) {
                    record->m_isCapitalOfCountry = false;
                    areas.update();
                    capital = true;
                }
            }
            // The share as the default rules take it, whatever the country's rules say.
            sum += CountrySpecificAdminPostProcessorFDNT::PopulationShare(area, uses);
        }
        dbCursor<DbAdministrative> areas(dbCursorForUpdate);
        DbAdministrative* record = areas.at(alternative);
        record->m_population = static_cast<int32_t>(sum);
        if (capital)
            record->m_isCapitalOfCountry = true;
        areas.update();
    }
}

int32_t CountrySpecificAdminPostProcessorFDNT::PopulationShare(
    dbReference<DbAdministrative> area, AdministrativeMerge::UnitUseList& units)
{
    dbCursor<DbAdministrative> areas;
    const DbAdministrative record = *areas.at(area);
    // A population of zero or less counts as unknown and sends the search upwards.
    if (record.m_population > 0) {
        dbArray<dbReference<DbSmallestUnit>> own;
        record.CollectSmallestUnits(area, own);
        // An area with a population but no units has nothing to give out (and nothing to divide by).
        if (own.empty())
            return 0;
        int64_t matches = 0;
        for (size_t i = 0; i < own.size(); i++) {
            // The scan does not stop at the first match, so every entry for the unit is marked and
            // counted.
            for (AdministrativeMerge::UnitUse& use : units) {
                if (use.m_unit == own[i]) {
                    matches++;
                    use.m_used = true;
                }
            }
        }
        // Multiplied first: a share of 3 units of 4 is 3/4 of the population, not 0.
        return static_cast<int32_t>(matches * record.m_population / static_cast<int64_t>(own.size()));
    }
    // The climb ends here, so a population known only above the order-8 level is never shared out
    // to the areas below it.
    if (record.IsOrder8())
        return 0;
    if (record.m_parent.isNull()) {
        AssertionFailed("CountrySpecificAdminPostProcessorFDNT", 110);
        return 0;
    }
    // The parent's share is measured against the units of its whole subtree. If a built-up area
    // has no population and its order-8 parent has 8000 with 4 units, one listed unit gives 2000,
    // and all listed units of that parent are marked, including those of sibling areas.
    return PopulationShare(record.m_parent, units);
}
