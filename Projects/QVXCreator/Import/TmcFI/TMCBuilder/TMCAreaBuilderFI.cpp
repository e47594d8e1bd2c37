/*
 * Reads the area files of a location table and stores a DbAreaReference for each row, linked to
 * its parent area. InsertAreaReferences prepares the shared reader and runs InsertFromFile for the
 * administrative areas and then for the other areas. Each file takes two passes: the rows are
 * inserted with names and types, then the parents are looked up by code and set on the new
 * records. The parent index is made on demand, so it must not be asked for until the inserts are
 * done.
 */
#include "Projects/QVXCreator/Import/TmcFI/TMCBuilder/TMCAreaBuilderFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbAreaReference.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Import/TmcFI/DATReader/NameIdReader.h"
#include "Projects/QVXCreator/Import/TmcFI/TmcNames.h"
#include "Projects/QVXCreator/Import/TmcFI/TmcRecordLookup.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <utility>
#include <vector>

namespace {

constexpr uint32_t kTMCAreaBuilderFICode = 0x10000001;

} // namespace

TMCAreaBuilderFI::TMCAreaBuilderFI()
    : m_administrativeFileName("ADMINISTRATIVEAREA.DAT")
    , m_otherFileName("OTHERAREAS.DAT")
{
}

// A subtype outside the range of its type falls back to the plain type without a log line, while
// an unlisted type is logged. Type 6 with subtype 3 gives 603, with subtype 9 it gives 600; type 5
// with subtype 2 gives 502; type 4 is not listed and gives 0.
uint16_t TMCAreaBuilderFI::GetAreaType(char areaClass, uint8_t tcd, uint8_t stcd)
{
    if (areaClass != 'A') {
        GetLogger()->Print(kTMCAreaBuilderFICode, "Unknown class-Type %c", areaClass);
        return 0;
    }
    switch (tcd) {
    case 1:
    case 2:
    case 3:
    case 7:
    case 8:
    case 10:
    case 11:
    case 12:
        return static_cast<uint16_t>(tcd * 100);
    case 5:
    case 9:
        return static_cast<uint16_t>(tcd * 100 + (stcd == 1 || stcd == 2 ? stcd : 0));
    case 6:
        return static_cast<uint16_t>(600 + (stcd >= 1 && stcd <= 8 ? stcd : 0));
    default:
        GetLogger()->Print(kTMCAreaBuilderFICode, "Unknown Type %d in class-Type %c ('A')", tcd, areaClass);
        return 0;
    }
}

bool TMCAreaBuilderFI::InsertAreaReferences(int32_t nlCountryCode, const ZtString& folder,
    TmcNameStatistics& statistics, NameIdReader& names, TmcRecordIndexOnDemand<DbAreaReference>& areas)
{
    GetLogger()->Print(kTMCAreaBuilderFICode, "Creating DbAreaReference-Elements in the database...");
    m_reader.SetFolder(folder);
    m_reader.SetExpectedFieldCount(8);
    // The first file's parents are looked up before the second file's areas are in.
    TmcRecordIndexOnDemand<DbAreaReference> firstFileAreas;
    // If areas were asked for here, it would be made before the second file's areas exist, and
    // neither that file's parents nor the caller's later lookups could rely on it.
    if (!InsertFromFile(nlCountryCode, m_administrativeFileName, statistics, names, firstFileAreas))
        return false;
    return InsertFromFile(nlCountryCode, m_otherFileName, statistics, names, areas);
}

bool TMCAreaBuilderFI::InsertFromFile(int32_t nlCountryCode, const ZtString& fileName, TmcNameStatistics& statistics,
    NameIdReader& names, TmcRecordIndexOnDemand<DbAreaReference>& areaIndex)
{
    Logger* log = GetLogger();
    const ZtByteArray name = fileName.ToLatin1();
    m_reader.SetFileName(fileName);
    if (!m_reader.OpenWithHeader("Error: can't open File %s for inserting the DbAreaReferences !"))
        return false;
    int32_t inserted = 0;
    // Each row overwrites these two, and the parent pass searches with the values of the last row,
    // so the rows of one file are expected to share a country code and table number.
    uint8_t countryCode = m_reader.GetTable().m_countryCode;
    uint8_t tableNumber = m_reader.GetTable().m_locationTable;
    // The new areas with their parents' codes, in the order read.
    std::vector<std::pair<dbReference<DbAreaReference>, uint32_t>> parents;
    AreaReferenceEntry entry;
    while (m_reader.GetAreaEntry(entry)) {
        if (entry.m_locationCode == 0)
            WK_ASSERTION_FAILED();
        DbAreaReference record;
        record.m_id = static_cast<int32_t>(entry.m_locationCode);
        record.m_countryCode = entry.m_countryCode;
        record.m_locationTableNumber = entry.m_locationTableNumber;
        countryCode = entry.m_countryCode;
        tableNumber = entry.m_locationTableNumber;
        record.m_name = NameOfNameId(entry.m_nameId, names, nlCountryCode, statistics.m_areaNames);
        record.m_type = GetAreaType(entry.m_class, entry.m_type, entry.m_subtype);
        const dbReference<DbAreaReference> reference = insert(record);
        if (reference.isNull()) {
            log->Print(kTMCAreaBuilderFICode, "Error : DbAreaReference cannot inserted");
            WK_ASSERTION_FAILED();
        } else {
            // The parent is only noted here, since its row may come later in the file: area 10
            // with parent 20 can be read before area 20 is inserted.
            parents.emplace_back(reference, entry.m_areaCode);
        }
        inserted++;
    }
    m_reader.Close();
    log->Print(kTMCAreaBuilderFICode, "Inserted %d DbAreaReferences from File %s", inserted, name.GetConstData());

    int32_t updated = 0;
    // The loop changes the parents only; the index is made when first needed.
    dbCursor<DbAreaReference> areas(dbCursorForUpdate);
    for (const auto& pending : parents) {
        // Code 0 means that the row names no parent, so it is passed over without a warning.
        if (pending.second == 0)
            continue;
        const auto candidates = areaIndex.Get().Find(pending.second, countryCode, tableNumber);
        const int found = static_cast<int>(candidates.size());
        updated += found;
        if (found == 0) {
            log->Print(kTMCAreaBuilderFICode,
                "Warning: can't find areaReferenceId %d with CountryCode %d and LocationTableNumber %d",
                static_cast<int32_t>(pending.second), countryCode, tableNumber);
            continue;
        }
        // If several areas match, the first one becomes the parent.
        areas.at(pending.first)->m_areaReference = candidates.front();
        areas.update();
    }
    log->Print(kTMCAreaBuilderFICode, "Updated %d DbAreaReferences from File %s", updated, name.GetConstData());
    return true;
}
