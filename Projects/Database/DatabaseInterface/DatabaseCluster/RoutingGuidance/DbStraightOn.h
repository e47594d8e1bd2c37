#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

class DbRoutingEdge;

// Straight-on successors of a guidance edge; a table of its own beside DbThroughRouteInfo, with the same fields.
class DbStraightOn {
public:
    dbArray<dbReference<DbRoutingEdge>> m_successorsAB; // successor routing edges when driving from A to B
    dbArray<dbReference<DbRoutingEdge>> m_successorsBA; // successor routing edges when driving from B to A

    DB_RECORD_CLASS();
};
