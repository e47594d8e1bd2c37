/*
 * Process takes a country through three stages: units move out of its order-8 areas by postal
 * code, the areas two levels below each state are merged, and the alternative areas get their
 * populations last. Merging makes two passes over a state's list, first into merged twins that
 * exist already, then among the areas left over that share an official code. A vector of flags
 * parallel to the list carries the outcome of the first pass into the second. An area that was
 * merged away stays in the database with m_isAnonymouse set, which is also what keeps such areas
 * out of the list.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/PostProcessingFDNT/USSpecificAdminPostProcessorFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Import/GeocodingFI/AdministrativePostProcessorFI.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <string>

namespace {

const char* const kUSSpecificAdminPostProcessorFDNTSource = "USSpecificAdminPostProcessorFDNT";

using PostProcessor = AdministrativePostProcessorFI;
using Areas = dbArray<dbReference<DbAdministrative>>;
using Units = dbArray<dbReference<DbSmallestUnit>>;

// The four elements e0;e1;e2;e3 of a built-up area's hierarchy, checking the area as
// MergeIntoExistingTwin and MergeEqualCodes expect it (lines: the report line of each of the six
// checks). False when the hierarchy has other than four elements.
bool CheckBuiltUp(const DbAdministrative& area, ZtStringArray& elements, const int32_t lines[6])
{
    // A failed check on the area itself is reported and the work goes on; the element count alone
    // decides the result, because the callers index into the elements.
    if (area.IsOrder8())
        AssertionFailed(kUSSpecificAdminPostProcessorFDNTSource, lines[0]);
    if (area.IsAlternativeAdministrative())
        AssertionFailed(kUSSpecificAdminPostProcessorFDNTSource, lines[1]);
    if (!area.HasOrder8Parent())
        AssertionFailed(kUSSpecificAdminPostProcessorFDNTSource, lines[2]);
    if (area.m_isAnonymouse)
        AssertionFailed(kUSSpecificAdminPostProcessorFDNTSource, lines[3]);
    if (area.GetOfficialCode() < 1)
        AssertionFailed(kUSSpecificAdminPostProcessorFDNTSource, lines[4]);
    // A hierarchy "1;5;20;300" gives the elements 1, 5, 20 and 300; the callers build the place of
    // the merged area from the first two.
    PostProcessor::SplitOfficialCodeHierarchy(DbTextToZt(area.m_officialCodeHierarchy), elements);
    if (elements.GetSize() != 4) {
        AssertionFailed(kUSSpecificAdminPostProcessorFDNTSource, lines[5]);
        return false;
    }
    return true;
}

} // namespace

USSpecificAdminPostProcessorFDNT::~USSpecificAdminPostProcessorFDNT() = default;

void USSpecificAdminPostProcessorFDNT::Process(dbCursor<DbAdministrative>& countryCursor)
{
    const dbReference<DbAdministrative> country = countryCursor.currentId();
    Areas order8s;
    Areas states;
    {
        // The order-8 areas and the states are gathered before the first change, and this reading
        // cursor is gone by the time AssignUnitsByPostalCode opens its cursors for update.
        dbCursor<DbAdministrative> areas;
        const DbAdministrative record = *areas.at(country);
        record.CollectOrder8Descendants(order8s);
        states = record.m_childs;
    }
    for (const dbReference<DbAdministrative>& order8 : order8s) {
        // This has to come before the merging below, which hands over the units an area holds at
        // that moment, including those it has just received here.
        const int32_t remained = AssignUnitsByPostalCode(order8);
        if (remained > 0)
            GetLogger()->Print(0x10000100, "#%d SmallestUnits could not assigned to a appropriate BuiltUp in the US",
                static_cast<int>(remained));
    }
    dbCursor<DbAdministrative> areas;
    for (const dbReference<DbAdministrative>& state : states) {
        Areas list;
        // A copy of the child list, since the same cursor moves on to the children and
        // grandchildren inside the loops.
        const Areas children = areas.at(state)->m_childs;
        for (const dbReference<DbAdministrative>& child : children) {
            const Areas grandChildren = areas.at(child)->m_childs;
            for (const dbReference<DbAdministrative>& grandChild : grandChildren) {
                // An anonymous area takes no part in the merging, and CheckBuiltUp would report
                // it.
                if (!areas.at(grandChild)->m_isAnonymouse)
                    list.append(grandChild);
            }
        }
        // flags[i] belongs to list[i] and means that the area has already gone into a merged area,
        // so the two must keep the same length and order.
        std::vector<bool> flags(list.length(), false);
        // The whole list looks for existing twins before the second pass creates new merged areas;
        // in a single pass a later entry could find an area just made for an earlier one.
        for (size_t i = 0; i < list.length(); i++)
            flags[i] = MergeIntoExistingTwin(list[i]);
        for (size_t i = 0; i < list.length(); i++) {
            // MergeEqualCodes sets the flags of later entries, so of three areas with one code the
            // first does the merging and the other two are skipped here.
            if (!flags[i])
                MergeEqualCodes(list, flags, i);
        }
    }
    // Comes last, so that the estimate works on the units and areas as the moves and merges have
    // left them.
    EstimateAlternativePopulations(country);
}

int32_t USSpecificAdminPostProcessorFDNT::PopulationShare(
    dbReference<DbAdministrative> area, AdministrativeMerge::UnitUseList& units)
{
    // A null area has no record to ask and goes straight to the base class, as does an area that
    // is not of order 8.
    if (!area.isNull()) {
        dbCursor<DbAdministrative> areas;
        if (areas.at(area)->IsOrder8())
            return 0;
    }
    return CountrySpecificAdminPostProcessorFDNT::PopulationShare(area, units);
}

int32_t USSpecificAdminPostProcessorFDNT::AssignUnitsByPostalCode(dbReference<DbAdministrative> order8)
{
    // Works with two parallel arrays, the units of the children and their postal codes, and looks
    // up each unit of the order-8 area in them. The order-8 area's own list is replaced once at
    // the end rather than shortened while it is walked.
    dbCursor<DbAdministrative> order8s(dbCursorForUpdate);
    const DbAdministrative record = *order8s.at(order8);
    Units collected;
    {
        dbCursor<DbAdministrative> children;
        for (const dbReference<DbAdministrative>& child : record.m_childs) {
            for (const dbReference<DbSmallestUnit>& unit : children.at(child)->m_smallestUnits)
                collected.append(unit);
        }
    }
    std::vector<std::u16string> zips;
    dbCursor<DbSmallestUnit> units(dbCursorForUpdate);
    // zips[k] is the postal code of collected[k]; the index found in one is used in the other.
    for (const dbReference<DbSmallestUnit>& unit : collected)
        zips.push_back(DbTextOf(units.at(unit)->m_zip));

    Units stayed;
    dbCursor<DbAdministrative> areas(dbCursorForUpdate);
    dbCursor<DbAdministrative> alternatives(dbCursorForUpdate);
    dbCursor<DbSmallestUnit> others;
    for (const dbReference<DbSmallestUnit>& unit : record.m_smallestUnits) {
        const std::u16string zip = DbTextOf(units.at(unit)->m_zip);
        // The first equal code wins. With the codes 10001, 10002, 10001 a unit of 10001 follows
        // the unit at index 0, even if the one at index 2 lies in another area.
        size_t match = 0;
        while (match < zips.size() && zips[match] != zip)
            match++;
        if (match == zips.size()) {
            stayed.append(unit);
            continue;
        }
        // The twin is read through a cursor of its own and copied, because the units cursor has to
        // stay on the unit being moved.
        const DbSmallestUnit twin = *others.at(collected[match]);
        DbAdministrative* area = areas.at(twin.m_administrative);
        // Both directions of the link are changed together: the area lists the unit, and the unit
        // names the area. The old link from the order-8 area goes when its list is replaced below.
        area->m_smallestUnits.append(unit);
        DbSmallestUnit* unitRecord = units.at(unit);
        unitRecord->m_administrative = twin.m_administrative;
        for (const dbReference<DbAdministrative>& alternative : twin.m_altAdmins) {
            DbAdministrative* alternativeRecord = alternatives.at(alternative);
            // An alternative area that lists the unit already is left alone, so the unit does not
            // appear in it twice.
            if (dbArrayIndexOf(alternativeRecord->m_smallestUnits, unit) >= 0)
                continue;
            alternativeRecord->m_smallestUnits.append(unit);
            if (dbArrayIndexOf(unitRecord->m_altAdmins, alternative) >= 0)
                AssertionFailed(kUSSpecificAdminPostProcessorFDNTSource, 166);
            else
                unitRecord->m_altAdmins.append(alternative);
            alternatives.update();
        }
        areas.update();
        units.update();
    }
    // Until here the stored order-8 area still lists the moved units; this assignment takes them
    // out.
    order8s.at(order8)->m_smallestUnits = stayed;
    order8s.update();
    return static_cast<int32_t>(stayed.length());
}

bool USSpecificAdminPostProcessorFDNT::MergeIntoExistingTwin(dbReference<DbAdministrative> builtUp)
{
    // Report numbers for CheckBuiltUp, in the order of its checks.
    static const int32_t kLines[6] = { 214, 215, 216, 217, 221, 233 };
    dbCursor<DbAdministrative> areas(dbCursorForUpdate);
    DbAdministrative* record = areas.at(builtUp);
    ZtStringArray elements;
    if (!CheckBuiltUp(*record, elements, kLines))
        return false;
    const ZtString marked = PostProcessor::MarkedCode(record->GetOfficialCode());
    // The search leaves out the third element: an area "1;5;20;300" is looked up below "1;5" with
    // the marked form of code 300, so areas from different parents within one state reach the same
    // twin.
    const Areas twins
        = PostProcessor::FindByHierarchy(elements[0] + ZtString(";") + elements[1] + ZtString(";") + marked);
    if (twins.length() > 1)
        AssertionFailed(kUSSpecificAdminPostProcessorFDNTSource, 248);
    if (twins.empty()) {
        // A twin below the country is looked for too, but takes nothing.
        if (PostProcessor::FindByHierarchy(elements[0] + ZtString(";") + marked).length() > 1)
            AssertionFailed(kUSSpecificAdminPostProcessorFDNTSource, 263);
        return false;
    }
    dbCursor<DbAdministrative> twinCursor(dbCursorForUpdate);
    DbAdministrative* twin = twinCursor.at(twins[0]);
    // The units are added whatever the populations are; the comparison below concerns just the
    // city centre and the population.
    PostProcessor::AddSmallestUnits(*twin, twins[0], PostProcessor::UnitsOf(builtUp));
    // The larger population brings its city centre along, and the populations are not added up: a
    // twin of 800 that takes in an area of 1200 ends at 1200. On a tie the twin keeps its own
    // values.
    if (twin->m_population < record->m_population) {
        TakeCityCentre(*twin, *record);
        twin->m_population = record->m_population;
    }
    record->m_isAnonymouse = true;
    areas.update();
    twinCursor.update();
    return true;
}

void USSpecificAdminPostProcessorFDNT::MergeEqualCodes(
    const dbArray<dbReference<DbAdministrative>>& list, std::vector<bool>& flags, size_t i)
{
    // Report numbers for CheckBuiltUp; some checks share one.
    static const int32_t kLines[6] = { 300, 300, 301, 301, 302, 303 };
    ZtStringArray elements;
    int32_t code = 0;
    {
        dbCursor<DbAdministrative> areas;
        const DbAdministrative* record = areas.at(list[i]);
        if (!CheckBuiltUp(*record, elements, kLines))
            return;
        code = record->GetOfficialCode();
    }
    // The place of the new area: country element, state element and marked code, the same path
    // that MergeIntoExistingTwin searches.
    const ZtString codes[3] = { elements[0], elements[1], PostProcessor::MarkedCode(code) };
    dbReference<DbAdministrative> merged;
    dbCursor<DbAdministrative> mergedCursor(dbCursorForUpdate);
    dbCursor<DbAdministrative> others(dbCursorForUpdate);
    for (size_t h = i + 1; h < list.length(); h++) {
        DbAdministrative* other = others.at(list[h]);
        // Entries before i need no look, since each of them has either been merged or has already
        // been compared with this one.
        if (other->GetOfficialCode() != code)
            continue;
        // The merged area is created at the first partner found, so a code that occurs once in the
        // list creates nothing.
        if (merged.isNull()) {
            merged = CreateMergedArea(list[i], codes);
            if (merged.isNull())
                return;
            // Fetched again, so that the lines below do not rely on a pointer obtained before
            // CreateMergedArea ran.
            other = others.at(list[h]);
        }
        DbAdministrative* mergedRecord = mergedCursor.at(merged);
        PostProcessor::AddSmallestUnits(*mergedRecord, merged, PostProcessor::UnitsOf(list[h]));
        // The entry's centre is taken when the merged area has none and the entry does, or when
        // the entry has more inhabitants. The population follows the centre instead of being
        // summed: 900 meeting 1200 gives 1200, not 2100.
        if ((!mergedRecord->m_cityCenterValid && other->m_cityCenterValid)
            || mergedRecord->m_population < other->m_population) {
            mergedRecord->m_cityCenter = other->m_cityCenter;
            mergedRecord->m_population = other->m_population;
            mergedRecord->m_cityCenterValid = true;
            mergedRecord->m_cityCenterNameIsMatching = true;
        }
        mergedCursor.update();
        other->m_isAnonymouse = true;
        others.update();
        flags[h] = true;
    }
    // Entry i turns anonymous only if a partner was found. Its flag needs no setting, because
    // Process moves upward through the list and does not come back to i.
    if (!merged.isNull()) {
        dbCursor<DbAdministrative> areas(dbCursorForUpdate);
        areas.at(list[i])->m_isAnonymouse = true;
        areas.update();
    }
}
