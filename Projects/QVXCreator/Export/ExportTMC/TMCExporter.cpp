/*
 * Drives the TMC export from the world record down to single location tables. Run walks the
 * world's countries; for each, ExportCountry first counts the tables that qualify, then lets
 * ExportLocationTable read, build, write and check them one after the other, and StoreTable hands
 * the finished country table to the maps the caller supplied. A location table is assembled in
 * memory for the file's current position and then written there, so nothing may move the file
 * between those two steps. Failures are kept through SetFailed, and the loops ask HasFailed to
 * stop early.
 */
#include "Projects/QVXCreator/Export/ExportTMC/TMCExporter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbWorld.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLocationId.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Export/ExportTMC/TMCBlockAssembly.h"
#include "Projects/QVXCreator/Export/ExportTMC/TMCElementBuilder.h"
#include "Projects/QVXCreator/Export/ExportTMC/TMCLocationTableWriter.h"
#include "Projects/QVXCreator/Export/ExportTMC/TMCTableBuilder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

const uint32_t kTmcExportLog = TMCBlockAssembly::kLogCode;

// The Latin-1 bytes of a stored version text.
std::string TmcExportVersion(const char16_t* text)
{
    // The explicit length takes over exactly the converted bytes, so the result does not depend on
    // a terminating zero.
    const ZtByteArray bytes = DbTextToZt(text).ToLatin1();
    return std::string(bytes.GetConstData(), static_cast<size_t>(bytes.GetSize()));
}

} // namespace

// Gives 0 without a format configuration. The value goes to the block assembly and the element
// builder, and the read-back checks decode with it too, so both sides have to get it from here.
uint32_t TMCExporter::PhonemeCoding() const
{
    return m_formatConfigSet != nullptr ? m_formatConfigSet->GetSharedConfig()->m_key162 : 0;
}

// ExportLocationTable asserts that this is false, since only the phoneme coding is handed to the
// builders. The read-back checks still pass the value on to the name decoder.
bool TMCExporter::HasExtraText() const
{
    return m_formatConfigSet != nullptr && m_formatConfigSet->GetSharedConfig()->m_key180 != 0;
}

// Used only by the read-back checks, as a companion of HasExtraText; 0 without a format
// configuration.
uint32_t TMCExporter::ExtraTextCoding() const
{
    return m_formatConfigSet != nullptr ? m_formatConfigSet->GetSharedConfig()->m_key161 : 0;
}

TMCDatabaseReader& TMCExporter::Reader()
{
    // Lets ExportCountry or a single check be called without Run having made the reader before.
    if (!m_reader)
        m_reader.reset(new TMCDatabaseReader(m_zones));
    return *m_reader;
}

void TMCExporter::Run(uint8_t payFlag, int32_t franceFlag)
{
    // A reader left from earlier calls is replaced, so the run starts with one made from the zones
    // set now.
    m_reader.reset(new TMCDatabaseReader(m_zones));
    dbCursor<DbWorld> worlds;
    const int32_t selected = worlds.select();
    if (selected == 0) {
        // Without countries the TMC data cannot be given to any; a run without TMC data and without
        // the geocoding stage has nothing to write.
        dbCursor<DbLocationId> locations;
        // No world record is acceptable as long as there are no TMC locations either. With
        // locations present it is reported, and in both cases nothing is written.
        if (locations.select() > 0)
            WK_ASSERTION_FAILED();
        return;
    }
    WK_ASSERT(selected == 1);
    const DbWorld world = *worlds;
    GetLogger()->Print(kTmcExportLog, "TMC export started.");
    // The first failure ends the loop: later countries would only add data to a file that is
    // already given up.
    for (size_t c = 0; c < world.m_countries.length() && !HasFailed(); c++) {
        const dbReference<DbAdministrative> country = world.m_countries[c];
        // A null reference in the country array is reported and skipped; the other countries are
        // still exported.
        if (country.isNull()) {
            WK_ASSERTION_FAILED();
            continue;
        }
        const dbReference<DbCountryCode> code = DbAdministrative::GetCountryCodeRecord(country);
        if (code.isNull())
            continue; // reported by the lookup
        std::vector<uint8_t> table;
        // A country without a single table entry is not stored at all, so it appears neither in
        // m_tables nor, through this class, in the two outer maps.
        if (ExportCountry(table, code.getOid(), payFlag, franceFlag))
            StoreTable(country.getOid(), table);
    }
    GetLogger()->Print(kTmcExportLog, "*** TMC export finished.");
}

