/*
 * Holds the settings of the terrain import and derives, checks and prints them. The layer count
 * comes first, because setting it resets the layers, the tie point and the points per row; cell
 * sizes, accuracies and limits follow. Accomplish then settles the logging directory, adapts a sea
 * level run, derives the cluster constant and ends with the check. The compilation reads the
 * result to size its planes and systems and to turn a deviation into an accuracy layer.
 */
#include "Projects/QVXCreator/Import/DTMFI/Configuration/DTMConfiguration.h"

#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/WkCommon/BinUtils/FileSystem.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "Projects/WkCommon/UtilProcs/PlatformServices.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const uint32_t kDTMConfigurationCode = 0x10000200;
const char* const kAccomplish = "DTMConfiguration::Accomplish";
const char* const kCheck = "DTMConfiguration::CheckConfiguration";
// Length of the equator in metres, for the layer tables.
const double kEquatorLength = 40030173.59204114;
const double kPi = 3.14159265358979323846;

// Passes the text as an argument and not as the format, so a percent sign in it is printed as it
// is.
void Log(uint32_t code, const char* text)
{
    GetLogger()->Print(code, "%s", text);
}

const char* YesNo(bool value)
{
    return value ? "YES" : "NO";
}

// round() rounds half away from zero, as the snapping wants.
double Snap(double edge, double tie, double width)
{
    // Moves the edge to the nearest cluster line counted from the tie. With tie 0 and width 5, an
    // edge of 12 gives 2.4 and ends at 10, an edge of 13 gives 2.6 and ends at 15, so the result
    // can lie on either side of the edge.
    return tie + std::round((edge - tie) / width) * width;
}

} // namespace

DTMConfiguration::DTMConfiguration() = default;

DTMConfiguration::~DTMConfiguration()
{
    m_layers.RemoveAll();
}

bool DTMConfiguration::SetDefaults(const ZtString& sourceDirectory)
{
    // Must rise from layer to layer, since GetAccuracyLayerIndex takes the first layer that is
    // coarse enough, and must hold as many values as there are a-layers.
    static const double kAccuracies[10] = { 8, 18, 30, 55, 90, 130, 200, 300, 400, 500 };
    // Has to stay the first call: it clears the layer array and sets the points per row to 0, so
    // values given earlier would be lost.
    SetNumLayers(10, 10);
    // 17 is 2^4 + 1, from which Accomplish derives the cluster constant 4.
    m_numPointsPerClusterRow = 17;
    m_topAccuracy = 16;
    SetCellSizes(1.0 / 1200.0);
    m_seaLevelFlag = false;
    m_treatSourceGridHoles = true;
    m_loggingDirectory = GetProgramFolder();
    m_loggingDirectory += "dtmLog";
    m_sourceDirectory = sourceDirectory;
    m_cropLeft = -20.5;
    m_cropTop = 75.9;
    m_cropRight = 47.9;
    m_cropBottom = 27.5;
    SetAccuracies(kAccuracies, 10);
    m_minValidHeight = -30000;
    m_valueBelowMin = 0;
    m_maxValidHeight = 32766;
    m_valueAboveMax = 0;
    // Counts per million unknowns; CalculateSurfacePatch scales it with the size of each system.
    m_cgEpsilon = 1e-10;
    m_extendedLoggingFlags = SOURCE_GRID | WORK_GRID;
    // The largest number of nodes solved in one system. A square of 2828 x 2828 points just fits;
    // larger ones are split into partitions.
    m_maxSystemSize = 8000000;
    return Accomplish();
}

