#pragma once

#include <cstdint>
#include <vector>

// The extension part of an administrative cluster: the directory (OnBSmallestUnitExtensionHeader)
// and the non-empty extensions of the cluster's smallest units, house numbers (type 1) before
// intersections (type 2).
class SmallestUnitExtensionsExporter {
public:
    // Builds the block from the two extension blocks and finds each non-empty one again by its
    // type, equal to its input. Empty when both are empty. False (reported) when an extension is not
    // found again or differs.
    static bool Assemble(const std::vector<uint8_t>& houseNumbers, const std::vector<uint8_t>& intersections,
        std::vector<uint8_t>& block);
};
