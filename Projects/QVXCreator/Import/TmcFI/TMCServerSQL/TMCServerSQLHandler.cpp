/*
 * Builds an SQL script in memory from the cluster database and writes it to disk in one go.
 * CreateScript runs three sections in a fixed order, because the first two number their rows and
 * leave maps behind that the next one reads: country id to row, then table key to row. The numbers
 * are made up here, starting at 1 in each section, and tie the INSERT statements together as
 * foreign keys. Records whose parent row is not in the map are skipped.
 */
#include "Projects/QVXCreator/Import/TmcFI/TMCServerSQL/TMCServerSQLHandler.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLocationId.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/BinUtils/PathNames.h"
#include "Projects/WkCommon/BinUtils/ReplacementFile.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

constexpr uint32_t kTMCServerSQLHandlerCode = 0x10000001;

// Packs both bytes into one map key without overlap: country code 13 and table 1 give 13 * 256 + 1
// = 3329.
uint16_t TableKey(uint8_t countryCode, uint8_t tableNumber)
{
    return static_cast<uint16_t>(countryCode << 8 | tableNumber);
}

} // namespace

// Works on UTF-16 units, so a character outside the basic plane, stored as two units, yields a
// single "?".
std::string TMCServerSQLHandler::QuoteLiteral(const ZtString& text, bool& lossless)
{
    lossless = true;
    std::string out;
    // Constructing a string from a null pointer is undefined, hence the check.
    const std::u16string units = text.ToUtf16() != nullptr ? std::u16string(text.ToUtf16()) : std::u16string();
    for (char16_t unit : units) {
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            continue; // the second half of a pair, whose first half became "?"
        // Latin-1 equals the first 256 code points: U+00E9 passes as the byte 0xE9, while U+0142
        // becomes "?".
        if (unit > 0xFF) {
            lossless = false;
            out += '?';
            continue;
        }
        out += static_cast<char>(unit);
        if (unit == u'\'')
            out += '\'';
    }
    return out;
}