// Starts the layer setup afresh. If too many layers are asked for, the counts stay 0, so
// SetCellSizes then returns false and CheckConfiguration rejects the configuration.
void DTMConfiguration::SetNumLayers(int32_t numDLayers, int32_t numALayers)
{
    m_layers.RemoveAll();
    m_tieX = 0.0;
    m_tieY = 0.0;
    m_numPointsPerClusterRow = 0;
    m_clusterConstantK = 0;
    m_numALayers = 0;
    m_numDLayers = 0;
    if (numDLayers > kMaxQvxDLayers) {
        GetLogger()->Print(
            kDTMConfigurationCode, "ERROR: %s(%d,%d)", "DTMConfiguration::SetNumLayers", numDLayers, numALayers);
        GetLogger()->Print(
            kDTMConfigurationCode, "  QVX format permits a maximum number of d-Layers of %d", kMaxQvxDLayers);
        return;
    }
    WK_ASSERT(numDLayers == numALayers);
    // One array serves both kinds of layers, so it takes the larger count and the flags tell which
    // role an entry has. With 10 and 8 layers, the entries 8 and 9 would be discretization layers
    // only.
    const int32_t count = std::max(0, std::max(numDLayers, numALayers));
    m_layers.SetSize(count);
    for (int32_t j = 0; j < count; j++) {
        m_layers[j].m_isDiscretizationLayer = j < numDLayers;
        m_layers[j].m_isAccuracyLayer = j < numALayers;
    }
    m_numDLayers = numDLayers;
    m_numALayers = numALayers;
}

bool DTMConfiguration::SetCellSizes(double h0)
{
    if (m_numDLayers < 1)
        return false;
    // Doubles the cell size from layer to layer: 1/1200 on layer 0 becomes 512/1200, about 0.427,
    // on layer 9. ldexp changes only the exponent, so the doubling is exact and passes the strict
    // comparison in CheckConfiguration.
    for (int32_t layer = 0; layer < m_numDLayers && layer < m_layers.GetSize(); layer++)
        m_layers[layer].SetFloat64Value(DTMLayerConfiguration::DL_WGS_H, std::ldexp(h0, layer));
    return true;
}

bool DTMConfiguration::SetAccuracies(const double* values, int32_t count)
{
    if (count != m_numALayers) {
        Log(kDTMConfigurationCode, "");
        return false;
    }
    for (int32_t a = 0; a < count && a < m_layers.GetSize(); a++)
        m_layers[a].SetFloat64Value(DTMLayerConfiguration::AL_ACCURACY_DEV_PER_SQUARE_DEGREE, values[a]);
    return true;
}

// Completes the settings after all of them were given. The sea level part may widen the cropping
// rectangle and needs the layers' cell sizes for that, so these must be set before.
bool DTMConfiguration::Accomplish()
{
    Logger* log = GetLogger();
    if (!m_loggingDirectory.IsEmpty()) {
        if (DirectoryExists(m_loggingDirectory)) {
            const int32_t length = m_loggingDirectory.GetLength();
            // The backslash is added only if it is missing, so calling this again does not add
            // another one. The directory is not empty here, which keeps the index of the last
            // character valid.
            if (m_loggingDirectory.GetAt(length - 1) != ZtChar('\\'))
                m_loggingDirectory += '\\';
            g_mapDumpFolder = m_loggingDirectory;
        } else {
            log->Print(kDTMConfigurationCode, "WARNING: %s:", kAccomplish);
            log->Print(kDTMConfigurationCode, "  Directory '%s' does not exist. Deactivated logging.",
                m_loggingDirectory.ToLatin1().GetConstData());
            // The empty name is what switches extended logging off in Print. A missing directory
            // is therefore only a warning and does not make the configuration fail.
            m_loggingDirectory = ZtString("");
        }
    }
    if (m_seaLevelFlag) {
        Log(kDTMConfigurationCode, "");
        LogIndentedLine(kDTMConfigurationCode, u'-', 0, 50);
        Log(kDTMConfigurationCode, "Adapting configuration to creation of sea level DTM:");
        m_sourceDirectory = ZtString("");
        if (!m_treatSourceGridHoles) {
            Log(kDTMConfigurationCode, "  Creation of SEA LEVEL DTM requires permission of source grid holes.");
            Log(kDTMConfigurationCode, "   -> enabled treatment of source grid holes");
        }
        m_treatSourceGridHoles = true;
        // An invalid rectangle does not end the method here; CheckConfiguration refuses it at the
        // end for a sea level run.
        if (!IsCroppingRectangleValid()) {
            Log(kDTMConfigurationCode, "  Creation of a sea level DTM requires a rectangle.");
            Log(kDTMConfigurationCode, "  -> expect abortion below");
        } else {
            AdaptCroppingRectangle();
        }
    }
    // Finds the smallest k with 2^k + 1 not below the points per row. 17 stops at k = 4 and
    // matches; 20 stops at k = 5, where 33 differs from 20, and is refused. The bound of 30 keeps
    // the shift within an int.
    int32_t k = 0;
    while (k < 30 && (1 << k) + 1 < m_numPointsPerClusterRow)
        k++;
    m_clusterConstantK = k;
    if ((1 << k) + 1 != m_numPointsPerClusterRow) {
        log->Print(kDTMConfigurationCode, "ERROR: %s", kAccomplish);
        log->Print(
            kDTMConfigurationCode, "  number of points per cluster row %d is not (2^k + 1)", m_numPointsPerClusterRow);
        return false;
    }
    return CheckConfiguration();
}

