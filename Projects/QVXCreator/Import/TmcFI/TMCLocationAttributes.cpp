// The location attributes of the TMC stage: table version, neighbours, names, positions, types and
// references of the locations from one location table's files, and the table's registration in its
// country's record.
#include "Projects/QVXCreator/Import/TmcFI/TMCHandlerFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbAreaReference.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLinearReference.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLocationId.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Import/TmcFI/TmcNames.h"
#include "Projects/QVXCreator/Import/TmcFI/TmcRecordLookup.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

constexpr uint32_t kTMCLocationAttributesCode = 0x10000001;
constexpr uint32_t kStatisticsCode = 0x10000002;

// The returned pointer refers to the bytes in keep, so keep has to live as long as the pointer is
// used, and a second call with the same array invalidates the first result.
const char* FileNameOf(const DATReader& reader, ZtByteArray& keep)
{
    keep = reader.GetFileName().ToLatin1();
    return keep.GetConstData();
}

// Used for the log message alone; the country record stores the number itself. A value other than
// light or encrypted is shown as CA_NONE.
const char16_t* AccessTypeName(uint8_t accessType)
{
    switch (accessType) {
    case CountryCodeElement::AccessLight:
        return u"CA_LIGHT";
    case CountryCodeElement::AccessEncrypted:
        return u"CA_ENCRYPTED";
    default:
        return u"CA_NONE";
    }
}

// count of total in whole percent, rounded down; 0 for a total of 0.
long Percent(uint32_t count, uint32_t total)
{
    // The product is formed in 64 bits because 100 times a count above 42949672 no longer fits in
    // 32. Rounding down means that parts need not add up to 100: 1 of 3 gives 33 and 2 of 3 gives
    // 66.
    return total == 0 ? 0L : static_cast<long>(static_cast<uint64_t>(count) * 100u / total);
}

} // namespace

// True means that the file was opened, not that a version was found: without an entry, version
// keeps the value the caller passed in.
bool TMCHandlerFI::ReadTableVersion(const ZtString& folder, ZtString& version)
{
    Logger* log = GetLogger();
    ZtByteArray name;
    m_versionReader.SetFolder(folder);
    m_versionReader.SetFileName(m_versionFileName);
    if (!m_versionReader.OpenWithHeader("Error: can't open File %s for reading the Version !"))
        return false;
    log->Print(kTMCLocationAttributesCode, "Read Version from File %s", FileNameOf(m_versionReader, name));
    // Starts from the table given to the reader by SetCurrentTable; GetVersionEntry then works on
    // this copy, and the reader's own table is not replaced here.
    CountryCodeElement entry = m_versionReader.GetTable();
    if (m_versionReader.GetVersionEntry(entry)) {
        log->PrintW(kTMCLocationAttributesCode, u"Info: CountryCode %d, LocationTableNumber %d with Version %s",
            entry.m_countryCode, entry.m_locationTable, entry.m_versionNumber.ToUtf16());
        version = entry.m_versionNumber;
    }
    m_versionReader.Close();
    return true;
}

// For a call outside ImportTable: the index lives for this one pass. ImportTable passes its own
// index instead, so that the offset and point passes share it.
bool TMCHandlerFI::AddLocationIdOffsets(const ZtString& folder)
{
    TmcRecordIndexOnDemand<DbLocationId> locations;
    return AddLocationIdOffsets(folder, locations);
}

bool TMCHandlerFI::AddLocationIdOffsets(const ZtString& folder, TmcRecordIndexOnDemand<DbLocationId>& locations)
{
    Logger* log = GetLogger();
    ZtByteArray name;
    // Writes what an earlier call left before new lines are collected. It comes before the file is
    // opened, so the older neighbours are stored even if this file cannot be read.
    WritePendingOffsets();
    m_offsetReader.SetFolder(folder);
    m_offsetReader.SetFileName(m_offsetFileName);
    if (!m_offsetReader.OpenWithHeader("Error: can't open File for inserting the OffsetLocationId's !"))
        return false;
    // The pass changes neighbours only.
    const TmcRecordIndex<DbLocationId>& index = locations.Get();
    // A neighbour that names no location leaves the side without neighbour, counted in missing.
    auto neighbour = [&index](uint32_t code, const OffsetLocationIdEntry& entry, uint32_t& missing) {
        // Code 0 stands for no neighbour on that side. It gives a null reference and is not
        // counted, unlike a code that finds no location.
        if (code == 0)
            return dbReference<DbLocationId>();
        // An offset line carries one country code and one table number, so a neighbour is searched
        // in the same table as the location itself.
        const dbReference<DbLocationId> found = index.First(code, entry.m_countryCode, entry.m_locationTableNumber);
        if (found.isNull())
            missing++;
        return found;
    };
    OffsetLocationIdEntry entry;
    while (m_offsetReader.GetOffsetEntry(entry)) {
        const dbReference<DbLocationId> location
            = index.First(entry.m_locationCode, entry.m_countryCode, entry.m_locationTableNumber);
        // The line is dropped before its neighbours are looked up, so an unknown location adds to
        // the main counter and not to the positive or negative one.
        if (location.isNull()) {
            m_unmatchedMainOffsets++;
            continue;
        }
        PendingOffsets offsets;
        offsets.m_location = location;
        offsets.m_negative = neighbour(entry.m_negativeOffset, entry, m_unmatchedNegativeOffsets);
        offsets.m_positive = neighbour(entry.m_positiveOffset, entry, m_unmatchedPositiveOffsets);
        // A later line of the same location replaces what an earlier one gave, as its write would.
        const auto known = m_pendingOffsetIndex.emplace(location.getOid(), m_pendingOffsets.size());
        if (known.second)
            m_pendingOffsets.push_back(offsets);
        else
            m_pendingOffsets[known.first->second] = offsets;
    }
    m_offsetReader.Close();
    log->Print(kTMCLocationAttributesCode, "Read file %s", FileNameOf(m_offsetReader, name));
    return true;
}

