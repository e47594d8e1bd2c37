#pragma once

#include <cstdint>

// Turns the source's straight-on relationships (code 9908, set by the handler) into the successors
// of DbStraightOn records of the guidance edges: the continuation that counts as straight on. Unlike
// through routes, a successor on the start edge itself is kept.
class StraightOnBuilderFD {
public:
    StraightOnBuilderFD() = default;
    virtual ~StraightOnBuilderFD();

    void Run();

    int32_t m_relationshipCode = 0;
};
