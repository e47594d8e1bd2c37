/*
 * Keeps the settings of the mountain polygon import consistent and reports them. The setters
 * refuse bad values and leave the old ones in place, while fields filled directly are examined
 * later by CheckValidity. Accomplish belongs after the settings are filled in and before they are
 * used: it prepares the directories, may change paths and log flags, and ends with the validity
 * check. Print runs the same check first.
 */
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/MountainPolygonConfiguration.h"

#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/SourceRepresentation/MountainPolygonLine.h"
#include "Projects/WkCommon/BinUtils/Directory.h"
#include "Projects/WkCommon/BinUtils/FileSystem.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <string>

namespace {

const uint32_t kCode = 0x10000200;

const char* YesNo(bool on)
{
    return on ? "YES" : "NO";
}

bool EndsWithSeparator(const ZtString& path)
{
    return path.EndsWith("\\") || path.EndsWith("/");
}

} // namespace

MountainPolygonConfiguration::MountainPolygonConfiguration()
{
}

MountainPolygonConfiguration::~MountainPolygonConfiguration()
{
}

void MountainPolygonConfiguration::SetSupplier(uint32_t supplier)
{
    // Accepted are 0 to 16 and 255; for other numbers the former supplier stays.
    if (supplier <= 16 || supplier == 255) {
        m_supplier = supplier;
        return;
    }
    GetLogger()->Print(kCode, "MountainPolygonConfiguration::SetSupplier(%u):", supplier);
    GetLogger()->Print(kCode, "  %d is not a valid NLSupplier", static_cast<int32_t>(supplier));
    WK_ASSERTION_FAILED();
}

void MountainPolygonConfiguration::SetSourceSelection(int32_t selection)
{
    if (selection != kPatches && selection != kPolygonSets) {
        WK_ASSERTION_FAILED();
        return;
    }
    // The two lowest bits hold the selection and the next one the export switch, so only the
    // former are cleared. Storing selection 2 in flags 5 gives (5 & ~3) | 2 = 6, with the export
    // bit kept.
    m_sourceFlags = (m_sourceFlags & ~3) | selection;
}

void MountainPolygonConfiguration::SetExportPolygonSets(bool on)
{
    m_sourceFlags = on ? (m_sourceFlags | 4) : (m_sourceFlags & ~4);
}

void MountainPolygonConfiguration::SetPatchMerging(bool on)
{
    m_mergeFlags = on ? (m_mergeFlags | 1) : (m_mergeFlags & ~1);
}

void MountainPolygonConfiguration::SetPermittedHeights(const int32_t* values, int32_t count)
{
    // A null pointer is allowed with a count of 0, which empties the list. The test comes before
    // RemoveAll, so a refused call keeps the old heights.
    if (count < 0 || (values == nullptr && count != 0)) {
        WK_ASSERTION_FAILED();
        return;
    }
    m_permittedHeights.RemoveAll();
    for (int32_t i = 0; i < count; i++)
        m_permittedHeights.Add(values[i]);
}

// Goes through all the checks instead of stopping at the first problem, so that one run logs
// everything that has to be corrected.
bool MountainPolygonConfiguration::CheckValidity() const
{
    Logger* logger = GetLogger();
    bool valid = true;
    // Prints the heading before the first problem only; it has to be called ahead of the message
    // it introduces.
    auto fail = [&]() {
        if (valid)
            logger->Print(kCode, "ERROR: %s:", "MountainPolygonConfiguration::CheckValidity");
        valid = false;
    };
    if (m_coordinateSnapRadius < 0) {
        fail();
        logger->Print(kCode, "  - coordinate snap radius: %d < 0", m_coordinateSnapRadius);
    }
    if (m_sourceRootPath.IsEmpty()) {
        fail();
        logger->Print(kCode, "  - root path for sources is empty");
    }
    // A step along a patch border works with the patches on both sides of it, so the cache has to
    // hold at least two.
    if (m_patchCacheSize < 2) {
        fail();
        logger->Print(kCode, "  - size of patch cache: %d < 2", m_patchCacheSize);
    }
    const int32_t selection = GetSourceSelection();
    if (selection != kPatches && selection != kPolygonSets)
        WK_ASSERTION_FAILED();
    // Polygon sets can be read or written in one run, but not both.
    if (selection == kPolygonSets && IsExportPolygonSets()) {
        fail();
        logger->Print(kCode, "  - source type: USE_SET_SOURCES");
        logger->Print(kCode, "    export polygon sets: YES");
        logger->Print(kCode, "     => invalid combination");
    }
    return valid;
}

