#pragma once

#include "Projects/QVXCreator/Import/DTMFI/Configuration/DTMLayerConfiguration.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include "ZtString/ZtString.h"

#include <cstdint>

// Every parameter of the terrain compilation: the pyramid of discretisation layers (layer l has the
// grid width H0 * 2^l and clusters of N x N points, N = 2^k + 1, anchored at the tie point), the
// accuracy layers, the area, the elevation sources, the treatment of source values, the solver
// limits and the debug logging. Built once per terrain job (SetDefaults), then only read.
//
// Error channel: problems are logged (code 0x10000200) and answered with false; a layer index out of
// range and a deviation below -1 are reported to the assertion handler. Nothing throws.
class DTMConfiguration {
public:
    // Extended logging flags: which debug outputs the compilation writes.
    enum LoggingFlag {
        SOURCE_GRID = 0x1,
        WORK_GRID = 0x2,
        PATCH_SOURCE = 0x4,
        PATCH_VALUES = 0x8,
        CLUSTER_DEVIATION = 0x10,
        MIN_D_LAYER = 0x20,
        CLUSTER_COVERAGE = 0x40
    };
    // The QVX format's limit on discretisation layers.
    static constexpr int32_t kMaxQvxDLayers = 31;

    DTMConfiguration();
    DTMConfiguration(const DTMConfiguration&) = delete;
    DTMConfiguration& operator=(const DTMConfiguration&) = delete;
    virtual ~DTMConfiguration();

    // The built-in configuration of ten layers over Europe, reading its rasters from sourceDirectory
    // (a setting of the static configuration); the result of Accomplish.
    bool SetDefaults(const ZtString& sourceDirectory);
    // Resets everything layer-related and creates max(nD, nA) layers; more than 31 d-layers are
    // logged and leave no layers.
    void SetNumLayers(int32_t numDLayers, int32_t numALayers);
    // H of d-layer l := h0 * 2^l; false without d-layers.
    bool SetCellSizes(double h0);
    // The accuracy of a-layer a := values[a]; a count other than nA changes nothing (false).
    bool SetAccuracies(const double* values, int32_t count);
    // Completes (logging folder, sea-level adaptation, k) and checks the configuration.
    bool Accomplish();
    bool CheckConfiguration() const;
    // Logs the configuration and its layer tables under code.
    void Print(uint32_t code) const;

    DTMLayerConfiguration& GetLayer(int32_t index);
    const DTMLayerConfiguration& GetLayer(int32_t index) const;
    // H(layer) * (N - 1), in degrees.
    double GetClusterWidth(int32_t layer) const;
    // The first accuracy layer whose accuracy reaches deviation; the last one when none does.
    int32_t GetAccuracyLayerIndex(double deviation) const;
    // The cropping rectangle is usable: right > left and top > bottom.
    bool IsCroppingRectangleValid() const { return m_cropRight > m_cropLeft && m_cropTop > m_cropBottom; }
    // Source values are taken as they are exactly when the valid range is the whole int16 range.
    bool IsSourceModificationActive() const { return !(m_minValidHeight == -32768 && m_maxValidHeight == 32767); }

    int32_t m_clusterConstantK = -1;
    int32_t m_numPointsPerClusterRow = 0;
    int32_t m_topAccuracy = 0;
    int32_t m_numALayers = 0;
    int32_t m_numDLayers = 0;
    int32_t m_extendedLoggingFlags = WORK_GRID;
    bool m_treatSourceGridHoles = true;
    // Folder of the debug outputs, ending with a backslash once accomplished; empty: no logging.
    ZtString m_loggingDirectory;
    // Folder of the GeoTIFF sources; empty for a sea-level terrain.
    ZtString m_sourceDirectory;
    double m_cropLeft = 0.0;
    double m_cropTop = 0.0;
    double m_cropRight = 0.0;
    double m_cropBottom = 0.0;
    bool m_seaLevelFlag = false;
    WkArrayExtL<DTMLayerConfiguration, const DTMLayerConfiguration&> m_layers;
    double m_tieX = 0.0;
    double m_tieY = 0.0;
    int32_t m_maxSystemSize = 8000000;
    double m_cgEpsilon = 1e-15;
    int16_t m_minValidHeight = -32767;
    int16_t m_valueBelowMin = 0;
    int16_t m_maxValidHeight = 32766;
    int16_t m_valueAboveMax = 0;

private:
    // Snaps the cropping rectangle outwards to whole clusters of the coarsest layer.
    void AdaptCroppingRectangle();
    // One row of a layer table: the layer, a width in degrees and its length on four latitudes.
    static void PrintLayerRow(uint32_t code, int32_t layer, double width);
};
