#pragma once

// The compile of a synthetic region (Projects/Database/Fixtures/RegionFixture.h) through the pipeline
// driver: its job configuration, and digests of what the run wrote (the QVX file, the cluster
// database's records, the permanent store's tables) by which two runs are compared byte for byte.
// Used by the region tests and by bench/region_compile.

#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/WkCommon/UtilProcs/DateTime.h"

#include <mysql.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace RegionCompile {

// The job of a region compile: the routing, geocoding and TMC stages over the region's GDF
// database into a new cluster database, with the TMC location table of its folder (a path ending in
// the separator), then the export of zone 1 into one QVX file with the street-first part. The store configuration names
// the permanent store of the run.
inline void Configure(AppConfig& job, const std::string& gdf, const std::string& tmcTable, const std::string& cluster,
    const std::string& output, const std::string& storeConfig)
{
    job.m_clusterDbPath = ZtString::FromUtf8(cluster.c_str());
    ClusterDbConfig& config = job.m_clusterDbConfig;
    config.m_gdfDatabasePath = ZtString::FromUtf8(gdf.c_str());
    config.m_createRoutingGuidance = true;
    config.m_createGeocoding = true;
    config.m_createTMC = true;
    config.m_createPOIs = config.m_createMap = config.m_createMap2 = false;
    config.m_createTrafficPatterns = false;
    // The stamp holds the computer, the user and the time of the run.
    config.m_setUniqueId = false;
    CountryCodeElement table;
    table.m_countryCode = 13;
    table.m_locationTable = 1;
    table.m_supplier = 0;
    table.m_majorRelease = 2010;
    table.m_minorRelease = 3;
    table.m_nlCountryCode = 49;
    config.m_tmcElements.SetAt(table, ZtString::FromUtf8(tmcTable.c_str()));
    job.m_exportConfig.m_outputPath = ZtString::FromUtf8(output.c_str());
    job.m_exportConfig.m_exportMode = ExportConfig::ExportZoneList;
    job.m_exportConfig.GetGeocodingExportConfig()->SetExportStreetFirst(true);
    job.m_borderDbConfigPaths[0] = ZtString::FromUtf8(storeConfig.c_str());
}

// The clock of a compiled region while the object lives: the QVX header carries the time of its
// export, which two compiles compared must share.
class FixedClock {
public:
    FixedClock() { SetDateTimeSource(&Now); }
    ~FixedClock() { SetDateTimeSource(nullptr); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

private:
    static void Now(DateTime& now)
    {
        now.m_year = 2010;
        now.m_month = 3;
        now.m_day = 1;
        now.m_hour = 12;
        now.m_minute = 0;
        now.m_second = 0;
        now.m_dayOfWeek = 1;
        now.m_milliseconds = 0;
    }
};

// FNV-1a over 64 bits: enough to tell two outputs apart, and the same on every platform.
class Digest {
public:
    void Add(const void* data, size_t size)
    {
        const unsigned char* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; i++) {
            m_value ^= bytes[i];
            m_value *= 0x100000001b3ULL;
        }
    }
    void Add(const std::string& text)
    {
        const uint64_t size = text.size();
        Add(&size, sizeof size);
        Add(text.data(), text.size());
    }
    uint64_t Value() const { return m_value; }

private:
    uint64_t m_value = 0xcbf29ce484222325ULL;
};

inline std::string Hex(uint64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

inline std::string WithoutFolder(std::string bytes, const std::string& folder)
{
    std::string forms[3] = { folder, "", "" };
    for (const char c : folder) {
        forms[1] += c;
        forms[1] += '\0';
        forms[2] += '\0';
        forms[2] += c;
    }
    for (const std::string& form : forms) {
        for (size_t at = bytes.find(form); at != std::string::npos; at = bytes.find(form, at + 8))
            bytes.replace(at, form.size(), "<folder>");
    }
    return bytes;
}

// The bytes with every occurrence of the folders (in UTF-8 and in both UTF-16 byte orders) replaced
// by "<folder>": a run stores the paths of its inputs, and two runs compared use other folders.
inline std::string WithoutFolders(std::string bytes, const std::vector<std::string>& folders)
{
    for (const std::string& folder : folders) {
        if (!folder.empty())
            bytes = WithoutFolder(bytes, folder);
    }
    return bytes;
}

inline std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The digest of a file's bytes (0 for a missing file).
inline uint64_t FileDigest(const std::string& path, const std::vector<std::string>& folders)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return 0;
    Digest digest;
    digest.Add(WithoutFolders(FileBytes(path), folders));
    return digest.Value();
}

