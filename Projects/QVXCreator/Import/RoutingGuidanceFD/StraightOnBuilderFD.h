#pragma once

#include <cstdint>

class RelationshipsByCode;

// Turns the source's straight-on relationships (code 9908, set by the handler) into the successors
// of DbStraightOn records of the guidance edges: the continuation that counts as straight on. Unlike
// through routes, a successor on the start edge itself is kept.
class StraightOnBuilderFD {
public:
    StraightOnBuilderFD() = default;
    virtual ~StraightOnBuilderFD();

    void Run();

    int32_t m_relationshipCode = 0;
    RelationshipsByCode* m_relationshipsByCode = nullptr; // the stage's, not owned; null: read here
};
