/*
 * Checks a semicolon-separated POI text in the standard layout and turns its lines into database
 * records. Validate and Import open and read the file separately, each skipping blank lines and
 * taking the first other line as the header. Validate stores nothing and stops at the first fault
 * with a result code, whereas Import logs a bad line, leaves it out and goes on. Validate tests
 * that mandatory fields are present, while their values are first parsed in Import, so a file that
 * passes can still lose lines there. Validate should run first on the same handler, because the
 * line total it keeps appears in Import's progress messages.
 */
#include "Projects/QVXCreator/Import/POIFI/CustomPOIs/StdCsvHandler.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionGeneric.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Import/POIFI/CustomPOIs/CsvFileProgress.h"
#include "Projects/QVXCreator/Import/POIFI/POIHandlerFI.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include "Projects/WkCommon/BinUtils/BufferedInputStream.h"
#include "Projects/WkCommon/BinUtils/CsvFileReader.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/UtilProcs/InputPosition.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <cstdlib>

namespace {

const uint32_t kStdCsvHandlerUserCode = 0x10001000;
const uint32_t kStdCsvHandlerInputCode = 0x10000400;
// Handed to PrintW as the format itself, so it must not contain a '%'.
const char16_t* const kHashLine = u"################################################";

// The result points into the text passed in, so that string must outlive every use of the pointer;
// null stands for an empty column.
const char16_t* TextOrNull(const ZtString& text)
{
    return text.IsEmpty() ? nullptr : text.ToUtf16();
}

// Decodes the extension columns into bytes; false with the line's message when they are not valid.
bool DecodeExtension(const ZtString& type, const ZtString& content, int32_t lineNumber, dbArray<uint8_t>& bytes)
{
    // Has to stay a named local: data points into it until the function returns.
    const ZtByteArray raw = content.ToLatin1();
    const char* data = raw.GetConstData();
    const size_t length = static_cast<size_t>(raw.GetSize());
    // The limit counts the characters of the column before decoding. Binary content therefore ends
    // at 65534 digits, which give 32767 bytes.
    if (length > 65535) {
        GetLogger()->Print(kStdCsvHandlerUserCode,
            "ERROR: Extension content length beyond 65535 in line %d! No POI created!", lineNumber);
        return false;
    }
    // No type and no content is the normal case of a POI without extension: bytes stays empty and
    // the caller creates no extension record. Content without a type is refused, since it could be
    // read either way.
    if (type.IsEmpty()) {
        if (length == 0)
            return true;
        GetLogger()->Print(kStdCsvHandlerUserCode,
            "ERROR: Content type undefined in line %d! Use 'B' for binary and 'T' for text! No POI created!",
            lineNumber);
        return false;
    }
    if (type == "T") {
        bytes.append(reinterpret_cast<const uint8_t*>(data), length);
        return true;
    }
    if (type == "B") {
        if (length % 2 != 0) {
            GetLogger()->Print(
                kStdCsvHandlerUserCode, "ERROR: Invalid binary content in line %d! No POI created!", lineNumber);
            return false;
        }
        // Two digits make one byte, so "7F0A" becomes 127 and 10. The even length checked above
        // keeps data[i + 1] inside the content, and the 0 in pair ends the text for strtol.
        for (size_t i = 0; i < length; i += 2) {
            const char pair[3] = { data[i], data[i + 1], 0 };
            bytes.append(static_cast<uint8_t>(std::strtol(pair, nullptr, 16) & 0xFF));
        }
        return true;
    }
    GetLogger()->Print(kStdCsvHandlerUserCode,
        "ERROR: Unknown content type in line %d! Use 'B' for binary and 'T' for text! No POI created!", lineNumber);
    return false;
}

// The header: the first line that is not blank (null at the end of the file); counts the lines read.
CsvLine* ReadHeader(CsvFileReader& reader, int32_t& lineNumber)
{
    CsvLine* line = nullptr;
    do {
        line = reader.ReadLine();
        if (line != nullptr)
            lineNumber++;
    } while (line != nullptr && reader.IsEmptyLine());
    return line;
}

} // namespace

