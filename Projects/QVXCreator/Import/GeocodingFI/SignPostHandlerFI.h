#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbRoadName.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/GDFName.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

class DbLineFeature;
class DbRoutingEdge;
class LineFeatureIds;
class NameWriterFI;

// The signpost handlers of the geocoding stage store the signposts of the routing edges in their road
// names; one class per supplier family derives from this base. The stage hands every routing edge
// whose guidance edges list line features to ProcessRoutingEdge, after its road name is written.
//
// A family's handler walks the line features of the edge (WalkRoutingEdge) and turns the sign
// relationships (code 2128) that end on them into signpost infos: texts, one attribute per text, and
// the routing edges the sign stands on. Messages about unusable signs are logged and the work goes
// on; broken expectations go to the assertion handler; database errors raise dbException.
class SignPostHandlerFI {
public:
    SignPostHandlerFI() = default;
    virtual ~SignPostHandlerFI();
    SignPostHandlerFI(const SignPostHandlerFI&) = delete;
    SignPostHandlerFI& operator=(const SignPostHandlerFI&) = delete;

    // routingEdge is a cursor on the edge, which the handlers only read. The base stores nothing.
    virtual void ProcessRoutingEdge(dbCursor<DbRoutingEdge>& routingEdge);

    // Whether HandleLineFeature can find a sign on the line feature (its whole record): the stage
    // leaves out of the walk the edges none of whose line features can. The base: every one can.
    virtual bool MayHoldSigns(const DbLineFeature& line) const;

    // Not owned: the stage's name writer.
    void SetNameWriter(NameWriterFI* writer) { m_nameWriter = writer; }
    NameWriterFI* GetNameWriter() const { return m_nameWriter; }
    // Not owned: the line feature ids by which the walk finds the edges' line features; without
    // them (null) it selects each by its combined id.
    void SetLineFeatureIds(LineFeatureIds* ids) { m_lineFeatureIds = ids; }

    // The routing edge made from the line feature of the GDF object id: false, with a log line, when
    // none or several are mapped to it; else whether the one mapped is set.
    static bool GetRoutingEdge(int32_t lineFeatureOid, dbReference<DbRoutingEdge>& edge);

protected:
    // What the family's step collects for one routing edge.
    struct Collected {
        uint8_t countryId = 0; // of the edge, for the names written
        dbArray<DbSignpostInfo> infos;
        WkArrayExtL<GDFName> exitNumbers;
    };

    // The routing edge walk: opens the edge's road name, hands each line feature of each guidance edge
    // to HandleLineFeature (with its orientation and whether it is inner by IsInnerLineFeature), lets
    // FinishRoadName complete the record, stores the signpost infos (empty ones too) and writes the
    // road name when that changed it. An edge without road name is reported and left.
    void WalkRoutingEdge(dbCursor<DbRoutingEdge>& routingEdge);
    // Line feature j of m on guidance edge i of n.
    virtual bool IsInnerLineFeature(size_t i, size_t n, size_t j, size_t m) const = 0;
    virtual void HandleLineFeature(dbReference<DbRoutingEdge> edgeRef, const DbRoutingEdge& edge,
        dbReference<DbLineFeature> line, bool orientation, bool inner, Collected& collected)
        = 0;
    // The family's last touch to the road name before it is stored: true when it changed the record.
    // The base does nothing.
    virtual bool FinishRoadName(DbRoadName& roadName, dbReference<DbRoutingEdge> edge, const Collected& collected);
    // Writes the texts and appends the signpost info; logs an empty sign and one without from edge
    // instead (code 0x10000100, with the relationship's combined id).
    void AppendSignpost(const WkArrayExtL<GDFName>& texts, const dbArray<DbSignpostAttribute>& attributes,
        const dbArray<dbReference<DbRoutingEdge>>& fromEdges, uint64_t relationshipId, Collected& collected);
    // The "AvgSpeed 0" warning when the edge can be driven in neither direction: true when the sign is
    // to be skipped.
    static bool IsClosedBothWays(dbReference<DbRoutingEdge> edgeRef, const DbRoutingEdge& edge);

private:
    NameWriterFI* m_nameWriter = nullptr;
    LineFeatureIds* m_lineFeatureIds = nullptr;
};
