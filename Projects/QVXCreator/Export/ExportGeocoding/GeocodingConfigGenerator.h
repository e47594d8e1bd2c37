#pragma once

class OnBFormatConfigSet;
class OnBStorageMetaDataController;

// The layout parameters of the geocoding blocks: 32 constants written as 8-bit values in the
// field order of the geocoding sub-configuration.
class GeocodingConfigGenerator {
public:
    static void Generate(OnBStorageMetaDataController& controller);
    // Reports an absent geocoding sub-configuration, else each field that differs (source
    // "GeocodingConfigGenerator"). Returns whether all matched.
    static bool Check(OnBFormatConfigSet& set);
    // The value written for a key (0 for keys that are not geocoding keys).
    static unsigned GetValue(unsigned key);
};
