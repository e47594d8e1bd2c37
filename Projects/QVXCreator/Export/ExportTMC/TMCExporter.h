#pragma once

#include "Projects/QVXCreator/Export/Common/BlockExporterBase.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/WorldCountryExporter.h"
#include "Projects/QVXCreator/Export/ExportTMC/TMCDatabaseReader.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBTMCTable.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Writes the TMC block: for every country of the world the location tables it may export (the
// conditional access rules, France's light table as a copy of its main table's entry, the pay rule
// of country 44), each table's blocks, location index and block offset array at the file's
// position, read back as a device reads them and compared with the cluster database; and the
// country's TMC table, which the world cluster block stores in the country's record.
//
// Error channel: the log (code 0x10000001) and the assertion handler, as the TMC data's invariants
// go; a table whose data cannot be written or does not read back equal to the database fails the
// file (SetFailed), so that no QVX file with a damaged TMC block passes as written.
class TMCExporter : public BlockExporterBase {
public:
    enum AccessType : uint8_t { CA_NONE = 0, CA_LIGHT = 1, CA_ENCRYPTED = 2 };
    static constexpr uint8_t kFrance = 33;
    static constexpr uint8_t kFranceMainTable = 32;
    static constexpr uint8_t kPayCountry = 44;

    // countries: the single exporter's country map (country code text -> country area); not owned.
    TMCExporter(OnBFormatConfigSet* formatConfig, CountryMap* countries)
        : m_countries(countries)
    {
        m_formatConfigSet = formatConfig;
    }
    ~TMCExporter() override { }

    // The countries' records of the world cluster block (by country area); each country with a
    // table gets it there and its entry in the country map. Not owned; may stay null.
    WorldCountryMap* m_worldCountries = nullptr;

    // payFlag: the export's pay switch (country 44's light and encrypted tables); franceFlag: 1
    // gives France's light table an entry that shares its main table's data.
    virtual void Run(uint8_t payFlag, int32_t franceFlag);

    // The TMC table of a country (DbCountryCode object id); true when it got at least one entry.
    bool ExportCountry(std::vector<uint8_t>& table, uint64_t countryId, uint8_t payFlag, int32_t franceFlag);
    // Writes one location table at the file's position and fills its entry.
    void ExportLocationTable(OnBTMCTableEntry& entry, uint8_t countryCode, uint8_t tableNumber,
        const std::string& version, uint8_t accessType);

    // The read-back checks of a written table entry (the records of countryCode; table 32 for the
    // light entry of France).
    bool CheckChains(uint8_t countryCode, const OnBTMCTableEntry& entry);
    bool CheckLocationEntries(uint8_t countryCode, const OnBTMCTableEntry& entry);
    bool CheckAreaEntries(uint8_t countryCode, const OnBTMCTableEntry& entry);

    // The tables built, by country code (m_id of DbCountryCode).
    const std::map<uint8_t, std::vector<uint8_t>>& GetTables() const { return m_tables; }

protected:
    CountryMap* m_countries;

private:
    uint32_t PhonemeCoding() const;
    bool HasExtraText() const;
    uint32_t ExtraTextCoding() const;
    // The reader over the export's zones, made on first use.
    TMCDatabaseReader& Reader();
    // The table's records as the checks compare them.
    uint8_t CheckedTable(uint8_t countryCode, const OnBTMCTableEntry& entry) const;
    // The location checks on the records a table was written from: the write's list serves both
    // checks instead of two more reads of the table.
    bool CheckChainsOf(const OnBTMCTableEntry& entry, const std::vector<TMCChainLocation>& locations);
    bool CheckLocationEntriesOf(uint8_t countryCode, uint8_t tableNumber, const OnBTMCTableEntry& entry,
        const std::vector<TMCChainLocation>& locations);
    // The file's bytes from the table's first block to the file's end, read back.
    bool ReadBack(const OnBTMCTableEntry& entry, std::vector<uint8_t>& bytes, uint32_t& base);
    void LogCheck(bool ok, const char* okFormat, const char* failedFormat, uint8_t countryCode, uint8_t tableNumber);
    void StoreTable(uint64_t countryArea, const std::vector<uint8_t>& table);

    std::unique_ptr<TMCDatabaseReader> m_reader;
    std::map<uint8_t, std::vector<uint8_t>> m_tables;
};