// Widens the rectangle to whole clusters of the coarsest layer. As cluster widths double per
// layer, its edges then lie on cluster lines of the finer layers as well.
void DTMConfiguration::AdaptCroppingRectangle()
{
    const double width = GetClusterWidth(m_numDLayers - 1);
    double left = Snap(m_cropLeft, m_tieX, width);
    double right = Snap(m_cropRight, m_tieX, width);
    double top = Snap(m_cropTop, m_tieY, width);
    double bottom = Snap(m_cropBottom, m_tieY, width);
    // Snapping can move an edge inwards, and then one width is added outwards so that the
    // configured area stays covered. The defaults have a width of 6.827: left -20.5 snaps to
    // -20.48 and goes on to -27.31, right 47.9 snaps to 47.79 and goes on to 54.61, while bottom
    // 27.5 snaps to 27.31 and stays.
    if (left > m_cropLeft)
        left -= width;
    if (bottom > m_cropBottom)
        bottom -= width;
    if (top < m_cropTop)
        top += width;
    if (right < m_cropRight)
        right += width;
    Logger* log = GetLogger();
    Log(kDTMConfigurationCode, "  Adapted cropping rectangle to the coarsest discretization layer:");
    log->Print(kDTMConfigurationCode, "   o configured: (%.2f,%.2f)->(%.2f,%.2f)", m_cropLeft, m_cropBottom,
        m_cropRight, m_cropTop);
    m_cropLeft = left;
    m_cropBottom = bottom;
    m_cropRight = right;
    m_cropTop = top;
    log->Print(kDTMConfigurationCode, "   o adapted   : (%.2f,%.2f)->(%.2f,%.2f)", m_cropLeft, m_cropBottom,
        m_cropRight, m_cropTop);
}

