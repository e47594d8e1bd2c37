#pragma once

#include "mapdata/designs/FeaturePOIDesign.h"
#include "mapdata/designs/StreetDesign.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The designs of the vector map, read from one design file: street designs for road classes 1 to
// 12 and POI designs for sub-types 0 to 29999, found by one table access.
//
// The design file ("Features/designs.cfg" unless the feature manager names another) is a sequence of
// records, each a keyword line and a value line; lines of 2 characters or fewer and lines beginning
// with "#" are skipped. POI and STREET blocks end with END. Reading fails, with
// "Lesefehler beim Einlesen des Design-Configs!" on the error stream, on a keyword out of place, a
// missing value line, a road class below 1, a file that does not end right after a record (a final
// line break counts as more data) or a street slot left empty; the designs read so far stay. A POI
// block whose sub-type lies outside 0 to 29999, or a street block whose class lies above 12, is
// read and dropped, and the reading then fails at its end.
//
// Threads: instance() is safe to call from any thread; the tables are not changed after reading, so
// reads need no lock. Icons are bound from the drawing thread only.
class FeatureDesignManager {
public:
    static constexpr int poiSubTypeCount = 30000;
    static constexpr int streetClassCount = 12;
    static constexpr const char* defaultConfigName = "Features/designs.cfg";

    FeatureDesignManager();
    FeatureDesignManager(const FeatureDesignManager&) = delete;
    FeatureDesignManager& operator=(const FeatureDesignManager&) = delete;

    // The process-wide manager, created and filled from the design file on first use and kept to the
    // end of the process.
    static FeatureDesignManager* instance();

    // Reads a design file into the tables; true on success (see above).
    bool readConfig(const char* path);

    // The design of a POI sub-type; null for 30000 or more (a negative code converts to a large
    // one), a sub-type without design, or a stale index.
    FeaturePOIDesign* getDesign(std::uint32_t code);
    // The design of a road class 1 to 12; null for other classes and empty slots.
    StreetDesign* getStreetDesign(int roadClass);
    // The name of the first POI category whose sub-type is the code (from the feature manager's
    // category tree, group by group); none when no category matches, an empty text when the tree
    // was read without names.
    std::optional<std::string> subTypeName(int poiSubType);

    int poiDesignCount() const { return static_cast<int>(poiDesigns.size()); }

private:
    std::vector<std::int16_t> designIndex;
    std::vector<FeaturePOIDesign> poiDesigns;
    std::unique_ptr<StreetDesign> streetDesigns[streetClassCount + 1];
};
