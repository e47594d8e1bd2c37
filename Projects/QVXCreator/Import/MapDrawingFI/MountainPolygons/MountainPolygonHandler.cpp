/*
 * Steps through the permitted contour heights of one work patch after the other and turns the
 * rings assembled by the world into polygons, or loads such polygons back from files in the
 * temporary directory. Initialize must succeed first: it sets the two cursor indices and, for
 * stored sets, fills m_setList. GetNextPolygonSet then picks the source and is called until it
 * returns an empty list. m_setList links both ways of working: an exporting run appends each
 * written file to it and saves it at the end, and an importing run takes entries off its tail.
 */
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/MountainPolygonHandler.h"

#include "Projects/WkCommon/BinUtils/ReplacementFile.h"

#include "Projects/QVXCreator/Import/MapDrawingFD/MapPolygonFactoryFD.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapPolygon.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/Compilation/MountainPolygonWorld.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/MountainPolygonConfiguration.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/MountainPolygonSleeper.h"
#include "Projects/WkCommon/BinUtils/CsvFileReader.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <cstdio>

namespace {

const uint32_t kCode = 0x10000200;
// Export and import use the same name, so an importing run must be pointed at the temporary
// directory of the run that wrote the sets.
const char* const kListName = "MPS-List.txt";

struct HeightCategory {
    int32_t height;
    uint16_t category;
};
// Matching is exact, so a height of 150 has no category. A permitted height that is missing here
// ends in the assertion in CompileNextPolygons, and a set file with such a height is refused on
// import.
const HeightCategory kCategories[] = { { 50, 23 }, { 100, 24 }, { 200, 25 }, { 500, 26 }, { 1000, 27 }, { 1500, 28 },
    { 2000, 29 }, { 3000, 30 }, { 4000, 31 } };

// Folder and file name are joined by plain concatenation: "C:\tmp" plus the list name would give
// "C:\tmpMPS-List.txt".
bool EndsWithSeparator(const ZtString& path)
{
    return path.EndsWith("\\") || path.EndsWith("/");
}

// Returns its own copy, so the c_str() pointers in the log calls stay valid until the call ends.
std::string Latin1(const ZtString& text)
{
    const ZtByteArray bytes = text.ToLatin1();
    return std::string(bytes.GetConstData(), static_cast<size_t>(bytes.GetSize()));
}

// Stores the low byte first whatever the byte order of the machine: 500 becomes F4 01 00 00. A
// short write counts as failure.
bool WriteInt(File& file, int32_t value)
{
    uint8_t bytes[4] = { static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
        static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24) };
    uint32_t written = 0;
    return file.Write(bytes, 4, &written) == 0 && written == 4;
}

bool ReadInt(File& file, int32_t& value)
{
    uint8_t bytes[4] = {};
    uint32_t read = 0;
    if (file.Read(bytes, 4, &read) != 0 || read != 4)
        return false;
    // The top byte is widened to unsigned before the shift, because 0x80 or more shifted by 24
    // does not fit a signed int. FF FF FF FF gives -1.
    value = static_cast<int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24);
    return true;
}

// A set file name from the list names a file of the temporary directory and nothing else.
bool IsPlainFileName(const ZtString& name)
{
    // ".." is refused even inside a name such as "a..b.bin"; the names made by GetSetFileName hold
    // a single dot and no separator, so they pass.
    const std::string text = Latin1(name);
    return text.find('/') == std::string::npos && text.find('\\') == std::string::npos
        && text.find("..") == std::string::npos;
}

// The set list may sit on a busy share: up to ten attempts, ten seconds apart.
bool OpenWithRetries(File& file)
{
    // The wait follows each failed attempt, the tenth included, so with the default sleeper a list
    // that cannot be opened costs at least 100 s before false.
    for (int32_t attempt = 0; attempt < MountainPolygonHandler::kListAttempts; attempt++) {
        if (file.Open() == 0)
            return true;
        MountainPolygonSleeper::Sleep(MountainPolygonHandler::kListWaitMs);
    }
    return false;
}

void DeleteAll(MountainPolygonHandler::PolygonList& polygons)
{
    for (int32_t i = 0; i < polygons.GetSize(); i++)
        delete polygons[i];
    polygons.RemoveAll();
}

} // namespace

