/*
 * Checks a semicolon-separated POI file line by line and stops at the first error with a negative
 * code. The field count of a line is tested before its mandatory columns, so the column lookups
 * stay within the line. The line count is stored after the whole file has passed; a failed call
 * leaves the previous count in place.
 */
#include "Projects/QVXCreator/Import/POIFI/StdCsvHandler.h"

#include "Projects/WkCommon/BinUtils/BufferedInputStream.h"
#include "Projects/WkCommon/BinUtils/CsvFileReader.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

const uint32_t kUserCode = 0x10001000;
const uint32_t kInputCode = 0x10000400;
const int32_t kColumns = 14;

} // namespace

int32_t StdCsvHandler::Validate(const ZtString& path)
{
    GetLogger()->PrintW(kInputCode, u"%s", (ZtString("%Validating POI file ") + path).ToUtf16());
    File file(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (file.Open() != WK_STREAM_OK) {
        GetLogger()->Print(kUserCode, "Error: Validation failed! Could not open file!");
        return -4001;
    }
    BufferedInputStream stream(&file, 65536);
    CsvFileReader reader(&stream, ZtChar(';'), CsvFileReader::Latin1);

    // The header: the first line that is not blank.
    int32_t lineNumber = 0;
    CsvLine* line = nullptr;
    // Blank lines before the header are counted too, so the line numbers in later messages include
    // them.
    do {
        line = reader.ReadLine();
        if (line != nullptr)
            lineNumber++;
    } while (line != nullptr && reader.IsEmptyLine());
    // A file that is empty or holds only blank lines ends here with a null line.
    if (line == nullptr || line->GetFieldCount() != kColumns)
        return -4003;

    GetLogger()->Print(kUserCode, "Validating with ZPA-Standard-Format...");
    struct Mandatory {
        int32_t column;
        const char* message;
        int32_t result;
    };
    // Tried in this order, so a line lacking both column 10 and column 7 returns -4006.
    static const Mandatory kMandatory[] = {
        { 0, "ERROR: mandatory column 'Country Code' in line %d is missing!", -4004 },
        { 1, "ERROR: mandatory column 'Type' in line %d is missing!", -4005 },
        { 10, "ERROR: mandatory column 'National Importance' in line %d is missing!", -4006 },
        { 7, "ERROR: mandatory column 'Longitude' in line %d is missing!", -4007 },
        { 8, "ERROR: mandatory column 'Latitude' in line %d is missing!", -4008 },
    };
    while ((line = reader.ReadLine()) != nullptr) {
        lineNumber++;
        if (reader.IsEmptyLine())
            continue;
        if (line->GetFieldCount() != kColumns) {
            GetLogger()->Print(kUserCode, "ERROR: line %d: Wrong number of parameter!", lineNumber);
            return -4003;
        }
        for (const Mandatory& mandatory : kMandatory) {
            // A field of blanks alone counts as missing.
            if (line->GetField(mandatory.column).Trimmed().IsEmpty()) {
                GetLogger()->Print(kUserCode, mandatory.message, lineNumber);
                return mandatory.result;
            }
        }
    }
    // The loop also ends at a line that is too long, and without this test such a file would pass
    // as valid.
    if (reader.IsLineTooLong())
        return -4003; // the reader has said which line
    // The number includes the header and the blank lines.
    GetLogger()->Print(kUserCode, "%d lines processed", lineNumber);
    m_lineCount = lineNumber;
    return 0;
}
