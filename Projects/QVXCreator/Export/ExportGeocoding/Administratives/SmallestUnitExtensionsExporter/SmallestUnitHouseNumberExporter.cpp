/*
 * Encodes the house number ranges of a cluster's units into one block and reads that block back
 * against copies of the ranges. Start sets up the writer and the counters, AddUnit appends one
 * unit at a time, and Finish fills in the unit count and runs Verify; Export does all of this for
 * the whole list. Units and streets are not named in the block but found by counting skipped ones,
 * so units have to arrive in list order. The copies kept per unit connect the writing half with
 * the reading half.
 */
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/SmallestUnitExtensionsExporter/SmallestUnitHouseNumberExporter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreet.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Streets/StreetExporter.h"
#include "Projects/QVXCreator/Export/ExportRoadNames/HouseNumberExporter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/HouseNumberTypes/OnBHouseNumberRangeWriter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBHouseNumberRange.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

SmallestUnitHouseNumberExporter::SmallestUnitHouseNumberExporter(const RegionalSettingsFI& settings,
    OnBFormatConfigSet& set, const ExportConfig* config, const std::vector<dbReference<DbSmallestUnit>>& units)
    : m_settings(settings)
    , m_set(set)
    , m_config(config)
    , m_units(units)
{
}

// Defined here because the header only declares HouseNumberExporter, and the unique_ptr member
// needs the complete type to delete it.
SmallestUnitHouseNumberExporter::~SmallestUnitHouseNumberExporter() = default;

void SmallestUnitHouseNumberExporter::Fail(int32_t line)
{
    AssertionFailed(__FILE__, line);
    m_failures++;
}

// The range count is tested first, so the street record is loaded only for streets that have house
// numbers.
bool SmallestUnitHouseNumberExporter::Qualifies(const ExportConfig*, const DbStreetData& street)
{
    if (street.m_houseNumbers.length() == 0)
        return false;
    return dbCursor<DbStreet>().at(street.m_street)->m_scopeEdgeCount >= StreetExporter::kAddressThreshold;
}

bool SmallestUnitHouseNumberExporter::UnitQualifies(const DbSmallestUnit& unit, const ExportConfig* config)
{
    for (size_t i = 0; i < unit.m_streetData.length(); i++)
        if (Qualifies(config, unit.m_streetData[i]))
            return true;
    return false;
}

void SmallestUnitHouseNumberExporter::Export()
{
    Start();
    dbCursor<DbSmallestUnit> units;
    units.setFields("m_streetData");
    for (const dbReference<DbSmallestUnit>& unit : m_units)
        AddUnit(*units.at(unit));
    Finish();
}

void SmallestUnitHouseNumberExporter::Start()
{
    // The two bytes keep the place of the unit count, which Finish fills in. The failure count is
    // not reset here and so adds up over repeated runs.
    m_block.assign(2, 0);
    m_written.assign(m_units.size(), std::vector<WrittenStreet>());
    m_writer.reset(new HouseNumberExporter(m_set));
    m_next = 0;
    m_unitsWritten = 0;
    m_skipped = 0;
}