MountainPolygonHandler::MountainPolygonHandler()
    : MountainPolygonHandler(new MountainPolygonWorld())
{
}

MountainPolygonHandler::MountainPolygonHandler(MountainPolygonWorld* world)
    : m_world(world)
{
}

// Defined here and not in the header, because the unique_ptr needs the complete
// MountainPolygonWorld to delete it and the header only declares that class.
MountainPolygonHandler::~MountainPolygonHandler()
{
}

const MountainPolygonConfiguration& MountainPolygonHandler::Configuration() const
{
    return m_world->GetConfiguration();
}

bool MountainPolygonHandler::HeightToDrawingCategory(int32_t height, uint16_t& category)
{
    for (size_t i = sizeof kCategories / sizeof kCategories[0]; i-- > 0;) {
        if (kCategories[i].height == height) {
            category = kCategories[i].category;
            return true;
        }
    }
    GetLogger()->Print(kCode, "ERROR: MountainPolygonHandler::HeightToDrawingCategory:");
    GetLogger()->Print(kCode, "  For contour line height %d meters there does not exist a drawing category", height);
    return false;
}

ZtString MountainPolygonHandler::GetSetFileName(int32_t setNumber, int32_t height, int32_t workPatch)
{
    // The widths are minimums: set 3, height 500, work patch 12 gives
    // "MPS-0003-0500m-patch012.bin", while a larger number simply takes more digits. Even three
    // full 32-bit values fit the buffer.
    char name[64];
    std::snprintf(name, sizeof name, "MPS-%04d-%04dm-patch%03d.bin", setNumber, height, workPatch);
    return ZtString(name);
}

bool MountainPolygonHandler::Initialize(const MountainPolygonConfiguration& configuration)
{
    bool ok = m_world->Initialize(configuration);
    if (ok && configuration.GetSourceSelection() == MountainPolygonConfiguration::kPolygonSets) {
        ok = ReadPolygonSetList(configuration);
        if (ok)
            GetLogger()->Print(kCode, "Registered %d polygon sets as sources", m_setList.GetSize());
        else
            GetLogger()->Print(kCode, "Could not load list of polygon sets");
    }
    // -1 bars compilation: CompileNextPolygons answers false while either index is negative, both
    // after a failed Initialize and after the end of the sets.
    m_heightIndex = m_workPatchIndex = ok ? 0 : -1;
    return ok;
}

// Expects an empty list on entry, so the caller must take over or delete the previous polygons and
// clear the list first. The end is a true answer with no polygons. When compiling, a call after
// that end returns false.
bool MountainPolygonHandler::GetNextPolygonSet(int32_t& height, PolygonList& polygons)
{
    const MountainPolygonConfiguration& configuration = Configuration();
    bool ok = false;
    switch (configuration.GetSourceSelection()) {
    case MountainPolygonConfiguration::kPatches:
        ok = CompileNextPolygons(height, polygons);
        if (ok && configuration.IsExportPolygonSets()) {
            // CompileNextPolygons leaves the work patch index on the patch of the set it returns,
            // so it can go into the file name. The set number is the current list size, which
            // numbers the files from 0. The empty set at the end triggers the writing of the list;
            // a run stopped earlier therefore leaves no new list.
            if (polygons.GetSize() > 0)
                ok = ExportPolygonSet(polygons, height, m_workPatchIndex, m_setList.GetSize(), configuration);
            else
                ok = WritePolygonSetList(configuration);
        }
        break;
    case MountainPolygonConfiguration::kPolygonSets:
        ok = ImportNextPolygons(height, polygons);
        break;
    default:
        WK_ASSERTION_FAILED();
        break;
    }
    if (!ok)
        DeleteAll(polygons);
    return ok;
}

