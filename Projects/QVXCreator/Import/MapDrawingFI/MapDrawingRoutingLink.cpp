// The link of the routing edges to the map layers that draw them.
#include "Projects/QVXCreator/Import/MapDrawingFI/MapDrawingHandlerFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFD.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFactoryFI.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/MapElementProviderFD.h"
#include "Projects/QVXCreator/Timing/ProgressXlog.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <memory>
#include <string>

// Walks over all routing edges and stores a layer number in each one, found through its first
// guidance edge and that edge's first line feature. Where this chain breaks, the edge gets the
// highest layer number. The count is also returned when the missing GDF database prevents the
// linking.
uint32_t MapDrawingHandlerFI::LinkRoutingEdgesToMapLayers(const MapConfiguration& mapConfiguration)
{
    const uint32_t kMapCode = 0x10000200;
    dbCursor<DbRoutingEdge> edges(dbCursorForUpdate);
    const uint32_t count = static_cast<uint32_t>(static_cast<int>(edges.select()));
    const int32_t layers = mapConfiguration.GetLines().GetNumberOfLayers();
    // The highest layer index, used as the fallback: with 8 layers it is 7.
    const uint8_t mostDetailed = static_cast<uint8_t>(layers - 1);
    // Tested before the GDF database, so that a cluster without routing edges is a logged skip and
    // not a reported failure.
    if (count == 0) {
        GetLogger()->Print(kMapCode, "No routing edges in this cluster DB");
        GetLogger()->Print(kMapCode, " -> skipping linking process to the map layers");
        return 0;
    }
    if (!mapConfiguration.HasGdfDatabase()) {
        LogIndentedLine(kMapCode, u'-', 0, 50);
        GetLogger()->Print(
            0x10002000, "Cannot link %u routing edges to map layers due to a missing GDF database.", count);
        WK_ASSERTION_FAILED();
        return count;
    }
    ProgressXlog progress(kMapCode);
    progress.Start(static_cast<int32_t>(count), 10, 900);
    LogIndentedLine(kMapCode, u'-', 0, 50);
    GetLogger()->Print(kMapCode, "Linking %d routing edges to their minimum map layer:", static_cast<int32_t>(count));
    // Without a factory the proxy stays null, line is null too, and the loop below gives every
    // edge the fallback layer.
    std::unique_ptr<LineFeatureProxyFI> proxy(
        m_proxyFactory != nullptr ? m_proxyFactory->CreateLineFeatureProxy() : nullptr);
    FeatureProxyFD<DbLineFeature>* line = AsFeatureProxy<DbLineFeature>(proxy.get());
    MapLineElementProviderFD* lineProvider
        = m_elementProvider != nullptr ? m_elementProvider->GetLineElementProvider() : nullptr;
    // The width of the largest number, so the progress text keeps its length: 12345 edges give 5
    // digits.
    const int32_t digits = static_cast<int32_t>(std::to_string(count).size());
    dbCursor<DbGuidanceEdge> guidance;
    int32_t index = 0;
    for (DbRoutingEdge* edge = edges.get(); edge != nullptr; edge = edges.next(), index++) {
        uint8_t layer = mostDetailed;
        // Edges on layer 6 or above are not looked up and keep the fallback.
        if (edge->m_layer < 6) {
            if (edge->m_guidanceEdges.empty()) {
                WK_ASSERTION_FAILED();
            } else {
                const DbGuidanceEdge* first = guidance.at(edge->m_guidanceEdges[0]);
                if (!first->m_lineFeatureList.empty() && line != nullptr && lineProvider != nullptr) {
                    // One proxy serves all edges, so it is reset before its cursor moves to
                    // another feature.
                    line->Reset();
                    // The line view comes from proxy, so the record selected here is the one
                    // FindFirstLayer examines below. Finding none leaves the fallback; finding
                    // several is reported, and the lookup still goes ahead.
                    const int found = line->m_cursor.selectByKey(
                        "m_combinedLineFeatureId", static_cast<int64_t>(first->m_lineFeatureList[0].m_combinedID));
                    if (found != 1)
                        WK_ASSERTION_FAILED();
                    if (found > 0)
                        layer = static_cast<uint8_t>(
                            lineProvider->FindFirstLayer(proxy.get(), mapConfiguration.GetLines()));
                }
            }
        }
        // Written for fallback edges as well, so no edge keeps a layer from an earlier run.
        edge->m_minimumMapLayer = layer;
        edges.update();
        progress.SetText(ZtString("%1 edges").Argument(index, digits, 10, ZtChar(' ')));
        progress.Step(index, false);
    }
    return count;
}
