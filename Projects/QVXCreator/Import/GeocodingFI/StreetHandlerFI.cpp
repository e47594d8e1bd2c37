#include "Projects/QVXCreator/Import/GeocodingFI/StreetHandlerFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Import/GeocodingFI/StreetPartBuilder.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <utility>
#include <vector>

namespace {

const char* const kStreetHandlerFISource = "StreetHandlerFI";

// A part is simple when it has one border edge, is filed under the first official name, and its
// border edge lies in one of the first 16 clusters the unit references.
bool IsSimple(const DbStreetData& part, const dbArray<dbReference<DbRoutingCluster>>& clusters, StreetGraph& graph)
{
    if (part.m_borderEdges.size() != 1 || part.m_nameType != 0 || part.m_nameNumber != 0)
        return false;
    const dbReference<DbRoutingCluster> cluster(graph.EdgeOf(part.m_borderEdges[0].getOid()).cluster);
    const int position = dbArrayIndexOf(clusters, cluster);
    if (position < 0)
        AssertionFailed(kStreetHandlerFISource, 825);
    return position >= 0 && position < 16;
}

} // namespace

StreetHandlerFI::~StreetHandlerFI() = default;

void StreetHandlerFI::Run()
{
    // The units' walks share what they read of the graph: it does not change while they run.
    StreetGraph graph(true, true);
    Run(graph);
}

void StreetHandlerFI::Run(StreetGraph& graph)
{
    GetLogger()->Print(0x10000001, "Start StreetHandler...");
    dbCursor<DbSmallestUnit> units(dbCursorForUpdate);
    for (DbSmallestUnit* unit = units.select() ? units.get() : nullptr; unit != nullptr; unit = units.next()) {
        unit->m_referencedClusters.clear();
        unit->m_streetData.clear();

        // The builders' parts moved here, not copied: their lists are long.
        std::vector<DbStreetData> parts;
        for (size_t i = unit->m_streets.size(); i-- > 0;) {
            StreetPartBuilder builder(unit->m_streets[i], graph);
            builder.BuildParts();
            if (builder.GetParts().empty())
                AssertionFailed(kStreetHandlerFISource, 798);
            // The check walks the parts again with what the builder read of the edges.
            builder.StreetChecker();
            dbArray<DbStreetData> built = builder.TakeParts();
            for (size_t j = 0; j < built.size(); j++)
                parts.push_back(std::move(built[j]));
        }

        for (const DbStreetData& part : parts) {
            for (const dbReference<DbRoutingEdge>& edge : part.m_borderEdges)
                unit->AddReferencedCluster(dbReference<DbRoutingCluster>(graph.EdgeOf(edge.getOid()).cluster));
        }

        for (size_t i = 0; i < parts.size(); i++)
            parts[i].m_isComplex = !IsSimple(parts[i], unit->m_referencedClusters, graph);
        // The simple parts, then the complex ones, moved in.
        unit->m_streetData.resize(parts.size());
        auto out = unit->m_streetData.begin();
        for (const bool complex : { false, true }) {
            for (DbStreetData& part : parts) {
                if (part.m_isComplex == complex)
                    *out++ = std::move(part);
            }
        }
        units.update();
    }
    GetLogger()->Print(0x10000001, "StreetHandler completed");
}