// Changes the fields of the record in memory and does not write it; the caller has to call update
// on its cursor.
bool TMCHandlerFI::TakePendingOffsets(dbReference<DbLocationId> reference, DbLocationId& location)
{
    const auto pending = m_pendingOffsetIndex.find(reference.getOid());
    if (pending == m_pendingOffsetIndex.end())
        return false;
    PendingOffsets& offsets = m_pendingOffsets[pending->second];
    location.m_negOffLocationId = offsets.m_negative;
    location.m_posOffLocationId = offsets.m_positive;
    // The element is marked as taken and not erased, because erasing it would shift the later ones
    // and make the places in m_pendingOffsetIndex wrong.
    offsets.m_location = dbReference<DbLocationId>();
    m_pendingOffsetIndex.erase(pending);
    return true;
}

void TMCHandlerFI::WritePendingOffsets()
{
    // The index loses an entry with each location taken, so an empty index means that nothing is
    // left to write, even if the vector still has its marked elements.
    if (!m_pendingOffsetIndex.empty()) {
        dbCursor<DbLocationId> locations(dbCursorForUpdate);
        for (const PendingOffsets& offsets : m_pendingOffsets) {
            // Already taken by TakePendingOffsets, which handed its neighbours to the point pass.
            if (offsets.m_location.isNull())
                continue;
            locations.at(offsets.m_location);
            locations->m_negOffLocationId = offsets.m_negative;
            locations->m_posOffLocationId = offsets.m_positive;
            locations.update();
        }
    }
    // Both are cleared together, since the index holds positions in the vector.
    m_pendingOffsets.clear();
    m_pendingOffsetIndex.clear();
}

// The names stay in m_nameReader after the call; the builders and the point pass search them there
// until ImportTable clears them.
bool TMCHandlerFI::BuildNameTable(const ZtString& folder)
{
    m_nameReader.SetFolder(folder);
    m_nameReader.SetFileName(m_nameFileName);
    return m_nameReader.ReadNames();
}

// For a call outside ImportTable, with indexes of its own that are made at their first lookup.
// Areas and names have to be in place by then.
bool TMCHandlerFI::UpdateLocationsFromPoints(
    int32_t nlCountryCode, const ZtString& folder, TmcNameStatistics& statistics)
{
    TmcRecordIndexOnDemand<DbLocationId> locations;
    TmcRecordIndexOnDemand<DbAreaReference> areas;
    return UpdateLocationsFromPoints(nlCountryCode, folder, statistics, locations, areas);
}

