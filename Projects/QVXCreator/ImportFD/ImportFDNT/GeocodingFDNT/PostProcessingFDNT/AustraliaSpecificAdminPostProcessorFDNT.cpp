/*
 * Reworks the built-up areas of a country state by state: those matching an alternative area
 * become the "CBD" of a "GREATER" city, and those sharing code and name are joined into one merged
 * area. Process sets the populations aside first and puts them back or estimates them last, so
 * each state must pass through all four steps before the next one starts. The steps find their
 * areas through BuiltUpsOf, which leaves out anonymous ones; marking an area anonymous therefore
 * removes it from the steps that follow.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/PostProcessingFDNT/AustraliaSpecificAdminPostProcessorFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Import/GeocodingFI/AdministrativePostProcessorFI.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <vector>

namespace {

const char* const kSource = "AustraliaSpecificAdminPostProcessorFDNT";
const uint32_t kCode = 0x10000004;

using PostProcessor = AdministrativePostProcessorFI;
using Areas = dbArray<dbReference<DbAdministrative>>;

// The format must hold exactly one %s, since the name is the only argument passed.
void LogWithName(const char* format, dbReference<DbAdministrative> area)
{
    GetLogger()->Print(kCode, format, PostProcessor::FirstName(area).ToLatin1().GetConstData());
}

} // namespace

AustraliaSpecificAdminPostProcessorFDNT::~AustraliaSpecificAdminPostProcessorFDNT() = default;

void AustraliaSpecificAdminPostProcessorFDNT::Process(dbCursor<DbAdministrative>& countryCursor)
{
    const dbReference<DbAdministrative> country = countryCursor.currentId();
    Areas states;
    {
        // The child list is copied and this cursor closed before the steps open their own cursors
        // for update.
        dbCursor<DbAdministrative> areas;
        states = areas.at(country)->m_childs;
    }
    for (const dbReference<DbAdministrative>& state : states) {
        SavePopulations(state);
        CheckGreaterCities(state);
        MergeBuiltUps(state);
        RestorePopulations(state);
    }
    // Runs once after the loop, when the built-ups of every state have their populations back.
    EstimateAlternativePopulations(country);
}

// Looks exactly two levels down: the order-8 children of the state, then their children that are
// neither anonymous, nor a country, nor order-8 themselves. Areas directly below the state or
// deeper down are not returned.
Areas AustraliaSpecificAdminPostProcessorFDNT::BuiltUpsOf(dbReference<DbAdministrative> state)
{
    Areas builtUps;
    dbCursor<DbAdministrative> areas;
    // Child lists are copied here and below because the same cursor moves on to other records
    // inside the loops.
    const Areas children = areas.at(state)->m_childs;
    for (const dbReference<DbAdministrative>& child : children) {
        const DbAdministrative* record = areas.at(child);
        if (!record->IsOrder8())
            continue;
        const Areas grandChildren = record->m_childs;
        for (const dbReference<DbAdministrative>& grandChild : grandChildren) {
            record = areas.at(grandChild);
            if (!record->m_isAnonymouse && !record->IsCountry() && !record->IsOrder8())
                builtUps.append(grandChild);
        }
    }
    return builtUps;
}

void AustraliaSpecificAdminPostProcessorFDNT::SavePopulations(dbReference<DbAdministrative> state)
{
    // The map holds one state at a time, so RestorePopulations must run for this state before the
    // next call.
    m_savedPopulations.clear();
    dbCursor<DbAdministrative> areas(dbCursorForUpdate);
    for (const dbReference<DbAdministrative>& builtUp : BuiltUpsOf(state)) {
        DbAdministrative* record = areas.at(builtUp);
        m_savedPopulations[builtUp.getOid()] = record->m_population;
        record->m_population = 0;
        areas.update();
    }
}

// Changes only the name array in memory; the caller has to update the record that owns it. The
// DbString a name refers to is left as it is, since other records may refer to it too, and the
// name is pointed at a new string instead. m_affixedNames keeps the new strings by text, so "PERTH
// CBD" is inserted once and then reused.
void AustraliaSpecificAdminPostProcessorFDNT::AddAffixToNames(
    dbArray<DbAdministrativeName>& names, const ZtString& affix, bool asPrefix)
{
    dbCursor<DbString> strings;
    for (DbAdministrativeName& name : names) {
        const DbString old = *strings.at(name.m_name);
        const ZtString oldText = DbTextToZt(old.m_text);
        const std::u16string text = (asPrefix ? affix + oldText : oldText + affix).ToUtf16();
        auto found = m_affixedNames.find(text);
        if (found == m_affixedNames.end()) {
            DbString made = old;
            made.m_text = text.c_str();
            found = m_affixedNames.emplace(text, insert(made)).first;
        }
        name.m_name = found->second;
    }
}

void AustraliaSpecificAdminPostProcessorFDNT::CheckGreaterCities(dbReference<DbAdministrative> state)
{
    LogWithName("Checking Alternative Admins in Australia of State '%s'", state);
    Areas alternatives;
    {
        dbCursor<DbAdministrative> areas;
        areas.at(state)->CollectAlternativeDescendants(alternatives);
    }
    // Marks the alternatives that matched, so that one matched by several built-ups is counted and
    // prefixed only once.
    std::vector<bool> greater(alternatives.length(), false);
    int32_t count = 0;
    dbCursor<DbAdministrative> builtUps(dbCursorForUpdate);
    dbCursor<DbAdministrative> alternativeCursor(dbCursorForUpdate);
    for (const dbReference<DbAdministrative>& builtUp : BuiltUpsOf(state)) {
        bool matched = false;
        for (size_t i = 0; i < alternatives.length(); i++) {
            // Read anew for each alternative: after a match the built-up is compared under its
            // changed name, with " CBD" at the end.
            DbAdministrative* builtUpRecord = builtUps.at(builtUp);
            const int32_t code = builtUpRecord->GetOfficialCode();
            if (code < 1)
                AssertionFailed(kSource, 100);
            DbAdministrative* alternative = alternativeCursor.at(alternatives[i]);
            // An alternative belongs to a built-up if its code is the same with the top bit set
            // and the names agree. Code 5 looks for 0x80000005, which is -2147483643 as a signed
            // number; the built-up's own code must be positive for the two to differ.
            if (alternative->GetOfficialCode() != static_cast<int32_t>(static_cast<uint32_t>(code) | 0x80000000u)
                || !AdministrativeMerge::HaveSameNames(alternative->m_names, builtUpRecord->m_names))
                continue;
            if (matched)
                AssertionFailed(kSource, 111);
            matched = true;
            if (!greater[i]) {
                greater[i] = true;
                count++;
            }
            AddAffixToNames(builtUpRecord->m_names, ZtString(" CBD"), false);
            PostProcessor::AddSmallestUnits(*alternative, alternatives[i], PostProcessor::UnitsOf(builtUp));
            if (builtUpRecord->m_cityCenterValid)
                TakeCityCentre(*alternative, *builtUpRecord);
            alternativeCursor.update();
            builtUps.update();
        }
    }
    int32_t prefixed = 0;
    // The prefix waits until all built-ups have been compared. Given at once, "GREATER " would
    // stop a second built-up of the same code and name from matching the alternative.
    for (size_t i = 0; i < alternatives.length(); i++) {
        if (!greater[i])
            continue;
        DbAdministrative* alternative = alternativeCursor.at(alternatives[i]);
        AddAffixToNames(alternative->m_names, ZtString("GREATER "), true);
        alternativeCursor.update();
        prefixed++;
    }
    if (prefixed != count)
        AssertionFailed(kSource, 155);
    GetLogger()->Print(kCode, "%d Greater Cities found and merged.", static_cast<int>(count));
}

void AustraliaSpecificAdminPostProcessorFDNT::MergeBuiltUps(dbReference<DbAdministrative> state)
{
    LogWithName("Merging BuiltUps in Australia of State '%s'", state);
    Areas list = BuiltUpsOf(state);
    int32_t merges = 0;
    dbCursor<DbAdministrative> areas(dbCursorForUpdate);
    dbCursor<DbAdministrative> targets(dbCursorForUpdate);
    // Built-ups are taken from the end and compared with those still in the list. Of three with
    // the same code and name, the first taken finds a partner and has the merged area made; the
    // other two find that area by its hierarchy and join it. That counts as one merge, and a
    // built-up without a partner stays unchanged.
    while (!list.empty()) {
        const dbReference<DbAdministrative> builtUp = list[list.length() - 1];
        list.resize(list.length() - 1);
        DbAdministrative* record = areas.at(builtUp);
        ZtStringArray elements;
        PostProcessor::SplitOfficialCodeHierarchy(DbTextToZt(record->m_officialCodeHierarchy), elements);
        if (elements.GetSize() != 4) {
            AssertionFailed(kSource, 343);
            continue;
        }
        // The third element is dropped, so that built-ups under different order-8 areas get the
        // same key: the elements 1, 2, 3, 4 give "1;2;BU 4".
        const ZtString codes[3] = { elements[0], elements[1], ZtString("BU ") + elements[3] };
        const Areas existing
            = PostProcessor::FindByHierarchy(codes[0] + ZtString(";") + codes[1] + ZtString(";") + codes[2]);
        if (existing.length() > 1)
            AssertionFailed(kSource, 332);
        if (!existing.empty()) {
            // A merged area made for an earlier built-up of the code takes this one too.
            DbAdministrative* target = targets.at(existing[0]);
            PostProcessor::AddSmallestUnits(*target, existing[0], PostProcessor::UnitsOf(builtUp));
            if (!target->m_cityCenterValid)
                TakeCityCentre(*target, *record);
            record->m_isAnonymouse = true;
            areas.update();
            targets.update();
            continue;
        }
        const int32_t code = record->GetOfficialCode();
        const DbAdministrative builtUpRecord = *record;
        dbCursor<DbAdministrative> others;
        for (size_t i = list.length(); i-- > 0;) {
            const DbAdministrative* other = others.at(list[i]);
            if (other->GetOfficialCode() != code
                || !AdministrativeMerge::HaveSameNames(other->m_names, builtUpRecord.m_names))
                continue;
            merges++;
            CreateMergedArea(builtUp, codes);
            // From here on BuiltUpsOf passes over this built-up, so RestorePopulations does not
            // reach it and its population stays at the 0 set by SavePopulations.
            areas.at(builtUp)->m_isAnonymouse = true;
            areas.update();
            break;
        }
    }
    GetLogger()->Print(kCode, "%d merging BuiltUps in Australia", static_cast<int>(merges));
}

void AustraliaSpecificAdminPostProcessorFDNT::RestorePopulations(dbReference<DbAdministrative> state)
{
    dbCursor<DbAdministrative> areas(dbCursorForUpdate);
    for (const dbReference<DbAdministrative>& builtUp : BuiltUpsOf(state)) {
        auto saved = m_savedPopulations.find(builtUp.getOid());
        if (saved == m_savedPopulations.end())
            AssertionFailed(kSource, 381);
        DbAdministrative* record = areas.at(builtUp);
        // A saved population above or below zero is simply put back. A saved 0 means there was
        // none to begin with, and the area goes on to the estimate.
        if (saved != m_savedPopulations.end() && saved->second != 0) {
            record->m_population = saved->second;
            areas.update();
            continue;
        }
        // SavePopulations left 0 here, so any other value was written by a step in between.
        if (record->m_population != 0)
            AssertionFailed(kSource, 387);
        const dbReference<DbAdministrative> parent = record->m_parent;
        dbCursor<DbAdministrative> parents;
        const DbAdministrative* parentRecord = parent.isNull() ? nullptr : parents.at(parent);
        if (parentRecord == nullptr || !parentRecord->IsOrder8()) {
            AssertionFailed(kSource, 390);
            continue;
        }
        const int64_t population = parentRecord->m_population;
        const size_t all = PostProcessor::UnitsOf(parent).length();
        // Without units in the parent there is nothing to divide by; the area is reported and
        // keeps its population.
        if (all == 0) {
            AssertionFailed(kSource, 397);
            continue;
        }
        const size_t own = PostProcessor::UnitsOf(builtUp).length();
        record = areas.at(builtUp);
        // The built-up gets the share of the parent's population that matches its share of the
        // units: 30 of 120 units and 40000 people give 10000. The product is formed in 64 bits
        // because 3000 units times 1000000 people already exceeds 32 bits; the division drops the
        // fraction.
        record->m_population = static_cast<int32_t>(static_cast<int64_t>(own) * population / static_cast<int64_t>(all));
        areas.update();
    }
}
