#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationship.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/RelationshipParts.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <cstdint>

// The texts of one kind of successor list (through routes, straight-ons).
struct SuccessorListTexts {
    const char* lineNotFound; // "...: Cannot find line feature oid=%u"
    const char* pointNotFound; // "...: Cannot find point feature oid=%u"
    const char* directionUsed; // "...: Cannot implement rel oid %u because the direction is used already."
    const char* created; // "%u ... created"
};

// Fills the successor lists (RECORD: m_successorsAB, m_successorsBA) that the guidance edges reach
// through their member field from the relationships of one code: part 0 the line of departure,
// part 1 the junction, parts 2 on the lines that follow. The junction decides the direction (at node
// A the list from B to A); a direction already filled keeps the first relationship's successors.
// Successors equal to the start edge are left out with a warning unless keepStartEdge is set.
// Logs under 0x10000080, the warning under 0x10000100 and the count under 0x10000002; structural
// faults go to the assertion handler. The relationships of the code come from byCode when given.
template<class RECORD>
void BuildSuccessorLists(int32_t relationshipCode, RelationshipsByCode* byCode,
    dbReference<RECORD> DbGuidanceEdge::*member, const SuccessorListTexts& texts, const char* sameEdgeWarning,
    bool keepStartEdge)
{
    const uint32_t dataErrorCode = 0x10000080;
    Logger& log = *GetLogger();
    dbCursor<DbRelationship> relationships;
    dbCursor<DbGuidanceEdge> guidance(dbCursorForUpdate);
    dbCursor<DbRoutingEdge> edges;
    dbCursor<RECORD> records(dbCursorForUpdate);
    uint32_t count = 0;
    for (const oid_t oid : RelationshipsByCode::Of(byCode, { relationshipCode })) {
        const DbRelationship* relationship = relationships.at(dbReference<DbRelationship>(oid));
        const dbArray<DbFeaturePart>& parts = relationship->m_partList;
        if (parts.size() < 3) {
            WK_ASSERTION_FAILED();
            continue;
        }
        WK_ASSERT(parts[0].m_featureCategory == 2);
        dbReference<DbRoutingEdge> start;
        const RelationshipParts::EdgeLookup startLookup = RelationshipParts::LineEdge(parts[0], start);
        if (startLookup == RelationshipParts::kNoEntry)
            log.Print(dataErrorCode, texts.lineNotFound, parts[0].m_line.getOid());
        if (startLookup != RelationshipParts::kFound)
            continue;
        WK_ASSERT(parts[1].m_featureCategory == 1);
        dbReference<DbRoutingNode> junction;
        const RelationshipParts::EdgeLookup junctionLookup = RelationshipParts::PointNode(parts[1], junction);
        if (junctionLookup == RelationshipParts::kNoEntry)
            log.Print(dataErrorCode, texts.pointNotFound, parts[1].m_point.getOid());
        if (junctionLookup != RelationshipParts::kFound)
            continue;

        const dbReference<DbGuidanceEdge> startGuidance = RelationshipParts::GuidanceEdge(start, parts[0].m_line);
        if (startGuidance.isNull()) {
            WK_ASSERTION_FAILED();
            continue;
        }
        DbGuidanceEdge* guidanceEdge = guidance.at(startGuidance);
        if ((guidanceEdge->*member).isNull()) {
            guidanceEdge->*member = insert(RECORD());
            guidance.update();
        }
        RECORD* record = records.at(guidanceEdge->*member);
        const DbRoutingEdge* startEdge = edges.at(start);
        dbArray<dbReference<DbRoutingEdge>>* list = nullptr;
        if (junction == startEdge->m_nodeA)
            list = &record->m_successorsBA;
        else if (junction == startEdge->m_nodeB)
            list = &record->m_successorsAB;
        if (list == nullptr) {
            // The junction is no end of the start edge: valid data never has it.
            WK_ASSERTION_FAILED();
            continue;
        }
        if (!list->empty()) {
            log.Print(dataErrorCode, texts.directionUsed, relationships.currentOid());
            continue;
        }
        for (size_t i = 2; i < parts.size(); i++) {
            WK_ASSERT(parts[i].m_featureCategory == 2);
            dbReference<DbRoutingEdge> successor;
            const RelationshipParts::EdgeLookup lookup = RelationshipParts::LineEdge(parts[i], successor);
            if (lookup == RelationshipParts::kNoEntry)
                log.Print(dataErrorCode, texts.lineNotFound, parts[i].m_line.getOid());
            if (lookup != RelationshipParts::kFound)
                continue;
            if (successor == start && !keepStartEdge) {
                log.Print(0x10000100, sameEdgeWarning, relationships.currentOid());
                continue;
            }
            if (dbArrayIndexOf(*list, successor) < 0)
                list->append(successor);
        }
        records.update();
        count++;
    }
    log.Print(0x10000002, texts.created, count);
}