// Each line of the file finds its location, fills the record in memory and writes it with one
// update. A name, linear location or area that cannot be found is logged and its field left as it
// was, while the rest of the line is still stored.
bool TMCHandlerFI::UpdateLocationsFromPoints(int32_t nlCountryCode, const ZtString& folder,
    TmcNameStatistics& statistics, TmcRecordIndexOnDemand<DbLocationId>& locationIndex,
    TmcRecordIndexOnDemand<DbAreaReference>& areaIndex)
{
    Logger* log = GetLogger();
    ZtByteArray name;
    m_pointReader.SetFolder(folder);
    m_pointReader.SetFileName(m_pointFileName);
    if (!m_pointReader.OpenWithHeader("Error: can't open File for adding the LinearReferences in DbLocationId!")) {
        // The neighbours kept by AddLocationIdOffsets do not depend on this file, so they are
        // written before the call fails.
        WritePendingOffsets();
        return false;
    }
    int32_t updated = 0;
    dbCursor<DbLocationId> locations(dbCursorForUpdate);
    // The pass changes no code, country or table of a location, and no linear or area location;
    // the indexes of those are made when first needed.
    const TmcRecordIndex<DbLocationId>& index = locationIndex.Get();
    TmcRecordIndexOnDemand<DbLinearReference> linearIndex;
    LocationPointEntry entry;
    while (m_pointReader.GetLocationPointEntry(entry)) {
        if (entry.m_locationCode == 0)
            WK_ASSERTION_FAILED();
        // Select places the update cursor on the location, so the assignments below act on the
        // record that update writes.
        const int found
            = index.Select(locations, entry.m_locationCode, entry.m_countryCode, entry.m_locationTableNumber);
        updated += found;
        if (found == 0) {
            m_unmatchedPoints++;
            continue;
        }
        DbLocationId& location = *locations;
        // Taken here so that the neighbours go out with the same update as the other fields. The
        // result is ignored, because a location without kept neighbours is a normal case.
        TakePendingOffsets(locations.currentId(), location);
        MercatorPosition position;
        // The longitude comes first. The record stores the Mercator coordinates computed from the
        // two values, not the degrees.
        position.SetWGS(entry.m_longitude, entry.m_latitude);
        location.m_locationCoordinate.m_x = position.m_x;
        location.m_locationCoordinate.m_y = position.m_y;

        // Id 0 means that the line has no name; the location's name is then left alone and nothing
        // is counted.
        if (entry.m_firstNameId != 0) {
            ZtString text;
            if (m_nameReader.FindName(entry.m_firstNameId, text)) {
                // Counted once the id is resolved to a text, so an id that is not in the name
                // table does not enter the percentages of PrintNameStatistics.
                statistics.m_locationNames.m_total++;
                location.m_locationName = FindOrInsertName(text, nlCountryCode, statistics.m_locationNames);
            } else {
                log->Print(kTMCLocationAttributesCode, "Error: can't find Name Id %d for location %d ",
                    static_cast<int32_t>(entry.m_firstNameId), static_cast<int32_t>(entry.m_locationCode));
                WK_ASSERTION_FAILED();
            }
        }
        location.m_urbanFlag = entry.m_urban;
        location.m_type = m_pointTypeMapper.GetType(entry.m_class, entry.m_type, entry.m_subtype);

        // The segment takes precedence over the road, and both are searched among the same linear
        // records. Segment 812 with road 45 gives 812, segment 0 with road 45 gives 45, and 0 with
        // 0 gives the warning.
        const uint32_t linearCode = entry.m_segmentCode != 0 ? entry.m_segmentCode : entry.m_roadCode;
        if (linearCode == 0) {
            log->Print(kTMCLocationAttributesCode,
                "Warning: LocationId %d with CountryCode %d and LocationTableNumber %d has no segment_id and no "
                "road_id !",
                static_cast<int32_t>(entry.m_locationCode), entry.m_countryCode, entry.m_locationTableNumber);
        } else {
            // This index is made at the first line with a linear code, so the linear builder has
            // to have finished the table before this pass starts.
            const dbReference<DbLinearReference> linear
                = linearIndex.Get().First(linearCode, entry.m_countryCode, entry.m_locationTableNumber);
            if (!linear.isNull())
                location.m_linearReference = linear;
            else
                log->Print(kTMCLocationAttributesCode,
                    "Error: can't find DbLinearReference with id %d CountryCode %d and LocationTableNumber %d!",
                    static_cast<int32_t>(linearCode), entry.m_countryCode, entry.m_locationTableNumber);
        }
        // Each row binds a reference to a field of the current location, so assigning to target
        // changes the record itself. The rows are built anew for every line and must not outlive
        // it.
        struct AreaLink {
            uint32_t code;
            dbReference<DbAreaReference>& target;
            const char* missing;
        } const areas[] = {
            { entry.m_areaCode, location.m_administrativeAreaReference,
                "Error: can't find DbAreaReference (ADMINISTRATIVEAREA) with id %d CountryCode %d and "
                "LocationTableNumber %d!" },
            { entry.m_otherAreaCode, location.m_otherAreaReference,
                "Error: can't find DbAreaReference (OTHERAREAS) with id %d CountryCode %d and LocationTableNumber "
                "%d!" },
        };
        for (const AreaLink& area : areas) {
            // Code 0 means that no such area is given, which is neither logged nor counted.
            if (area.code == 0)
                continue;
            const dbReference<DbAreaReference> found
                = areaIndex.Get().First(area.code, entry.m_countryCode, entry.m_locationTableNumber);
            if (!found.isNull()) {
                area.target = found;
            } else {
                log->Print(kTMCLocationAttributesCode, area.missing, static_cast<int32_t>(area.code),
                    entry.m_countryCode, entry.m_locationTableNumber);
                m_unmatchedAreaReferences++;
            }
        }
        // One write for the whole line, after all fields are set; a change made to location below
        // this point would not be stored by it.
        locations.update();
    }
    m_pointReader.Close();
    // What is still kept now belongs to locations that had no line in this file. Doing this after
    // the loop avoids writing the others twice.
    WritePendingOffsets();
    log->Print(
        kTMCLocationAttributesCode, "Updated %d LocationIDs using File %s", updated, FileNameOf(m_pointReader, name));
    return true;
}

