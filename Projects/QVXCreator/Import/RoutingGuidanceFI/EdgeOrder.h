#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/EdgeOrderEntry.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

class DbGuidanceEdge;

// The navigation engine orders the roads at a junction by the direction in which each leaves it, in
// whole degrees from the junction and the road's next shape point as the QVX file stores them (on a
// 3 m grid). Where roads leave in nearly the same direction, that order can differ from the source
// geometry's. EdgeOrder predicts the engine's order at every junction at risk (two roads whose
// octants are at most one apart), compares it with the source's, and where the cyclic orders differ
// or two neighbours get the same direction, moves or adds a shape point of one road's guidance
// geometry so that the stored data gives the right order. Moved and added points stay also when a
// junction cannot be corrected.
//
// Records are read and written through cursors of their own (dbException). Degenerate geometry and
// failed corrections are logged (0x10000002); failed checks go to the assertion handler. Squares and
// products are computed in 64 bits.
class EdgeOrder {
public:
    EdgeOrder();
    virtual ~EdgeOrder();
    EdgeOrder(const EdgeOrder&) = delete;
    EdgeOrder& operator=(const EdgeOrder&) = delete;

    // Every routing node in table order; logs "EdgeOrder made %d corrections, therefrom %d failed.".
    void Run();

    int32_t GetCorrectionsTried() const { return m_correctionsTried; }
    int32_t GetCorrectionsFailed() const { return m_correctionsFailed; }

    // The lists of the junction examined last, kept sorted by angle.
    const WkArrayExtL<EdgeOrderEntry>& GetGDFList() const { return m_gdfList; }
    const WkArrayExtL<EdgeOrderEntry>& GetQVXList() const { return m_qvxList; }

    // Whether the node has three or more meeting edges of which two have octants at the node that
    // differ by 0, 1 or 7.
    static bool HasCloseOctants(const DbRoutingNode& node, dbReference<DbRoutingNode> reference);
    // Not a clone, and every guidance edge has a source line feature.
    static bool IsUsable(uint32_t edge);

    // Each returns the position of the new entry, or -1 when the junction must be skipped (logged).
    int32_t AddGDFEdge(uint32_t edge, bool atNodeA);
    int32_t AddQVXEdge(uint32_t edge, bool atNodeA);
    // True when both lists have the same cyclic order and no two neighbours in the QVX list share a
    // direction (within a degree).
    bool CompareOrders();
    // Moves or adds a shape point; true when the junction was corrected. Counts one correction tried.
    bool Correct();

private:
    // The grid of the edge's cluster: the unit (3 m) and the origin.
    struct Grid {
        int64_t unit = 0;
        int64_t x = 0;
        int64_t y = 0;
        int32_t Snap(int32_t v, int64_t origin) const;
        int64_t Cell(int32_t v, int64_t origin) const;
    };

    static int32_t InsertSorted(WkArrayExtL<EdgeOrderEntry>& list, const EdgeOrderEntry& entry);
    static int32_t FindEdge(const WkArrayExtL<EdgeOrderEntry>& list, uint32_t edge);
    static bool GridOf(uint32_t edge, Grid& grid);
    static uint32_t GuidanceEdgeAtNode(uint32_t edge, bool atNodeA);
    void FindMismatch();
    bool MoveShapePoint(int32_t qvxPosition, int32_t gdfPosition, bool atNodeA);
    bool InsertShapePoint();
    bool TryInsertShapePoint(int32_t qvxPosition, int32_t gdfPosition, bool atNodeA, int32_t turn);
    void LogFailure() const;

    WkArrayExtL<EdgeOrderEntry> m_gdfList;
    WkArrayExtL<EdgeOrderEntry> m_qvxList;
    int32_t m_straddleIndex[2] = { 0, 0 }; // two QVX neighbours with one direction; the count when none
    int32_t m_mismatchQVX = 0; // the QVX position of the first road out of order
    int32_t m_mismatchGDF = 0; // and its GDF position
    bool m_orderMismatch = false;
    int32_t m_rotation = 0; // the QVX position of the road first in the GDF list
    int32_t m_edgeCount = 0;
    int32_t m_correctionsTried = 0;
    int32_t m_correctionsFailed = 0;
    dbArray<dbReference<DbRoutingEdge>> m_meetingEdges; // of the node at hand
};