// Heights form the inner loop and work patches the outer one: with heights 100 and 500 and two
// patches the order is patch 0 at 100, patch 0 at 500, patch 1 at 100, patch 1 at 500.
bool MountainPolygonHandler::CompileNextPolygons(int32_t& height, PolygonList& polygons)
{
    height = -1;
    if (polygons.GetSize() != 0)
        WK_ASSERTION_FAILED();
    if (m_heightIndex < 0 || m_workPatchIndex < 0)
        return false;
    const MountainPolygonConfiguration& configuration = Configuration();
    const WkArrayExtL<int32_t, int32_t>& heights = configuration.m_permittedHeights;
    while (polygons.GetSize() == 0 && m_heightIndex >= 0) {
        // Reached past the last patch, or at once when no heights are permitted. Polygons stay
        // empty and height stays -1, which the caller sees as the end.
        if (m_workPatchIndex >= m_world->GetWorkPatchCount() || heights.GetSize() == 0) {
            m_world->ActivateWorkPatch(-1, false);
            m_heightIndex = m_workPatchIndex = -1;
            return true;
        }
        const int32_t h = heights[m_heightIndex];
        MountainPolygonLineList rings;
        m_world->AssembleLines(h, m_workPatchIndex, rings);
        if (rings.GetSize() == 0) {
            // The cursor moves on only when AssembleLines has no rings left. After a set was
            // returned, the next call asks for the same height and patch again.
            if (++m_heightIndex >= heights.GetSize()) {
                m_heightIndex = 0;
                m_workPatchIndex++;
            }
            continue;
        }
        MapPolygonFactoryFD::BuildPolygonsFromRings(rings, polygons);
        // The rings belong to this method and are deleted whether or not polygons came out of
        // them.
        for (int32_t i = 0; i < rings.GetSize(); i++)
            delete rings[i];
        if (polygons.GetSize() == 0) {
            LogIndentedLine(kCode, u'-', 0, 50);
            GetLogger()->Print(kCode, "Could not create a single polygon from line bunch.");
            continue;
        }
        height = h;
        // HeightToDrawingCategory leaves its output alone on failure, so 33 is what the polygons
        // get when the height is not in the table.
        uint16_t category = 33;
        if (!HeightToDrawingCategory(h, category))
            WK_ASSERTION_FAILED();
        for (int32_t i = 0; i < polygons.GetSize(); i++) {
            polygons[i]->m_drawingCategory = category;
            polygons[i]->m_exportZone = kExportZone;
        }
        return true;
    }
    return true;
}

bool MountainPolygonHandler::LoadNextPolygonSet(int32_t& height, PolygonList& polygons)
{
    if (polygons.GetSize() != 0)
        WK_ASSERTION_FAILED();
    height = -1;
    if (m_setList.GetSize() == 0) {
        GetLogger()->Print(kCode, "Set list is empty.");
        return true;
    }
    // Taking the tail entry means the sets come back in the reverse of the order in which they
    // were exported.
    const int32_t last = m_setList.GetSize() - 1;
    const MountainPolygonSetInfo info = m_setList[last];
    if (ImportPolygonSet(polygons, info, Configuration())) {
        height = info.m_height;
        m_setList.RemoveAt(last);
        return true;
    }
    GetLogger()->Print(kCode, "  -> could not load polygon set [%d]: '%s'", last, Latin1(info.m_name).c_str());
    // One unreadable set gives up all the remaining ones. The list is then empty, which a further
    // call would report as the normal end, so the caller has to act on this false.
    m_setList.RemoveAll();
    return false;
}

bool MountainPolygonHandler::ImportNextPolygons(int32_t& height, PolygonList& polygons)
{
    // An empty set file is passed over: only the end of the list ends the sets.
    do {
        // With a list of A (3 polygons) and B (none), B is loaded first, found empty and dropped,
        // and A is returned. If the last remaining set is empty too, height keeps that set's
        // value, so the end must be recognised by the empty polygon list and not by height.
        if (!LoadNextPolygonSet(height, polygons)) {
            GetLogger()->Print(kCode, "  -> could not import the next polygon set.");
            return false;
        }
    } while (polygons.GetSize() == 0 && m_setList.GetSize() > 0);
    if (polygons.GetSize() > 0) {
        // Here the category is only compared: the polygons bring their own from the file, and
        // ImportPolygonSet has already refused any that differ.
        uint16_t category = 33;
        if (!HeightToDrawingCategory(height, category))
            WK_ASSERTION_FAILED();
        for (int32_t i = 0; i < polygons.GetSize(); i++) {
            if (polygons[i]->m_drawingCategory != category)
                WK_ASSERTION_FAILED();
        }
    }
    return true;
}