void SmallestUnitHouseNumberExporter::AddUnit(const DbSmallestUnit& unit)
{
    if (m_next >= m_units.size()) {
        Fail(__LINE__);
        return;
    }
    // The position in the list identifies the unit: it selects the oid for the messages and the
    // slot in m_written that Verify reads.
    const size_t u = m_next++;
    std::vector<uint8_t> bytes(2, 0);
    // Distance to the next street written. If streets 2, 3 and 6 qualify, the steps are 2, 1 and
    // 3: the index for the first, then the difference to the one before.
    uint32_t step = 0;
    for (size_t i = 0; i < unit.m_streetData.length(); i++) {
        const DbStreetData& street = unit.m_streetData[i];
        if (!Qualifies(m_config, street)) {
            step++;
            continue;
        }
        WrittenStreet part;
        part.m_step = step;
        part.m_name = ZtString(" SmallestUnit (oid=") + ZtString::FromNumber(static_cast<uint32_t>(m_units[u].getOid()))
            + ZtString(") StreetData[") + ZtString::FromNumber(static_cast<uint32_t>(i)) + ZtString("]");
        part.m_ranges.resize(street.m_houseNumbers.length());
        for (size_t r = 0; r < street.m_houseNumbers.length(); r++)
            street.m_houseNumbers[r].Clone(part.m_ranges[r]);
        std::vector<uint8_t> records;
        m_writer->EncodeRanges(m_settings, part.m_ranges, step, part.m_name, records);
        bytes.insert(bytes.end(), records.begin(), records.end());
        // Stored after EncodeRanges, so that Verify compares with the ranges as the writer left
        // them.
        m_written[u].push_back(part);
        step = 1;
    }
    // The first two bytes are reserved for the skipped count, so more than two means that records
    // were written. If units 0 and 3 of five are written, they carry 0 and 2, and unit 4 leaves no
    // trace in the block.
    if (bytes.size() > 2) {
        OnBHouseNumberRangeWriter::AppendEndRecord(bytes);
        if (m_skipped > 0xFFFF)
            Fail(__LINE__);
        OnBByteOrder::WriteU16(bytes.data(), static_cast<uint16_t>(m_skipped));
        m_block.insert(m_block.end(), bytes.begin(), bytes.end());
        m_unitsWritten++;
        m_skipped = 0;
    } else {
        // Streets may have qualified without giving any record. The unit then counts as skipped,
        // and its copies must go, or Verify would expect it in the block.
        m_written[u].clear();
        m_skipped++;
    }
}

void SmallestUnitHouseNumberExporter::Finish()
{
    // The writer's own failures have to be read before it is released; however many there are,
    // they count as one here.
    if (m_writer->GetVerificationFailures() > 0)
        Fail(__LINE__);
    m_writer.reset();
    if (m_block.size() < 3) {
        m_block.clear();
        return;
    }
    if (m_unitsWritten > 0xFFFF)
        Fail(__LINE__);
    OnBByteOrder::WriteU16(m_block.data(), static_cast<uint16_t>(m_unitsWritten));
    if (!Verify())
        Fail(__LINE__);
}

bool SmallestUnitHouseNumberExporter::Verify()
{
    HouseNumberExporter reader(m_set);
    const uint32_t size = static_cast<uint32_t>(m_block.size());
    if (size < 2)
        return false;
    const uint32_t count = OnBByteOrder::ReadU16(m_block.data());
    uint32_t at = 2;
    size_t unit = 0; // the list index of the next unit the block names
    bool ok = true;
    for (uint32_t w = 0; w < count; w++) {
        if (at + 2 > size)
            return false;
        // Adds the units skipped since the last one. With the counts 0 and 2 this gives 0, then 1
        // + 2 = 3, the 1 coming from the increment at the end of the loop.
        unit += OnBByteOrder::ReadU16(&m_block[at]);
        at += 2;
        // A unit the block names must be one with streets to write.
        if (unit >= m_units.size())
            return false;
        if (m_written[unit].empty())
            ok = false;
        for (const WrittenStreet& street : m_written[unit]) {
            const bool points = HouseNumberExporter::HasPointAddresses(street.m_ranges);
            bool first = true;
            for (size_t r = 0; r < street.m_ranges.length(); r++) {
                if (at >= size || OnBHouseNumberRange::IsEndRecord(&m_block[at]))
                    return false;
                // Only the first record of a street carries its step; the following ones must have
                // 0, which tells them apart from the start of a new street.
                const int32_t expected = first ? static_cast<int32_t>(street.m_step) : 0;
                if (!reader.VerifyRange(m_settings, points, street.m_ranges[r], &m_block[at], size - at, expected))
                    continue;
                first = false;
                at += OnBHouseNumberRange::GetSize(&m_block[at], m_set);
            }
        }
        if (at >= size || !OnBHouseNumberRange::IsEndRecord(&m_block[at]))
            return false;
        at++;
        unit++;
    }
    size_t withStreets = 0;
    for (const std::vector<WrittenStreet>& streets : m_written)
        withStreets += streets.empty() ? 0 : 1;
    // Matching records are not enough: no bytes may be left over, and the number of units with
    // kept streets must equal the stored count, which catches a unit missing from the block.
    return ok && at == size && withStreets == count && reader.GetVerificationFailures() == 0;
}