bool MountainPolygonConfiguration::Accomplish()
{
    const char* const method = "MountainPolygonConfiguration::Accomplish";
    Logger* logger = GetLogger();
    if (!m_logDirectory.IsEmpty()) {
        // A missing logging directory is no error: the path is emptied, the three logging bits
        // (mask 7) are cleared and the work goes on. An existing one gets a closing separator so
        // that file names can be appended directly.
        if (DirectoryExists(m_logDirectory)) {
            if (!EndsWithSeparator(m_logDirectory))
                m_logDirectory += "/";
        } else {
            logger->Print(kCode, "WARNING: %s:", method);
            logger->Print(kCode, "  Directory '%s' does not exist. Deactivated logging.",
                m_logDirectory.ToLatin1().GetConstData());
            m_logDirectory = ZtString();
            m_logFlags &= ~7;
        }
    }
    const int32_t selection = GetSourceSelection();
    if (selection != kPatches && selection != kPolygonSets)
        WK_ASSERTION_FAILED();
    // The temporary directory matters only when polygon sets are read or written. In other cases
    // it is neither created nor given a separator.
    const bool required = selection == kPolygonSets || (selection == kPatches && IsExportPolygonSets());
    if (required) {
        if (!DirectoryExists(m_temporaryDirectory)) {
            LogIndentedLine(kCode, u'-', 0, 50);
            logger->Print(kCode, "WARNING: %s:", method);
            logger->Print(kCode, "  Directory '%s' is required, but does not exist.",
                m_temporaryDirectory.ToLatin1().GetConstData());
            Directory directory;
            directory.CreatePath(m_temporaryDirectory);
            // Looking for the directory again decides about success, not the result of CreatePath.
            if (!DirectoryExists(m_temporaryDirectory)) {
                logger->Print(0x10000080, "  Could not create required directory.");
                return false;
            }
            logger->Print(0x10000100, "  Created directory '%s'.", m_temporaryDirectory.ToLatin1().GetConstData());
        }
        if (!EndsWithSeparator(m_temporaryDirectory))
            m_temporaryDirectory += "/";
    }
    return CheckValidity();
}

// An invalid configuration gets no listing, only a note. The details of the problems come from
// CheckValidity and go to its own log code, not to the one passed in.
void MountainPolygonConfiguration::Print(uint32_t code) const
{
    Logger* logger = GetLogger();
    LogIndentedLine(code, u'-', 0, 50);
    logger->Print(code, "Mountain Polygon Configuration:");
    if (!CheckValidity()) {
        logger->Print(code, " o CONFIGURATION NOT VALID!");
        return;
    }
    logger->Print(code, " o Patch Cache Size       : %d", m_patchCacheSize);
    // The byte B0 is the degree sign in Latin-1, the encoding also used for the paths printed
    // here.
    logger->Print(code, " o Coordinate Snap Radius : %d (%f\xB0)", m_coordinateSnapRadius,
        WgsUnitsToDegrees(m_coordinateSnapRadius));
    logger->Print(code, " o Max. Work Patch Size   : %d", m_maxWorkPatchSize);
    // Each height brings its own leading blank, so 500 and 1000 become " 500 1000" and the format
    // needs none after the colon.
    std::string heights;
    for (int32_t i = 0; i < m_permittedHeights.GetSize(); i++)
        heights += " " + std::to_string(m_permittedHeights[i]);
    logger->Print(code, " o Permitted Heights [m]  :%s", heights.c_str());
    logger->Print(code, " o Source Root Path       : '%s'", m_sourceRootPath.ToLatin1().GetConstData());
    logger->Print(code, " o Source Patch Size      : (%.2f,%.2f)", m_patchWidth, m_patchHeight);
    if (IsCropping())
        logger->Print(code, "%s(%.2f,%.2f)->(%.2f,%.2f)", " o Source Cropping        : ", m_cropRect[0], m_cropRect[3],
            m_cropRect[2], m_cropRect[1]);
    else
        logger->Print(code, "%sDISABLED", " o Source Cropping        : ");
    logger->Print(code, "%s", "");
    logger->Print(code, " o extended logging       : %sABLED", m_logFlags != 0 ? "EN" : "DIS");
    if (m_logFlags != 0) {
        logger->Print(code, "   -> WORK_PATCHES        : %s", YesNo((m_logFlags & kLogWorkPatches) != 0));
        logger->Print(code, "      RESULT_MAPS         : %s", YesNo((m_logFlags & kLogResultMaps) != 0));
        logger->Print(code, "      LINE_TRACE_ERROR    : %s", YesNo((m_logFlags & kLogLineTraceError) != 0));
        logger->Print(code, "   -> to directory        : '%s'", m_logDirectory.ToLatin1().GetConstData());
    }
    logger->Print(code, " o Temporary Directory    : '%s'", m_temporaryDirectory.ToLatin1().GetConstData());
    logger->Print(
        code, " o Source Selection       : %s", GetSourceSelection() == kPatches ? "PATCHES" : "POLYGON SETS");
    logger->Print(code, " o Patch Merging          : %s", YesNo(IsPatchMerging()));
    logger->Print(code, " o Export Polygon Sets    : %s", YesNo(IsExportPolygonSets()));
}
