#pragma once

#include "Projects/QVXCreator/Export/Common/BlockExporterBase.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBGeoCoder/OnBGeoFramework/BoundingRect.h"

#include <vector>

class ExportConfig;

// Writes the map drawing block: its zoom levels with their R-trees and the 3D map layers (index
// slots 104, 108 and 200 + 12 n). Its block lands with the map drawing export.
class MapDrawingExporter : public BlockExporterBase {
public:
    // The R-tree index entry of a zoom level.
    struct IndexEntry {
        uint32_t m_height = 0;
        uint32_t m_rootOffset = 0;
        uint32_t m_rootSize = 0;
    };

    MapDrawingExporter() = default;
    ~MapDrawingExporter() override { }

    // "Creating map drawing index pass 1": the bounding rectangle of its content; zero into index
    // slots 104 and 108; keeps one index entry per zoom level.
    virtual BoundingRect CreateIndexPass1();
    virtual void Export(const ExportConfig& config, OnBFormatConfigSet& formatConfig);
    // "Creating map drawing index pass 2".
    virtual void CreateIndexPass2();
    // One entry per zoom level, in order.
    const std::vector<IndexEntry>& GetZoomLevelIndexEntries() const { return m_zoomLevels; }

    // The map drawing layout keys (42..98) and their check.
    static void WriteFormatConfig(OnBStorageMetaDataController& controller);
    static bool CheckFormatConfig(OnBFormatConfigSet& set);

    bool m_overzoom = false;

protected:
    std::vector<IndexEntry> m_zoomLevels;
};
