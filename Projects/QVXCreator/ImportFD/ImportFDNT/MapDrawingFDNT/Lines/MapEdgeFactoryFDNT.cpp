/*
 * Turns one line feature into a MapEdge, asking the base class first and building two more feature
 * classes itself. The new edge is put in m_currentEdge before AddSingleLineFeature runs, and that
 * member is also the result.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDNT/MapDrawingFDNT/Lines/MapEdgeFactoryFDNT.h"

#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/LineFeatureProxyFDNT.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapEdge.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"

#include <memory>
#include <string>

MapEdge* MapEdgeFactoryFDNT::CreateMapEdge(uint32_t lineFeatureId, const MapLayerConfigurationLines& layer)
{
    if (MapEdge* edge = MapEdgeFactoryFD::CreateMapEdge(lineFeatureId, layer))
        return edge;
    // The proxy is owned here; line and record only borrow from it and end with this call.
    std::unique_ptr<LineFeatureProxyFI> proxy(NewLineProxy(lineFeatureId));
    LineFeatureProxyFDNT* line = dynamic_cast<LineFeatureProxyFDNT*>(proxy.get());
    const DbLineFeature* record = line != nullptr ? line->m_cursor.get() : nullptr;
    if (record == nullptr)
        return nullptr;
    const int32_t exportZone = static_cast<int32_t>(record->m_exportZone);
    switch (record->m_featureClassCode) {
    case 7190: {
        m_currentEdge = new MapEdge(13, exportZone);
        // One name, the height in decimal, with both code bytes 0.
        MapPointName height;
        // A height of 250 gives the name "250", with no unit or decimals.
        height.m_text = ZtString::FromUtf8(std::to_string(line->GetValueKH().m_value).c_str());
        m_currentEdge->m_names.Add(height);
        AddSingleLineFeature(lineFeatureId, layer);
        break;
    }
    case 10000:
        // The type comes from the data as a wider integer, so it goes through SecureCast to the 16
        // bits that MapEdge takes.
        m_currentEdge = new MapEdge(SecureCast<uint16_t>(line->GetValueT().m_value), exportZone);
        GetDisplayNames(*line, false, m_currentEdge->m_names);
        m_currentEdge->m_countryCode = static_cast<uint32_t>(line->GetCountryId());
        AddSingleLineFeature(lineFeatureId, layer);
        break;
    default:
        break;
    }
    return m_currentEdge;
}
