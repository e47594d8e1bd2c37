#pragma once

#include "Projects/WkCommon/UtilProcs/WkObject.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include "ZtString/ZtStringArray.h"

#include <cstdint>

// A routing node of one complex intersection, as the plural-junction group step collects it for
// EdgeFormation.
class FormationNode : public WkObject {
public:
    enum Flags : uint8_t {
        kFormOfWay2 = 1, // a meeting edge has a line feature of form of way 2 (multi-carriageway)
        kPlural = 2, // a meeting edge has a plural-junction guidance edge
        kInternal = 4, // a meeting edge has an intersection-internal guidance edge
    };

    uint32_t m_node = 0; // the DbRoutingNode
    uint8_t m_flags = 0;
    ZtStringArray m_names; // the names of the form-of-way-2 line features at the node
    WkArrayExtL<int32_t> m_complexFeatures; // the intersections (class 4145) of its line features
};

// A routing edge between two formation nodes.
class FormationEdge : public WkObject {
public:
    enum Flags : uint8_t {
        kFormOfWay2 = 1, // a line feature of the edge has form of way 2
        kAllPlural = 2, // all its guidance edges are plural junctions
        kAllInternal = 4, // all its guidance edges are intersection-internal
    };

    int16_t m_indexA = -1; // position of m_nodeA in the node list
    int16_t m_indexB = -1; // position of m_nodeB in the node list
    bool m_passableAtoB = false;
    bool m_passableBtoA = false;
    bool m_mark = true; // to become intersection-internal
    uint8_t m_flags = 0;
    uint32_t m_edge = 0; // the DbRoutingEdge
    bool m_force = false; // set every guidance edge internal, plural junction or not
};