// Reports problems without changing anything, so Print can call it again. The first group is a
// chain that names only its first problem, because the later checks index layers and compute
// widths that need these basics.
bool DTMConfiguration::CheckConfiguration() const
{
    Logger* log = GetLogger();
    auto error = [&]() { log->Print(kDTMConfigurationCode, "ERROR: %s:", kCheck); };
    bool ok = true;
    bool chain = true;
    if (m_numALayers != m_numDLayers) {
        error();
        log->Print(kDTMConfigurationCode, "  o # a-layers: %d", m_numALayers);
        log->Print(kDTMConfigurationCode, "  o # d-layers: %d", m_numDLayers);
        Log(kDTMConfigurationCode,
            "  The current design requires identical numbers of discretization and accuracy layers.");
        chain = false;
    } else if (m_topAccuracy < 1 || m_topAccuracy > 32767) {
        error();
        log->Print(kDTMConfigurationCode, "  Top accuracy %d is not within valid range [1,%d].", m_topAccuracy, 32767);
        chain = false;
    } else if (m_numDLayers < 2 || m_numDLayers > 127) {
        // The upper bound also keeps layer numbers within the byte planes of the compilation, and
        // the lower one guarantees that there is a parent layer.
        error();
        log->Print(kDTMConfigurationCode, "  Invalid number of discretization layers: %d", m_numDLayers);
        log->Print(kDTMConfigurationCode, "  Valid range [2,%d]", 127);
        chain = false;
    } else if (m_numALayers < 1 || m_numDLayers < 1 || m_numALayers > m_layers.GetSize()
        || m_numDLayers > m_layers.GetSize()) {
        error();
        Log(kDTMConfigurationCode, "  inconsistent number of layers:");
        log->Print(kDTMConfigurationCode, "   o # accuracy layers      : %d", m_numALayers);
        log->Print(kDTMConfigurationCode, "   o # discretization layers: %d", m_numDLayers);
        log->Print(kDTMConfigurationCode, "   o array size %d", m_layers.GetSize());
        chain = false;
    } else if (m_clusterConstantK < 0 || m_clusterConstantK > 30
        || (1 << m_clusterConstantK) + 1 != m_numPointsPerClusterRow) {
        error();
        log->Print(kDTMConfigurationCode, "  o cluster constant k: %d", m_clusterConstantK);
        log->Print(kDTMConfigurationCode, "  o # points per row N: %d", m_numPointsPerClusterRow);
        Log(kDTMConfigurationCode, "  -> must hold (2^k + 1) == N");
        if (m_clusterConstantK < 0)
            Log(kDTMConfigurationCode, "Did you call DTMLayerConfiguration::Accomplish?");
        chain = false;
    } else if (m_maxValidHeight < m_minValidHeight) {
        // Equal limits pass: they leave exactly one valid height.
        error();
        Log(kDTMConfigurationCode, "  Source value modifier is invalid.");
        log->Print(kDTMConfigurationCode, "  o min valid height: %d", m_minValidHeight);
        log->Print(kDTMConfigurationCode, "  o max valid height: %d", m_maxValidHeight);
        Log(kDTMConfigurationCode, "  -> empty valid range");
        chain = false;
    }
    ok = chain;
    if (chain) {
        // Layer 0 sets the base and each further layer must have exactly twice the width of the
        // one before. The strict comparison works because doubling a double is exact.
        double expected = m_layers.GetSize() > 0 ? m_layers[0].GetGridWidth() : 0.0;
        for (int32_t j = 0; j < m_layers.GetSize(); j++, expected *= 2.0) {
            const DTMLayerConfiguration& layer = m_layers[j];
            if (!layer.IsValid()) {
                error();
                log->Print(kDTMConfigurationCode, "  Invalid DTM configuration layer [%d]", j);
                ok = false;
            }
            if (layer.m_isDiscretizationLayer && layer.GetGridWidth() != expected) {
                error();
                log->Print(kDTMConfigurationCode, "  non-conform H = %e (wgs) on layer [%d], should be %e",
                    layer.GetGridWidth(), j, expected);
                ok = false;
            }
        }
        const double coarsest = GetClusterWidth(m_numDLayers - 1);
        if (coarsest > 90.0) {
            error();
            log->Print(kDTMConfigurationCode, "  WGS cluster width on coarsest level: %.3f", coarsest);
            Log(kDTMConfigurationCode, "  MUST NOT BE > 90.0!");
            ok = false;
        }
    }
    // Stands outside the chain, so a missing rectangle is reported even when the basics have
    // already failed.
    if (m_seaLevelFlag && !IsCroppingRectangleValid()) {
        error();
        Log(kDTMConfigurationCode, "  The creation of a sea level DTM requires a valid cropping rectangle.");
        ok = false;
    }
    return ok;
}

DTMLayerConfiguration& DTMConfiguration::GetLayer(int32_t index)
{
    WK_ASSERT(index >= 0 && index < m_layers.GetSize());
    return m_layers[index];
}

const DTMLayerConfiguration& DTMConfiguration::GetLayer(int32_t index) const
{
    WK_ASSERT(index >= 0 && index < m_layers.GetSize());
    return m_layers[index];
}

double DTMConfiguration::GetClusterWidth(int32_t layer) const
{
    // A row of n points spans n-1 cells. With 17 points and 1/1200 per cell, a cluster is 16/1200,
    // about 0.0133, wide on layer 0.
    return GetLayer(layer).GetGridWidth() * (m_numPointsPerClusterRow - 1);
}

