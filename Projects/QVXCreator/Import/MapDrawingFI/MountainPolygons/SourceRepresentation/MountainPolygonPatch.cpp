// A mountain contour patch: its file name and rectangle, reading its contour rings, the parts, the
// virtual lines and the unload/reload cycle of the source grid's cache.
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/SourceRepresentation/MountainPolygonPatch.h"

#include "Projects/QVXCreator/Import/GeocodingFI/ZipCodeReaderFI.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/MountainPolygonSleeper.h"
#include "Projects/WkCommon/BinUtils/BufferedInputStream.h"
#include "Projects/WkCommon/BinUtils/CsvFileReader.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/BinUtils/FileSystem.h"
#include "Projects/WkCommon/Compression/GzipFile.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <string>

namespace {

const uint32_t kCode = 0x10000200;
const uint32_t kRingBufferSize = 10485760;

// Takes the length from the byte array instead of looking for a terminating zero, so the string
// holds as many bytes as the array reports.
std::string Latin1(const ZtString& text)
{
    const ZtByteArray bytes = text.ToLatin1();
    return std::string(bytes.GetConstData(), static_cast<size_t>(bytes.GetSize()));
}

std::string Lower(std::string text)
{
    // The detour through unsigned char is needed because std::tolower is undefined for negative
    // values, which Latin-1 letters above 127 have where char is signed.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    // The second search cannot come back empty-handed: a non-blank character was found above, so
    // in the worst case both searches meet at the same position and one character remains.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A whole decimal integer.
bool ParseInteger(const std::string& text, int32_t& value)
{
    const std::string trimmed = Trim(text);
    const char* begin = trimmed.data();
    const char* end = begin + trimmed.size();
    // std::from_chars accepts a minus sign but no plus sign, so a leading '+' is stepped over
    // here. A lone "+" then leaves an empty range and is refused by the begin != end test below.
    if (begin != end && *begin == '+')
        ++begin;
    const std::from_chars_result result = std::from_chars(begin, end, value);
    // The parse must end exactly at the end of the text. "12a" stops at the 'a' and gives false
    // although value already holds 12, so callers may use value after a true result alone.
    return begin != end && result.ec == std::errc() && result.ptr == end;
}

// A decimal number with '.' or ',' as separator, in the C locale.
bool ParseCoordinate(std::string text, double& value)
{
    std::replace(text.begin(), text.end(), ',', '.');
    return ZipCodeReaderFI::ParseDecimal(ZtString(text.c_str()), value);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// PatchInfo

void MountainPolygonPatch::PatchInfo::Reset()
{
    m_fileName = ZtString();
    m_rect = WkRect(0, 0, 0, 0);
    m_flags = 0;
    m_minHeight = -1;
    m_maxHeight = -1;
}

// The rectangle is anchored at (0, 0) with bottom and left at zero, because GetWgsRectFromFileName
// later adds the corner to top and right and overwrites bottom and left. Call it before each
// Analyze: a successful Analyze moves the rectangle away from the origin and a failed one clears
// it.
void MountainPolygonPatch::PatchInfo::SetPatchSize(double widthDegrees, double heightDegrees)
{
    m_rect = WkRect(0, DegreesToWgsUnits(heightDegrees), DegreesToWgsUnits(widthDegrees), 0);
}

// Reads the corner from the file name's stem and shifts the size in rect to it. With a size of 1
// by 1 degree, "N4600E01000" gives bottom 46, top 47, left 10 and right 11 degrees, in WGS units.
// An axis that parses is written even when the other one fails, so after false the rectangle must
// be discarded, as Analyze does with Reset.
bool MountainPolygonPatch::PatchInfo::GetWgsRectFromFileName(const ZtString& fileName, WkRect& rect)
{
    const char* const method = "MountainPolygonPatch::PatchInfo::GetWgsRectFromFileName";
    Logger* logger = GetLogger();
    bool ok = true;
    bool logged = false;
    const std::string name = Latin1(fileName);
    if (name.empty()) {
        logger->Print(kCode, "ERROR: %s", method);
        logger->Print(kCode, "  could not extract coordinates from '%s'", name.c_str());
        return false;
    }
    // Both separators: stored paths may use '\'.
    std::string rest = name;
    const size_t slash = rest.find_last_of("\\/");
    if (slash != std::string::npos)
        rest = rest.substr(slash + 1);
    if (rest.empty())
        ok = false;
    // Cutting at the first dot removes ".asc" and ".asc.gz" alike, and means that the coordinates
    // themselves cannot contain a dot.
    const size_t dot = rest.find('.');
    if (dot != std::string::npos)
        rest = rest.substr(0, dot);
    if (rest.empty())
        ok = false;

    // One row per axis: the letter for positive and for negative values, the exact number of
    // digits behind it, and the log text used when neither letter occurs. Latitude has four digits
    // and longitude five, both in hundredths of a degree, since longitudes go up to 180.00.
    struct Axis {
        char positive;
        char negative;
        size_t digits;
        const char* missing;
    };
    const Axis axes[2] = { { 'N', 'S', 4, "  '%s' does not contain altitude 'N' or 'S'" },
        { 'E', 'W', 5, "  '%s' does not contain longitude 'E' or 'W'" } };
    // Both axes are examined even if the first one fails, so that the log names each problem of a
    // file name in one go.
    for (int axis = 0; axis < 2; axis++) {
        const Axis& a = axes[axis];
        double sign = 1.0;
        // The first positive letter anywhere in the stem wins over the negative one, so a name
        // must not carry another capital N or E in a prefix. The search is case-sensitive.
        size_t at = rest.find(a.positive);
        if (at == std::string::npos) {
            at = rest.find(a.negative);
            sign = -1.0;
        }
        if (at == std::string::npos) {
            logger->Print(kCode, "ERROR: %s:", method);
            logger->Print(kCode, a.missing, rest.c_str());
            logged = true;
            ok = false;
            continue;
        }
        const std::string digits = rest.substr(at + 1, a.digits);
        int32_t value = 0;
        // A name that ends too early yields fewer digits and is caught by the size test. The Trim
        // comparison is needed because ParseInteger itself tolerates surrounding blanks, which
        // would let a shorter number pass.
        if (digits.size() != a.digits || !ParseInteger(digits, value) || Trim(digits) != digits) {
            logger->Print(kCode, "ERROR: %s:", method);
            logger->Print(kCode, "  could not parse '%s' to integer", digits.c_str());
            logged = true;
            ok = false;
            continue;
        }
        // The digits are hundredths of a degree: "W00950" gives value 950 and sign -1, hence -9.5
        // degrees.
        const int32_t units = DegreesToWgsUnits(sign * value * 0.01);
        if (axis == 0) {
            // top still holds the patch height and bottom is zero at this point, so adding to one
            // and assigning the other moves the rectangle without changing its size.
            rect.top += units;
            rect.bottom = units;
        } else {
            rect.right += units;
            rect.left = units;
        }
    }
    if (ok)
        return true;
    if (!logged)
        logger->Print(kCode, "ERROR: %s", method);
    logger->Print(kCode, "  could not extract coordinates from '%s'", name.c_str());
    return false;
}

// Uses m_rect as input as well as output: it must hold the patch size from SetPatchSize on entry.
// Failure goes through Reset, which clears that size too, so it has to be set again before the
// next attempt.
bool MountainPolygonPatch::PatchInfo::Analyze(const ZtString& fileName)
{
    const char* const method = "MountainPolygonPatch::PatchInfo::Analyze";
    Logger* logger = GetLogger();
    // Clearing the whole byte also drops bit 1, so a patch loaded from this info gets its virtual
    // lines determined afresh.
    m_flags = 0;
    const bool exists = FileExists(fileName);
    if (exists && GetWgsRectFromFileName(fileName, m_rect)) {
        m_fileName = fileName;
        m_flags |= 1;
    }
    if (!exists) {
        logger->Print(kCode, "ERROR: %s:", method);
        logger->Print(kCode, "  '%s' does not exist", Latin1(fileName).c_str());
    }
    if ((m_flags & 1) == 0) {
        if (exists)
            logger->Print(kCode, "ERROR: %s:", method);
        logger->Print(kCode, "  -> analyze failed, patch is reset");
        Reset();
    }
    return (m_flags & 1) != 0;
}

// ---------------------------------------------------------------------------------------------
// Patch

MountainPolygonPatch::~MountainPolygonPatch()
{
}

const char* MountainPolygonPatch::GetStateName(int32_t state)
{
    switch (state) {
    case kUndefined:
        return "UNDEFINED";
    case kAnalyzed:
        return "ANALYZED";
    case kUnloaded:
        return "UNLOADED";
    case kLoaded:
        return "LOADED";
    case kCompletelyUsedUnloaded:
        return "COMPLETELY_USED_UNLOADED";
    case kCompletelyUsedLoaded:
        return "COMPLETELY_USED_LOADED";
    default:
        return "INVALID_STATE";
    }
}

// The y offset grows northwards, in line with latitude, so north is +1 and south is -1.
bool MountainPolygonPatch::GetDirectionOffset(int32_t code, int32_t& dx, int32_t& dy)
{
    switch (code) {
    case MountainPolygonLine::kWest:
        dx = -1, dy = 0;
        return true;
    case MountainPolygonLine::kEast:
        dx = 1, dy = 0;
        return true;
    case MountainPolygonLine::kSouth:
        dx = 0, dy = -1;
        return true;
    case MountainPolygonLine::kNorth:
        dx = 0, dy = 1;
        return true;
    case MountainPolygonLine::kSouthWest:
        dx = -1, dy = -1;
        return true;
    case MountainPolygonLine::kNorthWest:
        dx = -1, dy = 1;
        return true;
    case MountainPolygonLine::kSouthEast:
        dx = 1, dy = -1;
        return true;
    case MountainPolygonLine::kNorthEast:
        dx = 1, dy = 1;
        return true;
    default:
        return false;
    }
}

// Looks the code up in a fixed counter-clockwise ring of the eight directions and steps to a
// neighbour in it. A turn other than -1 or 1 raises the assertion and is then handled by its sign,
// with 0 counting as +1.
int32_t MountainPolygonPatch::GetNextDirection(int32_t code, int32_t turn)
{
    static const int32_t kRing[8] = { MountainPolygonLine::kSouthWest, MountainPolygonLine::kSouth,
        MountainPolygonLine::kSouthEast, MountainPolygonLine::kEast, MountainPolygonLine::kNorthEast,
        MountainPolygonLine::kNorth, MountainPolygonLine::kNorthWest, MountainPolygonLine::kWest };
    if (turn != -1 && turn != 1)
        WK_ASSERTION_FAILED();
    for (int32_t i = 0; i < 8; i++) {
        // Adding 7 modulo 8 is one step back without a negative index: south-west is at 0, so turn
        // -1 gives 7, which is west.
        if (kRing[i] == code)
            return kRing[(i + (turn < 0 ? 7 : 1)) % 8];
    }
    return 0;
}

// Drops the lines and returns to kUndefined. The grid position and the neighbour mask are kept in
// either case; the file name, rectangle and height range are kept when resetInfo is false.
void MountainPolygonPatch::Reset(bool resetInfo)
{
    m_lines.clear();
    m_state = kUndefined;
    if (resetInfo)
        m_info.Reset();
}

// Reads rings that each begin with a '>' line and continue with tab-separated longitude, latitude
// and height. A ring's first point decides whether its height was requested; if not, the remaining
// points are skipped unparsed. A failing line ends the reading at once, with the rings read so far
// still in lines, so the caller must not use them after a non-zero result.
int32_t MountainPolygonPatch::LoadPolygonLines(
    InputStream& stream, MountainPolygonLineMap& lines, const MountainHeightList& heights)
{
    const char* const method = "MountainPolygonPatch::LoadPolygonLines";
    BufferedInputStream buffered(&stream, kRingBufferSize);
    CsvFileReader reader(&buffered, ZtChar('\t'), CsvFileReader::Latin1);
    int32_t lineCounter = 0;
    int32_t polygonNumber = 0;
    int32_t currentHeight = -1;
    bool accepting = true;
    MountainPolygonLine* current = nullptr;
    int32_t lowest = 0;
    int32_t highest = -1;
    bool anyHeight = false;
    ZtString text;
    auto fail = [&](const std::string& line) {
        GetLogger()->Print(kCode, "ERROR: %s, patch (%d,%d)", method, m_gridX, m_gridY);
        GetLogger()->Print(kCode, "  line %d does not conform to expected format:", lineCounter);
        GetLogger()->Print(kCode, "  '%s'", line.c_str());
        return lineCounter;
    };
    while (reader.ReadLatin1Line(text) == WK_STREAM_OK) {
        // Blank and '>' lines are counted too, so the number reported on failure matches the line
        // in the file.
        lineCounter++;
        const std::string line = Latin1(text);
        if (line.empty())
            continue;
        if (line[0] == '>') {
            // Each ring gets a number, including those whose height is not requested. A ring's id
            // thus depends on its place in the file and not on the requested heights, which is
            // what lets Reload match rings by id. The first '>' gives 1, leaving 0 for virtual
            // lines.
            polygonNumber++;
            currentHeight = -1;
            accepting = true;
            current = nullptr;
            continue;
        }
        if (!accepting)
            continue;
        std::vector<std::string> fields;
        size_t start = 0;
        while (start <= line.size()) {
            const size_t tab = line.find('\t', start);
            const std::string field = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
            // Empty fields are dropped, so several tabs in a row act as one separator and a
            // trailing tab does no harm.
            if (!field.empty())
                fields.push_back(field);
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        if (fields.size() != 3)
            return fail(line);
        int32_t height = 0;
        double longitude = 0.0;
        double latitude = 0.0;
        // A number that does not parse fails the file: a point at 0 would bend the ring.
        if (!ParseInteger(fields[2], height) || !ParseCoordinate(fields[0], longitude)
            || !ParseCoordinate(fields[1], latitude))
            return fail(line);
        // -1 marks that the ring's first point is still to come. The lowest and highest heights
        // are updated before the request test, so they cover the skipped rings as well;
        // CreateVirtualPolygonLines needs the true maximum of the file.
        if (currentHeight == -1) {
            if (!anyHeight || height < lowest)
                lowest = height;
            if (!anyHeight || height > highest)
                highest = height;
            anyHeight = true;
            bool requested = false;
            for (int32_t i = 0; i < heights.GetSize() && !requested; i++)
                requested = heights[i] == height;
            if (!requested) {
                accepting = false;
                continue;
            }
            currentHeight = height;
            std::vector<MountainPolygonLine>& array = lines[height];
            array.emplace_back();
            array.back().m_id = polygonNumber;
            // The pointer into the vector stays valid while the ring is read, because the next
            // element is added only after another '>' line has cleared it.
            current = &array.back();
        }
        if (current != nullptr) {
            // A point whose height differs from the first one raises the assertion but is still
            // added to the ring.
            if (height != currentHeight)
                WK_ASSERTION_FAILED();
            WkPolygonPoint point;
            point.SetX(DegreesToWgsUnits(longitude));
            point.SetY(DegreesToWgsUnits(latitude));
            current->Add(point);
        }
    }
    // The overlong line was not delivered by the loop and so not counted; the + 1 makes the result
    // point to it.
    if (reader.IsLineTooLong())
        return lineCounter + 1;
    // Rings without points after dropping repeated points go, and heights without lines.
    for (auto it = lines.begin(); it != lines.end();) {
        std::vector<MountainPolygonLine>& array = it->second;
        for (MountainPolygonLine& line : array)
            line.RemoveDuplicatePoints();
        array.erase(std::remove_if(array.begin(), array.end(),
                        [](const MountainPolygonLine& line) { return line.GetSize() == 0; }),
            array.end());
        // A height must not stay behind with an empty list: CreateVirtualPolygonLines would find
        // it and give it a rectangle even at or above the patch's maximum height, where a height
        // that is absent gets none.
        it = array.empty() ? lines.erase(it) : std::next(it);
    }
    if (anyHeight) {
        m_info.m_minHeight = lowest;
        m_info.m_maxHeight = highest;
    }
    return 0;
}

// Picks a plain or a gzip file by the end of the lower-cased name, opens it with retries and hands
// the stream to the other overload. Any other ending leaves control null, which skips the retry
// loop and fails without waiting.
bool MountainPolygonPatch::LoadPolygonLines(
    const ZtString& fileName, MountainPolygonLineMap& lines, const MountainHeightList& heights)
{
    const char* const method = "MountainPolygonPatch::LoadPolygonLines";
    Logger* logger = GetLogger();
    const std::string name = Lower(Latin1(fileName));
    const size_t plain = name.find(".asc");
    const size_t packed = name.find(".asc.gz");
    std::unique_ptr<File> file;
    std::unique_ptr<GzipFile> gzip;
    InputStream* stream = nullptr;
    StreamControl* control = nullptr;
    if (plain != std::string::npos && plain + 4 == name.size()) {
        file.reset(new File(fileName, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL));
        control = file.get();
    } else if (packed != std::string::npos && packed + 7 == name.size()) {
        gzip.reset(new GzipFile(fileName, GENERIC_READ, OPEN_EXISTING));
        control = gzip.get();
    }
    // A patch file may sit on a busy share: up to 30 attempts, 30 seconds apart.
    for (int32_t attempt = 0; control != nullptr && attempt < kOpenAttempts && stream == nullptr; attempt++) {
        if (control->Open() == 0)
            stream = control->AsInputStream();
        else
            MountainPolygonSleeper::Sleep(kOpenWaitMs);
    }
    if (stream == nullptr) {
        logger->Print(kCode, "ERROR: %s, patch (%d,%d)", method, m_gridX, m_gridY);
        logger->Print(kCode, "  could not create appropriate input stream for file");
        logger->Print(kCode, "  '%s'", Latin1(fileName).c_str());
        logger->Print(kCode, "  -> %d attempts within %d min, %d sec", kOpenAttempts, 14, 30);
        return false;
    }
    const int32_t failedLine = LoadPolygonLines(*stream, lines, heights);
    // Closing comes before the result is examined, so the file is released after a failed read
    // too. control does not own the object; file or gzip does, and both live until the method
    // returns.
    control->Close();
    if (failedLine != 0) {
        logger->Print(kCode, "  -> occured in line %d of file", failedLine);
        logger->Print(kCode, "     '%s'", Latin1(fileName).c_str());
        return false;
    }
    return true;
}

// Expects an info that Analyze has accepted; otherwise the patch is left untouched.
// m_neighbourMask must be set beforehand, because the parts are cut with it. The info must be a
// separate object, not this patch's own m_info, which is reset before the copy.
bool MountainPolygonPatch::Load(const PatchInfo& info, const MountainHeightList& heights)
{
    if ((info.m_flags & 1) == 0)
        return false;
    m_info.Reset();
    m_lines.clear();
    // The state stays kUndefined until the rings, their parts and the virtual lines are all in
    // place, so a failed read is not taken for a loaded patch.
    m_state = kUndefined;
    m_info = info;
    if (!LoadPolygonLines(m_info.m_fileName, m_lines, heights)) {
        GetLogger()->Print(kCode, "  -> called from %s", "MountainPolygonPatch::Load");
        return false;
    }
    for (auto& entry : m_lines) {
        for (MountainPolygonLine& line : entry.second) {
            line.DetermineLineParts(m_info.m_rect, 1, m_neighbourMask);
            // A ring without an orientation, neither counter-clockwise (1) nor clockwise (-1), is
            // marked as used from the start.
            if (line.m_orientation == 0)
                line.m_flags |= MountainPolygonLine::kUsed;
        }
    }
    // Has to follow the loop above, since it decides by the orientation and the part flags
    // determined there.
    CreateVirtualPolygonLines(heights);
    m_state = kLoaded;
    return true;
}

// Writes the four corners in the order south-west, south-east, north-east, north-west, which is
// counter-clockwise and agrees with the orientation 1 of virtual lines. The old points are removed
// first because the method also refills existing virtual lines.
void MountainPolygonPatch::SetVirtualPoints(MountainPolygonLine& line) const
{
    const WkRect& r = m_info.m_rect;
    line.RemoveAll();
    for (const auto& corner : { std::make_pair(r.left, r.bottom), std::make_pair(r.right, r.bottom),
             std::make_pair(r.right, r.top), std::make_pair(r.left, r.top) }) {
        WkPolygonPoint point;
        point.SetX(corner.first);
        point.SetY(corner.second);
        line.Add(point);
    }
}

MountainPolygonLine MountainPolygonPatch::MakeVirtualLine() const
{
    MountainPolygonLine line;
    line.m_id = 0;
    line.m_flags = MountainPolygonLine::kVirtual;
    SetVirtualPoints(line);
    line.DetermineLineParts(m_info.m_rect, 0, m_neighbourMask);
    line.m_orientation = 1;
    for (int32_t i = 0; i < line.m_parts.GetSize(); i++)
        line.m_parts[i].m_flags |= MountainPolygonLinePart::kVirtual;
    return line;
}

// Works in two modes. On the first run it finds the heights that need the patch rectangle as an
// outer ring and adds it. Once bit 1 of the info flags is set, as during Reload, it refills the
// points of virtual lines already present and makes no new decision for heights that have lines.
bool MountainPolygonPatch::CreateVirtualPolygonLines(const MountainHeightList& heights)
{
    const bool made = (m_info.m_flags & 2) != 0;
    std::vector<int32_t> needing;
    for (int32_t h = 0; h < heights.GetSize(); h++) {
        const int32_t height = heights[h];
        const auto found = m_lines.find(height);
        if (found == m_lines.end()) {
            // No ring at this height although the file has higher ones means that the whole patch
            // lies above it. With a maximum of 900, a missing 500 gets the rectangle, while a
            // missing 900 or 1000 does not.
            if (height < m_info.m_maxHeight)
                needing.push_back(height);
            continue;
        }
        std::vector<MountainPolygonLine>& lines = found->second;
        bool ruledOut = false;
        for (MountainPolygonLine& line : lines) {
            if ((line.m_flags & MountainPolygonLine::kVirtual) != 0) {
                if (line.m_id != 0)
                    WK_ASSERTION_FAILED();
                SetVirtualPoints(line);
                if (line.m_orientation != 1)
                    WK_ASSERTION_FAILED();
                ruledOut = true;
            } else if (line.m_orientation == 1 && !made) {
                ruledOut = true;
            } else if (line.m_orientation == -1 && !made) {
                // A clockwise ring is a hole. If all its parts are whole, it lies within the patch
                // and needs something around it, so it does not rule the rectangle out; a part
                // that is not whole does.
                for (int32_t p = 0; p < line.m_parts.GetSize() && !ruledOut; p++)
                    ruledOut = (line.m_parts[p].m_flags & MountainPolygonLinePart::kWhole) == 0;
            }
            if (ruledOut)
                break;
        }
        if (made)
            continue;
        if (!ruledOut) {
            needing.push_back(height);
            continue;
        }
        // A ruled-out height still needs one when every counter-clockwise ring lies in a clockwise
        // ring (islands in holes).
        bool allContained = true;
        for (const MountainPolygonLine& outer : lines) {
            if (outer.m_orientation != 1 || (outer.m_flags & MountainPolygonLine::kVirtual) != 0)
                continue;
            bool contained = false;
            for (const MountainPolygonLine& hole : lines) {
                if (&hole == &outer || hole.m_orientation != -1 || hole.GetSize() < 3)
                    continue;
                int32_t decided = 0;
                // The first vertex found clearly inside or outside decides for the entire ring,
                // which is enough as long as contour rings do not cross. A vertex that is neither
                // says nothing, so the next one is asked.
                for (int32_t i = 0; i < outer.GetSize() && decided == 0; i++) {
                    const int32_t where
                        = hole.MapMercatorPolyLine::ClassifyPoint(outer[i].GetX(), outer[i].GetY(), false);
                    if (where == MapMercatorPolyLine::kInside)
                        decided = 1;
                    else if (where == MapMercatorPolyLine::kOutside)
                        decided = -1;
                }
                if (decided == 0)
                    WK_ASSERTION_FAILED();
                if (decided == 1) {
                    contained = true;
                    break;
                }
            }
            if (!contained) {
                allContained = false;
                break;
            }
        }
        if (allContained)
            needing.push_back(height);
    }
    // Added after the scan, because appending to a height's list while it is being walked could
    // move its elements. A height that occurs twice in heights is noted twice and gets two
    // rectangles.
    for (const int32_t height : needing)
        m_lines[height].push_back(MakeVirtualLine());
    m_info.m_flags |= 2;
    return true;
}

// Adds the rectangle for a height above everything in the file, a case that
// CreateVirtualPolygonLines leaves without a line. With a maximum of 900, a request for 901
// succeeds and one for 900 is refused. An existing virtual line counts as success and is not
// doubled.
bool MountainPolygonPatch::EnforceVirtualPolygonLine(int32_t height, bool logIt)
{
    const char* const method = "MountainPolygonPatch::EnforceVirtualPolygonLine";
    if (m_state == kUndefined || m_state == kAnalyzed)
        WK_ASSERTION_FAILED();
    const auto found = m_lines.find(height);
    if (found != m_lines.end()) {
        for (const MountainPolygonLine& line : found->second) {
            if ((line.m_flags & MountainPolygonLine::kVirtual) != 0)
                return true;
        }
    }
    const WkRect& r = m_info.m_rect;
    if (height <= m_info.m_maxHeight) {
        if (logIt) {
            GetLogger()->Print(kCode, "WARNING: %s( %d ):", method, height);
            GetLogger()->Print(kCode,
                "  patch (%d,%d) (WGS (%.2f,%.2f)), rejects creation of virtual line (max. height %d)", m_gridX,
                m_gridY, WgsUnitsToDegrees(r.left), WgsUnitsToDegrees(r.bottom), m_info.m_maxHeight);
        }
        return false;
    }
    if (logIt) {
        GetLogger()->Print(
            0x10000004, "Enforcing virtual polygon line: height %d, patch (%d,%d)", height, m_gridX, m_gridY);
        GetLogger()->Print(0x10000004, "  WGS (%.2f,%.2f)->(%.2f,%.2f), max. height %d m", WgsUnitsToDegrees(r.left),
            WgsUnitsToDegrees(r.bottom), WgsUnitsToDegrees(r.right), WgsUnitsToDegrees(r.top), m_info.m_maxHeight);
    }
    std::vector<MountainPolygonLine>& lines = m_lines[height];
    lines.push_back(MakeVirtualLine());
    // In a patch that is not loaded the new line is unloaded at once, to match the others. Reload
    // later restores its corners, since the height is now a key of m_lines.
    if (m_state != kLoaded)
        lines.back().Unload();
    return true;
}

// Unloads the lines one by one and keeps m_lines with its heights and ids, on which Reload
// depends. Calling it on an unloaded patch does nothing and succeeds. After false the patch is
// empty and undefined, and has to go through Load again.
bool MountainPolygonPatch::Unload()
{
    const char* const method = "MountainPolygonPatch::Unload";
    Logger* logger = GetLogger();
    if (m_state == kUnloaded)
        return true;
    if (m_state == kLoaded) {
        bool ok = true;
        for (auto& entry : m_lines) {
            for (size_t i = 0; i < entry.second.size() && ok; i++) {
                if (!entry.second[i].Unload()) {
                    logger->Print(kCode, "  called from %s, patch (%d,%d):", method, m_gridX, m_gridY);
                    logger->Print(kCode, "  height key %d, polygon line [%d]", entry.first, static_cast<int32_t>(i));
                    ok = false;
                }
            }
            if (!ok)
                break;
        }
        if (ok) {
            m_state = kUnloaded;
            return true;
        }
    } else {
        logger->Print(kCode, "ERROR: called %s in state %s != (UN)LOADED, patch (%d,%d)", method, GetStateName(m_state),
            m_gridX, m_gridY);
    }
    // Reached from a wrong state or after a line failed to unload. In the second case some lines
    // have been unloaded and others have not, so everything is dropped instead of keeping a
    // mixture.
    logger->Print(kCode, "  -> resetting complete patch");
    m_info.Reset();
    m_lines.clear();
    m_state = kUndefined;
    return false;
}

// Reads the file again into a separate map and copies the points into the existing lines, so that
// what the assembly has recorded in them survives. The state changes to kLoaded only after every
// ring read has found its line; on failure it stays kUnloaded.
bool MountainPolygonPatch::Reload()
{
    const char* const method = "MountainPolygonPatch::Reload";
    Logger* logger = GetLogger();
    if (m_state != kUnloaded) {
        logger->Print(kCode, "ERROR: %s, patch (%d,%d)", method, m_gridX, m_gridY);
        logger->Print(kCode, "  patch state is %s != [UNLOADED,COMPLETELY_USED_UNLOADED]", GetStateName(m_state));
        return false;
    }
    if ((m_info.m_flags & 1) == 0) {
        logger->Print(kCode, "ERROR: %s, patch (%d,%d)", method, m_gridX, m_gridY);
        logger->Print(kCode, "  patch information is NOT VALID");
        return false;
    }
    // The present heights serve as the request, so the file delivers the same selection of rings
    // as before.
    MountainHeightList heights;
    for (const auto& entry : m_lines)
        heights.Add(entry.first);
    MountainPolygonLineMap fresh;
    // The second call works on m_lines, not on fresh: virtual lines do not come from the file, so
    // their corners are restored from the rectangle there.
    if (!LoadPolygonLines(m_info.m_fileName, fresh, heights) || !CreateVirtualPolygonLines(heights)) {
        logger->Print(kCode, "  -> called from %s", method);
        return false;
    }
    for (const auto& entry : fresh) {
        const auto found = m_lines.find(entry.first);
        if (found == m_lines.end()) {
            logger->Print(kCode, "ERROR: %s, patch (%d,%d)", method, m_gridX, m_gridY);
            logger->Print(kCode, "  Reloading brings up unexpected lines with height %d.", entry.first);
            return false;
        }
        for (const MountainPolygonLine& line : entry.second) {
            auto target = std::find_if(found->second.begin(), found->second.end(),
                [&](const MountainPolygonLine& present) { return present.m_id == line.m_id; });
            if (target == found->second.end()) {
                logger->Print(kCode, "ERROR: %s, patch (%d,%d)", method, m_gridX, m_gridY);
                logger->Print(kCode, "  could not find polygon line with ID %d in present data", line.m_id);
                return false;
            }
            // Points only: parts, flags and orientation stay.
            target->RemoveAll();
            for (int32_t i = 0; i < line.GetSize(); i++)
                target->Add(line[i]);
        }
    }
    m_state = kLoaded;
    return true;
}
