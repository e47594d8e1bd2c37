/*
 * Checks and imports a comma-separated POI file whose lines begin with longitude, latitude and
 * name, followed by optional columns. Validate stores no POI and stops at the first line with a
 * wrong layout, returning a result code, while Import drops a bad line with a message and goes on.
 * Both take the encoding from CsvEncodingOf and pass over empty lines, lines that start with a
 * semicolon and lines of a single field. Import starts each POI from the default type and country,
 * which the line's own columns may replace.
 */
#include "Projects/QVXCreator/Import/POIFI/CustomPOIs/NonStdCsvHandler.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Import/POIFI/CustomPOIs/CsvFileProgress.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include "Projects/WkCommon/BinUtils/BufferedInputStream.h"
#include "Projects/WkCommon/BinUtils/CsvFileReader.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/UtilProcs/InputPosition.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

const uint32_t kNonStdCsvHandlerUserCode = 0x10001000;
const uint32_t kInputCode = 0x10000400;

} // namespace

// Tests the number of fields and that the required ones are not empty. Values are not parsed:
// "a,b,Inn" passes here, and Import refuses it for its longitude.
int32_t NonStdCsvHandler::Validate(const ZtString& path)
{
    GetLogger()->Print(kNonStdCsvHandlerUserCode, "Validating with NON-ZPA-Standard-Format...");
    GetLogger()->PrintW(kInputCode, u"%s", (ZtString("%Validating POI file ") + path).ToUtf16());
    File file(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (file.Open() != WK_STREAM_OK) {
        GetLogger()->Print(kInputCode, "Error: Validation failed! Could not open file!");
        ReportUnopenable(path);
        return -4001;
    }
    BufferedInputStream stream(&file, 65536);
    const int32_t encoding = CsvEncodingOf(path);
    if (encoding == CsvFileReader::Unrecognised)
        return -4003; // told by CsvEncodingOf
    // Nothing to read, or one line that would fit no layout (or the free one wrongly): refused in
    // every layout.
    if (RefuseTextWithoutLines(path))
        return -4003;
    CsvFileReader reader(&stream, ZtChar(','), encoding);
    InputPosition position(path);
    CsvFileProgress progress("Validating", path);

    int32_t lineNumber = 0;
    bool anyValid = false;
    while (CsvLine* line = reader.ReadLine()) {
        // Skipped lines count too, so the number in a message is the line's place in the file.
        lineNumber++;
        position.SetLine(lineNumber);
        progress.Step(reader);
        // The answer is not needed: for a validation it is false, and the layout check goes on.
        if (reader.IsInvalidLine())
            ReportInvalidLine(reader, lineNumber, encoding, false);
        // Comes before the field count is judged; otherwise a remark such as ";old" would end the
        // validation for having too few fields.
        if (reader.IsEmptyLine() || line->GetField(Longitude).Trimmed().StartsWith(";") || line->GetFieldCount() == 1)
            continue;
        if (line->GetFieldCount() > ColumnCount || line->GetFieldCount() < kFewestColumns) {
            GetLogger()->Print(kNonStdCsvHandlerUserCode, "ERROR: Wrong numbers of parameters in line %d!", lineNumber);
            return -4003;
        }
        for (int32_t column = Longitude; column < kFewestColumns; column++) {
            if (line->GetField(column).Trimmed().IsEmpty()) {
                GetLogger()->Print(kNonStdCsvHandlerUserCode, "ERROR in line %d!", lineNumber);
                // The code names the first empty column: for the name, column 2, it is -4007 - 2 =
                // -4009.
                return -4007 - column; // -4007 longitude, -4008 latitude, -4009 name
            }
        }
        anyValid = true;
    }
    // ReadLine also ends the loop at a line over the limit, so leaving the loop does not yet mean
    // that the whole file was read.
    if (reader.IsLineTooLong())
        return -4003; // the reader has said which line
    // A file of remarks and empty lines gets here without an error and still counts as invalid.
    if (!anyValid) {
        GetLogger()->Print(kNonStdCsvHandlerUserCode, "No valid line found in file!");
        return -4003;
    }
    GetLogger()->Print(kNonStdCsvHandlerUserCode, "%d lines processed", lineNumber);
    // Set on success alone; after a failure GetLineCount gives the earlier value.
    m_lineCount = lineNumber;
    return 0;
}

// Returns 0 once the file has been opened, however many lines were refused; the messages and the
// final count tell how it went.
int32_t NonStdCsvHandler::Import(const ZtString& path)
{
    GetLogger()->PrintW(kInputCode, u"%s", (ZtString("%Parsing POI file ") + path).ToUtf16());
    File file(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (file.Open() != WK_STREAM_OK) {
        GetLogger()->Print(kInputCode, "Error: Could not open file!");
        ReportUnopenable(path);
        return -4001;
    }
    BufferedInputStream stream(&file, 65536);
    const int32_t encoding = CsvEncodingOf(path);
    CsvFileReader reader(&stream, ZtChar(','), encoding);
    // Both defaults are cast to narrower fields below, where a type of 65536 or a country of 256
    // would turn into 0.
    WK_ASSERT(m_defaultType >= 0 && m_defaultType <= 65535);
    WK_ASSERT(m_defaultCountryCode >= 0 && m_defaultCountryCode <= 255);
    InputPosition position(path);
    CsvFileProgress progress("Importing", path);

    int32_t lineNumber = 0;
    int32_t created = 0;
    while (CsvLine* line = reader.ReadLine()) {
        lineNumber++;
        position.SetLine(lineNumber);
        progress.Step(reader);
        // An invalid line of a mixed file gets false from ReportInvalidLine and is imported, read
        // as Windows-1252.
        if (reader.IsInvalidLine() && ReportInvalidLine(reader, lineNumber, encoding, true))
            continue;
        if (reader.IsEmptyLine())
            continue;
        auto field = [line](int32_t column) { return line->GetField(column).Trimmed(); };
        DbPOI poi(static_cast<uint16_t>(m_defaultType), 1);
        poi.m_countryCode = static_cast<uint8_t>(m_defaultCountryCode);
        const int32_t fieldCount = line->GetFieldCount();
        if (field(Longitude).StartsWith(";") || fieldCount == 1)
            continue;
        // Name is column 2, so this means two fields; going on would ask for a name the line does
        // not have.
        if (fieldCount == Name) { // the coordinates alone
            GetLogger()->Print(
                kNonStdCsvHandlerUserCode, "ERROR: missing attribute in line %d! No POI created!", lineNumber);
            continue;
        }
        double longitude = 0.0;
        double latitude = 0.0;
        if (!ParseDegrees(field(Longitude), longitude)) {
            GetLogger()->Print(
                kNonStdCsvHandlerUserCode, "ERROR: invalid longitude in line %d! No POI created!", lineNumber);
            continue;
        }
        if (!ParseDegrees(field(Latitude), latitude)) {
            GetLogger()->Print(
                kNonStdCsvHandlerUserCode, "ERROR: invalid latitude in line %d! No POI created!", lineNumber);
            continue;
        }
        if (!ToMapUnits(longitude, latitude, poi.m_position.m_x, poi.m_position.m_y)) {
            // The null position is no place: the line is refused instead of stored at (0, 0).
            GetLogger()->Print(kNonStdCsvHandlerUserCode,
                "ERROR: wrong latitude or longitude in line %d! No POI created!", lineNumber);
            continue;
        }
        const ZtString name = field(Name);
        if (name.IsEmpty()) {
            GetLogger()->Print(
                kNonStdCsvHandlerUserCode, "ERROR: empty official name in line %d! No POI created!", lineNumber);
            continue;
        }
        // Comes after the last check that can refuse the line, so a refused line adds no DbString.
        poi.m_officialNames.append(SharedName(name));

        // Every column the line holds is read, the last one too.
        ZtString texts[ColumnCount];
        // A short line leaves its missing columns at the POI's defaults; fields from ColumnCount
        // on are ignored, as the array ends there.
        for (int32_t column = Type; column < fieldCount && column < ColumnCount; column++) {
            // The POI's text fields point into this array, which therefore lives outside the loop
            // until insert. A pointer into the temporary that field() returns would dangle.
            texts[column] = field(column);
            const ZtString& text = texts[column];
            if (text.IsEmpty())
                continue;
            signed char ok = 1;
            switch (column) {
            case Type:
                // The parse writes to the field even when it fails, so the default has to be put
                // back.
                poi.m_type = text.ParseToUShort(&ok, 10);
                if (!ok)
                    poi.m_type = static_cast<uint16_t>(m_defaultType);
                break;
            case CountryCode: {
                // One look-up; an unknown code is told in words, then reported as the failed check it is.
                uint8_t country = 0;
                if (DbCountryCode::FindIdByISO3Code(text, country) == DbCountryCode::Unknown) {
                    InputPosition::Warn(
                        ZtString("the country code '") + text + "' is not known, the POI keeps the file's country");
                    country = DbCountryCode::GetIdByISO3Code(text);
                }
                // With 0 the default country set above stays.
                if (country != 0)
                    poi.m_countryCode = country;
                break;
            }
            case PostalCode:
                poi.m_postalCode = text.ToUtf16();
                break;
            case City:
                poi.m_cityName = text.ToUtf16();
                break;
            case Street:
                poi.m_streetName = text.ToUtf16();
                break;
            case HouseNumber:
                poi.m_houseNumber = text.ToUtf16();
                break;
            case NationalImportance:
                // The low byte alone decides: 1 gives true, 0 and 256 give false.
                poi.m_nationalImportance = (text.ParseToInt(nullptr, 10) & 0xFF) != 0;
                break;
            case Telephone:
                poi.m_telephone = text.ToUtf16();
                break;
            case SourceId:
                poi.m_sourceID = text.ParseToUInt(&ok, 10);
                // Lets a source id of 0 be told from a line without one.
                poi.m_sourceIDPresent = true;
                if (!ok) {
                    InputPosition::Warn(ZtString("the source id '") + text + "' is not a whole number");
                    WK_ASSERTION_FAILED();
                }
                break;
            }
        }
        insert(poi);
        created++;
    }
    GetLogger()->Print(kNonStdCsvHandlerUserCode, "%d lines processed", lineNumber);
    GetLogger()->Print(kNonStdCsvHandlerUserCode, "%d POIs created", created);
    return 0;
}