int32_t DTMConfiguration::GetAccuracyLayerIndex(double deviation) const
{
    WK_ASSERT(deviation >= -1.0);
    // Returns the finest layer whose accuracy still admits the deviation. With accuracies 8, 18
    // and 30, a deviation of 20 gives 2, and 18 gives 1 since equality counts. A deviation above
    // all of them ends at the last layer, so the caller still gets an index.
    for (int32_t a = 0; a < m_numALayers && a < m_layers.GetSize(); a++) {
        if (m_layers[a].GetAccuracy() >= deviation)
            return a;
    }
    return m_numALayers - 1;
}

void DTMConfiguration::PrintLayerRow(uint32_t code, int32_t layer, double width)
{
    char line[160];
    int used = std::snprintf(line, sizeof(line), " | %5d | %5.2e |", layer, width);
    // snprintf returns the length the text would have needed, so the test ends the loop once the
    // line is full; without it the remaining size passed on would wrap around.
    for (int32_t latitude = 0; latitude <= 60 && used > 0 && used < static_cast<int>(sizeof(line)); latitude += 20) {
        // Circles of latitude shrink with the cosine: 1/1200 degree is about 93 metres at the
        // equator and about 46 at latitude 60.
        const double metres = width / 360.0 * kEquatorLength * std::cos(latitude * kPi / 180.0);
        used += std::snprintf(line + used, sizeof(line) - used, " %9.0f |", metres);
    }
    Log(code, line);
}