// Expects the area of a country that has a country code record; Run has looked that record up
// before it calls this, which is why the result is not tested again here.
void TMCExporter::StoreTable(uint64_t countryArea, const std::vector<uint8_t>& table)
{
    dbCursor<DbCountryCode> codes;
    const DbCountryCode* code
        = codes.at(DbAdministrative::GetCountryCodeRecord(dbReference<DbAdministrative>(countryArea)));
    // The key is the record's m_id, so a second country with the same id would replace the first
    // one's table.
    m_tables[code->m_id] = table;
    // The world cluster block writes a record for each country of the map.
    if (m_countries != nullptr)
        (*m_countries)[ZtString(code->m_iso3)] = static_cast<uint32_t>(countryArea);
    if (m_worldCountries != nullptr) {
        // The slot may already hold an exporter with the country's other data. It is created only
        // when empty, and just its TMC block is set.
        std::unique_ptr<WorldCountryExporter>& slot = (*m_worldCountries)[static_cast<uint32_t>(countryArea)];
        if (!slot)
            slot.reset(new WorldCountryExporter());
        slot->m_tmcBlock = table;
    }
}

bool TMCExporter::ExportCountry(std::vector<uint8_t>& table, uint64_t countryId, uint8_t payFlag, int32_t franceFlag)
{
    // The caller gets a zeroed header even when the method returns false later on, never leftover
    // bytes from an earlier table.
    table.assign(OnBTMCTable::kHeaderSize, 0);
    if (countryId == 0 || m_file == nullptr) {
        WK_ASSERTION_FAILED();
        return false;
    }
    dbCursor<DbCountryCode> codes;
    const DbCountryCode country = *codes.at(dbReference<DbCountryCode>(countryId));
    const ZtString countryName = DbTextToZt(country.m_name);
    const dbArray<DbLocationTableEntry>& tables = country.m_locationTableArray;

    // Counts the entries the finished table must have, while build lists only the tables that are
    // really built. With franceFlag 1, a French main table and its light table give count 2 but
    // one index in build; the second entry is the copy made further down.
    uint32_t count = 0;
    std::vector<size_t> build;
    // The element count is one byte.
    const size_t elements = tables.length() & 0xFF;
    for (size_t i = 0; i < elements; i++) {
        const DbLocationTableEntry& element = tables[i];
        if (!element.m_startTMCExport) {
            GetLogger()->Print(kTmcExportLog,
                "Warning: StartTMCExport not possible; see table DbCountryCode (Id=%d) with LocationTableNumber %d",
                static_cast<int>(country.m_id), static_cast<int>(element.m_locationTableNumberTMC));
            continue;
        }
        // Set for France's light table, which gets no blocks of its own and is therefore counted
        // without being put into build.
        bool copyOnly = false;
        if (country.m_id == kFrance && element.m_conditionalAccessType == CA_LIGHT) {
            if (franceFlag == 0) {
                GetLogger()->Print(kTmcExportLog,
                    "For LocationTable %d from the CountryCode=%d (France) it is not neccessary to build an own "
                    "LocationBlock",
                    static_cast<int>(element.m_locationTableNumberTMC), static_cast<int>(kFrance));
                continue;
            }
            copyOnly = true;
        }
        // Without the pay flag, the light and encrypted tables of this country are left out before
        // they are counted, so they do not disturb the comparison of entries with count at the
        // end.
        if (country.m_id == kPayCountry
            && (element.m_conditionalAccessType == CA_LIGHT || element.m_conditionalAccessType == CA_ENCRYPTED)
            && payFlag == 0) {
            GetLogger()->Print(
                kTmcExportLog, "Pay - TMC export from Country (Id=%d) not allowed", static_cast<int>(kPayCountry));
            continue;
        }
        // The light table is tested under the main table's number because its entry will point to
        // the main table's data; its own number would ask for records that are not written.
        const uint8_t tested = copyOnly ? kFranceMainTable : element.m_locationTableNumberTMC;
        if (Reader().LocationTableHasExportedLocations(element.m_countryCodeTMC, tested)) {
            count++;
            if (!copyOnly)
                build.push_back(i);
        }
    }
    // Nothing qualifies: the table keeps its zeroed header and no entry is built.
    if (count == 0)
        return false;

    std::vector<OnBTMCTableEntry> entries;
    for (size_t i : build) {
        const DbLocationTableEntry& element = tables[i];
        GetLogger()->Print(kTmcExportLog, "*** Start TMC export for %s(NLCC %d): TMC-Country-Code %d, LocationTable %d",
            countryName.ToUtf8().GetConstData(), static_cast<int>(country.m_id),
            static_cast<int>(element.m_countryCodeTMC), static_cast<int>(element.m_locationTableNumberTMC));
        WK_ASSERT(entries.size() < count);
        OnBTMCTableEntry entry;
        ExportLocationTable(entry, element.m_countryCodeTMC, element.m_locationTableNumberTMC,
            TmcExportVersion(element.m_locationTableVersionTMC), element.m_conditionalAccessType);
        entries.push_back(entry);
        // The entry of a failed table has no usable data behind it, so neither the copy below nor
        // the country table is made.
        if (HasFailed())
            return false;

        if (country.m_id == kFrance && franceFlag == 1) {
            // The light table shares the data of the table just written.
            const DbLocationTableEntry* light = nullptr;
            // Takes the first light table in array order and ignores others.
            for (size_t k = 0; k < tables.length() && light == nullptr; k++)
                if (tables[k].m_conditionalAccessType == CA_LIGHT)
                    light = &tables[k];
            // The copy needs a light table that is released for export and room within the counted
            // entries. Otherwise the main entry stays and the missing copy is reported.
            if (light == nullptr || !light->m_startTMCExport || entries.size() >= count) {
                GetLogger()->Print(kTmcExportLog, "Error: Can't add LocationTableEntry from CountryCode %d for CA_Lite",
                    static_cast<int>(kFrance));
                WK_ASSERTION_FAILED();
                continue;
            }
            // The copy keeps the offsets and sizes of the main entry, so both entries lead to the
            // same bytes in the file. Only the table number, country code, access type and version
            // are the light table's own.
            OnBTMCTableEntry copy = entry;
            copy.m_locationTableNumber = light->m_locationTableNumberTMC;
            copy.m_countryCodeTMC = light->m_countryCodeTMC;
            copy.m_accessType = light->m_conditionalAccessType;
            copy.m_version = TmcExportVersion(light->m_locationTableVersionTMC);
            entries.push_back(copy);
            LogCheck(CheckChains(kFrance, copy), "Check Chain from CountryCode %d with LocationTableNumber %d OK",
                "Error: Check Chain from CountryCode %d with LocationTableNumber %d FAILED", kFrance,
                copy.m_locationTableNumber);
            LogCheck(CheckLocationEntries(kFrance, copy),
                "Check Entry from CountryCode %d with LocationTableNumber %d OK",
                "Error: Check Entry from CountryCode %d with LocationTableNumber %d FAILED", kFrance,
                copy.m_locationTableNumber);
        }
    }
    table = OnBTMCTable::Build(entries);
    // The counted tables all got their entries (the count byte says so).
    if (entries.size() != count)
        WK_ASSERTION_FAILED();
    return !entries.empty();
}

