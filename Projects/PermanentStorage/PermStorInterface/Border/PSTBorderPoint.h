#pragma once

#include "Projects/PermanentStorage/PermStorInterface/Border/PSTBorderEdge.h"
#include "Projects/PermanentStorage/PermStorInterface/Border/PSTBorderNode.h"
#include "Projects/PermanentStorage/PermStorInterface/Border/PSTPosition.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include "ZtString/ZtString.h"

// A road crossing from one export zone into another, as the permanent store keeps it: a border
// node on each side, the border edge between them and the stored positions. The store hands these
// out as new objects; the caller owns and deletes them.
class PSTBorderPoint {
public:
    virtual ~PSTBorderPoint() { }

    // Equal nodes, edges and positions; the source text is not compared.
    bool operator==(const PSTBorderPoint& other) const;
    bool operator!=(const PSTBorderPoint& other) const { return !(*this == other); }

    // The source text; filled only by the supra-border operation.
    ZtString m_source;
    PSTBorderNode m_node1;
    PSTBorderNode m_node2;
    PSTBorderEdge m_edge;
    WkArrayExtL<PSTPosition> m_positions;
};
