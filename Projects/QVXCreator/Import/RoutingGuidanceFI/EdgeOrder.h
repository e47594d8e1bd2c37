#pragma once

// Corrects, at junctions where the order of the routing edges around the node differs from that of
// the source's line features, the first shape points of the edges so that both orders agree.
//
// For now Run changes nothing.
class EdgeOrder {
public:
    EdgeOrder();
    virtual ~EdgeOrder();
    EdgeOrder(const EdgeOrder&) = delete;
    EdgeOrder& operator=(const EdgeOrder&) = delete;

    void Run();
};