void TMCExporter::ExportLocationTable(
    OnBTMCTableEntry& entry, uint8_t countryCode, uint8_t tableNumber, const std::string& version, uint8_t accessType)
{
    WK_ASSERT(m_file != nullptr);
    // The element builder gets no extra text setting, so the tables are written on the assumption
    // that there is none.
    WK_ASSERT(!HasExtraText());
    if (m_file == nullptr)
        return;
    GetLogger()->Print(kTmcExportLog, "Exporting CountryCode %d [LocationTableNumber %d]...",
        static_cast<int>(countryCode), static_cast<int>(tableNumber));

    const uint32_t phonemeCoding = PhonemeCoding();
    // The assembly collects the blocks and the index in memory; elements and builder both work on
    // this one object, which must outlive them.
    TMCBlockAssembly assembly(phonemeCoding);
    TMCElementBuilder elements(assembly, Reader().IsFiltering(), phonemeCoding);
    TMCTableBuilder builder(assembly, elements);
    // Kept for the read-back checks.
    std::vector<TMCChainLocation> locations;
    Reader().ReadLocations(countryCode, tableNumber, locations);
    builder.BuildChains(locations);
    builder.BuildRings(locations);
    {
        // The inner scope frees the area list before the table is put together. CheckAreaEntries
        // reads the areas again, unlike the location checks, which take the list kept above.
        std::vector<TMCAreaInput> areas;
        Reader().ReadAreas(countryCode, tableNumber, areas);
        builder.BuildAreas(areas);
    }

    entry.m_locationTableNumber = tableNumber;
    entry.m_countryCodeTMC = countryCode;
    entry.m_accessType = accessType;
    entry.m_version = version;
    uint64_t position = 0;
    // The table's offsets have 32 bits. A position of 0xFFFFFFFF still passes, 0x100000000 does
    // not, and the test comes before any byte of this table is written.
    if (m_file->GetPosition(position) != 0 || position > 0xFFFFFFFFull) {
        SetFailed(ZtString("TMC block: the file position does not fit the table's offsets"));
        return;
    }
    std::vector<uint8_t> data;
    // The position goes into the offsets stored in data and entry, so data has to be written
    // exactly there.
    const bool built = TMCLocationTableWriter::Write(assembly, static_cast<uint32_t>(position), data, entry);
    uint32_t written = 0;
    // A return value of 0 alone is not enough: a short write is caught by comparing the written
    // count with the size.
    if (!data.empty()
        && (m_file->Write(data.data(), static_cast<uint32_t>(data.size()), &written) != 0 || written != data.size())) {
        SetFailed(ZtString("TMC block: a location table could not be written"));
        return;
    }
    // Reached with data only when the offset array did not build. Without data there is simply
    // nothing to write: no failure is set and the checks below are skipped.
    if (!built && !data.empty()) {
        SetFailed(ZtString("TMC block: the block offset array of a location table does not build"));
        return;
    }
    GetLogger()->Print(kTmcExportLog, "TMC Build %d LocationUnitBlocks for CountryCode %d with LocationTableNumber %d",
        static_cast<int>(assembly.GetLocationBlockCount()), static_cast<int>(countryCode),
        static_cast<int>(tableNumber));
    GetLogger()->Print(kTmcExportLog, "and %d AreaUnitBlocks for CountryCode %d with LocationTableNumber %d",
        static_cast<int>(assembly.GetAreaBlockCount()), static_cast<int>(countryCode), static_cast<int>(tableNumber));

    // The checks read from the file, so they can only come after the write.
    if (built) {
        // Differs from tableNumber only for an entry that shares the data of another table; then
        // the list kept from building does not fit and is read again.
        const uint8_t checked = CheckedTable(countryCode, entry);
        if (checked != tableNumber) // the checks compare other records than the ones written
            Reader().ReadLocations(countryCode, checked, locations);
        LogCheck(CheckChainsOf(entry, locations), "Check Chain from CountryCode %d with LocationTableNumber %d OK",
            "Error: Check Chain from CountryCode %d with LocationTableNumber %d FAILED", countryCode, tableNumber);
        LogCheck(CheckLocationEntriesOf(countryCode, checked, entry, locations),
            "Check Location Entry from CountryCode %d with LocationTableNumber %d OK",
            "Error: Check Location Entry from CountryCode %d with LocationTableNumber %d FAILED", countryCode,
            tableNumber);
        LogCheck(CheckAreaEntries(countryCode, entry),
            "Check Area Entry from CountryCode %d with LocationTableNumber %d OK",
            "Error: Area Check Entry from CountryCode %d with LocationTableNumber %d FAILED", countryCode, tableNumber);
    }
    GetLogger()->Print(kTmcExportLog, "... TMC export finished for CountryCode %d [LocationTableNumber %d]",
        static_cast<int>(countryCode), static_cast<int>(tableNumber));
}

// Both formats must take the country code and the table number, in this order, as two integers.
// After a failure the caller goes on with its remaining checks, so the log shows the result of
// each of them.
void TMCExporter::LogCheck(
    bool ok, const char* okFormat, const char* failedFormat, uint8_t countryCode, uint8_t tableNumber)
{
    GetLogger()->Print(
        kTmcExportLog, ok ? okFormat : failedFormat, static_cast<int>(countryCode), static_cast<int>(tableNumber));
    // A table that does not read back as the database holds it fails the file.
    if (!ok)
        SetFailed(ZtString("TMC block: a location table does not read back"));
}
