/*
 * Scans the routing edges for complex intersections with internal gaps, has a detector correct
 * each one and a second detector check the result. All detectors share m_handledEdges, which also
 * tells the scan which edges to skip.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDTA/RoutingGuidanceFDTA/ComplexIntersectionCorrector.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

const uint32_t kGeneralCode = 0x10000001;
const uint32_t kDataErrorCode = 0x10000080;

} // namespace

ComplexIntersectionCorrector::ComplexIntersectionCorrector()
    : m_handledEdges(nullptr, 10, 17)
{
}

ComplexIntersectionCorrector::~ComplexIntersectionCorrector() = default;

void ComplexIntersectionCorrector::Run()
{
    int found = 0;
    int gaps = 0;
    dbCursor<DbRoutingEdge> edges;
    // A cursor of its own for the detectors, so that whatever they do with it leaves the scan's
    // place in edges alone.
    dbCursor<DbRoutingEdge> start;
    for (DbRoutingEdge* edge = edges.select() ? edges.get() : nullptr; edge != nullptr; edge = edges.next()) {
        const uint32_t id = edges.currentOid();
        uint8_t unused = 0;
        // Only membership counts; the value that Lookup writes is ignored. Run never empties the
        // set, so a second Run on the same object skips the edges already in it.
        if (m_handledEdges.Lookup(id, unused) || !TeardropDetector::AllGuidanceInternal(*edge))
            continue;
        start.at(edges.currentId());
        TeardropDetector detector(m_handledEdges);
        detector.Run(start, true);
        if (!detector.HasEdgesToMark())
            continue;
        found++;
        GetLogger()->Print(kGeneralCode,
            "Problematic complex intersections found at Routing Edge oid=%d, trying to correct...",
            static_cast<int>(id));
        TeardropDetector check(m_handledEdges);
        // The flag is false here, since this pass only looks for what the correcting pass left
        // behind.
        check.Run(start, false);
        if (check.HasEdgesToMark()) {
            gaps++;
            GetLogger()->Print(kGeneralCode, "Not successful!");
        } else {
            GetLogger()->Print(kGeneralCode, "Successful!");
        }
    }
    // found includes the starts whose check failed, so gaps is never larger than found.
    GetLogger()->Print(kGeneralCode, "%d corrected complex intersections!", found);
    if (gaps == 0)
        GetLogger()->Print(kGeneralCode, "No problematic complex intersections found");
    else
        GetLogger()->Print(kDataErrorCode, "%d complex intersections with intersection internal gaps!!!", gaps);
}
