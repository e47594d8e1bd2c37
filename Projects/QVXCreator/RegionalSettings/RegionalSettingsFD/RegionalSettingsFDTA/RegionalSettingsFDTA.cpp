/*
 * Supplies the default behaviour that country objects inherit or override: populations graded by
 * importance, and pictogram names looked up by their place in two lists. The lists are filled by
 * LoadPictogramFiles and read by GetPictogramName, so until a load has run every index is refused.
 * The road name and signpost operations are neutral here and return true or their input.
 */
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/RegionalSettingsFDTA.h"

#include "Projects/WkCommon/BinUtils/CsvFileReader.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

// Appends the names of one pictogram file; false when it cannot be opened.
bool ReadPictogramFile(const ZtString& path, ZtStringArray& names)
{
    File file(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (file.Open() != WK_STREAM_OK)
        return false;
    CsvFileReader reader(&file, ZtChar(';'), CsvFileReader::Utf16);
    ZtString line;
    int32_t units = 0;
    while (reader.ReadUtf16Line(line, units) == WK_STREAM_OK) {
        if (line.EndsWith("\n")) {
            line.Chop(1);
            if (line.EndsWith("\r"))
                line.Chop(1);
        }
        // Empty lines take no index, so a name's index counts only the non-empty lines before it.
        if (!line.IsEmpty())
            names.Add(line);
    }
    // True means only that the file was opened; reading stops at the first status other than
    // WK_STREAM_OK.
    return true;
}

} // namespace

RegionalSettingsFDTA::RegionalSettingsFDTA() = default;

RegionalSettingsFDTA::~RegionalSettingsFDTA() = default;

int32_t RegionalSettingsFDTA::GetPopulation(int32_t populationClass, const WkArrayExtL<uint8_t>& importances) const
{
    // The report does not end the call: such a class reaches the default case and gives 0.
    if (populationClass < 0 || populationClass > 12)
        AssertionFailed("RegionalSettingsFDTA", 76);
    int32_t smallest = 99;
    for (int32_t i = 0; i < importances.GetSize(); i++) {
        if (importances[i] < smallest)
            smallest = importances[i];
    }
    // Importance 1 gives 0.9 and 9 gives 0.1; 0, values above 9 and an empty list give 0.0, the
    // lower bound. Class 7 with a smallest importance of 5 gives 100000 + 0.5 * 400000 = 300000.
    const double f = smallest >= 1 && smallest <= 9 ? (10 - smallest) / 10.0 : 0.0;
    switch (populationClass) {
    // This class is fixed; importance has no effect on it.
    case 2:
        return 2100000;
    case 4:
        return 1000000 + static_cast<int32_t>(f * 1000000);
    case 5:
        return 500000 + static_cast<int32_t>(f * 500000);
    case 7:
        return 100000 + static_cast<int32_t>(f * 400000);
    case 8:
        return 50000 + static_cast<int32_t>(f * 50000);
    case 10:
        return 10000 + static_cast<int32_t>(f * 40000);
    case 11:
        return 5000 + static_cast<int32_t>(f * 5000);
    case 12:
        return 1000 + static_cast<int32_t>(f * 4000);
    case 1:
        AssertionFailed("RegionalSettingsFDTA", 94);
        return 0;
    case 3:
        AssertionFailed("RegionalSettingsFDTA", 100);
        return 0;
    case 6:
        AssertionFailed("RegionalSettingsFDTA", 109);
        return 0;
    case 9:
        AssertionFailed("RegionalSettingsFDTA", 118);
        return 0;
    default:
        return 0;
    }
}

bool RegionalSettingsFDTA::GetPictogramName(uint8_t index, bool fromTrl, ZtString& name) const
{
    const ZtStringArray& names = fromTrl ? m_pictogramsTrl : m_pictogramsUni;
    if (index >= names.GetSize())
        return false;
    name = names[index];
    return true;
}

bool RegionalSettingsFDTA::AcceptsRoadName(const ZtString&) const
{
    return true;
}

ZtString& RegionalSettingsFDTA::PostProcessSignpost(ZtString& text, int32_t) const
{
    return text;
}

ZtString& RegionalSettingsFDTA::AddRouteNumberPrefix(ZtString& routeNumber, uint8_t) const
{
    return routeNumber;
}

// Names are added behind those already there, so a second load leaves the earlier indexes as they
// were and makes the lists longer.
void RegionalSettingsFDTA::LoadPictogramFiles(const ZtString& folder, const ZtString& setName)
{
    // The design writes folder\SignpostIcons\<set>; paths are built with '/' here (the file layer
    // takes either separator in the folder).
    const ZtString base = folder + ZtString("/SignpostIcons/") + setName;
    const ZtString uniPath = base + ZtString(".uni");
    if (!ReadPictogramFile(uniPath, m_pictogramsUni)) {
        const ZtByteArray path = uniPath.ToLatin1();
        GetLogger()->Print(0x10000080, "Cannot open Signpost Pictogram File '%s'!", path.GetConstData());
    }
    ReadPictogramFile(base + ZtString(".trl"), m_pictogramsTrl);
}
