#pragma once

#include <cstdint>

// A map point compiled into the program, shown on the layers firstLayer .. lastLayer.
struct MapHardCodedPoint {
    int32_t firstLayer;
    int32_t lastLayer;
    int32_t exportZone;
    uint16_t type;
    bool capital;
    int32_t x;
    int32_t y;
    const char* name; // UTF-8
};

// The labels of the province-level regions of China (export zone 909, layers 0 to 7), which sources
// of the supplier "Nav2" at level 0 get in place of annotation points and city centres.
const MapHardCodedPoint* GetChinaRegionPoints(int32_t& count);