// The digest of the records of every table of a cluster (or GDF) database file: the tables in the
// order of their names, each one's rows in the order of their object ids, every column with its
// type. The spatial indexes are left out: they are derived from the records (an R-tree with its own
// tables, or a plain table named after its table and field, "DbRoutingEdge.m_rect"; a record
// table's name has no dot). 0 when the file does not open or a table cannot be listed or read to its
// end (a short or damaged file).
inline uint64_t DatabaseDigest(const std::string& path, const std::vector<std::string>& folders)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return 0;
    }
    std::vector<std::string> tables;
    std::vector<std::string> virtualTables;
    sqlite3_stmt* list = nullptr;
    if (sqlite3_prepare_v2(
            db, "SELECT name, sql FROM sqlite_master WHERE type='table' ORDER BY name", -1, &list, nullptr)
        != SQLITE_OK) {
        // Not a database, or a damaged one: no digest of an empty table list.
        sqlite3_close(db);
        return 0;
    }
    int listed = SQLITE_ROW;
    while ((listed = sqlite3_step(list)) == SQLITE_ROW) {
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(list, 0));
        const char* sql = reinterpret_cast<const char*>(sqlite3_column_text(list, 1));
        if (name.rfind("sqlite_", 0) == 0)
            continue;
        if (sql != nullptr && std::string(sql).rfind("CREATE VIRTUAL TABLE", 0) == 0)
            virtualTables.push_back(name);
        else if (name.find('.') != std::string::npos)
            continue;
        else
            tables.push_back(name);
    }
    sqlite3_finalize(list);
    if (listed != SQLITE_DONE) {
        sqlite3_close(db);
        return 0;
    }
    Digest digest;
    for (const std::string& table : tables) {
        const bool shadow = std::any_of(virtualTables.begin(), virtualTables.end(),
            [&table](const std::string& v) { return table.rfind(v + "_", 0) == 0; });
        if (shadow)
            continue;
        digest.Add(table);
        std::string quoted = "\"";
        for (const char c : table)
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        quoted += "\"";
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(db, ("SELECT * FROM " + quoted + " ORDER BY rowid").c_str(), -1, &rows, nullptr)
            != SQLITE_OK) {
            sqlite3_close(db);
            return 0;
        }
        int stepped = SQLITE_ROW;
        while ((stepped = sqlite3_step(rows)) == SQLITE_ROW) {
            for (int column = 0; column < sqlite3_column_count(rows); column++) {
                const int type = sqlite3_column_type(rows, column);
                digest.Add(&type, sizeof type);
                if (type == SQLITE_INTEGER) {
                    const sqlite3_int64 value = sqlite3_column_int64(rows, column);
                    digest.Add(&value, sizeof value);
                } else if (type != SQLITE_NULL) {
                    const void* bytes = sqlite3_column_blob(rows, column);
                    const int size = sqlite3_column_bytes(rows, column);
                    digest.Add(WithoutFolders(
                        std::string(static_cast<const char*>(bytes), static_cast<size_t>(size)), folders));
                }
            }
        }
        sqlite3_finalize(rows);
        if (stepped != SQLITE_DONE) {
            sqlite3_close(db);
            return 0;
        }
    }
    sqlite3_close(db);
    return digest.Value();
}

// The digest of every table of a database of the permanent store, the tables in the order of their
// names, each one's rows sorted (their stored order is the server's). 0 when it cannot be read.
inline uint64_t StoreDigest(const std::string& socket, const std::string& database)
{
    MYSQL* connection = mysql_init(nullptr);
    mysql_options(connection, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (mysql_real_connect(connection, "localhost", "root", "", database.c_str(), 0, socket.c_str(), 0) == nullptr) {
        mysql_close(connection);
        return 0;
    }
    auto rows = [connection](const std::string& statement) {
        std::vector<std::vector<std::string>> all;
        if (mysql_real_query(connection, statement.data(), static_cast<unsigned long>(statement.size())) != 0)
            return all;
        MYSQL_RES* result = mysql_store_result(connection);
        if (result == nullptr)
            return all;
        const unsigned int fields = mysql_num_fields(result);
        while (MYSQL_ROW row = mysql_fetch_row(result)) {
            const unsigned long* lengths = mysql_fetch_lengths(result);
            std::vector<std::string> columns;
            for (unsigned int i = 0; i < fields; i++)
                columns.push_back(row[i] != nullptr ? std::string(row[i], lengths[i]) : std::string("\1NULL"));
            all.push_back(columns);
        }
        mysql_free_result(result);
        return all;
    };
    std::vector<std::string> tables;
    for (const auto& row : rows("SHOW TABLES"))
        tables.push_back(row[0]);
    std::sort(tables.begin(), tables.end());
    Digest digest;
    for (const std::string& table : tables) {
        digest.Add(table);
        auto content = rows("SELECT * FROM `" + table + "`");
        std::sort(content.begin(), content.end());
        for (const auto& row : content) {
            for (const std::string& column : row)
                digest.Add(column);
        }
    }
    mysql_close(connection);
    return digest.Value();
}

} // namespace RegionCompile
