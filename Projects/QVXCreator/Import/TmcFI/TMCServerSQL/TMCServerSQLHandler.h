#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>
#include <map>
#include <string>

class ClusterDbConfig;

// Writes the SQL script that fills a TMC server's database from the open cluster database: one
// CountryTable row per country, one TMCLocationTable row per location table of a country, and per
// TMC location one Rectangle row and one TMCLocation row.
//
// The script is Latin-1 text with line feeds. Country names are quoted with their single quotes
// doubled; a name that Latin-1 cannot hold is logged and its other characters become "?". A country
// with several tables gets one TMCLocationTable row per table, and a location points to the row of
// its own TMC country code and table. The script is written under a fresh temporary name beside it
// (ReplacementFile) and moved into place when complete, so a failed run leaves no file.
//
// Error channel: the logger (code 0x10000001) and the result (false when nothing was written).
class TMCServerSQLHandler {
public:
    TMCServerSQLHandler() = default;
    virtual ~TMCServerSQLHandler() { }
    TMCServerSQLHandler(const TMCServerSQLHandler&) = delete;
    TMCServerSQLHandler& operator=(const TMCServerSQLHandler&) = delete;

    void SetConfig(ClusterDbConfig* config) { m_config = config; }
    void SetScriptFileName(const ZtString& fileName) { m_scriptFileName = fileName; }

    // The whole script. False without a configuration (nothing written) or when the file cannot be
    // created or written: "Error: can't open File %s" and "Error: open File" are logged.
    bool CreateScript();

    // The sections, appended to the script text; false when their table is empty.
    bool WriteCountryTable();
    bool WriteTMCLocationTable();
    bool WriteTMCLocations();

    // The script text as built so far.
    const std::string& GetScript() const { return m_script; }

    // The text between single quotes of an SQL literal: Latin-1, each quote doubled. lossless is
    // false when a character had to become "?".
    static std::string QuoteLiteral(const ZtString& text, bool& lossless);

private:
    void Append(const char* format, ...);

    ZtString m_scriptFileName;
    std::map<uint8_t, int32_t> m_countryRows; // country id -> CountryTable row
    // (TMC country code << 8 | table number) -> TMCLocationTable row.
    std::map<uint16_t, int32_t> m_tableRows;
    ClusterDbConfig* m_config = nullptr; // not owned
    std::string m_script;
};