// Writes the polygon count, the height and then the serialized polygons. ImportPolygonSet reads
// the fields in the same order, so both must change together.
bool MountainPolygonHandler::ExportPolygonSet(const PolygonList& polygons, int32_t height, int32_t workPatch,
    int32_t setNumber, const MountainPolygonConfiguration& configuration)
{
    const char* const method = "MountainPolygonHandler::ExportPolygonSet";
    Logger* logger = GetLogger();
    if (!EndsWithSeparator(configuration.m_temporaryDirectory))
        WK_ASSERTION_FAILED();
    const ZtString name = GetSetFileName(setNumber, height, workPatch);
    const ZtString path = configuration.m_temporaryDirectory + name;
    File file;
    ReplacementFile replacement(path);
    if (!replacement.Open(file)) {
        LogIndentedLine(kCode, u'-', 0, 50);
        logger->Print(kCode, "ERROR: %s:", method);
        logger->Print(kCode, "  Could not open file '%s' for writing: %s.", Latin1(path).c_str(),
            Latin1(replacement.GetFailure()).c_str());
        return false;
    }
    bool ok = WriteInt(file, polygons.GetSize()) && WriteInt(file, height);
    // Counts the 8 header bytes plus the size reported by each Serialize: polygons of 40 and 60
    // bytes must leave the file position at 108. A mismatch is asserted but does not turn the
    // result into false.
    uint64_t expected = 8;
    for (int32_t i = 0; i < polygons.GetSize() && ok; i++) {
        const uint32_t size = polygons[i]->Serialize(file);
        if (size == 0) {
            logger->Print(kCode, "  -> polygon [%d] in method %s", i, method);
            ok = false;
        }
        expected += size;
    }
    uint64_t position = 0;
    if (ok && (file.GetPosition(position) != 0 || position != expected))
        WK_ASSERTION_FAILED();
    file.Close();
    // Commit is reached only after every write succeeded and the file was closed. The set is
    // listed after that, so a set that failed on the way does not get into the list.
    ok = ok && replacement.Commit();
    if (ok)
        m_setList.Add(MountainPolygonSetInfo(name, height));
    return ok;
}

