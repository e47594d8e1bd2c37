#pragma once

#include <cstdint>
#include <vector>

// The street-intersection extension of a smallest unit: a u16 group count, then groups of a u16
// key, a street entry count and the street entries. Keys are difference coded: the first is the
// key itself, each further one the difference to the previous minus 1. A street entry is its key
// byte, a 24-bit value (form bits 0-1, routing layer bits 2-4, cluster number bits 5-23) and its
// road-element indexes by form (0: one index; 1: a count byte and the indexes; 2: a u16 count and
// the indexes), then its intersection entries (the same without the key byte), ended by a byte
// whose bits 0-1 are 3. A street of form 3 is only its key byte and that one byte.
class OnBSmallestUnitStreetIntersection {
public:
    // ((layer << 21) + cluster number) << 8 + index.
    static uint32_t RoadElementReference(uint32_t layer, uint32_t cluster, uint32_t index);

    // The road-element references of the street of entryKey in the group of groupKey: its own,
    // then those of each intersection. False when the group or the street is not there, or the
    // street's form is 3. Every read stays inside the size bytes of data.
    static bool Lookup(
        const uint8_t* data, uint32_t size, uint32_t groupKey, uint32_t entryKey, std::vector<uint32_t>& references);
};
