/*
 * Reads the segment and road files of a location table and stores a DbLinearReference for each
 * row, with its names, type and administrative area. InsertLinearReferences runs InsertFromFile
 * for the segments and then for the roads, both through one reader. A single pass per file is
 * enough, because rows refer to areas and not to other rows of the file. Those areas must be in
 * the database before the index passed in is first asked for.
 */
#include "Projects/QVXCreator/Import/TmcFI/TMCBuilder/TMCLinearBuilderFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbAreaReference.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLinearReference.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Import/TmcFI/DATReader/NameIdReader.h"
#include "Projects/QVXCreator/Import/TmcFI/TmcNames.h"
#include "Projects/QVXCreator/Import/TmcFI/TmcRecordLookup.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

constexpr uint32_t kTMCLinearBuilderFICode = 0x10000001;

} // namespace

TMCLinearBuilderFI::TMCLinearBuilderFI()
    : m_segmentFileName("SEGMENTS.DAT")
    , m_roadFileName("ROADS.DAT")
{
}

// Only types 1, 2 and 6 have subtypes, and a subtype out of range falls back to the plain type
// without a log line. Type 1 with subtype 3 gives 103, with subtype 5 it gives 100; type 4 gives
// 400 whatever the subtype; type 7 is logged and gives 0.
uint16_t TMCLinearBuilderFI::GetLinearType(char linearClass, uint8_t tcd, uint8_t stcd)
{
    if (linearClass != 'L') {
        GetLogger()->Print(kTMCLinearBuilderFICode, "Unknown class-Type %c", linearClass);
        return 0;
    }
    switch (tcd) {
    case 1:
        return static_cast<uint16_t>(100 + (stcd >= 1 && stcd <= 4 ? stcd : 0));
    case 2:
    case 6:
        return static_cast<uint16_t>(tcd * 100 + (stcd == 1 || stcd == 2 ? stcd : 0));
    case 3:
    case 4:
    case 5:
        return static_cast<uint16_t>(tcd * 100);
    default:
        GetLogger()->Print(kTMCLinearBuilderFICode, "Unknown Type %d in class-Type %c ('L')", tcd, linearClass);
        return 0;
    }
}

bool TMCLinearBuilderFI::InsertLinearReferences(int32_t nlCountryCode, const ZtString& folder,
    TmcNameStatistics& statistics, NameIdReader& names, TmcRecordIndexOnDemand<DbAreaReference>& areas)
{
    GetLogger()->Print(kTMCLinearBuilderFICode, "Creating DbLinearReference-Elements in the database...");
    m_reader.SetFolder(folder);
    m_reader.SetExpectedFieldCount(11);
    // A segment file that cannot be opened ends the call, and the roads are then not read.
    if (!InsertFromFile(nlCountryCode, m_segmentFileName, statistics, names, areas))
        return false;
    // The road file is read with 12 expected fields instead of 11, so the count has to change
    // before InsertFromFile opens it.
    m_reader.SetExpectedFieldCount(12);
    return InsertFromFile(nlCountryCode, m_roadFileName, statistics, names, areas);
}

bool TMCLinearBuilderFI::InsertFromFile(int32_t nlCountryCode, const ZtString& fileName, TmcNameStatistics& statistics,
    NameIdReader& names, TmcRecordIndexOnDemand<DbAreaReference>& areas)
{
    Logger* log = GetLogger();
    const ZtByteArray name = fileName.ToLatin1();
    m_reader.SetFileName(fileName);
    if (!m_reader.OpenWithHeader("Error: can't open File %s for inserting the DbLinearReferences !"))
        return false;
    int32_t inserted = 0;
    LinearReferenceEntry entry;
    while (m_reader.GetLinearEntry(entry)) {
        if (entry.m_locationCode == 0)
            WK_ASSERTION_FAILED();
        DbLinearReference record;
        record.m_id = static_cast<int32_t>(entry.m_locationCode);
        record.m_countryCode = entry.m_countryCode;
        record.m_locationTableNumber = entry.m_locationTableNumber;
        record.m_firstName = NameOfNameId(entry.m_firstNameId, names, nlCountryCode, statistics.m_firstNames);
        record.m_secondName = NameOfNameId(entry.m_secondNameId, names, nlCountryCode, statistics.m_secondNames);
        // The road number is passed on as it stands in the entry, not through a name id like the
        // other three names, and its total is counted here.
        statistics.m_roadNames.m_total++;
        record.m_roadName = FindOrInsertName(entry.m_roadNumber, nlCountryCode, statistics.m_roadNames);
        record.m_additionalRoadName
            = NameOfNameId(entry.m_roadNameId, names, nlCountryCode, statistics.m_additionalRoadNames);
        record.m_type = GetLinearType(entry.m_class, entry.m_type, entry.m_subtype);
        // Area code 0 means no area and brings no warning. The lookup uses the row's own country
        // code and table number; an area that is not found is logged, and the record is still
        // inserted without the reference.
        if (entry.m_areaCode != 0) {
            // The file adds linear locations only.
            const dbReference<DbAreaReference> area
                = areas.Get().First(entry.m_areaCode, entry.m_countryCode, entry.m_locationTableNumber);
            if (!area.isNull())
                record.m_administrativeAreaReference = area;
            else
                log->Print(kTMCLinearBuilderFICode,
                    "Warning: can't find areaReferenceId %d with CountryCode %d and LocationTableNumber %d",
                    static_cast<int32_t>(entry.m_areaCode), entry.m_countryCode, entry.m_locationTableNumber);
        }
        // A failed insert is reported and the loop goes on with the next row.
        if (insert(record).isNull()) {
            log->Print(kTMCLinearBuilderFICode, "Error : DbLinearReference cannot inserted");
            WK_ASSERTION_FAILED();
        }
        inserted++;
    }
    // The reader is closed here because the same object opens the next file.
    m_reader.Close();
    log->Print(kTMCLinearBuilderFICode, "Inserted %d DbLinearReferences from File %s", inserted, name.GetConstData());
    return true;
}