// On false the list may still hold polygons, including ones not yet filled from the file.
// GetNextPolygonSet deletes them; a direct caller has to do so itself.
bool MountainPolygonHandler::ImportPolygonSet(
    PolygonList& polygons, const MountainPolygonSetInfo& setInfo, const MountainPolygonConfiguration& configuration)
{
    const char* const method = "MountainPolygonHandler::ImportPolygonSet";
    Logger* logger = GetLogger();
    if (polygons.GetSize() != 0 || !EndsWithSeparator(configuration.m_temporaryDirectory))
        WK_ASSERTION_FAILED();
    bool ok = false;
    const ZtString path = configuration.m_temporaryDirectory + setInfo.m_name;
    if (!IsPlainFileName(setInfo.m_name)) {
        LogIndentedLine(kCode, u'-', 0, 50);
        logger->Print(kCode, "ERROR: %s:", method);
        logger->Print(
            kCode, "  Set file name '%s' is not a file of the set directory.", Latin1(setInfo.m_name).c_str());
    } else {
        File file(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
        if (file.Open() != 0) {
            LogIndentedLine(kCode, u'-', 0, 50);
            logger->Print(kCode, "ERROR: %s:", method);
            logger->Print(kCode, "  Could not open file '%s' for reading.", Latin1(path).c_str());
        } else {
            int32_t count = -1;
            int32_t height = -1;
            // A file too short for the header gets -1 for both values and fails the height check,
            // so size - 8 further down is not evaluated for it. The count check takes 18 bytes as
            // the least a polygon needs: 3 polygons require 54 bytes after the header, so a file
            // of at least 62.
            if (!ReadInt(file, count) || !ReadInt(file, height))
                count = height = -1;
            uint16_t category = 33;
            uint64_t size = 0;
            file.GetSize(size);
            ok = true;
            if (!HeightToDrawingCategory(height, category)) {
                logger->Print(kCode, "ERROR: %s:", method);
                logger->Print(kCode, "  Polygon set contains invalid height %d", height);
                ok = false;
            } else if (height != setInfo.m_height) {
                logger->Print(kCode, "ERROR: %s:", method);
                logger->Print(kCode, "  Height in set file %d != setInfo::height %d", height, setInfo.m_height);
                ok = false;
            } else if (count < 0 || 18u * static_cast<uint64_t>(count) > size - 8) {
                // The count comes from the file: no more records than its bytes can hold.
                logger->Print(kCode, "ERROR: %s:", method);
                logger->Print(kCode, "  Could not create polygon set of size %d", count);
                ok = false;
            }
            // All objects are created before the first is read, which is why the count had to be
            // checked against the file size above.
            for (int32_t i = 0; ok && i < count; i++)
                polygons.Add(new MapPolygon());
            for (int32_t i = 0; ok && i < count; i++) {
                if (polygons[i]->Deserialize(file) == 0) {
                    logger->Print(kCode, "  %s: polygon [%d/%d]", method, i, count);
                    ok = false;
                } else if (polygons[i]->m_drawingCategory != category) {
                    logger->Print(kCode, "ERROR: %s:", method);
                    logger->Print(kCode, "  polygon %d: drawing category %d (set category %d)", i,
                        polygons[i]->m_drawingCategory, category);
                    ok = false;
                }
            }
            file.Close();
        }
    }
    if (!ok)
        logger->Print(kCode, "  Could not load polygon set '%s'", Latin1(setInfo.m_name).c_str());
    return ok;
}

// The entries are written in list order, the order of export. The new list is committed only if
// each entry was written.
bool MountainPolygonHandler::WritePolygonSetList(const MountainPolygonConfiguration& configuration)
{
    if (!EndsWithSeparator(configuration.m_temporaryDirectory))
        WK_ASSERTION_FAILED();
    const ZtString path = configuration.m_temporaryDirectory + kListName;
    File file;
    ReplacementFile replacement(path);
    if (!replacement.Open(file)) {
        GetLogger()->Print(kCode, "ERROR %s:", "MountainPolygonHandler::WritePolygonSetList");
        GetLogger()->Print(kCode, "  Could not open file for writing set list");
        GetLogger()->Print(kCode, "  File: '%s' (%s)", Latin1(path).c_str(), Latin1(replacement.GetFailure()).c_str());
        return false;
    }
    bool ok = true;
    for (int32_t i = 0; i < m_setList.GetSize() && ok; i++)
        ok = m_setList[i].ToTextStream(file);
    file.Close();
    return ok && replacement.Commit();
}

// Replaces whatever m_setList held. On failure the list ends up empty, so a partly read list is
// not used.
bool MountainPolygonHandler::ReadPolygonSetList(const MountainPolygonConfiguration& configuration)
{
    m_setList.RemoveAll();
    if (!EndsWithSeparator(configuration.m_temporaryDirectory))
        WK_ASSERTION_FAILED();
    const ZtString path = configuration.m_temporaryDirectory + kListName;
    File file(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (!OpenWithRetries(file))
        return false;
    CsvFileReader reader(&file, ZtChar(';'), CsvFileReader::Latin1);
    for (;;) {
        MountainPolygonSetInfo info;
        if (!info.FromTextStream(reader)) {
            LogIndentedLine(kCode, u'-', 0, 50);
            GetLogger()->Print(kCode, "ERROR: MountainPolygonHandler::ReadPolygonSetList");
            GetLogger()->Print(kCode, "  Cannot read set info %d", m_setList.GetSize());
            GetLogger()->Print(kCode, "  List of successfully read sets:");
            for (int32_t i = 0; i < m_setList.GetSize(); i++)
                m_setList[i].Print(kCode);
            m_setList.RemoveAll();
            file.Close();
            return false;
        }
        // FromTextStream can succeed with an entry that is not valid; that marks the end of the
        // list and is not an error.
        if (!info.IsValid())
            break;
        m_setList.Add(info);
    }
    file.Close();
    return true;
}
