#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/PostProcessingFDNT/DefaultAdminPostProcessorFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Import/GeocodingFI/AdministrativePostProcessorFI.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const kDefaultAdminPostProcessorFDNTSource = "DefaultAdminPostProcessorFDNT";
const uint32_t kDefaultAdminPostProcessorFDNTCode = 0x10000001;

using PostProcessor = AdministrativePostProcessorFI;

// The capital flag moves from the source to the target when the source has it.
void MoveCapital(DbAdministrative& target, DbAdministrative& source)
{
    if (!source.m_isCapitalOfCountry)
        return;
    source.m_isCapitalOfCountry = false;
    target.m_isCapitalOfCountry = true;
}

} // namespace

DefaultAdminPostProcessorFDNT::~DefaultAdminPostProcessorFDNT() = default;

void DefaultAdminPostProcessorFDNT::Process(dbCursor<DbAdministrative>& countryCursor)
{
    const dbReference<DbAdministrative> country = countryCursor.currentId();
    dbArray<dbReference<DbAdministrative>> order8s;
    {
        dbCursor<DbAdministrative> areas;
        areas.at(country)->CollectOrder8Descendants(order8s);
    }
    for (const dbReference<DbAdministrative>& order8 : order8s)
        MergeIntoMergedTwins(order8);
    MergeEqualOrder8s(order8s);
    EstimateAlternativePopulations(country);
}

dbReference<DbAdministrative> DefaultAdminPostProcessorFDNT::FindMergedTwin(
    dbReference<DbAdministrative> area, int32_t level)
{
    dbCursor<DbAdministrative> areas;
    const DbAdministrative* record = areas.at(area);
    const int32_t code = record->GetOfficialCode();
    if (code < 0) {
        AssertionFailed(kDefaultAdminPostProcessorFDNTSource, level == 0 ? 254 : 262);
        return dbReference<DbAdministrative>();
    }
    ZtStringArray elements;
    PostProcessor::SplitOfficialCodeHierarchy(DbTextToZt(record->m_officialCodeHierarchy), elements);
    ZtString hierarchy;
    for (int32_t i = 0; i < elements.GetSize() - 1 - level; i++)
        hierarchy += elements[i] + ZtString(";");
    hierarchy += PostProcessor::MarkedCode(code);
    const ZtString name = PostProcessor::FirstName(*record);

    const dbArray<dbReference<DbAdministrative>> twins = PostProcessor::FindByHierarchy(hierarchy);
    if (twins.length() > 1)
        AssertionFailed(kDefaultAdminPostProcessorFDNTSource, 288);
    if (twins.empty() || PostProcessor::FirstName(twins[0]) != name)
        return dbReference<DbAdministrative>();
    return twins[0];
}

// The twin takes the order-8 area's units, its city centre and its capital flag; the order-8 area
// becomes anonymous. Both are written.
void DefaultAdminPostProcessorFDNT::MergeOrder8Into(
    dbReference<DbAdministrative> order8, dbReference<DbAdministrative> twin)
{
    const dbArray<dbReference<DbSmallestUnit>> units = PostProcessor::UnitsOf(order8);
    dbCursor<DbAdministrative> order8s(dbCursorForUpdate);
    dbCursor<DbAdministrative> twins(dbCursorForUpdate);
    DbAdministrative* twinRecord = twins.at(twin);
    PostProcessor::AddSmallestUnits(*twinRecord, twin, units);
    DbAdministrative* record = order8s.at(order8);
    TakeCityCentre(*twinRecord, *record);
    MoveCapital(*twinRecord, *record);
    record->m_isAnonymouse = true;
    order8s.update();
    twins.update();
}

void DefaultAdminPostProcessorFDNT::MergeIntoMergedTwins(dbReference<DbAdministrative> order8)
{
    bool merged = false;
    const dbReference<DbAdministrative> twin = FindMergedTwin(order8, 0);
    if (!twin.isNull()) {
        MergeOrder8Into(order8, twin);
        merged = true;
    }

    dbCursor<DbAdministrative> twins(dbCursorForUpdate);
    dbCursor<DbAdministrative> order8s;
    const dbArray<dbReference<DbAdministrative>> children = order8s.at(order8)->m_childs;
    const ZtString order8Name = PostProcessor::FirstName(order8);
    dbCursor<DbAdministrative> childCursor(dbCursorForUpdate);
    for (const dbReference<DbAdministrative>& child : children) {
        if (childCursor.at(child)->HasNegativeOfficialCode())
            continue;
        const dbReference<DbAdministrative> childTwin = FindMergedTwin(child, 1);
        if (childTwin.isNull())
            continue;
        if (PostProcessor::FirstName(childTwin) != order8Name) {
            GetLogger()->Print(kDefaultAdminPostProcessorFDNTCode, "Merging only BuiltUp");
            const dbArray<dbReference<DbSmallestUnit>> units = PostProcessor::UnitsOf(child);
            DbAdministrative* twinRecord = twins.at(childTwin);
            PostProcessor::AddSmallestUnits(*twinRecord, childTwin, units);
            DbAdministrative* childRecord = childCursor.at(child);
            childRecord->m_isAnonymouse = true;
            if (!twinRecord->m_cityCenterValid || !twinRecord->m_cityCenterNameIsMatching)
                TakeCityCentre(*twinRecord, *childRecord);
            childCursor.update();
            twins.update();
        } else if (!merged) {
            MergeOrder8Into(order8, childTwin);
            childCursor.at(child)->m_isAnonymouse = true;
            childCursor.update();
            // The order-8 area has gone into this twin; no later one takes it again.
            merged = true;
        }
    }
}

