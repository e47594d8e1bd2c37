#pragma once

class OnBFormatConfigSet;
class OnBStorageMetaDataController;

// The layout parameters of the road-name block (keys 9..13, 31..34, 132..134, 140, 163..174),
// constants written as 8-bit values.
class RoadNameConfigGenerator {
public:
    // Writes the keys in table order.
    static void Generate(OnBStorageMetaDataController& controller);
    // Compares the set's road-name fields with the constants; each difference is reported to the
    // assertion handler (source "RoadNameConfigGenerator", the line of its comparison). Returns
    // whether all matched.
    static bool Check(OnBFormatConfigSet& set);
};
