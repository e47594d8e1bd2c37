#pragma once

#include <cstdint>

// Turns the source's through-route relationships (code 2105 NAVTEQ, 2104 TeleAtlas) into the
// successors of DbThroughRouteInfo records of the guidance edges.
//
// For now Run writes nothing.
class ThroughRouteBuilderFD {
public:
    ThroughRouteBuilderFD() = default;
    virtual ~ThroughRouteBuilderFD();

    void Run();

    int32_t m_relationshipCode = 0;
};