void DefaultAdminPostProcessorFDNT::MergeEqualOrder8s(const dbArray<dbReference<DbAdministrative>>& order8s)
{
    // The fields compared are read once for each area instead of for each pair (a copy of the
    // whole record each), and only a merge changes one of them (its areas become anonymous).
    // bench/region_compile: at 10^5 road elements the country's rules 62.3 -> 11.5 M instructions
    // (callgrind); at 10^6 the geocoding import 27.44 -> 26.65 and 28.46 -> 27.80 s CPU beside the
    // build before (cores swapped).
    struct Compared {
        bool anonymous = false;
        bool cityCentreValid = false;
        int32_t code = 0;
        dbArray<DbAdministrativeName> names;
    };
    std::vector<Compared> compared(order8s.length());
    {
        dbCursor<DbAdministrative> areas;
        for (size_t a = 0; a < order8s.length(); a++) {
            const DbAdministrative* area = areas.at(order8s[a]);
            Compared& entry = compared[a];
            entry.anonymous = area->m_isAnonymouse;
            entry.cityCentreValid = area->m_cityCenterValid;
            if (!entry.anonymous)
                entry.code = area->GetOfficialCode();
            entry.names = area->m_names;
        }
    }
    // The areas that merge are those of one official code and the same names
    // (AdministrativeMerge::HaveSameNames): they are put into groups first, each in list order, so
    // that every area meets the later ones of its group in the order of the list. Comparing each
    // area with every later one of the country made the pairs grow with the square of the areas.
    // Names are read only where the code and the number of names are shared, as the comparison of
    // pairs read them.
    std::map<std::pair<int32_t, size_t>, std::vector<size_t>> byCode;
    for (size_t a = 0; a < compared.size(); a++) {
        if (!compared[a].anonymous)
            byCode[{ compared[a].code, compared[a].names.size() }].push_back(a);
    }
    std::map<std::vector<std::u16string>, std::vector<size_t>> byNames;
    std::deque<std::vector<size_t>> groups;
    std::vector<const std::vector<size_t>*> groupOf(compared.size(), nullptr);
    {
        dbCursor<DbString> strings;
        for (const auto& codeGroup : byCode) {
            if (codeGroup.second.size() < 2)
                continue;
            byNames.clear();
            for (const size_t a : codeGroup.second) {
                std::vector<std::u16string> texts;
                for (const DbAdministrativeName& name : compared[a].names)
                    texts.push_back(DbTextOf(strings.at(name.m_name)->m_text));
                byNames[std::move(texts)].push_back(a);
            }
            for (auto& namesGroup : byNames) {
                if (namesGroup.second.size() < 2)
                    continue;
                groups.push_back(std::move(namesGroup.second));
                for (const size_t a : groups.back())
                    groupOf[a] = &groups.back();
            }
        }
    }
    for (size_t a = 0; a < order8s.length(); a++) {
        const Compared& first = compared[a];
        if (first.anonymous || groupOf[a] == nullptr)
            continue;
        std::vector<size_t> merge { a };
        dbReference<DbAdministrative> holder;
        if (first.cityCentreValid)
            holder = order8s[a];
        bool conflict = false;
        const std::vector<size_t>& group = *groupOf[a];
        for (auto later = std::upper_bound(group.begin(), group.end(), a); later != group.end(); ++later) {
            const size_t b = *later;
            const Compared& other = compared[b];
            if (other.anonymous)
                continue;
            merge.push_back(b);
            if (!other.cityCentreValid)
                continue;
            if (!holder.isNull()) {
                GetLogger()->Print(kDefaultAdminPostProcessorFDNTCode,
                    "Error merging Order8's: More than one of the Order8's to merge have a valid city centre: "
                    "oid1:%d, oid2:%d",
                    static_cast<int>(holder.getOid()), static_cast<int>(order8s[b].getOid()));
                conflict = true;
                break;
            }
            holder = order8s[b];
        }
        // A merge without a valid city centre, or with two, leaves the areas as they are.
        if (conflict || merge.size() < 2 || holder.isNull())
            continue;
        const dbReference<DbAdministrative> mergedArea = CreateMergedArea(holder);
        dbCursor<DbAdministrative> merged(dbCursorForUpdate);
        DbAdministrative* record = merged.at(mergedArea);
        for (const size_t area : merge) {
            if (order8s[area] != holder)
                PostProcessor::AddSmallestUnits(*record, mergedArea, PostProcessor::UnitsOf(order8s[area]));
        }
        merged.update();
        for (const size_t area : merge) {
            MakeAnonymous(order8s[area]);
            compared[area].anonymous = true;
        }
    }
}
