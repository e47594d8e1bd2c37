/*
 * Turns linked locations and areas into the blocks of the assembly. BuildChains starts at
 * locations without a predecessor and follows m_posOff, cutting a chain over several blocks when
 * one grows too large. BuildRings then takes locations inside the zones whose codes are not
 * indexed yet; run before BuildChains, it would treat chain members as rings. Both use
 * AddLocation, which decides from the zones and the chain state whether an element, a reference or
 * nothing is written. BuildAreas packs areas independently of the links.
 */
#include "Projects/QVXCreator/Export/ExportTMC/TMCTableBuilder.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBTMCBlockHeaders.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>

namespace {

const uint32_t kTmcTableLog = TMCBlockAssembly::kLogCode;
const uint32_t kTmcTableWarning = TMCBlockAssembly::kLogCode;

bool TmcTableValid(const std::vector<TMCChainLocation>& locations, int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < locations.size();
}

} // namespace

// Needed before each chain: if m_chainStarted stayed true, locations outside the zones at the head
// of the next chain would be written as references.
void TMCTableBuilder::ResetChain()
{
    m_chainStarted = false;
    m_chainCounter = 0;
}

// Returns true only when the location itself is written, not a reference to it. For a chain of
// codes 10 and 11 outside the zones, 12 inside and 13 outside as the last, 10 and 11 write
// nothing, 12 writes a continuation to 11 and its own element, and 13 writes a part end, so the
// counter reaches 3. location must be a valid index, and previous a valid one or negative.
bool TMCTableBuilder::AddLocation(
    uint32_t type, const std::vector<TMCChainLocation>& locations, int32_t location, int32_t previous)
{
    const TMCChainLocation& l = locations[location];
    if (l.m_inZones) {
        if (!m_chainStarted && previous >= 0) {
            // The chain's earlier locations lay outside the zones: point back to the last of them.
            m_assembly.AddReferenceElement(TMCHeaderElement::kContinuation, locations[previous].m_location.m_code);
            m_chainCounter++;
            m_partStart = locations[previous].m_location.m_code;
        }
        if (!m_chainStarted && previous < 0)
            m_partStart = l.m_location.m_code;
        m_elements.AddLocation(type, l.m_location);
        m_chainCounter++;
        m_chainStarted = true;
        return true;
    }
    // The flag stays set once the chain has entered the zones, so a chain that leaves and comes
    // back goes on without a second continuation.
    if (m_chainStarted) {
        m_assembly.AddReferenceElement(
            type == TMCHeaderElement::kLastOfChain ? TMCHeaderElement::kPartEnd : TMCHeaderElement::kOutsideArea,
            l.m_location.m_code);
        m_chainCounter++;
    }
    return false;
}

void TMCTableBuilder::BuildChains(const std::vector<TMCChainLocation>& locations)
{
    for (size_t s = 0; s < locations.size(); s++) {
        // A closed ring has no location without a predecessor, so it is passed over here and left
        // to BuildRings.
        if (locations[s].m_negOff >= 0)
            continue;
        ResetChain();
        const int32_t start = static_cast<int32_t>(s);
        uint32_t lastType = locations[s].m_posOff < 0 ? TMCHeaderElement::kSingle : TMCHeaderElement::kFirstOfChain;
        const bool firstWritten = AddLocation(lastType, locations, start, -1);
        // A chain that runs into a loop would never end: each location is walked once.
        std::vector<bool> walked(locations.size(), false);
        walked[s] = true;
        int32_t current = start;
        while (lastType != TMCHeaderElement::kLastOfChain && lastType != TMCHeaderElement::kSingle) {
            const int32_t next = locations[current].m_posOff;
            if (!TmcTableValid(locations, next) || walked[next]) {
                WK_ASSERTION_FAILED();
                break;
            }
            walked[next] = true;
            const int32_t between = locations[next].m_negOff;
            // The links need not mirror each other: if A leads to C but C points back to B, and B
            // back to A, then B can be found only through C's m_negOff. B is written between the
            // two, so the order becomes A, B, C.
            if (TmcTableValid(locations, between) && between != current && !walked[between]) {
                WK_ASSERT(locations[between].m_negOff == current);
                walked[between] = true;
                const uint32_t before = m_assembly.GetHeaderCount();
                // A's m_posOff goes to C and not to B, so the next value of the header that was
                // last before B is raised by one. With no header before B there is nothing to
                // adjust.
                if (AddLocation(TMCHeaderElement::kInside, locations, between, current) && before > 0)
                    m_assembly.AddToNext(before - 1, 1);
            }
            const uint32_t type
                = locations[next].m_posOff >= 0 ? TMCHeaderElement::kInside : TMCHeaderElement::kLastOfChain;
            // Tested before next is added. On a cut the two parts name each other: with current 20
            // and next 21, the old block ends with a reference to 21, and the new one begins with
            // a reference to 20 followed by 21.
            if (m_assembly.ProjectedLocationBlockSize() > TMCBlockAssembly::kSoftBlockSize
                || m_assembly.GetHeaderCount() >= TMCBlockAssembly::kMaxElements) {
                m_assembly.AddReferenceElement(TMCHeaderElement::kPartEnd, locations[next].m_location.m_code);
                m_assembly.FinishLocationBlock();
                if (!firstWritten)
                    GetLogger()->Print(kTmcTableLog, "Another Location would be taken as Start!");
                GetLogger()->Print(kTmcTableLog,
                    "Build chain with start-LocationId %d (chain-counter: %d) [cutted chain!]",
                    static_cast<int>(m_partStart), static_cast<int>(m_chainCounter));
                m_chainCounter = 0;
                // The continuation is written right below, so the flag must be set already, or
                // AddLocation would not treat the chain as running when next lies outside the
                // zones.
                m_chainStarted = true;
                m_assembly.AddReferenceElement(TMCHeaderElement::kContinuation, locations[current].m_location.m_code);
                m_chainCounter++;
                m_partStart = locations[next].m_location.m_code;
                AddLocation(type, locations, next, -1);
            } else {
                AddLocation(type, locations, next, current);
                WK_ASSERT(m_assembly.GetRecordsSize() <= 0xFFFF);
            }
            lastType = type;
            current = next;
        }
        // Finishing here keeps the next chain out of this chain's last block.
        m_assembly.FinishLocationBlock();
    }
}

