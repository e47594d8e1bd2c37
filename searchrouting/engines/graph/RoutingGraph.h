#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

// One street edge as the route search sees it. Positions are metres of the map plane, the length is
// kilometres; heightUp is the climb from startNode to endNode, heightDown the climb the other way.
// direction: 0 both ways, 1 only start to end, 2 only end to start.
struct RoutingEdge {
    std::int32_t id = 0;
    std::int32_t startNode = 0;
    double startX = 0, startY = 0;
    std::int32_t endNode = 0;
    double endX = 0, endY = 0;
    std::int32_t heightUp = 0;
    std::int32_t heightDown = 0;
    std::int32_t direction = 0;
    double length = 0;
    std::map<std::string, std::int32_t> properties; // the property columns asked for
    std::int32_t type = 0; // the street type (column Typ)
};

// A graph node with the ids of the edges touching it. tileId 0 marks a virtual node of a split,
// which never makes the loader read a tile.
struct RoutingNode {
    std::int32_t id = 0;
    double x = 0, y = 0;
    std::int32_t tileId = 0;
    std::set<std::int32_t> edges;
};