void TMCHandlerFI::PrintNameStatistics(const TmcNameStatistics& statistics)
{
    Logger* log = GetLogger();
    log->Print(kStatisticsCode, "TMC names and phonemes statistics:");
    // All formats take the same six values in the same order: total, found, found in percent, with
    // phonemes, with phonemes in percent, without phonemes in percent. A new kind of name has to
    // keep that order.
    const struct {
        const TmcNameCounters& counters;
        const char16_t* format;
    } kinds[] = {
        { statistics.m_locationNames,
            u"Of %ld location names %ld (%ld%%) were found and %ld (%ld%%) have phonems (%ld%% phonemes missing)" },
        { statistics.m_firstNames,
            u"Of %ld first names %ld (%ld%%) were found and %ld (%ld%%) have phonems (%ld%% phonemes missing)" },
        { statistics.m_secondNames,
            u"Of %ld second names %ld (%ld%%) were found and %ld (%ld%%) have phonems (%ld%% phonemes missing)" },
        { statistics.m_roadNames,
            u"Of %ld road names %ld (%ld%%) were found and %ld (%ld%%) have phonems (%ld%% phonemes missing)" },
        { statistics.m_additionalRoadNames,
            u"Of %ld additional road names %ld (%ld%%) were found and %ld (%ld%%) have phonems (%ld%% phonemes "
            u"missing)" },
    };
    for (const auto& kind : kinds) {
        const TmcNameCounters& c = kind.counters;
        // The counters are unsigned, so neither partial count may exceed the total, or the
        // difference would wrap around. With a total of 200, 30 not found and 50 without phoneme,
        // the line shows 170 (85%) found, 150 (75%) with phonemes and 25% missing.
        const uint32_t found = c.m_total - c.m_notFound;
        const uint32_t withPhoneme = c.m_total - c.m_withoutPhoneme;
        // The casts are needed because %ld expects a long and variable arguments are not converted
        // to match the format.
        log->PrintW(kStatisticsCode, kind.format, static_cast<long>(c.m_total), static_cast<long>(found),
            Percent(found, c.m_total), static_cast<long>(withPhoneme), Percent(withPhoneme, c.m_total),
            Percent(c.m_withoutPhoneme, c.m_total));
    }
}

bool TMCHandlerFI::AddCountryLocationTable(int32_t nlCountryCode, uint8_t tmcCountryCode, uint8_t locationTableNumber,
    const ZtString& version, uint8_t accessType)
{
    dbCursor<DbCountryCode> countries(dbCursorForUpdate);
    dbQuery registered;
    // Both conditions apply to the same array element j. A country that has the pairs 4/9 and 5/1
    // therefore does not count as having 4/1.
    registered = "m_id =", nlCountryCode,
    "and exists j:(m_locationTableArray[j].m_countryCodeTMC =", static_cast<int32_t>(tmcCountryCode),
    "and m_locationTableArray[j].m_locationTableNumberTMC =", static_cast<int32_t>(locationTableNumber), ")";
    if (countries.select(registered)) {
        WK_ASSERTION_FAILED();
        return false;
    }
    dbQuery country;
    country = "m_id =", nlCountryCode;
    // Selecting again moves the cursor from the check above to the country's own record, which is
    // the one changed below. With no record or several, nothing is written.
    if (countries.select(country) != 1) {
        WK_ASSERTION_FAILED();
        return false;
    }
    DbLocationTableEntry entry;
    entry.m_locationTableNumberTMC = locationTableNumber;
    entry.m_startTMCExport = true;
    entry.m_countryCodeTMC = tmcCountryCode;
    entry.m_conditionalAccessType = accessType;
    entry.m_locationTableVersionTMC = version.ToUtf16();
    countries->m_locationTableArray.append(entry);
    // The append changes the array of the current record in memory; this call stores it.
    countries.update();
    GetLogger()->PrintW(kTMCLocationAttributesCode,
        u"*** Info: Added table for Country %s(NLCC %d): TMC_CountryCode %d, LocationTableNumber %d, Version %s, "
        u"AccessType %s",
        countries->m_name != nullptr ? countries->m_name : u"", nlCountryCode, tmcCountryCode, locationTableNumber,
        version.ToUtf16(), AccessTypeName(accessType));
    return true;
}
