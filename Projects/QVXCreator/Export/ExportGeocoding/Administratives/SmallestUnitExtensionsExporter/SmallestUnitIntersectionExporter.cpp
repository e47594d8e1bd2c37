/*
 * Writes, for each unit of a cluster, the edges that meet its qualifying streets, and checks the
 * block by looking the streets up again. Start, AddUnit per unit and Finish build it in that
 * order, and Export runs them over the whole list. Edge target ids come from one shared member,
 * which both the writing and Verify use. Skipped units and streets are stored as counts, so the
 * order of the calls decides which unit an entry belongs to.
 */
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/SmallestUnitExtensionsExporter/SmallestUnitIntersectionExporter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreet.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Streets/StreetExporter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBSmallestUnitStreetIntersection.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/WkContainer/WkMap.h"

#include <algorithm>

namespace {

// The routing flags of a target id (bits 27-28) are no part of a stored reference.
const uint32_t kReferenceMask = 0xE7FFFFFF;

} // namespace

// The list of references is copied. A unit's position in it is the number under which Verify looks
// the unit up.
SmallestUnitIntersectionExporter::SmallestUnitIntersectionExporter(
    const std::vector<dbReference<DbSmallestUnit>>& units)
    : m_units(units)
{
}

void SmallestUnitIntersectionExporter::Fail(int32_t line)
{
    AssertionFailed(__FILE__, line);
    m_failures++;
}

bool SmallestUnitIntersectionExporter::Qualifies(const DbStreetData& street)
{
    if (street.m_intersetionEdges.length() == 0)
        return false;
    return dbCursor<DbStreet>().at(street.m_street)->m_scopeEdgeCount >= StreetExporter::kAddressThreshold;
}

void SmallestUnitIntersectionExporter::WriteStreetList(
    uint32_t gap, const DbStreetData& street, std::vector<uint8_t>& out)
{
    // The edges by routing cluster, in the order of the key map (the device reads it as written).
    WkMap<uint32_t, uint32_t, std::vector<uint8_t>, const std::vector<uint8_t>&> groups(10, 17);
    for (size_t i = 0; i < street.m_intersetionEdges.length(); i++) {
        // The low byte is the edge index and the rest the group key, with the two routing flags
        // masked out. Target 0x20001234 gives key 0x200012 and index 0x34.
        const uint32_t target = m_targets.Of(street.m_intersetionEdges[i]);
        groups[(target >> 8) & 0xE7FFFF].push_back(static_cast<uint8_t>(target & 0xFF));
    }
    if (groups.IsEmpty())
        Fail(__LINE__);
    if (gap > 255)
        Fail(__LINE__);
    out.push_back(static_cast<uint8_t>(gap));
    auto position = groups.GetStartPosition();
    while (position != nullptr) {
        decltype(groups)::CAssoc* assoc = nullptr;
        groups.GetNextAssoc(position, assoc);
        if (assoc == nullptr)
            break;
        const uint32_t key = assoc->key;
        const std::vector<uint8_t>& entries = assoc->value;
        const uint32_t count = static_cast<uint32_t>(entries.size());
        // One edge needs no count, 2 to 254 take one count byte, and from 255 on two are written,
        // low byte first. A group is created together with its first edge, so a count of 0 does
        // not occur.
        const uint32_t kind = count == 1 ? 0 : (count < 255 ? 1 : 2);
        if (count > 0xFFFF)
            Fail(__LINE__);
        // Key 0x200012 with a single edge has layer 1 and cluster 0x12, so the header is 4 + 0x240
        // = 0x244, stored as 44 02 00 in hexadecimal and followed by the edge index.
        const uint32_t header = kind | (((key >> 21) & 7) << 2) | ((key & 0x7FFFF) << 5);
        out.push_back(static_cast<uint8_t>(header));
        out.push_back(static_cast<uint8_t>(header >> 8));
        out.push_back(static_cast<uint8_t>(header >> 16));
        if (kind == 1) {
            out.push_back(static_cast<uint8_t>(count));
        } else if (kind == 2) {
            out.push_back(static_cast<uint8_t>(count));
            out.push_back(static_cast<uint8_t>(count >> 8));
        }
        out.insert(out.end(), entries.begin(), entries.end());
    }
    // The low two bits of a record's first byte are its kind, 0 to 2. A byte with both bits set
    // can therefore not begin a record, which makes 0x03 a clear end mark.
    out.push_back(0x03);
}

