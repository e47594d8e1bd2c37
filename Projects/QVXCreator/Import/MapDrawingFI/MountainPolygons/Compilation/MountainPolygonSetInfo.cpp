/*
 * Converts one set entry to and from a line of text. ToTextStream puts a semicolon between name
 * and height, and FromTextStream splits at the first semicolon it finds, so a name has to be free
 * of semicolons to come back whole.
 */
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/Compilation/MountainPolygonSetInfo.h"

#include "Projects/WkCommon/BinUtils/CsvFileReader.h"
#include "Projects/WkCommon/BinUtils/OutputStream.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <string>

namespace {

const uint32_t kMountainPolygonSetInfoCode = 0x10000200;

} // namespace

bool MountainPolygonSetInfo::ToTextStream(OutputStream& stream) const
{
    const ZtString line = m_name + ZtString("; %1\n").Argument(m_height);
    const ZtByteArray bytes = line.ToLatin1();
    uint32_t written = 0;
    const uint32_t size = static_cast<uint32_t>(bytes.GetSize());
    // A status of 0 alone is not enough: a stream that takes fewer bytes than the line holds also
    // counts as a failure.
    if (stream.Write(bytes.GetConstData(), size, &written) == 0 && written == size)
        return true;
    LogIndentedLine(kMountainPolygonSetInfoCode, u'-', 0, 50);
    GetLogger()->Print(kMountainPolygonSetInfoCode, "ERROR: MountainPolygonSetInfo::ToTextStream");
    GetLogger()->Print(kMountainPolygonSetInfoCode, "  Could not write line to output stream.");
    GetLogger()->Print(kMountainPolygonSetInfoCode, "  Line: '%s'", bytes.GetConstData());
    return false;
}

bool MountainPolygonSetInfo::FromTextStream(CsvFileReader& reader)
{
    ZtString line;
    for (;;) {
        const int32_t status = reader.ReadLatin1Line(line);
        // Only a line that is too long is an error; another status ends the input with true. To
        // tell a read set from the end of input, start with an empty object and ask IsValid.
        if (status != WK_STREAM_OK) {
            if (reader.IsLineTooLong()) {
                LogIndentedLine(kMountainPolygonSetInfoCode, u'-', 0, 50);
                GetLogger()->Print(kMountainPolygonSetInfoCode, "ERROR: %s", "MountainPolygonSetInfo::FromTextStream");
                GetLogger()->Print(kMountainPolygonSetInfoCode, "  Could not read line from input stream");
                return false;
            }
            return true;
        }
        if (line.IsEmpty())
            continue;
        const int32_t semicolon = line.IndexOf(ZtChar(';'));
        // Without a semicolon the whole line is the name. " a.txt ; 200" gives "a.txt" here and
        // 200 below.
        const ZtString name = (semicolon < 0 ? line : line.Left(semicolon)).Trimmed();
        if (name.StartsWith(ZtChar('#')) || name.IsEmpty())
            continue;
        m_name = name;
        if (semicolon >= 0) {
            signed char ok = 0;
            const int32_t height = line.Mid(semicolon + 1).Trimmed().ParseToInt(&ok);
            // Text that is not a number gives -1, the same value as a height never set.
            m_height = ok ? height : -1;
        }
        return true;
    }
}

void MountainPolygonSetInfo::Print(uint32_t code) const
{
    GetLogger()->Print(code, "'%s'; %d", m_name.ToLatin1().GetConstData(), m_height);
}
