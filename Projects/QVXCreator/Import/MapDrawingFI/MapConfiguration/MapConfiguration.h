#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/ConfigurationSetContainer.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapFeatureConfiguration.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerConfiguration3D.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerConfigurationAreas.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerConfigurationLines.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapZoomLevel.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

class ClusterDbConfig;
class DbGDFConfig;

// What the map drawing stage puts on each map layer and how coarsely it draws it: the ten zoom
// levels (0 coarsest, 11000 real metres; 9 most detailed, 0), the line, area and 3D configuration of
// every layer, and the generalisation parameters of every drawing category on every zoom level. The
// layer configurations are rebuilt at the start of every run from the configuration sets compiled
// into the program: a default set per kind, plus extension sets chosen by the supplier, world region
// and export zones of the GDF database.
//
// Error channel: configuration errors are logged (code 0x10000080, warnings 0x10000100) and make
// Rebuild answer false; wrong indexes are reported to the assertion handler.
class MapConfiguration {
public:
    typedef WkArrayExtL<MapZoomLevel> ZoomLevels;
    typedef MapFeatureConfiguration<MapLayerConfigurationLines> Lines;
    typedef MapFeatureConfiguration<MapLayerConfigurationAreas> Areas;
    typedef MapFeatureConfiguration<MapLayerConfiguration3D> Landmarks3D;

    // The targets of InsertConfigurationSet.
    enum Target { LineContent, LineCluster, AreaContent, AreaCluster, Content3D, Cluster3D };

    // The ten zoom levels, empty feature configurations, and the supplier of the cluster database's
    // configuration record (read when the cluster database is open; another number of records than
    // one is reported).
    MapConfiguration();
    virtual ~MapConfiguration();

    // Rebuilds every layer configuration from the sets for the run's configuration; logs the sets,
    // the extensions and "Finished rebuild of map configuration: OK" (or "FAILED").
    bool Rebuild(const ClusterDbConfig& config);
    // Logs the layer tables of every pool and the generalisation of every drawing category.
    void Print() const;
    // The line, area and 3D checks, and the same number of line and area layers.
    bool CheckConfiguration();

    // Accuracy (Mercator metres) and whether an edge of the drawing category may vanish on the layer.
    void GetEdgeGeneralization(int32_t category, int32_t layer, int32_t& accuracy, bool& edgeCanBeRemoved) const;
    // Accuracy, minimal area (square metres) and the simplifier's limit of a polygon category; above
    // layer 9 accuracy and minimal area are left as they are.
    void GetPolygonGeneralization(
        int32_t category, int32_t layer, int32_t& accuracy, uint64_t& minimalArea, double& limit) const;

    // Copies a set into every layer of the target (initialising a target without layers to the set's
    // number); with a prefix the insertion is logged. False, logged, when the numbers of layers differ.
    bool InsertConfigurationSet(Target target, const ConfigurationSetContainer& set, const char* prefix);
    bool InsertConfigurationSet(const ConfigurationTextSetContainer& set, const char* prefix);

    // EXTERN_ROOT_DIRECTORY of every 3D layer from the supplier base path of the GDF supplier, then
    // SetLandmarkModelDirectories.
    void SetPaths(const ClusterDbConfig& config, const DbGDFConfig& gdfConfig);
    // LANDMARK_MODEL_DIRECTORY of every 3D layer: its EXTERN_ROOT_DIRECTORY and the supplier's release
    // folder (null: no GDF database).
    void SetLandmarkModelDirectories(const DbGDFConfig* gdfConfig);

    const ZoomLevels& GetZoomLevels() const { return m_zoomLevels; }
    int32_t GetNumberOfZoomLevels() const { return m_zoomLevels.GetSize(); }
    // An index outside the table is reported and answers a scratch level.
    const MapZoomLevel& GetZoomLevel(int32_t index) const { return m_zoomLevels[index]; }
    MapZoomLevel& GetZoomLevel(int32_t index) { return m_zoomLevels[index]; }
    Lines& GetLines() { return m_lines; }
    const Lines& GetLines() const { return m_lines; }
    Areas& GetAreas() { return m_areas; }
    const Areas& GetAreas() const { return m_areas; }
    Landmarks3D& Get3D() { return m_3d; }
    const Landmarks3D& Get3D() const { return m_3d; }
    bool HasGdfDatabase() const { return m_hasGdfDatabase != 0; }
    int32_t GetSupplier() const { return m_supplier; }

private:
    template<class FEATURES, class SET, class POOL>
    bool InsertInto(FEATURES& target, const SET& set, const char* prefix, POOL pool);
    // Every layer of the kind switched off.
    void DisableAll(bool lines, bool areas, bool landmarks3D);

    ZoomLevels m_zoomLevels;
    int32_t m_supplier = 255;
    uint8_t m_hasGdfDatabase = 1;
    Lines m_lines;
    Landmarks3D m_3d;
    Areas m_areas;
};