void TMCTableBuilder::BuildRings(const std::vector<TMCChainLocation>& locations)
{
    for (size_t r = 0; r < locations.size(); r++) {
        const TMCChainLocation& start = locations[r];
        if (m_assembly.HasIndexCode(start.m_location.m_code) || !start.m_inZones)
            continue;
        // A ring has no head outside the zones to skip: with the flag set from the start, members
        // outside the zones are written as references.
        m_chainStarted = true;
        m_chainCounter = 0;
        GetLogger()->Print(
            kTmcTableLog, "Start Element for Ring with Id %d", static_cast<int>(start.m_location.m_code));
        AddLocation(TMCHeaderElement::kInside, locations, static_cast<int32_t>(r), -1);
        uint32_t count = 0;
        int32_t member = start.m_posOff;
        std::vector<bool> walked(locations.size(), false);
        walked[r] = true;
        while (TmcTableValid(locations, member) && member != static_cast<int32_t>(r) && !walked[member]) {
            walked[member] = true;
            const uint16_t code = locations[member].m_location.m_code;
            // A member that an earlier ring block holds already ends this one.
            if (m_assembly.HasIndexCode(code))
                break;
            // One block holds the ring: at most 255 elements (the start and 254 members), and the
            // member must fit before it is added.
            if (count == kRingLimit || m_assembly.GetHeaderCount() >= TMCBlockAssembly::kMaxElements) {
                GetLogger()->Print(kTmcTableWarning,
                    "Warning: not all LocationValueElements could be added from LocationId %d because ringCounter is "
                    "maximum; don't add LocationId %d",
                    static_cast<int>(start.m_location.m_code), static_cast<int>(code));
                break;
            }
            // Size counted for a member outside the zones, which becomes a reference; a member
            // inside them replaces it with its real record size plus the same 5.
            uint32_t memberSize = 2 + 5;
            const uint32_t clusters = m_assembly.GetClusterCount();
            if (locations[member].m_inZones) {
                const TMCLocationInput& l = locations[member].m_location;
                std::vector<uint8_t> record;
                m_elements.BuildLocationElementValue(l, record);
                memberSize = static_cast<uint32_t>(record.size()) + 5;
                // A linear reference new to the block adds its record to the block's part.
                if (l.m_linearReferenceId != 0)
                    memberSize += m_assembly.GetLinearReferences().GetGrowth(l.m_linearReferenceId, l.m_linearFirstName,
                        l.m_linearSecondName, m_elements.GetPhonemeCoding());
            }
            const uint32_t projected = m_assembly.ProjectedLocationBlockSize() + memberSize + 1;
            // The record was built only to measure it, and AddLocation builds it again. Clusters
            // added by the trial are dropped after projected has counted them, so they neither
            // remain for a rejected member nor appear twice for an accepted one.
            m_assembly.TruncateClusters(clusters);
            // A member that is too large is left out but the walk goes on, since a smaller one may
            // still fit; reaching the element limit ends the walk instead.
            if (projected <= OnBStandardBlockUnitWriter::kMaxBlockSize) {
                AddLocation(TMCHeaderElement::kInside, locations, member, -1);
                count++;
            } else {
                GetLogger()->Print(kTmcTableWarning,
                    "Warning: not all LocationValueElements could be added from LocationId %d; don't add LocationId %d "
                    "because max. size is reached",
                    static_cast<int>(start.m_location.m_code), static_cast<int>(code));
            }
            if (locations[member].m_posOff < 0)
                WK_ASSERTION_FAILED();
            member = locations[member].m_posOff;
        }
        // Closes the circle with relative steps: with 3 members after the start, the first element
        // goes back by +3 to element 3, and the last goes on by -3 to element 0. A start without
        // members gets 0 for both.
        m_assembly.SetFirstPrevious(static_cast<int32_t>(count));
        m_assembly.SetLastNext(-static_cast<int32_t>(count));
        // The start counts once and each added member once, whether it was written as an element
        // or as a reference.
        WK_ASSERT(m_chainCounter == count + 1);
        m_assembly.FinishLocationBlock();
    }
}

void TMCTableBuilder::BuildAreas(const std::vector<TMCAreaInput>& areas)
{
    for (const TMCAreaInput& area : areas) {
        // Checked before the area is added, so the area that finds the block full opens the next
        // one. The area map is cleared together with the block because it belongs to the elements
        // just finished.
        if (m_assembly.ProjectedAreaBlockSize() > TMCBlockAssembly::kSoftBlockSize
            || m_assembly.GetElementCount() >= TMCBlockAssembly::kMaxElements) {
            m_assembly.FinishAreaBlock();
            m_elements.ClearAreaMap();
        }
        m_elements.AddArea(area);
    }
    // The loop finishes a block only when another area follows, so the last one is finished here.
    m_assembly.FinishAreaBlock();
    m_elements.ClearAreaMap();
}
