/*
 * Checks a comma-separated POI file line by line, without storing any of its content. The first
 * faulty line ends the check with a negative code, and the log gets the line number. Success needs
 * at least one line that passed every test.
 */
#include "Projects/QVXCreator/Import/POIFI/NonStdCsvHandler.h"

#include "Projects/WkCommon/BinUtils/BufferedInputStream.h"
#include "Projects/WkCommon/BinUtils/CsvFileReader.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

const uint32_t kUserCode = 0x10001000;
const uint32_t kInputCode = 0x10000400;

} // namespace

int32_t NonStdCsvHandler::Validate(const ZtString& path)
{
    GetLogger()->Print(kUserCode, "Validating with NON-ZPA-Standard-Format...");
    GetLogger()->PrintW(kInputCode, u"%s", (ZtString("%Validating POI file ") + path).ToUtf16());
    File file(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (file.Open() != WK_STREAM_OK) {
        GetLogger()->Print(kInputCode, "Error: Validation failed! Could not open file!");
        return -4001;
    }
    BufferedInputStream stream(&file, 65536);
    CsvFileReader reader(&stream, ZtChar(','), CsvFileReader::Latin1);

    int32_t lineNumber = 0;
    bool anyValid = false;
    while (CsvLine* line = reader.ReadLine()) {
        // Skipped lines count too, so the number logged matches the position in the file.
        lineNumber++;
        // Lines with a single field are skipped like comments, so the count test below rejects 2
        // fields or more than 12.
        if (reader.IsEmptyLine() || line->GetField(0).Trimmed().StartsWith(";") || line->GetFieldCount() == 1)
            continue;
        if (line->GetFieldCount() > 12 || line->GetFieldCount() < 3) {
            GetLogger()->Print(kUserCode, "ERROR: Wrong numbers of parameters in line %d!", lineNumber);
            return -4003;
        }
        for (int32_t column = 0; column < 3; column++) {
            if (line->GetField(column).Trimmed().IsEmpty()) {
                GetLogger()->Print(kUserCode, "ERROR in line %d!", lineNumber);
                // The code tells which column is empty: column 1 gives -4008.
                return -4007 - column;
            }
        }
        anyValid = true;
    }
    // An overlong line also ends the loop, so this is tested before the result is judged by
    // anyValid.
    if (reader.IsLineTooLong())
        return -4003; // the reader has said which line
    if (!anyValid) {
        GetLogger()->Print(kUserCode, "No valid line found in file!");
        return -4003;
    }
    GetLogger()->Print(kUserCode, "%d lines processed", lineNumber);
    return 0;
}
