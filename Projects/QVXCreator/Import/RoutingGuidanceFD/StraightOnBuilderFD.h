#pragma once

#include <cstdint>

// Turns the source's straight-on relationships (code 9908) into the successors of DbStraightOn
// records of the guidance edges.
//
// For now Run writes nothing.
class StraightOnBuilderFD {
public:
    StraightOnBuilderFD() = default;
    virtual ~StraightOnBuilderFD();

    void Run();

    int32_t m_relationshipCode = 0;
};