// Meant for short rows: a result over 511 characters is cut to what the buffer holds. vsnprintf
// returns the length the full text would have had, so it has to be capped before it is used as a
// count.
void TMCServerSQLHandler::Append(const char* format, ...)
{
    char buffer[512];
    va_list arguments;
    va_start(arguments, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    if (n > 0)
        m_script.append(buffer, std::min<size_t>(static_cast<size_t>(n), sizeof buffer - 1));
}

bool TMCServerSQLHandler::CreateScript()
{
    if (m_config == nullptr)
        return false;
    // Row numbers and text of an earlier run must not leak into this one, since the sections only
    // add to them.
    m_countryRows.clear();
    m_tableRows.clear();
    m_script.clear();
    Logger* log = GetLogger();
    const std::string path = NativePath(m_scriptFileName);

    // Opened before the database is read, so an unusable path fails early.
    ReplacementFile output(m_scriptFileName);
    File file;
    if (!output.Open(file)) {
        log->Print(kTMCServerSQLHandlerCode, "Error: can't open File %s", path.c_str());
        log->Print(kTMCServerSQLHandlerCode, "Error: open File");
        return false;
    }
    // The results are ignored on purpose of flow: an empty table leaves just its heading, and the
    // script is still written.
    WriteCountryTable();
    WriteTMCLocationTable();
    WriteTMCLocations();

    // A short write counts as a failure too, and then Commit is not reached.
    uint32_t written = 0;
    const bool complete = file.Write(m_script.data(), static_cast<uint32_t>(m_script.size()), &written) == 0
        && written == m_script.size();
    file.Close();
    if (!complete || !output.Commit()) {
        log->Print(kTMCServerSQLHandlerCode, "Error: can't open File %s", path.c_str());
        log->Print(kTMCServerSQLHandlerCode, "Error: open File");
        return false;
    }
    return true;
}

bool TMCServerSQLHandler::WriteCountryTable()
{
    Append("\n #Fill the CountryTable \n");
    dbCursor<DbCountryCode> cursor;
    if (cursor.select() == 0) {
        GetLogger()->Print(kTMCServerSQLHandlerCode, "Warning: no CountryCodes are in the clusterDb");
        return false;
    }
    int32_t row = 1;
    do {
        bool lossless = true;
        const std::string name = QuoteLiteral(ZtString(cursor->m_name), lossless);
        // The warning carries the full name in UTF-8; the row is still written with the replaced
        // characters.
        if (!lossless)
            GetLogger()->Print(kTMCServerSQLHandlerCode,
                "Warning: the name of country %d cannot be written in Latin-1: %s", cursor->m_id,
                ZtString(cursor->m_name).ToUtf8().GetConstData());
        Append("INSERT INTO CountryTable VALUES ('%d','%d','", row, 0);
        // Added directly rather than through Append, so a long name is not cut by the buffer.
        m_script += name;
        Append("'); \n");
        // WriteTMCLocationTable looks up its parent row here by country id.
        m_countryRows[cursor->m_id] = row;
        row++;
    } while (cursor.next());
    return true;
}

bool TMCServerSQLHandler::WriteTMCLocationTable()
{
    Append("\n #Fill the TMCLocationTable \n");
    dbCursor<DbCountryCode> cursor;
    if (cursor.select() == 0) {
        GetLogger()->Print(kTMCServerSQLHandlerCode, "Warning: no TMCLocationTable-Elements are in the clusterDb");
        return false;
    }
    int32_t row = 1;
    do {
        const auto country = m_countryRows.find(cursor->m_id);
        if (country == m_countryRows.end()) {
            WK_ASSERTION_FAILED();
            // In a do-while loop, continue still evaluates the condition, so the cursor moves on
            // to the next record.
            continue;
        }
        // One row per table: a country may hold several (France registers a second one).
        const dbArray<DbLocationTableEntry>& tables = cursor->m_locationTableArray;
        for (size_t i = 0; i < tables.length(); i++) {
            const DbLocationTableEntry& table = tables[i];
            const uint16_t key = TableKey(table.m_countryCodeTMC, table.m_locationTableNumberTMC);
            // The key holds no internal country, so a pair registered by two countries stays with
            // the first one; the repeat uses up no row number.
            if (m_tableRows.count(key) != 0) {
                WK_ASSERTION_FAILED();
                continue;
            }
            Append("INSERT INTO TMCLocationTable VALUES ('%d','%d','3.00','%d'); \n", row,
                table.m_locationTableNumberTMC, country->second);
            m_tableRows[key] = row;
            row++;
        }
    } while (cursor.next());
    return true;
}

bool TMCServerSQLHandler::WriteTMCLocations()
{
    Append("\n #Fill the TMCLocation and the Rectangle\n");
    dbCursor<DbLocationId> cursor;
    if (cursor.select() == 0) {
        GetLogger()->Print(kTMCServerSQLHandlerCode, "Warning: no LocationId's are in the clusterDb");
        return false;
    }
    int32_t row = 1;
    do {
        // Needs the map filled by WriteTMCLocationTable; with an empty map every location would be
        // skipped here.
        const auto table = m_tableRows.find(TableKey(cursor->m_countryCode, cursor->m_locationTableNumber));
        if (table == m_tableRows.end()) {
            GetLogger()->Print(kTMCServerSQLHandlerCode, "Warning: CountryCode %d with LocationTableNumber %d unknown",
                cursor->m_countryCode, cursor->m_locationTableNumber);
            continue;
        }
        const dbRectangle& rect = cursor->m_rect;
        // Left, right, top, bottom.
        Append("INSERT INTO Rectangle VALUES('%d','%d','%d','%d','%d'); \n", row, rect.boundary[0], rect.boundary[2],
            rect.boundary[3], rect.boundary[1]);
        // The row number serves twice, as the location's own id and as the reference to the
        // Rectangle row just written. Skipped locations take no number, so both tables stay in
        // step.
        Append(
            "INSERT INTO TMCLocation VALUES ('%d','%d','%d','0','%d','0'); \n", row, cursor->m_id, table->second, row);
        row++;
    } while (cursor.next());
    return true;
}
