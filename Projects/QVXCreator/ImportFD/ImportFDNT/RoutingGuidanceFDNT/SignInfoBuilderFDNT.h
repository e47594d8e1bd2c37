#pragma once

// Turns the traffic sign relationships (9915: a junction and a line feature, in either order) of
// NAVTEQ-family data into DbTrafficSignInfo records of the guidance edge of the line: type, category,
// texts and vehicles from the segmented attributes (the texts of the last one remain), the direction
// in which the sign applies and its distance from the guidance edge's start. The guidance edge lists
// its signs by category: 1 first, 2 last.
//
// Records are read and written through cursors of their own (dbException); relationships that do not
// fit are logged (0x10000080) and skipped; structural faults go to the assertion handler.
class RelationshipsByCode;

class SignInfoBuilderFDNT {
public:
    SignInfoBuilderFDNT() = default;
    virtual ~SignInfoBuilderFDNT();

    void Run();

    RelationshipsByCode* m_relationshipsByCode = nullptr; // the stage's, not owned; null: read here
};
