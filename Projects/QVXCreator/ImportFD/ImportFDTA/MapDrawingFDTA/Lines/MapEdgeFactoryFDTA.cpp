/*
 * Makes the drawing edge for a line feature, adding water centre lines to what the base class can
 * make. The edge gets its type from the display class, then its names, and is finally chained with
 * further line features.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDTA/MapDrawingFDTA/Lines/MapEdgeFactoryFDTA.h"

#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/LineFeatureProxyFDTA.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapEdge.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <memory>

MapEdge* MapEdgeFactoryFDTA::CreateMapEdge(uint32_t lineFeatureId, const MapLayerConfigurationLines& layer)
{
    // The base has precedence; the code below runs only when it returns no edge.
    if (MapEdge* edge = MapEdgeFactoryFD::CreateMapEdge(lineFeatureId, layer))
        return edge;
    std::unique_ptr<LineFeatureProxyFI> proxy(NewLineProxy(lineFeatureId));
    LineFeatureProxyFDTA* line = dynamic_cast<LineFeatureProxyFDTA*>(proxy.get());
    const DbLineFeature* record = line != nullptr ? line->m_cursor.get() : nullptr;
    if (record == nullptr || record->m_featureClassCode != 9315)
        return nullptr;
    const OptionalInt displayClass = line->GetValueWD();
    // A water centre line without its mandatory "WD" is drawn as a minor one (20), not with type 0,
    // which is the motorway category.
    uint16_t type = 20;
    // A value of 2 gives type 19. A present value outside 1 to 3, such as 4, keeps type 20 without
    // a message.
    if (!displayClass.m_present)
        GetLogger()->PrintW(0x10000080,
            u"TeleAtlas GDF Error: mandatory 'WD' not found for water center line (9315): %ld",
            static_cast<long>(lineFeatureId));
    else if (displayClass.m_value >= 1 && displayClass.m_value <= 3)
        type = 19;
    // Must be set before the chaining, which is not passed the edge. The record belongs to the
    // proxy's cursor, so the proxy has to live until here.
    m_currentEdge = new MapEdge(type, static_cast<int32_t>(record->m_exportZone));
    GetDisplayNames(*line, false, m_currentEdge->m_names);
    ChainLineFeatures(lineFeatureId, layer);
    return m_currentEdge;
}
