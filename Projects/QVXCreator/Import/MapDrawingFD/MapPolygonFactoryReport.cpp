// The diagnostics of MapPolygonFactoryFD when a third face claims an edge: a log block and a debug
// drawing of the faces around the edge.
#include "Projects/QVXCreator/Import/MapDrawingFD/MapPolygonFactoryFD.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbDatasetSectionID.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Statistics/DebugExportCounter.h"
#include "Projects/QVXCreator/Statistics/EpsExporter.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

const uint32_t kMapPolygonFactoryReportErrorCode = 0x10000080;
const uint32_t kMapPolygonFactoryReportDetailCode = 0x10000200;

// Both fields stay 0 when the lookup finds no record, so a log line with section 0 and data set 0
// can mean an unresolved id.
struct Section {
    uint32_t m_dataset = 0;
    uint32_t m_section = 0;
};

// The dataset section of a combined id; anything but exactly one record is reported.
Section SectionOf(uint64_t combinedId, int32_t line)
{
    Section section;
    dbCursor<DbDatasetSectionID> sections(dbCursorViewOnly);
    // The upper 32 bits of a combined id are the key of the dataset section, the lower 32 bits the
    // id that the log prints. For 0x0000000500000007 the key is 5 and the printed id 7.
    const int count = sections.selectByKey("m_datasetSectionID", static_cast<int32_t>(combinedId >> 32));
    if (count != 1)
        AssertionFailed("MapPolygonFactoryFD", line);
    // Several matches are reported too, but the cursor's current record still fills the result;
    // only an empty selection leaves the zeros.
    if (count > 0) {
        section.m_dataset = static_cast<uint32_t>(sections->m_datasetID);
        section.m_section = static_cast<uint32_t>(sections->m_sectionID);
    }
    return section;
}

} // namespace

// The position must be a valid index into the face's edge list, because it is used unchecked to
// find the claimed edge. The positions stored in the use record are range-checked before use.
// Nothing is returned and the use record stays unchanged, so the caller decides how to go on after
// the third claim.
void MapPolygonFactoryFD::ReportEdgeUseOverflow(uint32_t face, int32_t position, const EdgeUse& use)
{
    MapFaceTopology& topology = m_topology;
    const MapFaceTopology::Face& record = topology.GetFace(face);
    const uint32_t edgeOid = record.m_edges[static_cast<size_t>(position)].m_edge;
    const MapFaceTopology::Edge& edge = topology.GetEdge(edgeOid);
    Logger* log = GetLogger();
    // The number passed along is handed to the assertion handler as the line; it differs for edge,
    // face and user, which tells the three lookups apart.
    const Section edgeSection = SectionOf(edge.m_combinedId, 1883);
    log->Print(kMapPolygonFactoryReportErrorCode, " ");
    log->Print(kMapPolygonFactoryReportErrorCode, "Attempt to register edge as used by a third face:");
    log->Print(kMapPolygonFactoryReportErrorCode, " o edge: id %u, section %u, data set %u, oid %u",
        static_cast<uint32_t>(edge.m_combinedId & 0xFFFFFFFFu), edgeSection.m_section, edgeSection.m_dataset, edgeOid);
    const Section faceSection = SectionOf(record.m_combinedId, 1901);
    log->Print(kMapPolygonFactoryReportErrorCode, "   face: id %u, section %u, data set %u, oid %u, index [%d]",
        static_cast<uint32_t>(record.m_combinedId & 0xFFFFFFFFu), faceSection.m_section, faceSection.m_dataset, face,
        position);
    log->Print(kMapPolygonFactoryReportErrorCode, " o allready used by faces:");

    EpsExporter drawing;
    // Returns the new element, or null when the drawing gave none, so that the caller can style
    // it. The outline comes from AppendFaceGeometry and thus has the ring-end flags of the map
    // polygon encoding.
    auto addFace = [&](uint32_t faceOid) {
        WkArrayExtL<WkPolygonPoint> outline;
        AppendFaceGeometry(faceOid, outline);
        EpsFace* element = drawing.AddFace();
        if (element != nullptr)
            element->SetGeometry(outline);
        return element;
    };
    auto addEdge = [&](uint32_t oid, double red, double green, double blue, double width) {
        EpsLine* line = drawing.AddLine();
        if (line == nullptr)
            return;
        for (const DbCoordXYZ& point : topology.EdgePoints(oid))
            line->AddPoint(point.m_x, point.m_y);
        line->SetColor(red, green, blue);
        line->SetLineWidth(width);
    };
    // Only the claiming face gets its own colour and line width; the faces already registered keep
    // the defaults of the drawing.
    if (EpsFace* third = addFace(face)) {
        third->SetColor(1.0, 0.8, 0.9);
        third->SetLineWidth(1.0);
    }
    // An EdgeUse has two slots, so the loop stops at 2 even if the use count is higher.
    for (int32_t j = 0; j < use.m_useCount && j < 2; j++) {
        const MapFaceTopology::Face& user = topology.GetFace(use.m_face[j]);
        const Section userSection = SectionOf(user.m_combinedId, 1922);
        log->Print(kMapPolygonFactoryReportErrorCode, "   [%d]: id %u, section %u, data set %u, oid %u, index %d", j,
            static_cast<uint32_t>(user.m_combinedId & 0xFFFFFFFFu), userSection.m_section, userSection.m_dataset,
            use.m_face[j], use.m_position[j]);
        addFace(use.m_face[j]);
        const int32_t edgeCount = static_cast<int32_t>(user.m_edges.size());
        // With 4 edges the valid positions are 0 to 3. For any other value the face stays in the
        // drawing and only its highlighted edge is left out.
        if (use.m_position[j] < 0 || use.m_position[j] >= edgeCount) {
            log->Print(kMapPolygonFactoryReportDetailCode, "Error: Cannot access edge [%d] (max %d) in EpsFace [%d]",
                use.m_position[j], edgeCount, j);
            continue;
        }
        // The user's copy of the edge, highlighted over its face.
        addEdge(user.m_edges[static_cast<size_t>(use.m_position[j])].m_edge, 1.0, 1.0, 0.0, 1.0);
    }
    // The claimed edge is added last, at half the width of the yellow copies.
    addEdge(edgeOid, 1.0, 0.5, 0.0, 0.5);

    // The number is read before the export and logged only if the export succeeds, to link this
    // log block to its drawing.
    const uint32_t number = DebugExportCounter::Get();
    if (drawing.Export(ZtString("useCaseOverflow-"), true)) {
        log->Print(kMapPolygonFactoryReportDetailCode, "Exported EPS, id %d:", static_cast<int32_t>(number));
        log->Print(kMapPolygonFactoryReportDetailCode, "  -> tripple edge: orange");
        log->Print(kMapPolygonFactoryReportDetailCode, "  -> third face: thick border");
    }
}
