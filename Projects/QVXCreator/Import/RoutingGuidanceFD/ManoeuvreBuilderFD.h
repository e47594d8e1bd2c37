#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"

class DbRoutingNode;

// Decides for every routing node which kind of manoeuvre guidance it needs (m_manoeuvre): none at a
// node of two edges, roundabout nodes by the sense of the roundabout, the supplier's ramp and special
// explication tests, else a general junction.
//
// For now Run leaves every node undecided (255); the supplier tests decide nothing.
class ManoeuvreBuilderFD {
public:
    ManoeuvreBuilderFD() = default;
    virtual ~ManoeuvreBuilderFD();

    // Whether the node is a ramp or plural junction without a choice (decided: m_manoeuvre written).
    virtual bool CheckRampJunction(DbRoutingNode& node, dbReference<DbRoutingNode> reference) = 0;
    // Whether a source relationship names the edge the manoeuvre refers to (decided).
    virtual bool CheckSpecialExplication(DbRoutingNode& node) = 0;

    // Decides every node; called once by the stage.
    void Run();
    // Whether the node lies on a one-way roundabout (decided, with the roundabout's other nodes).
    bool CheckRoundabout(DbRoutingNode& node, dbReference<DbRoutingNode> reference);
};