void SmallestUnitIntersectionExporter::Export()
{
    Start();
    dbCursor<DbSmallestUnit> units;
    units.setFields("m_streetData");
    for (const dbReference<DbSmallestUnit>& reference : m_units)
        AddUnit(*units.at(reference));
    Finish();
}

void SmallestUnitIntersectionExporter::Start()
{
    m_block.assign(2, 0);
    m_unitsWritten = 0;
    m_skipped = 0;
}

void SmallestUnitIntersectionExporter::AddUnit(const DbSmallestUnit& unit)
{
    // Three bytes are reserved for the skipped units and the street count, both known only after
    // the loop. The gap counts the streets left out in between: if streets 2, 3 and 6 qualify, the
    // gaps are 2, 0 and 2.
    std::vector<uint8_t> bytes(3, 0);
    uint32_t streets = 0;
    uint32_t gap = 0;
    for (size_t i = 0; i < unit.m_streetData.length(); i++) {
        if (!Qualifies(unit.m_streetData[i])) {
            gap++;
            continue;
        }
        WriteStreetList(gap, unit.m_streetData[i], bytes);
        gap = 0;
        streets++;
    }
    // A unit without qualifying streets adds nothing to the block and only raises the count that
    // the next written unit carries.
    if (streets == 0) {
        m_skipped++;
        return;
    }
    if (m_skipped > 0xFFFF || streets > 255)
        Fail(__LINE__);
    OnBByteOrder::WriteU16(bytes.data(), static_cast<uint16_t>(m_skipped));
    bytes[2] = static_cast<uint8_t>(streets);
    m_block.insert(m_block.end(), bytes.begin(), bytes.end());
    m_unitsWritten++;
    m_skipped = 0;
}

void SmallestUnitIntersectionExporter::Finish()
{
    if (m_block.size() < 3) {
        m_block.clear();
        return;
    }
    if (m_unitsWritten > 0xFFFF)
        Fail(__LINE__);
    OnBByteOrder::WriteU16(m_block.data(), static_cast<uint16_t>(m_unitsWritten));
    // The result can be dropped because Verify counts each difference in m_failures itself.
    Verify();
}

bool SmallestUnitIntersectionExporter::Verify()
{
    // Failures from the writing are already in the counter, so the result depends on whether it
    // grows during this check.
    const uint32_t failures = m_failures;
    dbCursor<DbSmallestUnit> units;
    units.setFields("m_streetData");
    // Goes no further than the unit and street numbers that the u16 and u8 counts of the block are
    // made for.
    for (size_t u = 0; u < m_units.size() && u <= 0xFFFF; u++) {
        const DbSmallestUnit& unit = *units.at(m_units[u]);
        for (size_t i = 0; i < unit.m_streetData.length() && i <= 255; i++) {
            const DbStreetData& street = unit.m_streetData[i];
            std::vector<uint32_t> references;
            const bool found = OnBSmallestUnitStreetIntersection::Lookup(m_block.data(),
                static_cast<uint32_t>(m_block.size()), static_cast<uint32_t>(u), static_cast<uint32_t>(i), references);
            // A street that does not qualify must not be found either; a hit here would mean that
            // the skip counts lead to the wrong street.
            if (!Qualifies(street)) {
                if (found)
                    Fail(__LINE__);
                continue;
            }
            if (!found || references.size() != street.m_intersetionEdges.length()) {
                Fail(__LINE__);
                continue;
            }
            // The writer groups the edges by cluster, so their order can differ from the street's
            // and each one is searched for. The mask removes the same two flag bits that the group
            // key leaves out.
            for (size_t e = 0; e < street.m_intersetionEdges.length(); e++) {
                const uint32_t target = m_targets.Of(street.m_intersetionEdges[e]) & kReferenceMask;
                if (std::find(references.begin(), references.end(), target) == references.end())
                    Fail(__LINE__);
            }
        }
    }
    return m_failures == failures;
}
