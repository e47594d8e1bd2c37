#pragma once

#include <cstdint>

class MapEdge;

// Where finished map edges of the current layer go (the public traffic handler hands its lines to
// the stage driver through it).
class MapEdgeSink {
public:
    virtual ~MapEdgeSink() { }
    // Takes an edge made for the current layer: its index in the layer's element list, or -1 when the
    // edge was rejected (the sink then deletes it).
    virtual int32_t AddMapEdge(MapEdge* edge) = 0;
    // Two further notifications of the sink; nothing uses them.
    virtual void BeginEdges() { }
    virtual void EndEdges() { }
};