int32_t StdCsvHandler::Validate(const ZtString& path)
{
    // The path goes in as an argument, not as part of the format, so a '%' in a file name is
    // printed as it stands.
    GetLogger()->PrintW(kStdCsvHandlerInputCode, u"%s", (ZtString("%Validating POI file ") + path).ToUtf16());
    File file(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (file.Open() != WK_STREAM_OK) {
        GetLogger()->Print(kStdCsvHandlerUserCode, "Error: Validation failed! Could not open file!");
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
    CsvFileReader reader(&stream, ZtChar(';'), encoding);
    InputPosition position(path);
    CsvFileProgress progress("Validating", path);

    int32_t lineNumber = 0;
    CsvLine* line = ReadHeader(reader, lineNumber);
    position.SetLine(lineNumber);
    // Only the number of fields is compared, not the column titles. The null test comes first
    // because a file of blank lines has no header to ask.
    if (line == nullptr || line->GetFieldCount() != ColumnCount)
        return -4003;
    const int32_t headerLine = lineNumber;
    bool anyPOILine = false;

    GetLogger()->Print(kStdCsvHandlerUserCode, "Validating with ZPA-Standard-Format...");
    // One row per mandatory column; the message is used as a format with the line number as its
    // single argument, so it needs exactly one %d.
    struct Mandatory {
        int32_t column;
        const char* message;
        int32_t result;
    };
    // The order of the rows decides which result is returned when a line lacks several columns:
    // without type and longitude it is -4005, not -4007.
    static const Mandatory kMandatory[] = {
        { CountryCode, "ERROR: mandatory column 'Country Code' in line %d is missing!", -4004 },
        { Type, "ERROR: mandatory column 'Type' in line %d is missing!", -4005 },
        { NationalImportance, "ERROR: mandatory column 'National Importance' in line %d is missing!", -4006 },
        { Longitude, "ERROR: mandatory column 'Longitude' in line %d is missing!", -4007 },
        { Latitude, "ERROR: mandatory column 'Latitude' in line %d is missing!", -4008 },
    };
    while ((line = reader.ReadLine()) != nullptr) {
        lineNumber++;
        // InputPosition::Warn is given no line number, so the position has to follow lineNumber
        // before anything is reported.
        position.SetLine(lineNumber);
        progress.Step(reader);
        // The result of the report is not used here: the line still goes through the checks below,
        // unlike in Import.
        if (reader.IsInvalidLine())
            ReportInvalidLine(reader, lineNumber, encoding, false);
        if (reader.IsEmptyLine())
            continue;
        if (line->GetFieldCount() != ColumnCount) {
            GetLogger()->Print(kStdCsvHandlerUserCode, "ERROR: line %d: Wrong number of parameter!", lineNumber);
            return -4003;
        }
        for (const Mandatory& mandatory : kMandatory) {
            if (line->GetField(mandatory.column).Trimmed().IsEmpty()) {
                GetLogger()->Print(kStdCsvHandlerUserCode, mandatory.message, lineNumber);
                return mandatory.result;
            }
        }
        anyPOILine = true;
    }
    // The loop ends on a null line; this test keeps a file whose reading stopped at an overlong
    // line from being accepted as read to its end.
    if (reader.IsLineTooLong())
        return -4003; // the reader has said which line
    // A file of one POI line and no header gives no POI: said, since the line looks like one.
    if (!anyPOILine) {
        // The loop may have moved the position past the header to trailing blank lines; it is set
        // back so that the warning names the header. The file still counts as good.
        position.SetLine(headerLine);
        InputPosition::Warn(ZtString("the standard layout reads this line as its header, and no POI line follows it"));
    }
    GetLogger()->Print(kStdCsvHandlerUserCode, "%d lines processed", lineNumber);
    // Counts the header and blank lines as well, as lineNumber does in Import, so that "%d of %d"
    // compares like with like. A failed validation leaves the former value.
    m_lineCount = lineNumber;
    return 0;
}

int32_t StdCsvHandler::Import(const ZtString& path)
{
    GetLogger()->PrintW(kStdCsvHandlerInputCode, u"%s", (ZtString("%Parsing POI file ") + path).ToUtf16());
    File file(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (file.Open() != WK_STREAM_OK) {
        GetLogger()->Print(kStdCsvHandlerUserCode, "Error: Could not open file!");
        ReportUnopenable(path);
        return -4001;
    }
    BufferedInputStream stream(&file, 65536);
    const int32_t encoding = CsvEncodingOf(path);
    CsvFileReader reader(&stream, ZtChar(';'), encoding);
    InputPosition position(path);

    int32_t lineNumber = 0;
    CsvLine* line = ReadHeader(reader, lineNumber);
    int32_t created = 0;
    // Without a header the first test fails and ReadLine is not called again; the import then ends
    // with 0 and no POIs.
    while (line != nullptr && (line = reader.ReadLine()) != nullptr) {
        lineNumber++;
        position.SetLine(lineNumber);
        if (reader.IsInvalidLine() && ReportInvalidLine(reader, lineNumber, encoding, true))
            continue;
        if (reader.IsEmptyLine())
            continue;
        // Must come before any field is fetched, as the columns are addressed by fixed places.
        if (line->GetFieldCount() != ColumnCount) {
            GetLogger()->Print(
                kStdCsvHandlerUserCode, "ERROR: Line %d : Wrong number of parameters! No POI created!", lineNumber);
            continue;
        }
        auto field = [line](int32_t column) { return line->GetField(column).Trimmed(); };
        signed char ok = 0;
        const uint16_t type = field(Type).ParseToUShort(&ok, 10);
        if (!ok) {
            GetLogger()->Print(kStdCsvHandlerUserCode, "ERROR: Wrong type in line %d! No POI created!", lineNumber);
            continue;
        }
        // A local record until insert(poi) at the end of the loop, so each continue below simply
        // drops it.
        DbPOI poi(type, 1);
        const ZtString country = field(CountryCode);
        if (country.IsEmpty()) {
            GetLogger()->Print(kStdCsvHandlerUserCode,
                "ERROR: mandatory column 'Country Code' in line %d is missing! No POI created!", lineNumber);
            continue;
        }
        // One look-up; an unknown code is told in words, then reported as the failed check it is.
        if (DbCountryCode::FindIdByISO3Code(country, poi.m_countryCode) == DbCountryCode::Unknown) {
            InputPosition::Warn(ZtString("the country code '") + country + "' is not known, the POI gets no country");
            poi.m_countryCode = DbCountryCode::GetIdByISO3Code(country);
        }
        poi.m_officialNames.append(SharedName(field(Name)));
        // These strings are named because the POI holds only pointers to their text. They must
        // live until insert(poi); TextOrNull(field(City)) would point into a temporary already
        // destroyed.
        const ZtString postalCode = field(PostalCode);
        const ZtString city = field(City);
        const ZtString street = field(Street);
        const ZtString houseNumber = line->GetField(HouseNumber);
        poi.m_postalCode = TextOrNull(postalCode);
        poi.m_cityName = TextOrNull(city);
        poi.m_streetName = TextOrNull(street);
        poi.m_houseNumber = TextOrNull(houseNumber);
        const ZtString importance = field(NationalImportance);
        if (importance.IsEmpty()) {
            GetLogger()->Print(kStdCsvHandlerUserCode,
                "ERROR: mandatory column 'National Importance' in line %d is missing! No POI created!", lineNumber);
            continue;
        }
        // Only the low byte counts: 1 and 257 give true, 0 and 256 give false.
        poi.m_nationalImportance = (importance.ParseToInt(nullptr, 10) & 0xFF) != 0;
        const ZtString telephone = field(Telephone);
        if (!IsValidTelephoneNumber(telephone)) {
            GetLogger()->Print(
                kStdCsvHandlerUserCode, "ERROR: telephone number in line %d is incorrect! No POI created!", lineNumber);
            continue;
        }
        poi.m_telephone = TextOrNull(telephone);
        const ZtString sourceId = field(SourceId);
        if (!sourceId.IsEmpty()) {
            // Keeps a source id of 0 apart from a line that gives none.
            poi.m_sourceIDPresent = true;
            poi.m_sourceID = static_cast<uint32_t>(sourceId.ParseToInt(&ok, 10));
            if (!ok) {
                InputPosition::Warn(ZtString("the source id '") + sourceId + "' is not a whole number");
                WK_ASSERTION_FAILED();
            }
        }
        // Made anew for each line, so no bytes carry over from the one before.
        dbArray<uint8_t> extension;
        // The content is passed untrimmed: blanks at its ends belong to a text and count towards
        // the length, and one blank after binary digits makes the length odd and the line refused.
        if (!DecodeExtension(field(ContentType), line->GetField(Content), lineNumber, extension))
            continue;

        const ZtString longitudeText = field(Longitude);
        const ZtString latitudeText = field(Latitude);
        if (longitudeText.IsEmpty()) {
            GetLogger()->Print(kStdCsvHandlerUserCode,
                "ERROR: mandatory column 'Longitude' in line %d is missing! No POI created!", lineNumber);
            continue;
        }
        double longitude = 0.0;
        if (!ParseDegrees(longitudeText, longitude)) {
            GetLogger()->Print(
                kStdCsvHandlerUserCode, "ERROR: invalid longitude in line %d! No POI created!", lineNumber);
            continue;
        }
        if (latitudeText.IsEmpty()) {
            GetLogger()->PrintW(kStdCsvHandlerUserCode, kHashLine);
            GetLogger()->PrintW(kStdCsvHandlerUserCode,
                u"ERROR: mandatory column 'Latitude' in line %d is missing! No POI created!", lineNumber);
            GetLogger()->PrintW(kStdCsvHandlerUserCode, kHashLine);
            continue;
        }
        double latitude = 0.0;
        if (!ParseDegrees(latitudeText, latitude)) {
            GetLogger()->Print(
                kStdCsvHandlerUserCode, "ERROR: invalid latitude in line %d! No POI created!", lineNumber);
            continue;
        }
        // The last check that can refuse the line; on success it fills the POI's position
        // directly.
        if (!ToMapUnits(longitude, latitude, poi.m_position.m_x, poi.m_position.m_y)) {
            GetLogger()->PrintW(kStdCsvHandlerUserCode, kHashLine);
            GetLogger()->PrintW(kStdCsvHandlerUserCode,
                u"# ERROR: wrong latitude or longitude in line %d, no POI will be created for this line.", lineNumber);
            GetLogger()->PrintW(kStdCsvHandlerUserCode, kHashLine);
            continue;
        }
        // Inserted only after all checks, so that a refused line leaves no extension record
        // behind, and before the POI, which needs the reference.
        if (!extension.empty()) {
            DbPOIExtensionGeneric generic;
            generic.m_data = extension;
            poi.m_genericExtension = insert(generic);
        }
        // Has to precede insert(poi), or the grades would be missing from the stored record.
        if (m_stage != nullptr)
            m_stage->SetZoomGrades(poi);
        insert(poi);
        created++;
        if (lineNumber % 1000 == 0)
            GetLogger()->Print(kStdCsvHandlerUserCode, "...%d of %d lines imported", lineNumber, m_lineCount);
    }
    GetLogger()->Print(kStdCsvHandlerUserCode, "%d lines processed", lineNumber);
    // The difference to the lines processed is not the number of refused lines: 10 lines with a
    // header and one blank give 8 POIs when all are good.
    GetLogger()->Print(kStdCsvHandlerUserCode, "%d POIs created", created);
    return 0;
}