void DTMConfiguration::Print(uint32_t code) const
{
    Logger* log = GetLogger();
    LogIndentedLine(code, u'-', 0, 50);
    Log(code, "DTM Configuration:");
    LogIndentedLine(code, u'-', 0, 50);
    Log(code, "");
    // The tables below index the layers and divide by the coarsest width, so an invalid
    // configuration ends here after its errors were logged.
    if (!CheckConfiguration()) {
        Log(code, " o CONFIGURATION NOT VALID!");
        return;
    }
    LogIndentedLine(code, u'-', 1, 40);
    log->Print(code, " o # points per cluster row : %d", m_numPointsPerClusterRow);
    log->Print(code, " o # accuracy layers        : %d", m_numALayers);
    log->Print(code, " o # discretization layers  : %d", m_numDLayers);
    log->Print(code, " o top height accuracy      : %d meters", m_topAccuracy);
    // Needs both a directory and at least one of the low seven flags. After Accomplish has dropped
    // a missing directory, this shows DISABLED even though flags are set.
    const bool logging = !m_loggingDirectory.IsEmpty() && (m_extendedLoggingFlags & 0x7f) != 0;
    log->Print(code, " o extended logging         : %s", logging ? "ENABLED" : "DISABLED");
    if (logging) {
        log->Print(code, "   -> SOURCE_GRID           : %s", YesNo(m_extendedLoggingFlags & SOURCE_GRID));
        log->Print(code, "      WORK_GRID             : %s", YesNo(m_extendedLoggingFlags & WORK_GRID));
        log->Print(code, "      PATCH_SOURCE          : %s", YesNo(m_extendedLoggingFlags & PATCH_SOURCE));
        log->Print(code, "      PATCH_VALUES          : %s", YesNo(m_extendedLoggingFlags & PATCH_VALUES));
        log->Print(code, "      CLUSTER_DEVIATION     : %s", YesNo(m_extendedLoggingFlags & CLUSTER_DEVIATION));
        log->Print(code, "      MIN_D_LAYER           : %s", YesNo(m_extendedLoggingFlags & MIN_D_LAYER));
        log->Print(code, "      CLUSTER_COVERAGE      : %s", YesNo(m_extendedLoggingFlags & CLUSTER_COVERAGE));
        log->Print(code, "   -> to directory '%s'", m_loggingDirectory.ToLatin1().GetConstData());
    }
    log->Print(code, " o content type             : %s", m_seaLevelFlag ? "SEA LEVEL" : "REGULAR");
    if (m_seaLevelFlag) {
        Log(code, " o source directory         : NONE");
    } else {
        Log(code, " o source directory         :");
        log->Print(code, "   -> '%s'", m_sourceDirectory.ToLatin1().GetConstData());
    }
    if (IsCroppingRectangleValid())
        log->Print(code, " o cropping rectangle       : (%.2f,%.2f)->(%.2f,%.2f)", m_cropLeft, m_cropBottom,
            m_cropRight, m_cropTop);
    else
        Log(code, " o cropping rectangle       : DISABLED");
    LogIndentedLine(code, u'-', 1, 40);
    const bool active = IsSourceModificationActive();
    log->Print(code, " Source Modification: %sACTIVE", active ? "" : "IN");
    if (active) {
        log->Print(code, "  o (X < %6d): X |--> %d", m_minValidHeight, m_valueBelowMin);
        log->Print(code, "  o (X > %6d): X |--> %d", m_maxValidHeight, m_valueAboveMax);
    }
    LogIndentedLine(code, u'-', 1, 40);
    log->Print(code, " o maximum system size       : %u", static_cast<uint32_t>(m_maxSystemSize));
    log->Print(code, " o CG epsilon / 1e6 unknowns : %e", m_cgEpsilon);
    LogIndentedLine(code, u'-', 1, 40);
    Log(code, "");

    Log(code, "  Accuracy Layers");
    Log(code, " +---------------------+");
    Log(code, " | layer |   accuracy  |");
    Log(code, " |-------+-------------|");
    for (int32_t a = 0; a < m_numALayers; a++) {
        char accuracy[32];
        std::snprintf(accuracy, sizeof(accuracy), "%.2e", m_layers[a].GetAccuracy());
        log->Print(code, " | %5d | %11s |", a, accuracy);
    }
    Log(code, " +---------------------+");

    const char* border = " +------------------------------------------------------------------+";
    const char* rowSeparator = " |-------+----------+-----------+-----------+-----------+-----------|";
    Log(code, "");
    log->Print(code, "  Discretization Layers (Tie Point: (%.3f,%.3f))", m_tieX, m_tieY);
    Log(code, border);
    Log(code, " |  Discretization  |     corresponding distance on latitude [m]    |");
    Log(code, " |------------------+-----------------------------------------------|");
    // The escape is the degree sign in Latin-1. A hex digit directly behind it would be read as
    // part of the escape, so a blank or a bracket follows.
    log->Print(code, " | layer |   H [\xB0]  | %8d\xB0 | %8d\xB0 | %8d\xB0 | %8d\xB0 |", 0, 20, 40, 60);
    Log(code, rowSeparator);
    for (int32_t layer = 0; layer < m_numDLayers; layer++)
        PrintLayerRow(code, layer, m_layers[layer].GetGridWidth());
    Log(code, rowSeparator);
    log->Print(code, " | layer | %3d H[\xB0] | %8d\xB0 | %8d\xB0 | %8d\xB0 | %8d\xB0 |", m_numPointsPerClusterRow - 1,
        0, 20, 40, 60);
    Log(code, rowSeparator);
    // The same rows once more, now for whole clusters instead of single cells.
    for (int32_t layer = 0; layer < m_numDLayers; layer++)
        PrintLayerRow(code, layer, GetClusterWidth(layer));
    Log(code, border);

    const double coarsest = GetClusterWidth(m_numDLayers - 1);
    // The cast drops the partial cluster. The default width of 6.827 gives 52.7, so 52 clusters
    // fit around the globe and a gap of about 5.01 degrees remains.
    const int32_t ring = static_cast<int32_t>(360.0 / coarsest);
    const double gap = 360.0 - ring * coarsest;
    log->Print(code, " | Cluster width %.2e deg on discretization layer [%2d] results |", coarsest, m_numDLayers - 1);
    log->Print(code, " | in a global ring of %4d clusters with a gap of %.2e deg.   |", ring, gap);
    Log(code, border);
    log->Print(code, " | layer |  gap [\xB0] | %8d\xB0 | %8d\xB0 | %8d\xB0 | %8d\xB0 |", 0, 20, 40, 60);
    Log(code, rowSeparator);
    // The gap goes through the same row printer as a width, which turns it into metres for the
    // four latitudes.
    PrintLayerRow(code, m_numDLayers - 1, gap);
    Log(code, border);
    Log(code, "");
}
