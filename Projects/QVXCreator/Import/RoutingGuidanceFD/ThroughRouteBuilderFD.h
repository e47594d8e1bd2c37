#pragma once

#include <cstdint>

class RelationshipsByCode;

// Turns the source's through-route relationships (code 2105 NAVTEQ, 2104 TeleAtlas, set by the
// handler) into the successors of DbThroughRouteInfo records of the guidance edges: the way the road
// continues through the junction. A successor on the start edge itself is warned about and left out;
// a direction already filled keeps the first relationship's successors ("direction is used already").
class ThroughRouteBuilderFD {
public:
    ThroughRouteBuilderFD() = default;
    virtual ~ThroughRouteBuilderFD();

    void Run();

    int32_t m_relationshipCode = 0;
    RelationshipsByCode* m_relationshipsByCode = nullptr; // the stage's, not owned; null: read here
};
