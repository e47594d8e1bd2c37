#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>

class MapEdgeSink;

// Reads the public traffic lines (trams, subways, buses) of a public traffic file and hands them to
// the stage as map edges. The reader comes with the public traffic lines; until then a file gives
// no edges.
class PublicTrafficHandler {
public:
    PublicTrafficHandler() = default;
    virtual ~PublicTrafficHandler();

    // The number of edges handed to the sink; false on a file that cannot be read.
    bool Read(const ZtString& fileName, MapEdgeSink& sink, int32_t& edges);
};
