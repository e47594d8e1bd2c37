#pragma once

#include "ZtString/ZtString.h"

class DTMCompilationStatistic;
class DTMConfiguration;

// The terrain job: builds the terrain configuration, writes its record, compiles the terrain model
// into height clusters and writes one normal cluster per layer and occupied ring of latitude.
// Holds no state; everything of a run lives only during Run.
//
// Error channel: a failed preparation or compilation is logged (0x10000200), reported to the
// assertion handler and answered with false; no normal clusters are written then.
class DTMHandlerFI {
public:
    // Fills the configuration of a run from the source folder; the built-in one is
    // DTMConfiguration::SetDefaults. Tests install a smaller terrain through SetConfigurationSource.
    typedef bool (*ConfigurationSource)(DTMConfiguration& config, const ZtString& sourceDirectory);

    DTMHandlerFI() = default;
    virtual ~DTMHandlerFI() { }

    // Null restores the built-in configuration.
    static void SetConfigurationSource(ConfigurationSource source);

    // The whole job over the GeoTIFFs of the source folder (the static configuration's setting).
    bool Run(const ZtString& sourceDirectory);
    void WriteConfiguration(const DTMConfiguration& config);
    bool WriteNormalClusters(const DTMConfiguration& config, const DTMCompilationStatistic& statistic);
};
