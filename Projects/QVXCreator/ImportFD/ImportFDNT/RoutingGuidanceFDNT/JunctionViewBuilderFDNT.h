#pragma once

// Turns the junction view relationships (9064) of NAVTEQ-family data into DbJunctionView records of
// the guidance edges of their first line feature: the pictures ("MN" file name without extension, in
// backslash form, with each "MD" description 1..6) and the routing edges they lead to.
//
// Records are read and written through cursors of their own (dbException); structural faults go to
// the assertion handler, unknown descriptions are logged (0x10000080).
class RelationshipsByCode;

class JunctionViewBuilderFDNT {
public:
    JunctionViewBuilderFDNT() = default;
    virtual ~JunctionViewBuilderFDNT();

    void Run();

    RelationshipsByCode* m_relationshipsByCode = nullptr; // the stage's, not owned; null: read here
};
