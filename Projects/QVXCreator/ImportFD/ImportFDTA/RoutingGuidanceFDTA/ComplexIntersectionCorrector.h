#pragma once

#include "Projects/QVXCreator/Import/RoutingGuidanceFI/TeardropDetector.h"

// The complex intersection correction of TeleAtlas-family road import: runs a TeardropDetector from
// every routing edge whose guidance is wholly intersection-internal and that no earlier detector met,
// applies what it finds, checks with a second detector whether gaps remain, and logs the counts.
class ComplexIntersectionCorrector {
public:
    ComplexIntersectionCorrector();
    virtual ~ComplexIntersectionCorrector();

    // Over all routing edges of the cluster database, in selection order.
    void Run();

    IdSet m_handledEdges;
};
