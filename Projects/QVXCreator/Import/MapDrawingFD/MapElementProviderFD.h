#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/Lines/MapLineElementProviderFD.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/MapFeatureLists.h"

#include <cstdint>
#include <memory>

class AreaFeatureProxyFI;
class ClusterDbConfig;
class FeatureProxyFactoryFI;
class MapLayerConfigurationAreas;
class MapLayerConfigurationLines;
class dbQuery;
struct OptionalInt;

// Provides the map elements of one supplier family to the map drawing stage: per layer the groups
// of line features to merge into edges, and the area features to draw. The areas are selected by a
// query of the feature classes of the layer's content keys and then rated on their attributes by the
// supplier class. This base knows no feature classes and so provides no areas.
//
// Error channel: a query that cannot be built is logged and selects nothing; database errors raise
// dbException.
class MapElementProviderFD {
public:
    // Content keys of the area layers.
    enum AreaContentKey {
        kOcean = 0,
        kLake = 1,
        kRiver = 2,
        kIntermittentRiver = 5,
        kBuilding = 10,
        kShapePolygons = 25,
        kMaxWaterDisplayClass = 27,
        kWaterDisplayClassUse = 28,
    };

    MapElementProviderFD();
    MapElementProviderFD(const MapElementProviderFD&) = delete;
    MapElementProviderFD& operator=(const MapElementProviderFD&) = delete;
    virtual ~MapElementProviderFD() { }

    // Appends the layer's groups of line feature identifiers; returns the number of identifiers added.
    virtual int32_t GetLines(const MapLayerConfigurationLines& layer, MapLineFeatureGroups& groups);
    // Appends the object identifiers of the layer's area features that the rating keeps; returns the
    // list's size. A disabled layer is logged and gives 0.
    virtual int32_t GetAreaFeatures(const MapLayerConfigurationAreas& layer, MapFeatureIdList& features);
    virtual MapLineElementProviderFD* GetLineElementProvider() { return m_lineProvider.get(); }
    // Whether the rating could be made; keep (0 on entry) not 0 when the layer draws the feature the
    // proxy stands on. This base keeps every feature.
    virtual bool RateFeatureRelevance(
        const MapLayerConfigurationAreas& layer, AreaFeatureProxyFI* proxy, int32_t& keep);
    // Appends the GDF feature classes of a content key; false (nothing appended) for a key without.
    virtual bool AddFeatureClasses(uint32_t contentKey, WkArrayExtL<int32_t, int32_t>& featureClasses);

    // The condition of the layer's area selection: "m_featureClassCode in (...)" of the classes of
    // its set content keys (with water and shape polygons as described in the file), restricted to
    // the run's area-selection rectangle when that is switched on. False, after a log line, when the
    // text would not fit its buffer, and when no class is asked for.
    bool CreateFeatureDbQuery(const MapLayerConfigurationAreas& layer, dbQuery& query);
    // The layer's water display class rule (WATER_DISPLAY_CLASS_USE, MAX_WATER_DISPLAY_CLASS) applied
    // to a feature's class: true when it decided keep.
    static bool ApplyWaterDisplayClass(
        const OptionalInt& displayClass, const MapLayerConfigurationAreas& layer, int32_t& keep);
    // A Boolean content key of the layer, false when it has no value; an Int32 key, 0 without one.
    static bool IsKeySet(const MapLayerConfigurationAreas& layer, int32_t key);
    static int32_t GetKeyValue(const MapLayerConfigurationAreas& layer, int32_t key);

    void SetConfig(ClusterDbConfig* config) { m_config = config; }
    void SetProxyFactory(FeatureProxyFactoryFI* factory) { m_proxyFactory = factory; }
    ClusterDbConfig* GetConfig() const { return m_config; }
    FeatureProxyFactoryFI* GetProxyFactory() const { return m_proxyFactory; }

protected:
    // The supplier's line part, made by the supplier constructor in place of this base's.
    std::unique_ptr<MapLineElementProviderFD> m_lineProvider;

private:
    ClusterDbConfig* m_config = nullptr;
    FeatureProxyFactoryFI* m_proxyFactory = nullptr;
};
